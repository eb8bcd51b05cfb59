// Multi-line editor: the text model, soft wraps, the keys, the mouse and
// the drawing, with a font of fixed measures.
#include "ui/widgets/edit_memo.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <stdexcept>
#include <thread>

#include "XPLMDefs.h"
#include "core/core_state.h"
#include "memo_fixture.h"
#include "platform/win/clipboard.h"
#include "simhost/window_host.h"
#include "support/sim_root.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/widgets/chat_memo.h"
#include "widget_fixture.h"

namespace {

using namespace memotest;

struct Key {
    char key;
    int flags = 8;
    char vk = 0;
};
const Key kBack{8};
const Key kEnter{13};
const Key kTab{9};
const Key kLeft{28};
const Key kRight{29};
const Key kUp{30};
const Key kDown{31};
Key Ctrl(char c) { return Key{c, 4, c}; }
Key Shift(Key k) { return Key{k.key, 1, k.vk}; }
const Key kEnd{35, 8, XPLM_VK_END};
const Key kHome{36, 8, XPLM_VK_HOME};

// An editor of 200 x 120 at (0, 500) outside any window: four rows show,
// a row wraps after 17 characters.
class EditMemoModel : public ::testing::Test {
protected:
    void TearDown() override { global_set_number_style(1); }

    XEditMemo& Make(const char* name = "memo", int h = 120, bool numeric = false) {
        ElementDesc d;
        d.type = ELEM_EDIT_MEMO;
        d.name = name;
        d.w = 200;
        d.h = h;
        d.K = numeric ? 1 : 0;
        memo_ = std::make_unique<XEditMemo>(d, nullptr, Int_RECT(0, 500, 200, 500 - h));
        return *memo_;
    }
    static std::vector<XString> Texts(const XEditMemo& m) {
        std::vector<XString> out;
        for (const MemoLine& r : m.rows) out.push_back(r.text);
        return out;
    }
    static std::vector<XString> Terms(const XEditMemo& m) {
        std::vector<XString> out;
        for (const MemoLine& r : m.rows) out.push_back(r.terminator);
        return out;
    }
    static void Press(XEditMemo& m, std::initializer_list<Key> keys) {
        for (const Key& k : keys) m.OnKeyDown(k.key, k.flags, k.vk);
    }
    static void Type(XEditMemo& m, const std::string& s) {
        for (char c : s) m.OnKeyDown(c, 8, 0);
    }
    // Selects characters [from, to) of the caret row by their pixels.
    static void Select(XEditMemo& m, int from, int to) {
        m.selStart = 5 + from * kAdvance;
        m.selEnd = 5 + to * kAdvance;
    }
    // A point in the right half of character k of visible row i.
    static Int_POINT At(const XEditMemo& m, int i, int k) {
        return Int_POINT(m.rect.left + 5 + k * kAdvance + 7, m.rect.top - 2 - i * kPitch - 10);
    }

    FixedFontScope font_;
    std::unique_ptr<XEditMemo> memo_;
};

TEST(EditMemoBreaks, EarliestBreakAndCarriageReturnWithLineFeed) {
    struct Case {
        const char* text;
        size_t start;
        int at;
        const char* kind;
    };
    const Case cases[] = {
        {"ab", 0, -1, ""},          {"a\r\nb", 0, 1, "\r\n"}, {"a\rb", 0, 1, "\r"},
        {"a\r", 0, 1, "\r"},        {"a\nb\r\nc", 0, 1, "\n"}, {"a\nb\r\nc", 2, 3, "\r\n"},
        {"a\n\r\nb", 0, 1, "\n"},
    };
    for (const Case& c : cases) {
        XString kind = "x";
        EXPECT_EQ(memotext::FindLineBreak(c.text, c.start, kind), c.at) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

TEST_F(EditMemoModel, TextsBecomeRowsWithTheirBreaksAndTheValueJoinsThem) {
    struct Case {
        const char* text;
        uint32_t limit;
        std::vector<XString> rows;
        std::vector<XString> terms;
        const char* value;
    };
    const Case cases[] = {
        {"a\nb\r\nc", 0, {"a", "b", "c", ""}, {"\n", "\r\n", "", "\r"}, "a\rb\rc\r\n"},
        {"a\nb\r\nc\n", 0, {"a", "b", "c", ""}, {"\n", "\r\n", "\n", ""}, "a\rb\rc\r\n"},
        {"x\ny\r\nz\r\n\r\nw", 0, {"x", "y", "z", "", "w"}, {"\n", "\r\n", "\r\n", "\r\n", ""}, "x\ry\rz\r\n\rw"},
        {"", 0, {"", "", "", ""}, {"\r", "\r", "\r", "\r"}, "\r\n\r\n\r\n"},
        {"1\n2\n3\n4\n5", 3, {"1", "2", "3", ""}, {"\n", "\n", "\n", "\r"}, "1\r2\r3\r\n"},
        {"1\n2", 3, {"1", "2", "", ""}, {"\n", "", "\r", "\r"}, "1\r2\r\n\r\n"},
    };
    for (const Case& c : cases) {
        XEditMemo& m = Make();
        m.rowLimit = c.limit;
        m.SetDBValue(DataCont(c.text), "");
        EXPECT_EQ(Texts(m), c.rows) << c.text;
        EXPECT_EQ(Terms(m), c.terms) << c.text;
        EXPECT_EQ(m.GetValue().GetString(), c.value) << c.text;
        for (size_t i = 0; i < m.rows.size(); ++i) EXPECT_EQ(m.rows[i].number, static_cast<int>(i));
    }
}

TEST_F(EditMemoModel, TheDisplayCopyStopsAtTheRowLimit) {
    XEditMemo& m = Make();
    m.SetMemoInt(3);
    m.SetDBValue(DataCont("1\n2\n3\n4\n5"), "");
    std::vector<MemoLine> shown = m.DisplayRows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].text, "3");
}

TEST_F(EditMemoModel, WrapOnOffAndOnAgain) {
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("aaaa bbbb cccc dddd eeee\nshort"), "");
    // Two rows of text and two filler rows, the first one wrapped.
    EXPECT_EQ(Texts(m), (std::vector<XString>{"aaaa bbbb cccc ", "dddd eeee", "short", "", ""}));
    EXPECT_EQ(Terms(m), (std::vector<XString>{"", "\n", "", "\r", "\r"}));
    EXPECT_EQ(m.GetValue().GetString(), "aaaa bbbb cccc dddd eeee\rshort\r\n\r\n");

    m.SetAutoAlign(false);
    EXPECT_EQ(Texts(m), (std::vector<XString>{"aaaa bbbb cccc dddd eeee", "short", "", ""}));
    m.SetAutoAlign(true);
    EXPECT_EQ(Texts(m), (std::vector<XString>{"aaaa bbbb cccc ", "dddd eeee", "short", "", ""}));
    // The rows are measured from x = 5, one box per character.
    ASSERT_EQ(m.rows[1].boxes.size(), 9u);
    EXPECT_EQ(m.rows[1].boxes[0].box.left, 5);
    EXPECT_EQ(m.rows[1].boxes[8].box.right, 95);
    EXPECT_EQ(m.rows[1].rect.top, -2 - kPitch);
}

TEST_F(EditMemoModel, SoftWrapsGiveBackTheLineAsSetOrTyped) {
    const std::string line = "the quick brown fox jumps over the lazy dog and a word longerthanarowcanhold";
    XEditMemo& set = Make("memo", 45);  // one row shows: no filler rows
    set.SetDBValue(DataCont(line), "");
    EXPECT_GE(set.rows.size(), 5u);
    EXPECT_EQ(set.GetValue().GetString(), line);

    XEditMemo& typed = Make("memo", 45);
    typed.SetDBValue(DataCont(""), "");
    Type(typed, line);
    // The line typed into the filler row, which kept its break.
    EXPECT_EQ(typed.GetValue().GetString(), line + "\r\n");
    // The caret follows the typed characters onto the last piece.
    ASSERT_GE(typed.rows.size(), 2u);
    EXPECT_EQ(typed.caretRow, static_cast<int>(typed.rows.size()) - 2);
    EXPECT_EQ(typed.caretCol, static_cast<int>(typed.rows[typed.caretRow].text.size()));
}

TEST_F(EditMemoModel, Keys) {
    struct Case {
        const char* name;
        const char* text;
        int row, col;
        int selFrom, selTo;  // characters; equal: none
        std::vector<Key> keys;
        std::vector<XString> rows;  // leading rows expected
        int caretRow, caretCol;
    };
    const Case cases[] = {
        {"backspace at 0, then joins", "ab\rcd", 1, 0, 0, 0, {kBack}, {"ab", "cd"}, 1, -1},
        {"second backspace joins", "ab\rcd", 1, 0, 0, 0, {kBack, kBack}, {"abcd", ""}, 0, 2},
        {"backspace deletes", "abc", 0, 2, 0, 0, {kBack}, {"ac"}, 0, 1},
        {"backspace removes a selection", "abcd", 0, 4, 1, 3, {kBack}, {"ad"}, 0, 1},
        {"backspace past the row's end", "abc", 0, 10, 0, 0, {kBack}, {"ab"}, 0, 2},
        {"typing at -1", "ab", 0, -1, 0, 0, {Key{'x'}}, {"xab"}, 0, 1},
        {"typing over a selection", "abcd", 0, 0, 1, 3, {Key{'x'}}, {"axd"}, 0, 2},
        {"tab in the middle", "abcd", 0, 2, 0, 0, {kTab}, {"ab     cd"}, 0, 7},
        {"enter splits", "abcd", 0, 2, 0, 0, {kEnter}, {"ab", "cd"}, 1, 0},
        {"enter over a selection", "abcd", 0, 0, 1, 3, {kEnter}, {"a", "d"}, 0, 1},
        {"right and left stop", "ab", 0, 1, 0, 0, {kRight, kRight, kRight}, {"ab"}, 0, 2},
        {"left to -1", "ab", 0, 1, 0, 0, {kLeft, kLeft, kLeft}, {"ab"}, 0, -1},
        {"home and end", "abc", 0, 1, 0, 0, {kEnd}, {"abc"}, 0, 3},
        {"home", "abc", 0, 2, 0, 0, {kHome}, {"abc"}, 0, 0},
        {"down keeps the column in the row", "abcd\rab", 0, 4, 0, 0, {kDown}, {"abcd", "ab"}, 1, 2},
        {"up on row 0", "ab\rcd", 0, 1, 0, 0, {kUp}, {"ab", "cd"}, 0, 1},
        {"a typed hash is a character", "ab", 0, 2, 0, 0, {Key{'#', 8, '3'}}, {"ab#"}, 0, 3},
    };
    for (const Case& c : cases) {
        XEditMemo& m = Make();
        m.SetDBValue(DataCont(c.text), "");
        m.caretRow = c.row;
        m.caretCol = c.col;
        m.RebuildAllBoxes();
        if (c.selFrom != c.selTo) Select(m, c.selFrom, c.selTo);
        for (const Key& k : c.keys) m.OnKeyDown(k.key, k.flags, k.vk);
        std::vector<XString> texts = Texts(m);
        texts.resize(c.rows.size());
        EXPECT_EQ(texts, c.rows) << c.name;
        EXPECT_EQ(m.caretRow, c.caretRow) << c.name;
        EXPECT_EQ(m.caretCol, c.caretCol) << c.name;
    }
}

TEST_F(EditMemoModel, EnterDoesNothingInTheChatInputOrOnTheLastRowTheLimitAllows) {
    XEditMemo& input = Make("edit_memo");
    input.SetDBValue(DataCont("abc"), "");
    input.caretCol = 1;
    Press(input, {kEnter});
    EXPECT_EQ(input.rows[0].text, "abc");

    XEditMemo& limited = Make();
    limited.SetMemoInt(2);
    limited.SetDBValue(DataCont("a\rbc"), "");
    limited.caretRow = 1;
    limited.caretCol = 1;
    Press(limited, {kEnter});
    EXPECT_EQ(limited.GetValue().GetString(), "a\rbc\r\n\r\n");
}

TEST_F(EditMemoModel, ClipboardKeys) {
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("abcd"), "");
    m.caretCol = 0;
    Press(m, {Ctrl('A'), Ctrl('C')});
    EXPECT_EQ(win::GetClipboardText(), "abcd");
    EXPECT_EQ(m.caretCol, 4);

    Select(m, 1, 3);
    Press(m, {Ctrl('X')});
    EXPECT_EQ(win::GetClipboardText(), "bc");
    EXPECT_EQ(m.rows[0].text, "ad");
    EXPECT_EQ(m.selStart, m.selEnd);

    // A tab becomes five blanks, a line feed nothing; without a selection
    // the text goes to the end of the row.
    win::SetClipboardText("x\ty\nz");
    m.caretCol = 0;
    Press(m, {Ctrl('v')});
    EXPECT_EQ(m.rows[0].text, "adx     yz");
    EXPECT_EQ(m.caretCol, 10);

    // Shift+Home from the end selects the row.
    Press(m, {Shift(kHome), Ctrl('C')});
    EXPECT_EQ(win::GetClipboardText(), "adx     yz");
    Press(m, {kEnd, Shift(kLeft), Shift(kLeft), Ctrl('C')});
    EXPECT_EQ(win::GetClipboardText(), "yz");

    // Shift+End selects from the caret to the end of the caret's row;
    // Shift+Right grows the selection one character at a time.
    const struct {
        const char* text;
        int row, col;
        std::vector<Key> keys;
        const char* copied;
    } selections[] = {
        {"abcd", 0, 2, {Shift(kEnd)}, "cd"},
        {"abcd", 0, -1, {Shift(kEnd)}, "abcd"},
        {"ab\rcdef", 1, 1, {Shift(kEnd)}, "def"},
        {"ab\rcdef", 0, 1, {Shift(kEnd)}, "b"},
        {"abcd", 0, 1, {Shift(kRight), Shift(kRight)}, "bc"},
    };
    for (const auto& e : selections) {
        XEditMemo& n = Make();
        n.SetDBValue(DataCont(e.text), "");
        n.caretRow = e.row;
        n.caretCol = e.col;
        n.RebuildAllBoxes();
        win::SetClipboardText("");
        for (const Key& k : e.keys) n.OnKeyDown(k.key, k.flags, k.vk);
        Press(n, {Ctrl('C')});
        EXPECT_EQ(win::GetClipboardText(), e.copied) << e.text << " " << e.row << "/" << e.col;
    }
}

TEST_F(EditMemoModel, NumericElementsRefuseTheDecimalSeparatorOfTheNumberStyle) {
    struct Case {
        uint32_t style;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{1, "1.5,2-x", "15,2-"}, {2, "1.5,2-x", "1.52-"}};
    for (const Case& c : cases) {
        global_set_number_style(c.style);
        XEditMemo& m = Make("memo", 120, true);
        m.SetDBValue(DataCont(""), "");
        m.caretCol = 0;
        Type(m, c.typed);
        EXPECT_EQ(m.rows[0].text, c.kept) << c.style;
        win::SetClipboardText(c.style == 1 ? "1.0" : "1,0");
        Press(m, {Ctrl('V')});
        EXPECT_EQ(m.rows[0].text, c.kept) << "a refused paste changes nothing";
    }
}

// Every special key does its action with Ctrl, Alt or Shift held, and no
// key types its code: Delete deletes the character after the caret.
TEST_F(EditMemoModel, SpecialKeysActWithAnyModifierAndTypeNothing) {
    const std::string ae = "\xC3\xA4";  // ä
    struct Case {
        const char* name;
        Key key;
        std::vector<XString> rows;
        int caretRow, caretCol;
    };
    const Case cases[] = {
        {"delete", {127, 8, XPLM_VK_DELETE}, {"xy", "ab"}, 0, 1},
        {"backspace", kBack, {ae + "y", "ab"}, 0, 0},
        {"left", kLeft, {"x" + ae + "y", "ab"}, 0, 0},
        {"right", kRight, {"x" + ae + "y", "ab"}, 0, 3},
        {"up", kUp, {"x" + ae + "y", "ab"}, 0, 1},
        {"down", kDown, {"x" + ae + "y", "ab"}, 1, 1},
        {"home", kHome, {"x" + ae + "y", "ab"}, 0, 0},
        {"end", kEnd, {"x" + ae + "y", "ab"}, 0, 4},
        {"tab", kTab, {"x     " + ae + "y", "ab"}, 0, 6},
        {"enter", kEnter, {"x", ae + "y", "ab"}, 1, 0},
        {"escape", {27, 8, XPLM_VK_ESCAPE}, {"x" + ae + "y", "ab"}, 0, 1},
    };
    for (const Case& c : cases) {
        for (int flags : {8, 4, 2 | 8, 1}) {
            SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(flags));
            XEditMemo& m = Make();
            m.SetDBValue(DataCont("x" + ae + "y\rab"), "");
            m.caretRow = 0;
            m.caretCol = 1;
            m.RebuildAllBoxes();
            m.OnKeyDown(c.key.key, flags, c.key.vk);
            std::vector<XString> texts = Texts(m);
            texts.resize(c.rows.size());
            EXPECT_EQ(texts, c.rows);
            EXPECT_EQ(m.caretRow, c.caretRow);
            EXPECT_EQ(m.caretCol, c.caretCol);
        }
    }
}

// Backspace and Delete take a whole character of two or four bytes; Delete
// at a row's end joins the next row.
TEST_F(EditMemoModel, BackspaceAndDeleteTakeWholeCharacters) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const Key kDelete{127, 8, XPLM_VK_DELETE};
    struct Case {
        const char* name;
        std::string text;
        int col;
        Key key;
        std::vector<XString> rows;
        int caretRow, caretCol;
    };
    const Case cases[] = {
        {"backspace after a two-byte letter", "a\xC3\xBC" "b", 3, kBack, {"ab"}, 0, 1},
        {"backspace after a four-byte letter", "a" + emoji + "b", 5, kBack, {"ab"}, 0, 1},
        {"delete before a two-byte letter", "a\xC3\xBC" "b", 1, kDelete, {"ab"}, 0, 1},
        {"delete before a four-byte letter", "a" + emoji + "b", 1, kDelete, {"ab"}, 0, 1},
        {"delete at the start", emoji + "b", -1, kDelete, {"b"}, 0, -1},
        {"delete at the end joins", "ab\rcd", 2, kDelete, {"abcd", ""}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XEditMemo& m = Make();
        m.SetDBValue(DataCont(c.text), "");
        m.caretCol = c.col;
        m.RebuildAllBoxes();
        m.OnKeyDown(c.key.key, c.key.flags, c.key.vk);
        std::vector<XString> texts = Texts(m);
        texts.resize(c.rows.size());
        EXPECT_EQ(texts, c.rows);
        EXPECT_EQ(m.caretRow, c.caretRow);
        EXPECT_EQ(m.caretCol, c.caretCol);
    }
    // Delete at the end of a wrapped piece takes the next piece's first
    // character; the line stays one line.
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("aaaa bbbb cccc dddd eeee"), "");
    ASSERT_TRUE(m.rows[0].softWrap);
    m.caretCol = static_cast<int>(m.rows[0].text.size());
    m.RebuildAllBoxes();
    m.OnKeyDown(127, 8, XPLM_VK_DELETE);
    const std::string value = m.GetValue().GetString();
    EXPECT_EQ(value.substr(0, value.find('\r')), "aaaa bbbb cccc ddd eeee");
    EXPECT_EQ(m.caretRow, 0);
}

// Typed keys become UTF-8: Windows-1252 bytes are converted, the bytes of a
// sequence make one character; a character typed with AltGr (Ctrl flag) or
// Alt is typed, a Ctrl combination, a control byte or a C1 character never.
TEST_F(EditMemoModel, TypedKeysBecomeUtf8AndControlCharactersNeverType) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string text;
        int caretCol;
    };
    auto bytes = [](const std::string& s) {
        std::vector<Key> out;
        for (char c : s) out.push_back(Key{c, 8, 0});
        return out;
    };
    const Case cases[] = {
        {"windows-1252 letters", bytes("K\xE4se \x80"), "K\xC3\xA4se \xE2\x82\xAC", 9},
        {"utf-8 letters", bytes("\xC3\xBC" + emoji), "\xC3\xBC" + emoji, 6},
        {"undefined byte", bytes("a\x81" "b"), "ab", 2},
        {"broken sequence", bytes("\xF0\x9F" "a"), "\xC3\xB0\xC5\xB8" "a", 5},
        {"C1 control", bytes("a\xC2\x85" "b"), "ab", 2},
        {"AltGr", {Key{'@', 4, XPLM_VK_Q}, Key{'{', 4, XPLM_VK_7}, Key{static_cast<char>(0x80), 4, XPLM_VK_E}},
         "@{\xE2\x82\xAC", 5},
        {"Alt and Shift", {Key{'@', 2 | 8, XPLM_VK_L}, Key{'@', 1, XPLM_VK_2}}, "@@", 2},
        {"Ctrl combinations", {Key{'b', 4, XPLM_VK_B}, Key{2, 4, XPLM_VK_B}, Key{'1', 4, XPLM_VK_1}}, "", 0},
        {"control bytes", {Key{1}, Key{10}, Key{26, 4}, Key{127}}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XEditMemo& m = Make();
        m.SetDBValue(DataCont(""), "");
        m.caretCol = 0;
        for (const Key& k : c.keys) m.OnKeyDown(k.key, k.flags, k.vk);
        EXPECT_EQ(m.rows[0].text, c.text);
        EXPECT_EQ(m.caretCol, c.caretCol);
    }
    // A paste keeps its line breaks and loses every other control.
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("x"), "");
    win::SetClipboardText("a\x01" "b\x7F" "c\xC2\x85\r\nd");
    Press(m, {Ctrl('V')});
    EXPECT_EQ(Texts(m)[0], "xabc");
    EXPECT_EQ(Texts(m)[1], "d");
}

TEST_F(EditMemoModel, ArrowsKeepTheCaretRowOnScreen) {
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("0\r1\r2\r3\r4\r5\r6\r7"), "");
    m.CountVisibleRows();
    ASSERT_EQ(m.visibleCount, 4);
    m.caretCol = 0;
    Press(m, {kDown, kDown, kDown});
    EXPECT_EQ(m.firstVisible, 0);
    Press(m, {kDown});
    EXPECT_EQ(m.caretRow, 4);
    EXPECT_EQ(m.firstVisible, 4);
    Press(m, {kUp});
    EXPECT_EQ(m.firstVisible, 3);
    for (int i = 0; i < 10; ++i) Press(m, {kDown});
    EXPECT_EQ(m.caretRow, 7);
    EXPECT_LE(m.firstVisible, 7);
    EXPECT_GT(m.firstVisible + m.visibleCount, 7);
}

TEST_F(EditMemoModel, HitsFindCharacterEdgesAndTheChatInputStopsAtItsFirstEmptyRow) {
    XEditMemo& m = Make();
    m.SetDBValue(DataCont("abcd\r\rxy"), "");
    int col = 0;
    Int_POINT p = At(m, 0, 1);  // right half of "b"
    EXPECT_EQ(m.HitTest(p.x, p.y, col), 25);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(m.HitTest(p.x - 4, p.y, col), 15);  // left half: the edge before it
    EXPECT_EQ(col, 1);
    EXPECT_EQ(m.HitTest(m.rect.left + 6, p.y, col), 5);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(m.HitTest(m.rect.right + 25, p.y, col), 45);  // past the end, still the row
    EXPECT_EQ(col, 4);
    p = At(m, 2, 0);
    m.HitTest(p.x, p.y, col);
    EXPECT_EQ(m.caretRow, 2);
    EXPECT_EQ(m.HitTest(m.rect.left + 100, m.rect.top - 300, col), 200);  // no row
    EXPECT_EQ(m.caretRow, 0);

    EXPECT_EQ(m.ColumnToX(2, 0), 25);
    EXPECT_EQ(m.ColumnToX(-1, 0), 5);
    EXPECT_EQ(m.ColumnToX(4, 0), 45);
    EXPECT_EQ(m.ColumnToX(0, 1), 5);
    EXPECT_EQ(m.ColumnToX(0, 99), 0);
    EXPECT_EQ(m.SnapToCharEdge(25, 0), 25);
    EXPECT_EQ(m.SnapToCharEdge(200, 0), 45);
    EXPECT_EQ(m.SnapToCharEdge(5, 1), 0);
    XEditMemo& input = Make("edit_memo");
    input.SetDBValue(DataCont("abcd\r\rxy"), "");
    input.HitTest(p.x, p.y, col);
    EXPECT_EQ(input.caretRow, 0);
}

// ---- in a window ----

class EditMemoWindow : public widgettest::WidgetTest {
protected:
    XEditMemo* OpenMemo(int h = 120) {
        std::vector<ElementDesc> t = {uitest::Rec(1, 0, 0, ELEM_EDIT_MEMO, "memo", 10, 10, 200, h)};
        Open(t);
        return Get<XEditMemo>("memo");
    }
    Int_POINT At(const XEditMemo* m, int i, int k) const {
        return Int_POINT(m->rect.left + 5 + k * kAdvance + 7, m->rect.top - 2 - i * kPitch - 10);
    }

    FixedFontScope font_;
};

TEST_F(EditMemoWindow, RowsAreSkippedWhileALayoutHoldsTheMutexButTheRuledLinesStay) {
    XEditMemo* m = OpenMemo();
    win_->SetElementValue("memo", DataCont("first\rsecond"));
    m->caretRow = 1;
    m->caretCol = 2;
    m->RebuildAllBoxes();
    m->selStart = 5;
    m->selEnd = 25;
    DrawRecorder rec;
    const Int_COLOR ruled(150, 150, 150, 1.0f);

    std::mutex gate;
    std::condition_variable cv;
    bool held = false, release = false;
    std::thread layout([&] {
        std::lock_guard<std::mutex> busy(memotext::EditMemoMutex());
        std::unique_lock<std::mutex> lock(gate);
        held = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lock(gate);
        cv.wait(lock, [&] { return held; });
    }
    Frame();
    EXPECT_EQ(rec.Count(QueuedPrimitive::Line, ruled), 4);
    EXPECT_TRUE(rec.Texts("first").empty());
    {
        std::lock_guard<std::mutex> lock(gate);
        release = true;
    }
    cv.notify_all();
    layout.join();

    rec.Clear();
    Frame();
    EXPECT_EQ(rec.Count(QueuedPrimitive::Line, ruled), 4);
    EXPECT_EQ(rec.Texts("first").size(), 1u);
    EXPECT_EQ(rec.Texts("second").size(), 1u);
    EXPECT_EQ(rec.Count(QueuedPrimitive::Fill, Int_COLOR(200, 200, 200, 1.0f)), 1);  // black asks for the grey background
    EXPECT_EQ(rec.Count(QueuedPrimitive::Fill, GetColorBorderFocus()), 1);       // the selection
    // The caret does not blink: every frame draws it at the column.
    const int caretX = m->rect.left + 25;
    for (int frame = 0; frame < 2; ++frame) {
        bool caret = false;
        for (const auto& p : rec.prims)
            if (p.kind == QueuedPrimitive::Line && p.r.left == caretX && p.r.right == caretX) caret = true;
        EXPECT_TRUE(caret) << frame;
        rec.Clear();
        AdvanceClock(0.7);
        Frame();
    }
}

TEST_F(EditMemoWindow, MousePressDoubleDragAndWheel) {
    XEditMemo* m = OpenMemo();
    win_->SetElementValue("memo", DataCont("abcdef\rghij\r2\r3\r4\r5\r6"));
    Frame();
    ASSERT_TRUE(m->scrollShown);

    // A press puts the caret; a drag along the row selects.
    Int_POINT a = At(m, 0, 1);
    Int_POINT b = At(m, 0, 3);
    simhost::input::mouse_down(a.x, a.y);
    simhost::input::mouse_drag(b.x, b.y);
    simhost::input::mouse_up(b.x, b.y);
    EXPECT_EQ(m->caretRow, 0);
    EXPECT_EQ(m->caretCol, 4);
    m->OnKeyDown('C', 4, 'C');
    EXPECT_EQ(win::GetClipboardText(), "cd");

    // A double press selects the whole row.
    AdvanceClock(1.0);
    Int_POINT g = At(m, 1, 1);
    simhost::input::click(g.x, g.y);
    simhost::input::click(g.x, g.y);
    EXPECT_EQ(m->caretRow, 1);
    m->OnKeyDown('C', 4, 'C');
    EXPECT_EQ(win::GetClipboardText(), "ghij");

    // The wheel scrolls one row per click at the next frame, and not past the end.
    for (int i = 0; i < 10; ++i) {
        simhost::input::wheel(g.x, g.y, -1);
        Frame();
    }
    EXPECT_EQ(m->firstVisible, 7 - m->visibleCount);
    simhost::input::wheel(g.x, g.y, 1);
    Frame();
    EXPECT_EQ(m->firstVisible, 7 - m->visibleCount - 1);
}

TEST_F(EditMemoWindow, ThumbDragScrolls) {
    XEditMemo* m = OpenMemo();
    XString many;
    for (int i = 0; i < 40; ++i) many += "r\r";
    win_->SetElementValue("memo", DataCont(many));
    Frame();
    ASSERT_TRUE(m->scrollShown);
    const int n = static_cast<int>(m->DisplayRows().size());
    const int h = std::abs(m->rect.top - m->rect.bottom);
    EXPECT_EQ(m->thumbLength, static_cast<int>(h * (m->visibleCount / (n / 100.0f)) / 100.0));
    Int_POINT t = uitest::Center(m->thumbRect);
    simhost::input::mouse_down(t.x, t.y);
    simhost::input::mouse_drag(t.x, t.y - 1);  // starts inside the thumb
    simhost::input::mouse_drag(t.x, t.y - 31);
    Frame();
    EXPECT_EQ(m->firstVisible, static_cast<int>(31 / (h / 100.0f) / 100.0 * n));
    // Back up: the view scrolls up again.
    const int down = m->firstVisible;
    ASSERT_GT(down, 1);
    simhost::input::mouse_drag(t.x, t.y - 1);
    Frame();
    EXPECT_LT(m->firstVisible, down);
    EXPECT_GE(m->firstVisible, 0);
    simhost::input::mouse_up(t.x, t.y - 1);
    EXPECT_FALSE(m->thumbDrag);
}

// Measures glyphs by throwing.
class BrokenFont : public FixedFont {
public:
    void Glyphs(const XString&, std::vector<GlyphInfo>&, int) override { throw std::runtime_error("font"); }
};

TEST_F(EditMemoWindow, AKeyThatFailsIsLoggedAndWhatItChangedStays) {
    XEditMemo* m = OpenMemo();
    win_->SetElementValue("memo", DataCont("ab"));
    m->caretCol = 2;
    BrokenFont broken;
    {
        ScopedSeam<MemoFontPort> seam(broken);
        m->OnKeyDown('c', 8, 0);
    }
    EXPECT_EQ(m->rows[0].text, "abc");
    const std::string log = testsupport::read_file(global_get_plugin_path() + "error.log");
    EXPECT_NE(log.find("2105031312"), std::string::npos) << log;
    EXPECT_NE(log.find("XEditMemo::OnKeyDown"), std::string::npos) << log;
}

TEST_F(EditMemoWindow, ANewFontSizeLaysBothMemosOutAtTheNextFrame) {
    std::vector<ElementDesc> t = {uitest::Rec(1, 0, 0, ELEM_EDIT_MEMO, "memo", 10, 10, 200, 120),
                                  uitest::Rec(2, 0, 0, ELEM_CHAT_MEMO, "chat_memo", 10, 140, 300, 100)};
    Open(t);
    auto* memo = Get<XEditMemo>("memo");
    auto* chat = dynamic_cast<XChatMemo*>(win_->FindElement("chat_memo"));
    ASSERT_TRUE(memo && chat);
    win_->SetElementValue("memo", DataCont("abc"));
    ChatEntry e;
    e.senderName = "Bob";
    e.text = "hi";
    win_->AppendElementLines("chat_memo", {e});
    Frame();
    ASSERT_EQ(memo->rows[0].boxes.back().box.right, 35);
    font_.font().size = 21;
    font_.font().advance = 15;
    Frame();
    EXPECT_EQ(memo->rows[0].boxes.back().box.right, 50);
    const Int_RECT& box = chat->rows[0].boxes.front().box;
    EXPECT_EQ(box.right - box.left, 15);
    EXPECT_EQ(chat->rows[0].headerWidth, 15 * static_cast<int>(chat->rows[0].header.size()));
}

TEST_F(EditMemoWindow, InVrAPressOpensTheKeyboardBelowThePressPoint) {
    XEditMemo* m = OpenMemo();
    win_->SetElementValue("memo", DataCont("abc"));
    testshell::SetShowVrKeyboard(true);
    const Int_POINT p = At(m, 0, 1);
    m->OnLButtonDown(p.x, p.y);
    EXPECT_EQ(m->GetKeyboardOffset(), 100);  // not in VR
    EXPECT_FALSE(m->forcedFocus);
    simhost::screen::set_vr(true);
    m->OnLButtonDown(p.x, p.y);
    simhost::screen::set_vr(false);
    EXPECT_EQ(m->GetKeyboardOffset(), m->rect.top - p.y + 100);
    EXPECT_TRUE(m->forcedFocus);
    EXPECT_EQ(m->caretCol, 2);
}

}  // namespace
