#include "platform/win/clipboard.h"

#include <mutex>

namespace win {

namespace {
std::mutex g_mutex;
std::string g_text;
}  // namespace

std::string GetClipboardText() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_text;
}

void SetClipboardText(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_text = text;
}

}  // namespace win
