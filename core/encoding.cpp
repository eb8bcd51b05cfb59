#include "core/encoding.h"

#include <cstring>
#include <vector>

#include "platform/win/codepage.h"

std::u16string global_ansi_to_wide(XString text) {
    if (text.empty()) return std::u16string();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

XString global_wide_to_utf8(std::u16string text) {
    if (text.empty()) return XString();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    if (n <= 0) return XString();
    XString out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

XString global_ansi_to_utf8(XString text) { return global_wide_to_utf8(global_ansi_to_wide(std::move(text))); }

XString global_utf8_to_ansi(XString text) {
    // Up to and including the first NUL.
    const int wlen = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (wlen < 1) return XString();
    std::vector<char16_t> wide(static_cast<size_t>(wlen));
    if (MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), wlen) < 1) return XString();
    const int blen = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (blen < 1) return XString();
    std::vector<char> bytes(static_cast<size_t>(blen));
    if (WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, bytes.data(), blen, nullptr, nullptr) < 1) return XString();
    return XString(bytes.data());  // up to the first NUL
}
