// Rows of the multi-line editor and the chat history: the row record with
// its character boxes, the chat entry, the text measures both use (a test
// seam) and the helpers they share.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

#include "core/seam.h"
#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "ui/text_render.h"

class XElement;

// One character of a row as drawn.
struct CharBox {
    char ch = ' ';   // first byte of the character
    Int_RECT box;    // edges relative to the element's top-left corner
    int32_t index = 0;  // byte offset of the character in the row's text
};

// One displayed row.
struct MemoLine {
    int32_t number = 0;     // index in its vector
    int32_t group = 0;      // chat: sender group of the row's entry
    XString text;           // without line breaks
    XString header;         // chat: time and sender
    XString terminator;     // "\r\n", "\r", "\n" or empty
    std::vector<CharBox> boxes;
    Int_RECT rect;          // relative to the element's top-left corner
    uint8_t modified = 0;   // edited by the player
    uint8_t own = 0;        // chat: written by the player
    int32_t headerWidth = 0;  // chat: pixels of the header
    XDateTime time;
    bool softWrap = false;  // ends where the word wrap cut the line
};

// One chat message as the chat view hands it over.
struct ChatEntry {
    int32_t senderId = 0;
    XString text;        // may hold line breaks
    XString senderName;
    XDateTime time;
};

// Text measures of the memos. Test seam: the bodies measure with the
// toolkit's fonts; tests put in a font of fixed advances.
class MemoFontPort {
public:
    virtual ~MemoFontPort() = default;
    // Line height of the slot.
    virtual int LineHeight(int slot);
    // Point size of the slot.
    virtual int FontSize(int slot);
    // One entry per character: byte offset, advance, bytes.
    virtual void Glyphs(const XString& text, std::vector<GlyphInfo>& out, int slot);
    // Pixel width of the text.
    virtual int TextWidth(const XString& text, int slot);
    // The rows of text that fit the width of r (the element's splitting).
    virtual void Split(XElement& e, const XString& text, Int_RECT r, std::list<XString>& out, int slot);
};

inline MemoFontPort& MemoFont() { return Seam<MemoFontPort>::Get(); }

namespace memotext {

// Font slot of both memos (the notepad size).
constexpr int kSlot = 4;

// The earliest of "\r\n", "\r" and "\n" at or after start ("\r\n" where it
// and "\r" begin together); -1 and an empty kind when there is none.
int FindLineBreak(const XString& text, size_t start, XString& kind);

// The pieces the element's splitting cuts text into for the width of r,
// as consecutive parts of text: joined they give text back, the blanks
// the splitting drops at a cut staying at the end of the piece before it.
// One piece when the text fits or cannot be matched.
std::vector<XString> WrapPieces(XElement& e, const XString& text, Int_RECT r);

// Builds the row's boxes from x = 5 with its top at y (relative), line
// height h, and sets its layout rectangle.
void BuildBoxes(MemoLine& row, int y, int h);

// Byte offset just past box k (the next box's start, else the text's end).
int BoxEnd(const MemoLine& row, size_t k);

// All three channels 0: the memos then draw their own default.
inline bool IsBlack(const Int_COLOR& c) { return c.red <= 0 && c.green <= 0 && c.blue <= 0; }

// The mutexes of the display copies, one for all editors and one for all
// chat memos.
std::mutex& EditMemoMutex();
std::mutex& ChatMemoMutex();

}  // namespace memotext
