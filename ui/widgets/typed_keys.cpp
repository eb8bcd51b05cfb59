#include "ui/widgets/typed_keys.h"

#include "XPLMDefs.h"
#include "core/encoding.h"

namespace typedkeys {

namespace {

// True when p is the start of a valid UTF-8 sequence, not yet complete.
bool OpenSequence(const std::string& p) {
    const auto lead = static_cast<unsigned char>(p[0]);
    size_t need = 0;
    if (lead >= 0xC2 && lead <= 0xDF) need = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) need = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) need = 4;
    if (need == 0 || p.size() >= need) return false;
    for (size_t k = 1; k < p.size(); ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        unsigned char lo = 0x80, hi = 0xBF;
        if (k == 1) {
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        if (c < lo || c > hi) return false;
    }
    return true;
}

bool OwnCharacter(unsigned char k, unsigned char vk) {
    if (vk >= 'A' && vk <= 'Z') return k == vk || k == vk + 32;
    if (vk >= '0' && vk <= '9') return k == vk;
    return false;
}

}  // namespace

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

XString DropControls(std::string_view utf8, std::string_view keep) {
    XString out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const uint32_t cp = global_next_char(utf8, pos);
        if (cp >= 0x80 && cp <= 0x9F && pos - start > 1) continue;  // C1, written as UTF-8
        if ((cp < 0x20 || cp == 0x7F) && keep.find(static_cast<char>(cp)) == std::string_view::npos) continue;
        out.append(utf8.substr(start, pos - start));
    }
    return out;
}

bool IsCtrlLetter(unsigned char k, int flags, unsigned char vk, char upper) {
    if (!(flags & 4)) return false;
    const auto u = static_cast<unsigned char>(upper);
    const bool own = k == u || k == u + 32 || k == u - 'A' + 1;
    if (vk == 0) return own;
    return (vk == u || vk == u + 32) && (k == 0 || own);
}

bool IsCtrlCombination(unsigned char k, int flags, unsigned char vk) {
    if (!(flags & 4)) return false;
    return k == 0 || IsControlByte(k) || OwnCharacter(k, vk);
}

bool IsDelete(unsigned char k, unsigned char vk) { return k == 0x7F || vk == XPLM_VK_DELETE; }
// Home and End come as the codes of '$' and '#' with their own virtual keys.
bool IsHome(unsigned char k, unsigned char vk) { return vk == XPLM_VK_HOME && (k == 0x24 || k == 0); }
bool IsEnd(unsigned char k, unsigned char vk) { return vk == XPLM_VK_END && (k == 0x23 || k == 0); }

TypedBytes::Step TypedBytes::Type(unsigned char b, bool inPlace) {
    Step s;
    if (!pending_.empty() && b >= 0x80 && b <= 0xBF && inPlace) {
        s.takeBack = shown_.size();
        pending_.push_back(static_cast<char>(b));
    } else {
        pending_.assign(1, static_cast<char>(b));
    }
    // A whole sequence is one character; an open one shows as Windows-1252
    // characters for now, a byte that cannot be one for good.
    s.text = DropControls(global_text_to_utf8(pending_));
    if (global_utf8_sequence_length(pending_, 0) == pending_.size() || !OpenSequence(pending_)) pending_.clear();
    shown_.clear();
    return s;
}

void TypedBytes::Shown(const XString& inserted, bool keepOpen) {
    shown_ = inserted;
    if (inserted.empty() && !keepOpen) pending_.clear();
}

void TypedBytes::End() {
    pending_.clear();
    shown_.clear();
}

}  // namespace typedkeys
