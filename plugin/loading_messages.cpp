#include "plugin/loading_messages.h"

#include <mutex>

namespace {

const char kPrefix[] = "Zoltair: ";

std::mutex g_loadingMutex;
XString g_loading;
// The info message and the plain info text share one mutex.
std::mutex g_infoMutex;
XString g_info;
XString g_infoText;

}  // namespace

void SetLoadingMessage(XString text) {
    std::lock_guard<std::mutex> lock(g_loadingMutex);
    g_loading = kPrefix + text;
}

void SetInfoMessage(XString text) {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    g_info = kPrefix + text;
}

XString GetLoadingMessage() {
    std::lock_guard<std::mutex> lock(g_loadingMutex);
    return g_loading;
}

XString GetInfoMessage() {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    return g_info;
}

XString GetInfoText() {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    return g_infoText;
}

void DebugOutput(XString) {}
