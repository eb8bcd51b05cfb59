// Read-only chat history (type CHAT_MEMO): every entry it was given, as rows
// under a header of time and sender, wrapped to the width, on stripes that
// alternate by sender; a caret, a one-row selection and copying. Keys never
// change the history.
#pragma once

#include <vector>

#include "ui/widgets/memo_base.h"

class XChatMemo : public MemoBase {
public:
    XChatMemo(ElementDesc desc, XWindow* owner, Int_RECT area);

    DataCont GetValue() override;
    void Draw(Int_RECT clip) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    void AddLines(const std::vector<ChatEntry>& lines) override;
    void GetLines(std::vector<ChatEntry>& lines) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnSize(Int_RECT r) override;
    void SetChatColor1(Int_COLOR c) override;
    void SetChatColor2(Int_COLOR c) override;
    void SetDBValue(DataCont v, XString fmt) override;

    // Appends the entries to the history and lays all of it out; with new
    // entries the newest row becomes the last visible one.
    void LayoutText(const std::vector<ChatEntry>& added);
    void Relayout();
    int HitTest(int x, int y, int& column) override;

    Int_RECT caretRect;
    Int_COLOR otherColor{0, 0, 0, 1.0f};
    Int_COLOR ownColor{0, 0, 0, 1.0f};
    std::vector<ChatEntry> history;

protected:
    void OnCaretRowBuilt(MemoLine& row, int h) override;
    int CaretX() const override;

private:
    void HandleKey(unsigned char k, int flags, unsigned char vk);
    // Visible rows over the display copy (lock held).
    int CountVisibleRowsLocked(const Int_RECT& g, int h) const;
    void DrawRows(const Int_RECT& drawArea, bool locked, int h);

    // The column before the character being typed byte by byte.
    int typedFrom_ = -1;
};

void RegisterChatMemoType();
