// How the edits read a key event: Ctrl shortcuts, special keys and the
// characters typed. A special key acts whatever modifier is held; a
// printable character typed with Shift, Alt or AltGr (which may come with
// the Ctrl flag) is typed; no key types a control character.
#pragma once

#include <string>
#include <string_view>

#include "core/xstring.h"

namespace typedkeys {

// Bytes no key types: below 0x20 and DEL.
bool IsControlByte(unsigned char c);
// The UTF-8 text without control characters: the bytes below 0x20 (but
// those in keep), DEL and the C1 characters U+0080 to U+009F.
XString DropControls(std::string_view utf8, std::string_view keep = {});

// Ctrl (flags 4) with the key of the letter (upper case): the key's own
// letter, its control code or no character. A different character on
// that key is typed with AltGr and is no shortcut.
bool IsCtrlLetter(unsigned char k, int flags, unsigned char vk, char upper);
// Ctrl with a letter or digit key that brings that key's own character or
// a control code: a shortcut, never a typed character.
bool IsCtrlCombination(unsigned char k, int flags, unsigned char vk);

bool IsDelete(unsigned char k, unsigned char vk);
bool IsHome(unsigned char k, unsigned char vk);
bool IsEnd(unsigned char k, unsigned char vk);

// Puts typed bytes together into UTF-8 characters: the bytes of a UTF-8
// sequence, one key event each, make one character; any other byte is its
// Windows-1252 character. A byte that could start a sequence shows as its
// Windows-1252 character until the bytes that follow complete the
// sequence, which then replaces what showed it.
class TypedBytes {
public:
    struct Step {
        size_t takeBack = 0;  // bytes before the caret that showed the sequence so far
        XString text;         // UTF-8 to insert in their place, control characters dropped
    };
    // One byte typed; inPlace: the caret still stands right after what
    // the last step showed.
    Step Type(unsigned char b, bool inPlace);
    // What the element inserted of the step's text (less at a limit, or
    // after its own filter); nothing inserted ends the sequence unless
    // keepOpen (the whole character it makes is still to be weighed).
    void Shown(const XString& inserted, bool keepOpen = false);
    void End();
    // Whether the last step's text only shows a sequence still open.
    bool Open() const { return !pending_.empty(); }
    // Bytes that show the open sequence (0 when none is open).
    size_t ShownBytes() const { return pending_.empty() ? 0 : shown_.size(); }
    const XString& ShownText() const { return shown_; }

private:
    std::string pending_;
    XString shown_;
};

}  // namespace typedkeys
