#include "plugin/loading_messages.h"

#include <mutex>

namespace {

const char kPrefix[] = "Zoltair: ";

std::mutex g_loadingMutex;  // the loading message
std::mutex g_infoMutex;     // the info message and the plain info text

// The message texts; one object.
struct MessageTexts {
    XString loading;
    XString info;
    XString infoText;
};
MessageTexts g_texts;

}  // namespace

void SetLoadingMessage(XString text) {
    std::lock_guard<std::mutex> lock(g_loadingMutex);
    g_texts.loading = kPrefix + text;
}

void SetInfoMessage(XString text) {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    g_texts.info = kPrefix + text;
}

XString GetLoadingMessage() {
    std::lock_guard<std::mutex> lock(g_loadingMutex);
    return g_texts.loading;
}

XString GetInfoMessage() {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    return g_texts.info;
}

XString GetInfoText() {
    std::lock_guard<std::mutex> lock(g_infoMutex);
    return g_texts.infoText;
}

void DebugOutput(XString) {}
