// Chat history: sender groups and headers, lines and wraps, scrolling to
// the newest entry, keys that never change the history, copying, the own
// header colour and the stripes, with a font of fixed measures.
#include "ui/widgets/chat_memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "XPLMDefs.h"
#include "core/core_state.h"
#include "memo_fixture.h"
#include "platform/win/clipboard.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/window_services.h"
#include "widget_fixture.h"

namespace {

using namespace memotest;

ChatEntry Entry(int32_t id, const char* name, const char* text) {
    ChatEntry e;
    e.senderId = id;
    e.senderName = name;
    e.text = text;
    e.time = XDateTime(2024, 1, 2, 12, 34, 56);
    return e;
}

const char* const kBob = "12:34:56   [Bob]  ";  // 18 characters: 180 pixels
const char* const kAnn = "12:34:56   [Ann]  ";

// A chat memo of 300 x 120 at (0, 500) outside any window: four rows show;
// behind a header a row holds 9 characters.
class ChatMemoModel : public ::testing::Test {
protected:
    void SetUp() override { global_set_time_format(1); }

    XChatMemo& Make(bool disabled = false) {
        ElementDesc d;
        d.type = ELEM_CHAT_MEMO;
        d.name = "chat_memo";
        d.w = 300;
        d.h = 120;
        d.D = disabled ? 1 : 0;
        memo_ = std::make_unique<XChatMemo>(d, nullptr, Int_RECT(0, 500, 300, 380));
        return *memo_;
    }
    static std::vector<XString> Texts(const XChatMemo& m) {
        std::vector<XString> out;
        for (const MemoLine& r : m.rows) out.push_back(r.text);
        return out;
    }

    FixedFontScope font_;
    std::unique_ptr<XChatMemo> memo_;
};

TEST_F(ChatMemoModel, EntriesBecomeRowsInSenderGroupsUnderTheirHeaders) {
    XChatMemo& m = Make();
    m.AddLines({Entry(1, "Bob", "hi"), Entry(1, "Bob", "there"), Entry(2, "Ann", "a\nb\r\nc")});
    m.AddLines({Entry(1, "Bob", ""), Entry(2, "Ann", "y")});
    EXPECT_EQ(Texts(m), (std::vector<XString>{"hi", "there", "a", "b", "c", "y"}));
    const int groups[] = {1, 1, 2, 2, 2, 4};  // the empty entry still switched the group
    const char* headers[] = {kBob, kBob, kAnn, kAnn, kAnn, kAnn};
    const char* terms[] = {"", "", "\n", "\r\n", "", ""};
    for (size_t i = 0; i < m.rows.size(); ++i) {
        EXPECT_EQ(m.rows[i].group, groups[i]) << i;
        EXPECT_EQ(m.rows[i].header, headers[i]) << i;
        EXPECT_EQ(m.rows[i].terminator, terms[i]) << i;
        EXPECT_EQ(m.rows[i].headerWidth, 180) << i;
    }
    std::vector<ChatEntry> lines;
    m.GetLines(lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].text, "a\nb\r\nc");
    EXPECT_EQ(lines[3].senderName, "Bob");
    EXPECT_EQ(m.GetValue().GetString(), "hitherea\nb\r\ncy");
}

TEST_F(ChatMemoModel, LongLinesWrapIndentedByTheHeader) {
    XChatMemo& m = Make();
    m.AddLines({Entry(1, "Bob", "aaaa bbbb cccc")});
    EXPECT_EQ(Texts(m), (std::vector<XString>{"aaaa bbbb ", "cccc"}));
    EXPECT_EQ(m.rows[1].header, kBob);
    EXPECT_EQ(m.rows[1].group, m.rows[0].group);
    // Boxes count from x = 5, the header not counted.
    EXPECT_EQ(m.rows[1].boxes.front().box.left, 5);
    EXPECT_EQ(m.GetValue().GetString(), "aaaa bbbb cccc");
}

TEST_F(ChatMemoModel, AddingScrollsToTheNewestRowAndResizingDoesNot) {
    XChatMemo& m = Make();
    std::vector<ChatEntry> many;
    for (int i = 0; i < 10; ++i) many.push_back(Entry(1, "Bob", "line"));
    m.AddLines(many);
    EXPECT_EQ(m.visibleCount, 4);
    EXPECT_EQ(m.firstVisible, 6);
    EXPECT_EQ(m.caretRow, 10);
    m.firstVisible = 2;
    m.OnSize(m.rect);
    EXPECT_EQ(m.firstVisible, 2);
    m.AddLines({Entry(2, "Ann", "new")});
    EXPECT_EQ(m.firstVisible, 7);
    m.AddLines({});
    EXPECT_EQ(m.firstVisible, 7);
}

TEST_F(ChatMemoModel, KeysMoveTheCaretButNeverChangeTheHistory) {
    struct Case {
        const char* name;
        char key;
        int flags;
        char vk;
        bool select;  // characters 1..3 of the caret row
        int row, col;
    };
    const Case cases[] = {
        {"typed", 'x', 8, 0, false, 1, 2},          {"typed over a selection", 'x', 8, 0, true, 1, 0},
        {"backspace", 8, 8, 0, false, 1, 0},        {"backspace joining", 8, 8, 0, false, 0, 4},
        {"paste", 'V', 4, 'V', false, 1, 4},        {"cut", 'X', 4, 'X', true, 1, 0},
        {"enter", 13, 8, 0, false, 2, -1},          {"tab", 9, 8, 0, false, 2, 1},
        {"up", 30, 8, 0, false, 0, 1},              {"down", 31, 8, 0, false, 2, 1},
        {"right", 29, 8, 0, false, 1, 2},           {"home does nothing", 36, 8, XPLM_VK_HOME, false, 1, 1},
        {"left", 28, 8, 0, false, 1, 0},            {"end", 35, 8, XPLM_VK_END, false, 1, 4},
    };
    for (const Case& c : cases) {
        XChatMemo& m = Make();
        m.AddLines({Entry(1, "Bob", "hello"), Entry(1, "Bob", "there"), Entry(2, "Ann", "you")});
        const XString before = m.GetValue().GetString();
        m.caretRow = 1;
        m.caretCol = c.name == std::string("backspace joining") ? -1 : 1;
        m.RebuildAllBoxes();
        if (c.select) {
            m.selStart = 5 + kAdvance;
            m.selEnd = 5 + 3 * kAdvance;
        }
        m.OnKeyDown(c.key, c.flags, c.vk);
        EXPECT_EQ(m.GetValue().GetString(), before) << c.name;
        EXPECT_EQ(m.history.size(), 3u) << c.name;
        EXPECT_EQ(m.caretRow, c.row) << c.name;
        EXPECT_EQ(m.caretCol, c.col) << c.name;
        if (c.select) EXPECT_EQ(m.selStart, m.selEnd) << c.name;
    }
}

// A special key moves the caret alike with Ctrl, Alt or Shift held.
TEST_F(ChatMemoModel, SpecialKeysMoveAlikeWithAnyModifier) {
    const struct {
        const char* name;
        char key;
        char vk;
    } keys[] = {{"up", 30, 0},           {"down", 31, 0}, {"left", 28, 0},
                {"right", 29, 0},        {"tab", 9, 0},   {"enter", 13, 0},
                {"end", 35, XPLM_VK_END}, {"home", 36, XPLM_VK_HOME}, {"delete", 127, XPLM_VK_DELETE},
                {"backspace", 8, 0}};
    for (const auto& k : keys) {
        std::optional<std::pair<int, int>> alone;
        for (int flags : {8, 4, 2 | 8, 1}) {
            SCOPED_TRACE(std::string(k.name) + " flags " + std::to_string(flags));
            XChatMemo& m = Make();
            m.AddLines({Entry(1, "Bob", "hello"), Entry(1, "Bob", "there"), Entry(2, "Ann", "you")});
            const XString before = m.GetValue().GetString();
            m.caretRow = 1;
            m.caretCol = 2;
            m.RebuildAllBoxes();
            m.OnKeyDown(k.key, flags, k.vk);
            EXPECT_EQ(m.GetValue().GetString(), before);
            const std::pair<int, int> caret(m.caretRow, m.caretCol);
            if (!alone) alone = caret;
            EXPECT_EQ(caret, *alone);
        }
    }
}

// The caret moves by characters: after typing over a selection it stands
// before the first selected character, however many bytes the letters
// before it have; a character typed byte by byte moves it one place.
TEST_F(ChatMemoModel, TheCaretCountsCharactersNotBytes) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::string text;
        int selFrom, selTo;  // characters
        std::string typed;
        int col;
    };
    const Case cases[] = {
        {"two-byte letters before", "\xC3\xA4\xC3\xBCxyz", 2, 4, "k", 1},
        {"a four-byte letter before", emoji + "\xC3\xA4xy", 2, 3, "k", 1},
        {"a two-byte letter over the selection", "\xC3\xA4\xC3\xBCxyz", 2, 4, "\xC3\xB6", 1},
        {"a four-byte letter over the selection", emoji + "\xC3\xA4xy", 2, 3, emoji, 1},
        {"backspace over the selection", emoji + "\xC3\xA4xy", 2, 3, "\b", 1},
        {"delete over the selection", emoji + "\xC3\xA4xy", 2, 3, "\x7F", 1},
        {"a two-byte letter typed", "\xC3\xA4\xC3\xBCxyz", 0, 0, "\xC3\xB6", 1},
        {"a four-byte letter typed", "\xC3\xA4\xC3\xBCxyz", 0, 0, emoji, 1},
        {"a Windows-1252 letter typed", "\xC3\xA4\xC3\xBCxyz", 0, 0, "\xF6", 1},
        {"delete without a selection", "\xC3\xA4\xC3\xBCxyz", 0, 0, "\x7F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XChatMemo& m = Make();
        m.AddLines({Entry(1, "Bob", c.text.c_str())});
        const XString before = m.GetValue().GetString();
        m.caretRow = 0;
        m.caretCol = 0;
        m.RebuildAllBoxes();
        if (c.selFrom != c.selTo) {
            m.selStart = 5 + c.selFrom * kAdvance;
            m.selEnd = 5 + c.selTo * kAdvance;
        }
        for (char b : c.typed) m.OnKeyDown(b, 8, b == 0x7F ? XPLM_VK_DELETE : 0);
        EXPECT_EQ(m.caretCol, c.col);
        EXPECT_EQ(m.selStart, m.selEnd);
        EXPECT_EQ(m.GetValue().GetString(), before);
    }
}

TEST_F(ChatMemoModel, CopiesTheSelectionOfTheCaretRowAndNothingWhileDisabled) {
    XChatMemo& m = Make();
    m.AddLines({Entry(1, "Bob", "hello"), Entry(1, "Bob", "there")});
    m.caretRow = 1;
    m.RebuildAllBoxes();
    m.selStart = 5 + kAdvance;
    m.selEnd = 5 + 3 * kAdvance;
    m.OnKeyDown('C', 4, 'C');
    EXPECT_EQ(win::GetClipboardText(), "he");
    m.OnKeyDown('A', 4, 'A');
    m.OnKeyDown('c', 4, 'c');
    EXPECT_EQ(win::GetClipboardText(), "there");

    XChatMemo& off = Make(true);
    off.AddLines({Entry(1, "Bob", "hello")});
    off.caretRow = 0;
    off.RebuildAllBoxes();
    win::SetClipboardText("kept");
    off.OnKeyDown('A', 4, 'A');
    off.OnKeyDown('C', 4, 'C');
    EXPECT_EQ(win::GetClipboardText(), "kept");
}

TEST_F(ChatMemoModel, HitsGiveChatColumnsAndSkipEmptyRows) {
    XChatMemo& m = Make();
    m.AddLines({Entry(1, "Bob", "ab\n\ncd")});
    m.firstVisible = 0;
    int col = 0;
    const int rowY = m.rect.top - 2 - kPitch - 10;  // the second drawn row: "cd"
    EXPECT_EQ(m.HitTest(m.rect.left + 5 + 17, rowY, col), 25);
    EXPECT_EQ(m.caretRow, 2);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(m.HitTest(m.rect.left + 5 + 2, rowY, col), 5);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(m.HitTest(m.rect.left + 5 + 100, rowY, col), 25);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(m.caretRect.left, 25);
    m.HitTest(m.rect.left + 10, m.rect.bottom - 50, col);  // no row: the caret rectangle stays
    EXPECT_EQ(m.caretRow, 0);
    EXPECT_EQ(m.caretRect.left, 25);
}

// ---- drawn in a window ----

// Answers an own user id.
class OwnIdGame : public ui::GamePort {
public:
    int32_t OwnUserId() override { return 7; }
};

class ChatMemoWindow : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        widgettest::WidgetTest::SetUp();
        global_set_time_format(1);
    }
    XChatMemo* OpenChat(bool disabled = false) {
        std::vector<ElementDesc> t = {uitest::Rec(1, 0, 0, ELEM_CHAT_MEMO, "chat_memo", 10, 10, 300, 200, false,
                                                  false, disabled)};
        Open(t);
        XChatMemo* m = Get<XChatMemo>("chat_memo");
        m->SetChatColor1(Int_COLOR(10, 20, 30, 1.0f));
        m->SetChatColor2(Int_COLOR(200, 20, 30, 1.0f));
        return m;
    }

    FixedFontScope font_;
};

TEST_F(ChatMemoWindow, StripesByGroupOneHeaderPerGroupAndEmptyRowsTakeNoRoom) {
    XChatMemo* m = OpenChat();
    win_->AppendElementLines("chat_memo", {Entry(1, "Bob", "hi"), Entry(1, "Bob", "a\n\nb"), Entry(2, "Ann", "yo")});
    DrawRecorder rec;
    Frame();
    const Int_COLOR a = GetColorClientBack();
    const Int_COLOR b(a.red + 15, a.green + 15, a.blue + 15, 1.0f);
    std::vector<int> stripes;  // 1 colour A, 2 colour B, from the top
    for (const QueuedPrimitive& p : rec.prims) {
        if (p.kind != QueuedPrimitive::Fill || p.r.left != m->rect.left) continue;
        stripes.push_back(SameRgb(p.c, a) ? 1 : SameRgb(p.c, b) ? 2 : 0);
    }
    EXPECT_EQ(stripes, (std::vector<int>{1, 1, 1, 2}));  // "hi", "a", "b" of group 1, "yo" of group 2
    EXPECT_EQ(rec.Texts(kBob).size(), 1u);
    EXPECT_EQ(rec.Texts(kAnn).size(), 1u);
    auto rowA = rec.Texts("a");
    auto rowB = rec.Texts("b");
    ASSERT_EQ(rowA.size(), 1u);
    ASSERT_EQ(rowB.size(), 1u);
    EXPECT_EQ(rowA[0].r.top - rowB[0].r.top, kPitch);
    EXPECT_EQ(rowA[0].r.left, m->rect.left + 5 + 180);
    // The caret row is past the last row after an add: no caret yet.
    EXPECT_EQ(m->caretRow, 5);
}

TEST_F(ChatMemoWindow, OwnEntriesTakeTheOwnHeaderColourOnlyWhenTheIdIsKnown) {
    struct Case {
        bool known;
        Int_COLOR header;
    };
    const Case cases[] = {{true, Int_COLOR(200, 20, 30, 1.0f)}, {false, Int_COLOR(10, 20, 30, 1.0f)}};
    for (const Case& c : cases) {
        OwnIdGame game;
        std::optional<ScopedSeam<ui::GamePort>> seam;
        if (c.known) seam.emplace(game);
        XChatMemo* m = OpenChat();
        win_->AppendElementLines("chat_memo", {Entry(7, "Me", "mine"), Entry(8, "You", "yours")});
        DrawRecorder rec;
        Frame();
        int found = 0;
        for (const QueuedText& t : rec.texts) {
            if (t.source != m) continue;
            if (t.text == "12:34:56   [Me]  ") {
                EXPECT_EQ(t.c.red, c.header.red) << c.known;
                ++found;
            } else if (t.text == "12:34:56   [You]  ") {
                EXPECT_EQ(t.c.red, 10) << c.known;
                ++found;
            }
        }
        EXPECT_EQ(found, 2) << c.known;
    }
}

}  // namespace
