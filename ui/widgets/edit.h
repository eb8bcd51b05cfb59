// Single-line edit field (type EDIT): typing, caret keys, clipboard, an
// optional numeric-only mode, upper-case conversion and a length limit.
//
// The text is UTF-8. Typed bytes may come as Windows-1252 characters or as
// the bytes of a UTF-8 sequence, one key event each: a byte that could start
// a sequence shows as its Windows-1252 character until the bytes that
// follow complete the sequence, which then replaces it.
#pragma once

#include "ui/element.h"
#include "ui/widgets/typed_keys.h"

class XEdit : public XElement {
public:
    XEdit(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

    void Draw(Int_RECT clip) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetFocus() override;
    void SetDBValue(DataCont v, XString fmt) override;
    void ClearList() override;
    void SetBackColor(Int_COLOR c) override;
    void ResetBackColor() override;
    void SetTextColor(Int_COLOR c) override;
    void ResetTextColor() override;

    // The value shown while the field has no focus.
    XString DisplayText() const;
    // Characters of s that this field accepts, converted as it converts them:
    // no control character and no control of the direction or the lines.
    XString Filter(const XString& s) const;
    // Most characters typing and pasting may make the text hold (0: no
    // limit). A longer value set from outside is shown whole.
    void SetMaxLength(size_t chars);
    size_t MaxLength() const { return maxChars; }
    // Most bytes typing and pasting may make the text hold (0: no limit),
    // cut on a character boundary.
    void SetMaxBytes(size_t bytes);

    XString text;
    size_t caret = 0;
    bool allSelected = false;
    int fontSlot = 0;
    bool customBack = false;
    bool customText = false;
    Int_COLOR backColor;
    Int_COLOR textColor;

private:
    void Changed();
    void Insert(const XString& s);
    // Inserts at the caret what fits the limit, cut where a character the
    // player sees ends; returns the bytes inserted. A character the limit
    // cuts is taken out whole, what is typed after it to join it refused.
    // shownForNow: what shows an open typed sequence.
    size_t InsertAtCaret(const XString& add, bool shownForNow = false);
    void TypeByte(unsigned char b);
    void EndPending() { typed.End(); }
    size_t PrevChar(size_t pos) const;
    size_t NextChar(size_t pos) const;

    size_t maxChars = 0;
    size_t maxBytes = 0;
    // The character cut at the limit, while the text and caret are as it
    // left them: what joins it is refused too.
    XString cutTail;
    XString cutText;
    size_t cutCaret = 0;
    // A UTF-8 sequence being typed, shown for now from pendingAt.
    typedkeys::TypedBytes typed;
    size_t pendingAt = 0;
    int TextLeft(const Int_RECT& r, const XString& shown) const;
};

void RegisterEditType();
