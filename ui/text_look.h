// What the characters of a text show as the game's faces draw them: ink,
// a blank or nothing; and a text with what shows nothing spelled out, for
// a message that points at it.
#pragma once

#include <cstdint>

#include "core/encoding.h"
#include "core/xstring.h"

namespace textlook {

// What a character shows on its own, as the game's faces draw it.
enum class Look {
    Ink,      // a letter, digit, punctuation or symbol, and any character no
              // face has: it draws as the replacement mark
    Mark,     // drawn on the character before it; nothing alone
    Blank,    // a space of some width
    Drawn,    // draws, but is no name on its own: tags (the subdivision of
              // a flag), private use
    Nothing,  // drawn with neither ink nor room in some face the player may
              // choose (joiners, variation selectors 1-16, the object
              // replacement character ...), and controls
};
Look LookOf(uint32_t c);

// Line breaks of any kind: a blank in a name.
inline bool BreaksLine(uint32_t c) { return c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Each character of the text (as UTF-8) with how it looks there: a mark
// as the character it sits on (Ink when that shows, Nothing when not); line
// breaks as blanks when asked.
template <class Each>
void EachLook(const XString& text, bool breaksAsBlanks, Each each) {
    const XString utf8 = global_text_to_utf8(text);
    bool onShown = false;  // a mark here sits on a character that shows
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t c = global_next_char(utf8, pos);
        Look look = breaksAsBlanks && BreaksLine(c) ? Look::Blank : LookOf(c);
        if (look == Look::Mark) look = onShown ? Look::Ink : Look::Nothing;
        if (look != Look::Nothing) onShown = look == Look::Ink || look == Look::Drawn;
        each(c, look);
    }
}

// Whether a character shows on its own as the game's faces draw it: every
// face the player may choose draws it with ink, or lacks it and draws the
// replacement mark. Not a space, not a mark (drawn on the character before
// it), not a control, not private use or a tag, and not what some face
// holds as an empty glyph (joiners, variation selectors 1-16, the object
// replacement character).
bool DrawsInk(uint32_t c);
// A text of a file as a message shows it: each character there that draws
// nothing (a tab, a no-break space, a zero-width space ...), every space
// but the plain blank, and the controls of the text's direction and lines
// spelled as "<U+00A0>", for the player to find it in the file.
XString Spelled(const XString& text);
// Whether Spelled spells a character of the text: it holds one that draws
// nothing where it stands, a space other than the plain blank or a control
// of the direction or the lines.
bool HoldsUnseen(const XString& text);
// The same for a code (an airport's): also every Unicode default-ignorable
// character (a soft hyphen, U+180E ...), whatever the faces draw of it.
XString SpelledCode(const XString& code);
bool CodeHoldsUnseen(const XString& code);

}  // namespace textlook
