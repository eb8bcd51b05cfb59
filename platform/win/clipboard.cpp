#include "platform/win/clipboard.h"

#include <mutex>

namespace win {

namespace {
std::mutex g_mutex;
XString g_text;
}  // namespace

XString GetClipboardText() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_text;
}

void SetClipboardText(const XString& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_text = text;
}

}  // namespace win
