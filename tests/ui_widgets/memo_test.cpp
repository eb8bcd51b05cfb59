// Memo: line splitting, wheel scrolling, typing and the clipboard.
#include "ui/widgets/memo.h"

#include "platform/win/clipboard.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

TEST(MemoSplit, BreaksAndBlankLines) {
    struct Case {
        const char* text;
        std::vector<XString> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"\na", {"a"}},
        {"a\n", {"a", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XMemo::SplitLines(c.text), c.lines) << "text: " << c.text;
    }
}

class MemoTest : public WidgetTest {
protected:
    XMemo* OpenMemo() {
        std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_MEMO, "notes", 10, 10, 200, 120)};
        Open(t);
        return Get<XMemo>("notes");
    }
};

TEST_F(MemoTest, WheelMovesTheFirstVisibleLineWithoutBounds) {
    XMemo* m = OpenMemo();
    win_->SetElementValue("notes", DataCont("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    ASSERT_EQ(m->lines.size(), 10u);
    Int_POINT c = uitest::Center(m->rect);
    for (int i = 0; i < 3; ++i) simhost::input::wheel(c.x, c.y, -1);
    EXPECT_EQ(m->firstVisible, 3);
    EXPECT_EQ(m->LayoutRows(m->rect, 20).front().line, 3u);
    for (int i = 0; i < 6; ++i) simhost::input::wheel(c.x, c.y, 1);
    EXPECT_EQ(m->firstVisible, -3);
    EXPECT_EQ(m->LayoutRows(m->rect, 20).front().line, 0u);
}

TEST_F(MemoTest, WrappedLinePushesTheNextOneDown) {
    XMemo* m = OpenMemo();
    win_->SetElementValue(
        "notes", DataCont("a line that is a good deal too long for a memo two hundred pixels wide\nnext"));
    std::vector<XMemo::RowBox> rows = m->LayoutRows(m->rect, 20);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GE(rows[0].rows, 2);
    EXPECT_EQ(rows[0].box.top, m->rect.top - 2);
    EXPECT_EQ(rows[0].box.left, m->rect.left + 10);
    EXPECT_EQ(rows[1].box.top, rows[0].box.top - rows[0].rows * 23);
    EXPECT_EQ(rows[1].rows, 1);
}

TEST_F(MemoTest, RowsStopAtTheMemoBottom) {
    XMemo* m = OpenMemo();  // 120 pixels high
    XString many;
    for (int i = 0; i < 20; ++i) many += "x\n";
    win_->SetElementValue("notes", DataCont(many));
    std::vector<XMemo::RowBox> rows = m->LayoutRows(m->rect, 20);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), 6u);
    EXPECT_GT(rows.back().box.bottom, m->rect.bottom);
}

TEST_F(MemoTest, TypingChangesTheValueButNotTheShownLines) {
    XMemo* m = OpenMemo();
    win_->SetElementValue("notes", DataCont("ab"));
    m->OnKeyDown('c', 8, 0);
    m->OnKeyDown('#', 8, 0);
    EXPECT_EQ(m->GetValue().GetString(), "abc");
    m->OnKeyDown(8, 8, 0);
    m->OnKeyDown(8, 8, 0);
    EXPECT_EQ(m->GetValue().GetString(), "a");
    EXPECT_EQ(m->lines, (std::vector<XString>{"ab"}));
}

// Backspace removes the last character whatever its bytes; typed bytes
// append UTF-8 characters; special keys and Ctrl combinations append
// nothing.
TEST_F(MemoTest, TypingAppendsCharactersAndSpecialKeysNothing) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    XMemo* m = OpenMemo();
    win_->SetElementValue("notes", DataCont("a\xC3\xBC" + emoji));
    m->OnKeyDown(8, 8, 0);
    EXPECT_EQ(m->GetValue().GetString(), "a\xC3\xBC");
    m->OnKeyDown(8, 8, 0);
    EXPECT_EQ(m->GetValue().GetString(), "a");
    for (char b : "\xC3\xB6\xE4" + emoji) m->OnKeyDown(b, 8, 0);
    EXPECT_EQ(m->GetValue().GetString(), "a\xC3\xB6\xC3\xA4" + emoji);
    const struct {
        char key;
        int flags;
        char vk;
    } nothing[] = {{127, 8, 0x2E}, {9, 8, 0x09}, {13, 8, 0x0D}, {28, 8, 0x25}, {31, 4, 0x28}, {'$', 8, 0x24},
                   {'b', 4, 'B'},  {2, 4, 'B'},  {27, 8, 0x1B}, {1, 8, 0}};
    for (const auto& k : nothing) m->OnKeyDown(k.key, k.flags, k.vk);
    EXPECT_EQ(m->GetValue().GetString(), "a\xC3\xB6\xC3\xA4" + emoji);
    m->OnKeyDown('@', 4, 'Q');  // AltGr
    EXPECT_EQ(m->GetValue().GetString(), "a\xC3\xB6\xC3\xA4" + emoji + "@");
}

TEST_F(MemoTest, CtrlVAppendsTheClipboardAndShowsItAtOnce) {
    XMemo* m = OpenMemo();
    win::SetClipboardText("xyz");
    m->OnKeyDown('V', 4, 0);
    EXPECT_EQ(m->GetValue().GetString(), "xyz");
    EXPECT_EQ(m->lines, (std::vector<XString>{"xyz"}));
    // Pasted as typed: line breaks kept, no control character, older
    // Windows-1252 text as UTF-8.
    win::SetClipboardText("\na\x01\x1b" "b\x7f\xC2\x85\xE9");
    m->OnKeyDown('V', 4, 0);
    EXPECT_EQ(m->GetValue().GetString(), "xyz\nab\xC3\xA9");
    win_->SetElementValue("notes", DataCont("copied"));
    m->OnKeyDown('C', 4, 0);
    EXPECT_EQ(win::GetClipboardText(), "copied");
}

}  // namespace
