#include "core/strings.h"

#include "core/encoding.h"

uint32_t StringCutter::Cut(XString text, XString separator) {
    parts_.clear();
    count_ = 0;
    if (text.empty() || (text.size() == 1 && text[0] == '\0')) return 0;
    if (separator.empty()) return 0;  // nothing to split at
    size_t p = 0;
    bool found_any = false;
    for (;;) {
        const size_t q = text.find(separator, p);
        if (q == std::string::npos) break;
        parts_.emplace_back(text.substr(p, q - p));
        found_any = true;
        p = q + separator.size();
    }
    if (!found_any) return 0;
    parts_.emplace_back(text.substr(p));
    count_ = static_cast<uint32_t>(parts_.size());
    return count_;
}

XString StringCutter::GetPart(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= count_) return XString();
    XString part = parts_[static_cast<size_t>(index)];
    global_str_trim(part);
    return part;
}

void global_str_append(XString& text, XString tail) { text += tail; }

XString global_str_append_copy(XString& text, XString tail) {
    text += tail;
    return text;
}

void global_str_trim(XString& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

int global_find_last_text(const XString& text, XString searched, int start) {
    size_t pos;
    if (start < 1)
        pos = text.rfind(searched);
    else
        pos = text.rfind(searched, static_cast<size_t>(start - 1));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void global_str_replace_at(XString& text, uint32_t position, XString replacement) {
    // Past the end there is no character to replace: the replacement is appended.
    if (position >= text.size()) {
        text += replacement;
        return;
    }
    text.replace(position, 1, replacement);
}

void global_str_replace_all(std::string& text, const std::string& what, const std::string& by) {
    if (what.empty()) return;
    size_t pos = text.find(what);
    if (pos == std::string::npos) return;
    // Built anew: replacing in place moves the tail once per occurrence.
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (; pos != std::string::npos; pos = text.find(what, from)) {
        out.append(text, from, pos - from);
        out.append(by);
        from = pos + what.size();
    }
    out.append(text, from, std::string::npos);
    text.swap(out);
}

bool global_is_valid_utf8(const std::string& text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC0 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF7) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char f = static_cast<unsigned char>(text[i + k]);
            if (f < 0x80 || f > 0xBF) return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        static const uint32_t min_of[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < min_of[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::u16string global_get_utf8_converted(const XString& text) {
    if (global_is_valid_utf8(text)) {
        const XString ansi = global_utf8_to_ansi(text);
        if (ansi.empty()) return std::u16string();
        return global_ansi_to_wide(ansi);
    }
    return global_ansi_to_wide(text);
}

float global_color_to_float(int channel) {
    return static_cast<float>(channel) / 2.55f / 100.0f;
}

namespace {

bool control_char(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool unprintable(uint32_t c) { return control_char(c) || global_is_layout_control(c) || c == kReplacementChar; }

}  // namespace

bool global_is_layout_control(uint32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

XString global_name_text(std::string_view text, size_t maxChars) {
    XString out;
    size_t pos = 0;
    // One character past the limit shows whether the cut splits one the
    // player sees.
    for (size_t kept = 0; kept <= maxChars && pos < text.size();) {
        const uint32_t c = global_next_char(text, pos);
        if (c == '\t') {
            out += ' ';
        } else if (control_char(c) || global_is_layout_control(c)) {
            continue;
        } else {
            global_append_utf8(out, c);
        }
        ++kept;
    }
    out.resize(global_cluster_cut(out, maxChars));
    return out;
}

XString global_printable_text(std::string_view text, size_t maxBytes) {
    XString out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t at = pos;
        const uint32_t c = global_next_char(text, pos);
        if (pos > maxBytes) {
            pos = at;
            break;
        }
        if (unprintable(c))
            out += '?';
        else
            global_append_utf8(out, c);
    }
    if (pos < text.size()) out += "...";
    return out;
}
