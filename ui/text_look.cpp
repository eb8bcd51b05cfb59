#include "ui/text_look.h"

#include <cstdio>

#include <utf8proc.h>

#include "core/strings.h"
#include "ui/font_renderer.h"

namespace textlook {

namespace {

// Whether Spelled spells the character, looking as it does where it stands;
// in a code also every default-ignorable character.
bool SpelledAs(uint32_t c, Look look, bool code = false) {
    if (c == ' ') return false;
    if (code && c <= 0x10FFFF && utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->ignorable) return true;
    // The faces may draw these as a mark or a space of their own; the
    // message must not run in another direction or break where they stand.
    if (global_is_layout_control(c)) return true;
    if (c <= 0x10FFFF && utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS) return true;
    return look != Look::Ink && look != Look::Drawn;
}

}  // namespace

Look LookOf(uint32_t c) {
    if (c > 0x10FFFF) return Look::Nothing;
    const auto cp = static_cast<utf8proc_int32_t>(c);
    // Tag characters tell one flag from another (Scotland's from Wales's,
    // either from the black flag alone).
    if (c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F)) return Look::Drawn;
    if (utf8proc_category(cp) == UTF8PROC_CATEGORY_CO) return Look::Drawn;
    // Decided by the faces, not by the Unicode class: a character a face
    // lacks draws as the replacement mark (variation selectors 17 and up,
    // the Mongolian selectors, the Hangul fillers), and one a face holds
    // empty draws nothing there, whatever its class.
    switch (fontrender::LeastLookOf(c)) {
        case fontrender::LeastLook::Nothing: return Look::Nothing;
        case fontrender::LeastLook::Blank: return Look::Blank;
        case fontrender::LeastLook::Missing: return Look::Ink;
        case fontrender::LeastLook::Ink: break;
    }
    switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: return Look::Mark;
        default: return Look::Ink;
    }
}

bool DrawsInk(uint32_t c) { return LookOf(c) == Look::Ink; }

namespace {

XString SpelledText(const XString& text, bool forCode) {
    XString out;
    out.reserve(text.size());
    EachLook(text, false, [&out, forCode](uint32_t c, Look look) {
        if (!SpelledAs(c, look, forCode)) {
            global_append_utf8(out, c);
            return;
        }
        char code[16];
        std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
        out += code;
    });
    return out;
}

bool HoldsSpelled(const XString& text, bool code) {
    bool unseen = false;
    EachLook(text, false, [&unseen, code](uint32_t c, Look look) { unseen = unseen || SpelledAs(c, look, code); });
    return unseen;
}

}  // namespace

XString Spelled(const XString& text) { return SpelledText(text, false); }
bool HoldsUnseen(const XString& text) { return HoldsSpelled(text, false); }
XString SpelledCode(const XString& code) { return SpelledText(code, true); }
bool CodeHoldsUnseen(const XString& code) { return HoldsSpelled(code, true); }

}  // namespace textlook
