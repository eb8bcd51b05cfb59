// Multi-line plain-text editor (type EDIT_MEMO): rows with a caret, a
// one-row selection, optional word wrap, a scroll bar, ruled lines and the
// on-screen keyboard in VR. The notepad's editor and the chat's input.
//
// Every edit lays the whole text out again from the rows joined. Word-wrap
// cuts are marked on their rows, so the value gives the typed lines back.
#pragma once

#include "ui/widgets/memo_base.h"

class XEditMemo : public MemoBase {
public:
    XEditMemo(ElementDesc desc, XWindow* owner, Int_RECT area);

    DataCont GetValue() override;
    void Draw(Int_RECT clip) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnSize(Int_RECT r) override;
    void SetMemoColor(Int_COLOR c) override;
    void SetMemoInt(uint32_t limit) override;
    void SetAutoAlign(bool on) override;
    void SetDBValue(DataCont v, XString fmt) override;

    // Rows from a text: split at the breaks, the row limit, filler rows,
    // word wrap; then the display copy is replaced. Any thread.
    void LayoutText(const XString& text);
    // Lays the rows out again from their joined text, then the boxes.
    void Relayout();
    // Rows that fit the element's height.
    int CountVisibleRows();
    int HitTest(int x, int y, int& column) override;
    // x of the caret before the column's character (relative).
    int ColumnToX(int column, int row) const;
    // The character edge at or after x (relative).
    int SnapToCharEdge(int x, int row) const;
    // The pieces a typed character made of the row; false when it fits.
    bool WrapRow(int row, const XString& text, XString& lastPiece);
    void InsertRowAfter(int row, const XString& text);
    void SetRowText(int row, const XString& text);

    uint32_t rowLimit = 0;
    Int_COLOR backColor{0, 0, 0, 1.0f};
    XString textCache;
    bool wrapOn = true;

protected:
    int CaretX() const override;

private:
    void HandleKey(unsigned char k, int flags, unsigned char vk);
    // Keeps the caret inside its row (0 .. length, or -1) and the row
    // inside the rows.
    void ClampCaret();
    Int_RECT WrapRect(const Int_RECT& g, int h) const;
    bool Refused(unsigned char c) const;
    void DrawRows(const Int_RECT& area, bool locked, int h);
};

void RegisterEditMemoType();
