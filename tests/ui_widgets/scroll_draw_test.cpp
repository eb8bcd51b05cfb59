// What the scrolling and paging widgets draw away from their first rows:
// the rows each shows at the top, part way down and at the end, and with
// its selection out of view, moved there by the wheel, the scroll bar, a
// selection or the keys. Rows are read from the texts the widget queues.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "XPLMDefs.h"
#include "database/db_row.h"
#include "memo_fixture.h"
#include "ui/colors.h"
#include "ui/text_render.h"
#include "ui/widgets/chat_memo.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/combo_list.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/edit_memo.h"
#include "ui/widgets/list.h"
#include "ui/widgets/memo.h"
#include "ui/widgets/tab.h"
#include "widget_fixture.h"

namespace scrolldrawtest {
namespace {

using memotest::DrawRecorder;
using memotest::SameRgb;
using uitest::Rec;
using widgettest::WidgetTest;
using widgettest::WidgetWindow;
namespace input = simhost::input;

// Hides the test's window so that the next one opened takes the input.
class ScrollTest : public WidgetTest {
protected:
    void Hide() {
        if (win_) win_->SetVisible(true);
        win_ = nullptr;
    }
};

// A drawn row: its text and the top of the place it was drawn in.
struct Shown {
    std::string text;
    int top = 0;
    bool operator==(const Shown& o) const { return text == o.text && top == o.top; }
};

std::ostream& operator<<(std::ostream& os, const Shown& s) { return os << '"' << s.text << "\"@" << s.top; }

// The texts the element queued in the frame, top to bottom, those of one
// height joined by " / " from left to right.
std::vector<Shown> DrawnBy(const DrawRecorder& rec, const XElement* source) {
    std::map<int, std::vector<std::pair<int, std::string>>, std::greater<int>> byTop;
    for (const QueuedText& t : rec.texts)
        if (t.source == source) byTop[t.r.top].push_back({t.r.left, t.text});
    std::vector<Shown> out;
    for (auto& [top, cells] : byTop) {
        std::sort(cells.begin(), cells.end());
        std::string line;
        for (const auto& c : cells) line += (line.empty() ? "" : " / ") + c.second;
        out.push_back({line, top});
    }
    return out;
}

// Rows first .. first + count - 1 of "<prefix><n>" (n from 1), the first at
// top, each pitch lower.
std::vector<Shown> Expected(const std::string& prefix, int first, int count, int top, int pitch) {
    std::vector<Shown> out;
    for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(first + i + 1), top - i * pitch});
    return out;
}

// ---- lists ----

constexpr int kListRows = 30;

std::vector<DBRow> NumberedRows(int n) {
    std::vector<DBRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        DBField name;
        name.colName = "name";
        name.value = DataCont(XString("row " + std::to_string(i + 1)));
        rows[static_cast<size_t>(i)].rowIndex = i;
        rows[static_cast<size_t>(i)].cells = {name};
    }
    return rows;
}

class ListScrollTest : public ScrollTest {
protected:
    XList* OpenList(int type, int height) {
        static const SubElementDesc noColumns = [] {
            SubElementDesc s;
            s.end = nullptr;
            return s;
        }();
        table_ = {Rec(1, 0, 0, type, "list", 10, 10, 380, height), uitest::End()};
        win_ = new WidgetWindow(table_.data(), &noColumns);
        EXPECT_NE(testshell::Open(win_), nullptr);
        input::move_mouse(5, 5);
        Frame();
        auto* list = Get<XList>("list");
        if (list) list->FillFromRows(NumberedRows(kListRows));
        Frame();  // drawn once with its rows, as the player sees it first
        return list;
    }
    // The row texts of the list's frame (the captions left out).
    std::vector<Shown> Rows(XList* list) {
        DrawRecorder rec;
        Frame();
        std::vector<Shown> out = DrawnBy(rec, list);
        out.erase(std::remove_if(out.begin(), out.end(), [&](const Shown& s) { return s.top == list->rect.top; }),
                  out.end());
        selectionFills_ = 0;
        thumb_ = Int_RECT();
        for (const QueuedPrimitive& p : rec.prims) {
            if (p.kind != QueuedPrimitive::Fill) continue;
            if (SameRgb(p.c, GetColorButtonActive())) {
                ++selectionFills_;
                selectionTop_ = p.r.top;
            }
            if (SameRgb(p.c, GetColorScrollBar())) thumb_ = p.r;
        }
        return out;
    }
    static void Wheel(XList* list, int clicks) {
        const Int_POINT c = uitest::Center(list->rect);
        const int step = clicks < 0 ? -1 : 1;
        for (int i = 0; i != clicks; i += step) input::wheel(c.x, c.y, step);
    }

    int selectionFills_ = 0;
    int selectionTop_ = 0;
    Int_RECT thumb_;
};

TEST_F(ListScrollTest, RowsDrawnAtEachScrollPositionAreThoseInView) {
    struct Case {
        const char* name;
        // Moves the list; returns the first row expected in view for the
        // rows in view (vis) of n.
        std::function<int(ListScrollTest&, XList*, int vis)> move;
        int selected;  // the row drawn selected, -1 none in view
    };
    const int n = kListRows;
    const std::vector<Case> cases = {
        {"at the top", [](ListScrollTest&, XList*, int) { return 0; }, -1},
        {"wheel down three rows",
         [](ListScrollTest&, XList* l, int) {
             Wheel(l, -3);
             return 3;
         },
         -1},
        {"wheel past the end stops at the last row",
         [n](ListScrollTest&, XList* l, int vis) {
             Wheel(l, -(n + 5));
             return n - vis;
         },
         -1},
        {"wheel back up from the end",
         [n](ListScrollTest&, XList* l, int vis) {
             Wheel(l, -(n + 5));
             Wheel(l, 2);
             return n - vis - 2;
         },
         -1},
        {"wheel up past the top",
         [](ListScrollTest&, XList* l, int) {
             Wheel(l, -4);
             Wheel(l, 9);
             return 0;
         },
         -1},
        {"a row selected below the view scrolls to the bottom of it",
         [](ListScrollTest&, XList* l, int vis) {
             l->MarkRow(vis + 6);
             return 7;
         },
         -2},
        {"the last row selected",
         [n](ListScrollTest&, XList* l, int vis) {
             l->MarkRow(n - 1);
             return n - vis;
         },
         n - 1},
        {"a row selected above the view scrolls to its top",
         [n](ListScrollTest&, XList* l, int) {
             Wheel(l, -(n + 5));
             l->MarkRow(4);
             return 4;
         },
         4},
        {"the selection scrolled out of view by the wheel is not drawn",
         [](ListScrollTest& t, XList* l, int) {
             const Int_POINT p = uitest::Center(l->RowRect(1));
             input::click(p.x, p.y);
             t.Frame();
             Wheel(l, -6);
             return 6;
         },
         -1},
        {"the down key past the last row in view",
         [](ListScrollTest& t, XList* l, int vis) {
             const Int_POINT p = uitest::Center(l->RowRect(0));
             input::click(p.x, p.y);
             for (int i = 0; i < vis + 2; ++i) l->OnKeyDown(31, 0, XPLM_VK_DOWN);
             t.Frame();
             return 3;
         },
         -2},
    };
    for (int type : {ELEM_LIST, ELEM_MULTI_LIST}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type == ELEM_LIST ? "list: " : "multi-list: ") + c.name);
            XList* list = OpenList(type, 240);
            ASSERT_NE(list, nullptr);
            const int vis = list->VisibleRows();
            ASSERT_GT(vis, 2);
            ASSERT_LT(vis + 8, n);
            const int first = c.move(*this, list, vis);
            const int selected = c.selected == -2 ? first + vis - 1 : c.selected;
            const int h = list->RowHeight();
            EXPECT_EQ(Rows(list), Expected("row ", first, vis, list->rect.top - 25, h));
            EXPECT_EQ(selectionFills_, selected >= 0 ? 1 : 0);
            if (selected >= 0 && selectionFills_ == 1) EXPECT_EQ(selectionTop_, list->rect.top - 25 - (selected - first) * h);
            // The thumb stands as far down its track as the view is down the rows.
            const int track = list->rect.top - 25 - list->rect.bottom;
            ASSERT_GT(thumb_.top, thumb_.bottom);
            const int free = track - (thumb_.top - thumb_.bottom);
            EXPECT_EQ(list->rect.top - 25 - thumb_.top, free * first / (n - vis));
            Hide();
        }
    }
}

TEST_F(ListScrollTest, DraggingTheThumbShowsTheRowsWhereItStops) {
    for (int type : {ELEM_LIST, ELEM_MULTI_LIST}) {
        SCOPED_TRACE(type == ELEM_LIST ? "list" : "multi-list");
        XList* list = OpenList(type, 240);
        ASSERT_NE(list, nullptr);
        const int n = kListRows;
        const int vis = list->VisibleRows();
        const int h = list->RowHeight();
        Rows(list);
        const Int_RECT thumb = thumb_;
        ASSERT_GT(thumb.top, thumb.bottom);
        const int free = list->rect.top - 25 - list->rect.bottom - (thumb.top - thumb.bottom);
        const Int_POINT grab = uitest::Center(thumb);
        struct Stop {
            const char* name;
            int down;  // pixels below the grab point
            int first;
        };
        const Stop stops[] = {
            {"a third down", free / 3, (free / 3) * (n - vis) / free},
            {"past the end of the track", free + 40, n - vis},
            {"back to the middle", free / 2, (free / 2) * (n - vis) / free},
            {"above the track", -60, 0},
        };
        input::mouse_down(grab.x, grab.y);
        for (const Stop& s : stops) {
            SCOPED_TRACE(s.name);
            input::mouse_drag(grab.x, grab.y - s.down);
            EXPECT_EQ(Rows(list), Expected("row ", s.first, vis, list->rect.top - 25, h));
            EXPECT_EQ(list->rect.top - 25 - thumb_.top, free * s.first / (n - vis));
        }
        input::mouse_up(grab.x, grab.y);
        Hide();
    }
}

// ---- the combo's drop-down list ----

constexpr int kComboItems = 40;

class ComboWindow : public WidgetWindow {
public:
    using WidgetWindow::WidgetWindow;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>& items) override {
        for (int i = 1; i <= kComboItems; ++i) {
            ComboRow r;
            r.value = i;
            r.text = "item " + std::to_string(i);
            items.push_back(r);
        }
        return true;
    }
};

class ComboScrollTest : public ScrollTest {
protected:
    XCombo* OpenCombo() {
        // The drop-down opens below the combo, inside the window.
        table_ = {Rec(1, 0, 0, ELEM_COMBO, "combo", 10, 10, 200, 25), uitest::End()};
        win_ = new ComboWindow(table_.data(), nullptr, 100, 900, 400, 600);
        EXPECT_NE(testshell::Open(win_), nullptr);
        input::move_mouse(5, 5);
        Frame();
        return Get<XCombo>("combo");
    }
    // The drop-down's item texts of a frame, with the mouse away from it.
    std::vector<Shown> Items() {
        input::move_mouse(5, 5);
        DrawRecorder rec;
        Frame();
        std::vector<Shown> out;
        for (const QueuedText& t : rec.texts)
            if (t.layer == DrawLayer::Top) out.push_back({t.text, t.r.top});
        return out;
    }
    void OpenDropDown(XCombo* combo) {
        const Int_POINT c = uitest::Center(combo->rect);
        input::click(c.x, c.y);
        Frame();
    }
};

TEST_F(ComboScrollTest, TheDropDownShowsTheItemsInViewFromItsSelection) {
    struct Case {
        const char* name;
        int value;  // the item value set before opening; 0 none
        int wheel;  // clicks after opening (negative: down)
        // The first item expected in view, for the items in view.
        std::function<int(int vis)> first;
    };
    const Case cases[] = {
        {"no selection opens at the top", 0, 0, [](int) { return 0; }},
        {"a selection in the middle stands at the top", 12, 0, [](int) { return 11; }},
        {"the last item selected shows the last page", kComboItems, 0, [](int vis) { return kComboItems - vis; }},
        {"wheel down from the top", 0, -5, [](int) { return 5; }},
        {"wheel past the end", 0, -(kComboItems + 3), [](int vis) { return kComboItems - vis; }},
        {"wheel up from a selection", 12, 4, [](int) { return 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XCombo* combo = OpenCombo();
        ASSERT_NE(combo, nullptr);
        if (c.value) combo->value = DataCont(c.value);
        OpenDropDown(combo);
        XComboList* list = combo->OpenedList();
        ASSERT_NE(list, nullptr);
        const int vis = list->VisibleItems();
        ASSERT_LT(vis + 5, kComboItems);
        const Int_POINT p = uitest::Center(list->rect);
        const int step = c.wheel < 0 ? -1 : 1;
        for (int i = 0; i != c.wheel; i += step) input::wheel(p.x, p.y, step);
        const int first = c.first(vis);
        EXPECT_EQ(Items(), Expected("item ", first, vis, list->rect.top, list->RowHeight()));
        Hide();
    }
}

TEST_F(ComboScrollTest, AnItemPickedBelowTheViewOpensAtTheTopNextTime) {
    XCombo* combo = OpenCombo();
    ASSERT_NE(combo, nullptr);
    OpenDropDown(combo);
    XComboList* list = combo->OpenedList();
    ASSERT_NE(list, nullptr);
    const int vis = list->VisibleItems();
    const Int_POINT p = uitest::Center(list->rect);
    for (int i = 0; i < 20; ++i) input::wheel(p.x, p.y, -1);
    // The second item in view: item 22.
    const Int_POINT pick = uitest::Center(list->ItemRect(21));
    input::click(pick.x, pick.y);
    Frame();
    EXPECT_EQ(combo->OpenedList(), nullptr);
    EXPECT_EQ(combo->SelectedText(), "item 22");
    OpenDropDown(combo);
    list = combo->OpenedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Items(), Expected("item ", 21, vis, list->rect.top, list->RowHeight()));
}

// ---- memos ----

class MemoScrollTest : public ScrollTest {
protected:
    template <class T>
    T* OpenOne(int type, int w, int h) {
        table_ = {Rec(1, 0, 0, type, "memo", 10, 10, w, h), uitest::End()};
        win_ = new WidgetWindow(table_.data(), nullptr);
        EXPECT_NE(testshell::Open(win_), nullptr);
        input::move_mouse(5, 5);
        Frame();
        return Get<T>("memo");
    }
    static void Wheel(const XElement* e, int clicks, bool frames) {
        const Int_POINT c = uitest::Center(e->rect);
        const int step = clicks < 0 ? -1 : 1;
        for (int i = 0; i != clicks; i += step) {
            input::wheel(c.x, c.y, step);
            if (frames) Frame();
        }
    }
    // The caret's line in the recorded frame: its top, or 0 when none.
    static int CaretTop(const DrawRecorder& rec) {
        for (const QueuedPrimitive& p : rec.prims)
            if (p.kind == QueuedPrimitive::Line && p.r.left == p.r.right && SameRgb(p.c, GetColorMemoText()))
                return p.r.top;
        return 0;
    }
    static XString Numbered(const char* prefix, int n, const char* separator) {
        XString text;
        for (int i = 1; i <= n; ++i) text += (i > 1 ? separator : "") + std::string(prefix) + std::to_string(i);
        return text;
    }
};

// The memo scrolls by whole lines and has no bounds: beyond the top it
// shows its first line at the top, beyond the end nothing.
TEST_F(MemoScrollTest, TheMemoShowsTheLinesFromTheFirstInView) {
    constexpr int n = 20;
    struct Case {
        const char* name;
        int wheel;  // clicks (negative: down)
        int first;
    };
    const Case cases[] = {
        {"at the top", 0, 0},       {"four lines down", -4, 4}, {"to the last line", -(n - 1), n - 1},
        {"beyond the top", 3, 0},   {"beyond the end", -(n + 2), n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMemo* m = OpenOne<XMemo>(ELEM_MEMO, 200, 120);
        ASSERT_NE(m, nullptr);
        win_->SetElementValue("memo", DataCont(Numbered("line ", n, "\n")));
        Wheel(m, c.wheel, false);
        const int h = GetFontHeight(0);
        // Lines whose rows fit above the memo's bottom.
        int fit = 0;
        for (int top = m->rect.top - 2; top - h > m->rect.bottom; top -= h + 3) ++fit;
        ASSERT_GT(fit, 2);
        DrawRecorder rec;
        Frame();
        EXPECT_EQ(DrawnBy(rec, m), Expected("line ", c.first, std::min(fit, n - c.first), m->rect.top - 2, h + 3));
        Hide();
    }
}

TEST_F(MemoScrollTest, TheEditorShowsTheRowsFromTheFirstInViewAndItsCaretOnlyThere) {
    using memotest::kPitch;
    constexpr int n = 40;
    memotest::FixedFontScope font;
    struct Case {
        const char* name;
        // Moves the editor; returns the first row expected in view for the
        // rows in view (vis); caret receives the caret's row.
        std::function<int(MemoScrollTest&, XEditMemo*, int vis, int& caret)> move;
    };
    const std::vector<Case> cases = {
        {"at the top",
         [](MemoScrollTest&, XEditMemo*, int, int& caret) {
             caret = 0;
             return 0;
         }},
        {"the wheel moves the rows and leaves the caret above the view",
         [](MemoScrollTest&, XEditMemo* m, int, int& caret) {
             Wheel(m, -5, true);
             caret = 0;
             return 5;
         }},
        {"the wheel stops at the last row",
         [](MemoScrollTest&, XEditMemo* m, int vis, int& caret) {
             Wheel(m, -(n + 5), true);
             caret = 0;
             return n - vis;
         }},
        {"the caret moved below the view takes its row to the top",
         [](MemoScrollTest& t, XEditMemo* m, int vis, int& caret) {
             for (int i = 0; i < vis + 2; ++i) m->OnKeyDown(31, 0, XPLM_VK_DOWN);
             t.Frame();
             caret = vis + 2;
             return vis;
         }},
        {"the caret up from the top of the view",
         [](MemoScrollTest& t, XEditMemo* m, int vis, int& caret) {
             for (int i = 0; i < vis; ++i) m->OnKeyDown(31, 0, XPLM_VK_DOWN);
             m->OnKeyDown(30, 0, XPLM_VK_UP);
             t.Frame();
             caret = vis - 1;
             return vis - 1;
         }},
        {"the thumb dragged past the end of its track",
         [](MemoScrollTest& t, XEditMemo* m, int vis, int& caret) {
             t.Frame();
             const Int_POINT p = uitest::Center(m->thumbRect);
             input::mouse_down(p.x, p.y);
             input::mouse_drag(p.x, p.y - 1);
             input::mouse_drag(p.x, p.y - 400);
             t.Frame();
             input::mouse_up(p.x, p.y - 400);
             caret = 0;
             return n - vis;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XEditMemo* m = OpenOne<XEditMemo>(ELEM_EDIT_MEMO, 200, 120);
        ASSERT_NE(m, nullptr);
        win_->SetElementValue("memo", DataCont(Numbered("r", n, "\r")));
        m->caretRow = 0;
        m->caretCol = 0;
        m->RebuildAllBoxes();
        Frame();
        const int vis = m->visibleCount;
        ASSERT_GT(vis, 2);
        int caret = 0;
        const int first = c.move(*this, m, vis, caret);
        DrawRecorder rec;
        Frame();
        EXPECT_EQ(DrawnBy(rec, m), Expected("r", first, vis, m->rect.top - 2, kPitch));
        const bool caretInView = caret >= first && caret < first + vis;
        EXPECT_EQ(CaretTop(rec), caretInView ? m->rect.top - 2 - (caret - first) * kPitch : 0);
        Hide();
    }
}

TEST_F(MemoScrollTest, TheChatHistoryShowsItsNewestRowsAndScrollsBackToItsFirst) {
    using memotest::kPitch;
    constexpr int n = 30;
    memotest::FixedFontScope font;
    global_set_time_format(1);
    struct Case {
        const char* name;
        int wheel;  // clicks after the entries came (negative: down)
        std::function<int(int vis)> first;
    };
    const Case cases[] = {
        {"the newest row is the last in view", 0, [](int vis) { return n - vis; }},
        {"scrolled back part of the way", 6, [](int vis) { return n - vis - 6; }},
        {"scrolled back past the first entry", n + 4, [](int) { return 0; }},
        {"down again stops at the newest", -(n + 4), [](int vis) { return n - vis; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XChatMemo* m = OpenOne<XChatMemo>(ELEM_CHAT_MEMO, 300, 200);
        ASSERT_NE(m, nullptr);
        std::vector<ChatEntry> entries;
        for (int i = 1; i <= n; ++i) {
            ChatEntry e;
            e.senderId = 1;
            e.senderName = "Bob";
            e.text = "m" + std::to_string(i);
            e.time = XDateTime(2024, 1, 2, 12, 34, 56);
            entries.push_back(e);
        }
        if (c.wheel > 0) Wheel(m, 0, true);
        win_->AppendElementLines("memo", entries);
        Frame();
        Wheel(m, c.wheel, true);
        const int vis = m->visibleCount;
        ASSERT_GT(vis, 2);
        ASSERT_LT(vis, n);
        const int first = c.first(vis);
        DrawRecorder rec;
        Frame();
        // Rows are drawn from the first in view while they fit; one sender:
        // the header stands on the top row in view only.
        int fit = 0;
        for (int top = m->rect.top - 2; top - memotest::kLine > m->rect.bottom; top -= kPitch) ++fit;
        std::vector<Shown> expected = Expected("m", first, std::min(fit, n - first), m->rect.top - 2, kPitch);
        expected.front().text = "12:34:56   [Bob]   / " + expected.front().text;
        EXPECT_EQ(DrawnBy(rec, m), expected);
        Hide();
    }
}

// ---- the text field ----

// The field does not scroll: a text wider than it is shortened with "...",
// and the caret stands after the characters before it, at most at the
// field's right edge.
TEST_F(MemoScrollTest, TheTextFieldShowsItsTextFromTheStartAndTheCaretWhereItIs) {
    const XString text = "Wolfeschlegelsteinhausenbergerdorff";
    table_ = {Rec(1, 0, 0, ELEM_EDIT, "field", 10, 10, 120, 25), uitest::End()};
    win_ = new WidgetWindow(table_.data(), nullptr);
    ASSERT_NE(testshell::Open(win_), nullptr);
    Frame();
    auto* field = Get<XEdit>("field");
    ASSERT_NE(field, nullptr);
    win_->SetElementValue("field", DataCont(text));
    const Int_POINT c = uitest::Center(field->rect);
    input::click(c.x, c.y);
    ASSERT_TRUE(field->HasFocus());
    const int left = field->rect.left + 3;
    ASSERT_GT(left + G_WRAPPER::GetTextWidth(text, 0), field->rect.right);  // wider than the field
    struct Case {
        const char* name;
        size_t caret;
    };
    const Case cases[] = {{"at the start", 0}, {"in the part shown", 6}, {"at the end", text.size()}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        field->caret = k.caret;
        DrawRecorder rec;
        Frame();
        const std::vector<Shown> drawn = DrawnBy(rec, field);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_FALSE(rec.texts.empty());
        const QueuedText& t = rec.texts.front();
        const TextBlock block = LayoutTextBlock(t.text, t.r, t.align, t.wrap, t.vcentre, t.slot, t.shorten, t.width);
        ASSERT_EQ(block.rows.size(), 1u);
        const std::string& row = block.rows.front().text;
        EXPECT_EQ(row.substr(row.size() - 3), "...");
        EXPECT_EQ(text.compare(0, row.size() - 3, row, 0, row.size() - 3), 0) << row;
        int caretX = -1;
        for (const QueuedPrimitive& p : rec.prims)
            if (p.kind == QueuedPrimitive::Line && p.r.left == p.r.right) caretX = p.r.left;
        EXPECT_EQ(caretX, std::min(left + G_WRAPPER::GetTextWidth(text.substr(0, k.caret), 0), field->rect.right - 2));
    }
}

// ---- tab pages ----

TEST_F(MemoScrollTest, EachTabPageDrawsItsOwnChildrenInThePageArea) {
    for (bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "entries in a bar" : "entries in a column");
        ElementDesc tab = Rec(20, 0, 0, ELEM_TAB, "tabs", 0, 0, 100, 0, true, true);
        tab.K = bar ? 1 : 0;
        table_ = {tab,
                  Rec(1, 20, 1, ELEM_TEXT, "t1", 10, 10, 150, 25),
                  Rec(2, 20, 2, ELEM_TEXT, "t2", 10, 40, 150, 25),
                  Rec(3, 20, 3, ELEM_TEXT, "t3", 10, 70, 150, 25),
                  uitest::End()};
        static const SubElementDesc pages[] = {uitest::Sub(20, 1, 0), uitest::Sub(20, 2, 0), uitest::Sub(20, 3, 0),
                                               uitest::Sub(0, 0, 0, "", nullptr)};
        win_ = new WidgetWindow(table_.data(), pages);
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
        auto* tabs = Get<XTab>("tabs");
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->entries.size(), 3u);
        const char* const names[] = {"t1", "t2", "t3"};
        for (int i = 0; i < 3; ++i) win_->SetElementValue(names[i], DataCont(XString("page " + std::to_string(i + 1))));
        const Int_RECT area = tabs->PageArea();
        for (int page : {3, 2, 1}) {
            SCOPED_TRACE(page);
            const Int_POINT p = uitest::Center(tabs->entries[static_cast<size_t>(page - 1)].rect);
            input::click(p.x, p.y);
            input::move_mouse(5, 5);
            DrawRecorder rec;
            Frame();
            std::vector<Shown> shown;
            for (const char* name : names) {
                const std::vector<Shown> d = DrawnBy(rec, win_->FindElement(name));
                shown.insert(shown.end(), d.begin(), d.end());
            }
            EXPECT_EQ(shown, (std::vector<Shown>{{"page " + std::to_string(page), area.top - 10 - 30 * (page - 1)}}));
        }
        Hide();
    }
}

}  // namespace
}  // namespace scrolldrawtest
