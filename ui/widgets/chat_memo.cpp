#include "ui/widgets/chat_memo.h"

#include <algorithm>
#include <cstdlib>

#include "XPLMDefs.h"
#include "core/catch_all.h"
#include "core/core_state.h"
#include "core/encoding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/window_services.h"
#include "ui/widgets/typed_keys.h"

namespace {

using memotext::kSlot;

int LastColumn(const MemoLine* row) { return row ? static_cast<int>(row->boxes.size()) - 1 : -1; }

// The character index of the box that starts at a byte offset.
int CharColumn(const MemoLine& row, int offset) {
    for (size_t k = 0; k < row.boxes.size(); ++k)
        if (row.boxes[k].index >= offset) return static_cast<int>(k);
    return static_cast<int>(row.boxes.size());
}

}  // namespace

XChatMemo::XChatMemo(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : MemoBase(d, ownerWin, a, ELEM_CHAT_MEMO, memotext::ChatMemoMutex()) {}

// ---- layout ----

int XChatMemo::CountVisibleRowsLocked(const Int_RECT& g, int h) const {
    int count = 0;
    int y = g.top - 2;
    for (size_t i = 0; i < shared_.display.size(); ++i) {
        y -= h + 5;
        if (y <= g.bottom) break;
        ++count;
    }
    return count;
}

void XChatMemo::LayoutText(const std::vector<ChatEntry>& added) {
    history.insert(history.end(), added.begin(), added.end());
    Int_RECT g;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        g = shared_.geometry;
    }
    const int h = LineHeight();
    const int size = MemoFont().FontSize(kSlot);
    const int32_t ownId = ui::Game().OwnUserId();
    const int timeFormat = global_get_time_format();

    std::vector<MemoLine> out;
    XString previousName;
    int group = 0;
    for (const ChatEntry& entry : history) {
        if (entry.senderName != previousName) {
            ++group;
            previousName = entry.senderName;
        }
        if (entry.text.empty()) continue;
        XString timeText;
        entry.time.GetTimeString(timeText, timeFormat, false);
        MemoLine base;
        base.group = group;
        base.header = timeText + "   [" + entry.senderName + "]  ";
        base.time = entry.time;
        base.own = ownId != 0 && entry.senderId == ownId ? 1 : 0;
        base.headerWidth = MemoFont().TextWidth(base.header, kSlot);
        const Int_RECT wrap(g.left + 5 + base.headerWidth, g.top - 2, g.right - 20, g.top - 2 - h);

        auto addLine = [&](XString line, XString terminator) {
            // Only the last piece ends with the line's break, so the value
            // joins the pieces back into the line.
            std::vector<XString> pieces = memotext::WrapPieces(*this, line, wrap);
            for (size_t i = 0; i < pieces.size(); ++i) {
                out.push_back(base);
                MemoLine& row = out.back();
                row.text = std::move(pieces[i]);
                if (i + 1 < pieces.size()) {
                    row.softWrap = true;
                } else {
                    row.terminator = terminator;
                }
            }
        };
        size_t pos = 0;
        XString kind;
        for (;;) {
            const int p = memotext::FindLineBreak(entry.text, pos, kind);
            if (p < 0) break;
            addLine(entry.text.substr(pos, p - pos), kind);
            pos = static_cast<size_t>(p) + kind.size();
        }
        addLine(entry.text.substr(pos), XString());
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].number = static_cast<int>(i);

    std::lock_guard<std::mutex> lock(mutex_);
    shared_.display = out;
    MarkLaidOut(shared_, g, h, size);
    if (!added.empty()) {
        visibleCount = CountVisibleRowsLocked(g, h);
        shared_.visible = visibleCount;
        const int n = static_cast<int>(out.size());
        caretRow = n;
        if (n >= visibleCount) firstVisible = n - visibleCount;
    }
    rows = std::move(out);
}

void XChatMemo::Relayout() {
    LayoutText({});
    RebuildAllBoxes();
}

void XChatMemo::AddLines(const std::vector<ChatEntry>& lines) {
    LayoutText(lines);
    RebuildAllBoxes();
}

void XChatMemo::GetLines(std::vector<ChatEntry>& lines) { lines = history; }

void XChatMemo::OnSize(Int_RECT) { Relayout(); }

DataCont XChatMemo::GetValue() {
    XString out;
    for (const MemoLine& row : rows) {
        out += row.text;
        out += row.terminator;
    }
    value = DataCont(out);
    return value;
}

void XChatMemo::OnCaretRowBuilt(MemoLine& row, int) {
    if (caretCol >= 0 && caretCol < static_cast<int>(row.boxes.size())) {
        const int x = row.boxes[caretCol].box.right;
        caretRect = Int_RECT(x, row.rect.top, x, row.rect.bottom);
        return;
    }
    caretRect = Int_RECT(5, 0, 5, -std::abs(rect.top - rect.bottom));
}

int XChatMemo::CaretX() const { return caretRect.left; }

// ---- positions ----

int XChatMemo::HitTest(int x, int y, int& column) {
    const Int_RECT previous = caretRect;
    caretRow = 0;
    column = -1;
    const int h = LineHeight();
    int top = rect.top - 2;
    for (int i = std::max(0, firstVisible); i < static_cast<int>(rows.size()); ++i) {
        const MemoLine& row = rows[i];
        if (row.text.empty()) continue;  // drawn without room
        const int bottom = top - h;
        const bool hit = y >= bottom - 5 && y <= top && x >= rect.left - 20 && x <= rect.right + 30;
        if (!hit) {
            top -= h + 5;
            continue;
        }
        caretRow = i;
        int result = 5;
        if (!row.boxes.empty()) {
            size_t k = 0;
            for (; k < row.boxes.size(); ++k) {
                const Int_RECT& b = row.boxes[k].box;
                if (x >= rect.left + b.left && x <= rect.left + b.right) break;
            }
            if (k == row.boxes.size()) {
                column = static_cast<int>(k) - 1;
                result = row.boxes.back().box.right;
            } else {
                const Int_RECT& b = row.boxes[k].box;
                if (x >= rect.left + b.left + (b.right - b.left) / 2) {
                    column = static_cast<int>(k);
                    result = b.right;
                } else if (k > 0) {
                    column = static_cast<int>(k) - 1;
                    result = row.boxes[k - 1].box.right;
                } else {
                    result = b.left;
                }
            }
        }
        caretCol = column;
        caretRect = Int_RECT(result, row.rect.top, result, row.rect.bottom);
        PublishCaret();
        return result;
    }
    caretRect = previous;
    caretCol = column;
    PublishCaret();
    return std::abs(rect.right - rect.left);
}

// ---- keys ----

void XChatMemo::OnKeyDown(char key, int flags, char vkey, int) {
    if (IsDisabled()) return;
    const auto k = static_cast<unsigned char>(key);
    if (k == 0 || k == 27) return;
    SwallowStyle(2105031312, "XChatMemo::OnKeyDown", 0, [&] {
        HandleKey(k, flags, static_cast<unsigned char>(vkey));
        return 0;
    });
}

void XChatMemo::HandleKey(unsigned char k, int flags, unsigned char vk) {
    using namespace typedkeys;
    if (firstVisible > caretRow) firstVisible = caretRow;
    const int n = static_cast<int>(rows.size());
    caretRow = std::clamp(caretRow, 0, n);
    const MemoLine* row = caretRow < n ? &rows[caretRow] : nullptr;
    const int last = LastColumn(row);
    caretCol = std::clamp(caretCol, -1, std::max(last, -1));
    // A special key does its action with any modifier.
    auto ctrlKey = [&](char upper) { return IsCtrlLetter(k, flags, vk, upper); };
    const bool hasSel = selStart != selEnd;
    const bool typing = k >= 0x80 || (!IsControlByte(k) && !IsCtrlCombination(k, flags, vk));
    const bool inPlace = !hasSel && caretRow == typedRow_ && caretCol == typedCol_;
    if (!typing) typed_.End();

    if (k == 30) {
        caretRow = std::max(0, caretRow - 1);
        RebuildAllBoxes();
        KeepCaretVisible();
        return;
    }
    if (k == 31 || k == 9) {
        if (caretRow < n - 1) ++caretRow;
        RebuildAllBoxes();
        KeepCaretVisible();
        return;
    }
    if (k == 13 && !hasSel) {
        caretRow = std::min(caretRow + 1, n);
        caretCol = -1;
        Relayout();
        KeepCaretVisible();
        return;
    }
    if (k == 8 && caretCol == -1 && !hasSel) {
        if (caretRow == 0) return;
        --caretRow;
        caretCol = LastColumn(&rows[caretRow]);
        Relayout();
        KeepCaretVisible();
        return;
    }
    if (ctrlKey('C')) {
        SaveToClipboard(GetSelectedText(caretRow));
        return;
    }
    if (ctrlKey('A')) {
        selStart = 0;
        selEnd = row && !row->boxes.empty() ? row->boxes.back().box.right : 0;
        caretCol = last;
    } else if (k == 28) {
        caretCol = std::max(caretCol - 1, -1);
    } else if (k == 29) {
        // The caret stops after the last character; one place further has
        // no box and would put it back at the row's start.
        if (caretCol < last) ++caretCol;
    } else if (IsEnd(k, vk)) {
        caretCol = last;
    } else if (IsHome(k, vk)) {
        // No meaning of its own here.
    } else {
        // An edit, discarded: only the caret moves as the edit would move
        // it, by characters.
        const bool pastes = ctrlKey('V') || ctrlKey('X');
        const bool removes = hasSel && (k == 8 || k == 13 || IsDelete(k, vk) || pastes || typing);
        if (removes) {
            int first = -1;
            RemoveSelection(caretRow, first);
            if (first >= 0) caretCol = CharColumn(*row, first) - 1;
            ClearSelection();
        }
        if (typing) {
            // The bytes of one character move the caret one place in all:
            // it stands as far from where the character began as the
            // characters that show it for now.
            const TypedBytes::Step step = typed_.Type(k, inPlace);
            typed_.Shown(step.text);
            const int chars = static_cast<int>(global_char_count(step.text));
            if (removes) {
                typedFrom_ = caretCol - chars;
            } else {
                if (step.takeBack == 0) typedFrom_ = caretCol;
                caretCol = std::clamp(typedFrom_ + chars, -1, std::max(last, -1));
            }
        } else if (!removes && pastes) {
            caretCol = last;
        } else if (!removes && k == 8) {
            caretCol = std::max(caretCol - 1, -1);
        }
    }
    Relayout();
    RebuildCaretRowBoxes();
    KeepCaretVisible();
    if (typing) {
        typedRow_ = caretRow;
        typedCol_ = caretCol;
    }
}

// ---- mouse ----

bool XChatMemo::OnLButtonDown(int x, int y) {
    dragSelect = false;
    int column = 0;
    pressX = HitTest(x, y, column);
    if (ui::IsVREnabled()) {
        keyboardOffset = rect.top - y;
        OpenScreenKeyboard(keyboardOffset + 100);
    }
    desc.align = 1;
    ClearSelection();
    return true;
}

void XChatMemo::OnLButtonDblClk(int, int y) {
    dragSelect = false;
    thumbDrag = false;
    int column = 0;
    SetSelection(5, HitTest(rect.right, y, column));
}

void XChatMemo::OnDragBegin(int x, int y) {
    MemoBase::OnDragBegin(x, y);
    if (thumbDrag) return;
    int column = 0;
    pressX = HitTest(x, y, column);
}

void XChatMemo::OnDragEnd(int x, int y) {
    dragSelect = false;
    if (!thumbDrag) {
        int column = 0;
        SetSelection(pressX, HitTest(x, y, column));
    }
    thumbRemainder = 0.0;
    dragStartY = 0;
    thumbDrag = false;
    lastMouse = Int_POINT(x, y);
}

// ---- slots ----

void XChatMemo::SetChatColor1(Int_COLOR c) { otherColor = c; }
void XChatMemo::SetChatColor2(Int_COLOR c) { ownColor = c; }
void XChatMemo::SetDBValue(DataCont, XString) {}

// ---- drawing ----

void XChatMemo::Draw(Int_RECT clip) {
    const Int_RECT r = PlaceIn(clip);
    const int h = LineHeight();
    const int size = MemoFont().FontSize(kSlot);
    bool relayout = false;
    {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        const bool locked = lock.owns_lock();
        if (locked) {
            shared_.geometry = r;
            visibleCount = CountVisibleRowsLocked(r, h);
            shared_.visible = visibleCount;
            displayCount_ = static_cast<int>(shared_.display.size());
            relayout = NeedsLayout(shared_, r, h, size);
        }
        const Int_RECT drawArea = PlaceScrollBar(r, displayCount_);
        ApplyPendingScroll(displayCount_);
        DrawRows(drawArea, locked, h);
        if (scrollShown) {
            FillRect(thumbRect, GetColorScrollBar());
            DrawRectFrame(thumbRect, GetColorBorder());
        }
        DrawCaption(r);
        pendingMode = kScrollNone;
    }
    // A new size or font: the history is measured again, without scrolling.
    if (relayout) Relayout();
    XElement::Draw(clip);
}

void XChatMemo::DrawRows(const Int_RECT& drawArea, bool locked, int h) {
    if (!locked) return;
    const auto a = static_cast<float>(alpha);
    Int_COLOR odd = GetColorClientBack();
    Int_COLOR even(odd.red + 15, odd.green + 15, odd.blue + 15, a);
    odd.alpha = a;
    const Int_COLOR tc = memotext::IsBlack(textColor) ? Int_COLOR(5, 5, 5, 1.0f) : textColor;
    const std::vector<MemoLine>& display = shared_.display;
    int top = rect.top - 2;
    int previousGroup = 0;
    for (int i = std::max(0, firstVisible); i < static_cast<int>(display.size()); ++i) {
        const MemoLine& row = display[i];
        if (row.text.empty()) continue;
        const int bottom = top - h;
        if (top <= rect.bottom || bottom <= rect.bottom) break;
        FillRect(Int_RECT(rect.left, top, drawArea.right, bottom - 5), row.group % 2 != 0 ? odd : even);
        if (row.group != previousGroup) {
            DrawTextInRect(row.header, Int_RECT(rect.left + 5, top, drawArea.right, bottom),
                           row.own ? ownColor : otherColor, ALIGN_LEFT, true, false, kSlot, false, 0);
        }
        previousGroup = row.group;
        DrawTextInRect(row.text, Int_RECT(rect.left + 5 + row.headerWidth, top, drawArea.right, bottom), tc,
                       ALIGN_LEFT, true, false, kSlot, false, 0);
        if (!IsDisabled() && i == caretRow) {
            const int cx = rect.left + shared_.caretX;
            DrawLineXY(cx, top, cx, bottom, GetColorMemoText(), 1);
        }
        top -= h + 5;
    }
}

void RegisterChatMemoType() {
    RegisterElementType(ELEM_CHAT_MEMO, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XChatMemo(d, o, a);
    });
}
