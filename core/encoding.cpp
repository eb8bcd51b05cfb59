#include "core/encoding.h"

#include <cstring>
#include <vector>

#include <utf8proc.h>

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

namespace {
// Windows-1252 bytes 0x80-0x9F; the other bytes equal their code point.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
}  // namespace

uint32_t global_cp1252_to_unicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kCp1252High[c - 0x80];
    return c;
}

size_t global_utf8_sequence_length(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[pos]);
    size_t len = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (pos + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto f = static_cast<unsigned char>(text[pos + k]);
        if (f < 0x80 || f > 0xBF) return 0;
        cp = (cp << 6) | (f & 0x3F);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

uint32_t global_next_char(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    const size_t len = global_utf8_sequence_length(text, pos);
    if (len == 0) {
        ++pos;
        return global_cp1252_to_unicode(c);
    }
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    pos += len;
    return cp;
}

void global_append_utf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

XString global_text_to_utf8(std::string_view text) {
    XString out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const uint32_t cp = global_next_char(text, pos);
        if (pos - start > 1) {
            out.append(text.substr(start, pos - start));
        } else if (cp != kReplacementChar) {
            global_append_utf8(out, cp);
        }
    }
    return out;
}

size_t global_char_count(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) global_next_char(text, pos);
    return n;
}

XString global_cut_to_bytes(std::string_view text, size_t maxBytes) {
    return XString(text.substr(0, global_cluster_cut(text, std::string_view::npos, maxBytes)));
}

size_t global_cluster_cut(std::string_view text, size_t maxChars, size_t maxBytes) {
    size_t boundary = 0;  // the last cluster boundary taken
    utf8proc_int32_t state = 0;
    uint32_t prev = 0;
    size_t count = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t at = pos;
        const uint32_t c = global_next_char(text, pos);
        const bool breaks =
            at == 0 || utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(prev),
                                                        static_cast<utf8proc_int32_t>(c), &state);
        if (breaks) boundary = at;
        if (count == maxChars || pos > maxBytes) return boundary;
        ++count;
        prev = c;
    }
    return text.size();
}
