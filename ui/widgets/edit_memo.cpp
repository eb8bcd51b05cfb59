#include "ui/widgets/edit_memo.h"

#include <algorithm>
#include <cstdlib>

#include "XPLMDefs.h"
#include "core/catch_all.h"
#include "core/core_state.h"
#include "core/encoding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/typed_keys.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_services.h"

namespace {

using memotext::kSlot;

constexpr const char* kTabBlanks = "     ";

// Rows of the editor's pitch that fit between g's top and bottom.
int RowsThatFit(const Int_RECT& g, int h) {
    int y = g.top - 2;
    int count = 0;
    do {
        ++count;
        y -= h + 5;
    } while (y > g.bottom && y - h > g.bottom);
    return count;
}

int Length(const MemoLine& row) { return static_cast<int>(row.text.size()); }

// The character stop after / before column c of the row.
int NextStop(const MemoLine& row, int c) {
    for (const CharBox& b : row.boxes)
        if (b.index > c) return b.index;
    return c < 0 ? 0 : std::min(c + 1, Length(row));
}

int PrevStop(const MemoLine& row, int c) {
    if (c <= 0) return -1;
    int best = -1;
    for (const CharBox& b : row.boxes)
        if (b.index < c) best = b.index;
    return best >= 0 ? best : c - 1;
}

}  // namespace

XEditMemo::XEditMemo(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : MemoBase(d, ownerWin, a, ELEM_EDIT_MEMO, memotext::EditMemoMutex()) {}

// ---- text model ----

Int_RECT XEditMemo::WrapRect(const Int_RECT& g, int h) const {
    return Int_RECT(g.left + 5, g.top - 2, g.right - 20, g.top - 2 - h);
}

void XEditMemo::LayoutText(const XString& text) {
    try {
        Int_RECT g;
        int visible = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            g = shared_.geometry;
            visible = shared_.visible;
        }
        const int h = LineHeight();
        const int size = MemoFont().FontSize(kSlot);
        const XDateTime now;
        std::vector<MemoLine> out;
        auto append = [&](XString t, XString term) {
            out.emplace_back();
            out.back().text = std::move(t);
            out.back().terminator = std::move(term);
            out.back().time = now;
        };
        if (!text.empty()) {
            size_t pos = 0;
            bool limited = false;
            XString kind;
            for (;;) {
                const int p = memotext::FindLineBreak(text, pos, kind);
                if (p < 0) break;
                append(text.substr(pos, p - pos), kind);
                pos = static_cast<size_t>(p) + kind.size();
                if (rowLimit != 0 && out.size() >= rowLimit) {
                    limited = true;
                    break;
                }
            }
            if (!limited) append(text.substr(pos), XString());
        }
        if (visible < 1) visible = RowsThatFit(g, h);
        while (out.size() < static_cast<size_t>(visible)) append(XString(), "\r");

        if (wrapOn) {
            const Int_RECT wr = WrapRect(g, h);
            std::vector<MemoLine> wrapped;
            wrapped.reserve(out.size());
            for (MemoLine& row : out) {
                std::vector<XString> pieces = memotext::WrapPieces(*this, row.text, wr);
                if (pieces.size() < 2) {
                    wrapped.push_back(std::move(row));
                    continue;
                }
                for (size_t i = 0; i < pieces.size(); ++i) {
                    MemoLine piece;
                    piece.text = std::move(pieces[i]);
                    piece.time = row.time;
                    piece.modified = row.modified;
                    if (i + 1 < pieces.size()) {
                        piece.softWrap = true;
                    } else {
                        piece.terminator = row.terminator;
                        piece.softWrap = row.softWrap;
                    }
                    wrapped.push_back(std::move(piece));
                }
            }
            out.swap(wrapped);
        }
        for (size_t i = 0; i < out.size(); ++i) out[i].number = static_cast<int>(i);

        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (rowLimit == 0 || out.size() <= rowLimit) {
                shared_.display = out;
            } else {
                shared_.display.assign(out.begin(), out.begin() + rowLimit);
            }
            MarkLaidOut(shared_, g, h, size);
        }
        rows = std::move(out);
    } catch (...) {
        // The layout ends; the rows keep what they had.
    }
}

void XEditMemo::Relayout() {
    textCache.clear();
    for (const MemoLine& row : rows) {
        textCache += row.text;
        textCache += row.terminator;
    }
    LayoutText(XString(textCache));
    ClampCaret();
    RebuildAllBoxes();
}

void XEditMemo::ClampCaret() {
    if (rows.empty()) {
        caretRow = 0;
        caretCol = std::clamp(caretCol, -1, 0);
        return;
    }
    caretRow = std::clamp(caretRow, 0, static_cast<int>(rows.size()) - 1);
    caretCol = std::clamp(caretCol, -1, Length(rows[caretRow]));
}

int XEditMemo::CountVisibleRows() {
    visibleCount = RowsThatFit(rect, LineHeight());
    return visibleCount;
}

DataCont XEditMemo::GetValue() {
    XString out;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && !rows[i - 1].softWrap) out += rows[i].text.empty() ? "\r\n" : "\r";
        out += rows[i].text;
    }
    value = DataCont(out);
    return value;
}

void XEditMemo::SetRowText(int row, const XString& text) {
    if (row >= 0 && row < static_cast<int>(rows.size())) rows[row].text = text;
}

void XEditMemo::InsertRowAfter(int row, const XString& text) {
    MemoLine added;
    added.text = text;
    rows.insert(rows.begin() + row + 1, std::move(added));
}

bool XEditMemo::WrapRow(int row, const XString& text, XString& lastPiece) {
    std::vector<XString> pieces = memotext::WrapPieces(*this, text, WrapRect(rect, LineHeight()));
    if (pieces.size() < 2 || row < 0 || row >= static_cast<int>(rows.size())) return false;
    const XString terminator = rows[row].terminator;
    const bool soft = rows[row].softWrap;
    rows[row].text = pieces[0];
    rows[row].terminator.clear();
    rows[row].softWrap = true;
    for (size_t i = 1; i < pieces.size(); ++i) {
        InsertRowAfter(row + static_cast<int>(i) - 1, pieces[i]);
        MemoLine& added = rows[row + i];
        added.modified = 1;
        if (i + 1 < pieces.size()) {
            added.softWrap = true;
        } else {
            added.terminator = terminator;
            added.softWrap = soft;
        }
    }
    lastPiece = pieces.back();
    return true;
}

// ---- positions ----

int XEditMemo::HitTest(int x, int y, int& column) {
    caretRow = 0;
    column = 0;
    const int h = LineHeight();
    int top = rect.top - 2;
    int result = std::abs(rect.right - rect.left);
    bool hit = false;
    for (int i = std::max(0, firstVisible); i < static_cast<int>(rows.size()); ++i, top -= h + 5) {
        const MemoLine& row = rows[i];
        if (name == "edit_memo" && i > 0 && row.text.empty()) break;
        const int bottom = top - h;
        if (y < bottom - 5 || y > top || x < rect.left - 20 || x > rect.right + 30) continue;
        hit = true;
        caretRow = i;
        if (row.boxes.empty()) {
            column = 0;
            result = 5;
            break;
        }
        size_t k = 0;
        for (; k < row.boxes.size(); ++k) {
            const Int_RECT& b = row.boxes[k].box;
            if (x >= rect.left + b.left && x <= rect.left + b.right) break;
        }
        if (k == row.boxes.size()) {
            column = Length(row);
            result = row.boxes.back().box.right;
        } else {
            const Int_RECT& b = row.boxes[k].box;
            if (x >= rect.left + b.left + (b.right - b.left) / 2) {
                column = memotext::BoxEnd(row, k);
                result = b.right;
            } else if (k > 0) {
                column = memotext::BoxEnd(row, k - 1);
                result = row.boxes[k - 1].box.right;
            } else {
                column = 0;
                result = b.left;
            }
        }
        break;
    }
    if (!hit) {
        caretRow = 0;
        column = 0;
    }
    caretCol = column;
    ClampCaret();
    PublishCaret();
    return result;
}

int XEditMemo::ColumnToX(int column, int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return 0;
    const MemoLine& r = rows[row];
    for (const CharBox& b : r.boxes)
        if (b.index == column) return b.box.left;
    if (column < 0 || r.boxes.empty()) return 5;
    return r.boxes.back().box.right;
}

int XEditMemo::SnapToCharEdge(int x, int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].boxes.empty()) return 0;
    const std::vector<CharBox>& boxes = rows[row].boxes;
    for (size_t k = 0; k < boxes.size(); ++k) {
        const Int_RECT& b = boxes[k].box;
        if (b.left < x) continue;
        if (k == 0 || x >= b.left + (b.right - b.left) / 2) return b.right;
        return boxes[k - 1].box.right;
    }
    return boxes.back().box.right;
}

int XEditMemo::CaretX() const { return ColumnToX(caretCol, caretRow); }

// ---- keys ----

bool XEditMemo::Refused(unsigned char c) const {
    if (!numericOnly) return false;
    const bool allowed = (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
    if (!allowed) return true;
    return c == (global_get_number_style() == 1 ? '.' : ',');
}

void XEditMemo::OnKeyDown(char key, int flags, char vkey, int) {
    if (IsDisabled()) return;
    const auto k = static_cast<unsigned char>(key);
    if (k == 13 && name == "edit_memo") return;
    if (k == 0 || k == 27) return;
    SwallowStyle(2105031312, "XEditMemo::OnKeyDown", 0, [&] {
        HandleKey(k, flags, static_cast<unsigned char>(vkey));
        return 0;
    });
}

void XEditMemo::HandleKey(unsigned char k, int flags, unsigned char vk) {
    using namespace typedkeys;
    if (firstVisible > caretRow) firstVisible = caretRow;
    ClampCaret();
    // A special key does its action with any modifier; Shift extends the
    // selection (Ctrl wins where both are held).
    const bool ctrl = (flags & 4) != 0;
    const bool shift = !ctrl && (flags & 1) != 0;
    auto ctrlKey = [&](char upper) { return IsCtrlLetter(k, flags, vk, upper); };
    const bool hasSel = selStart != selEnd;
    const int rowCount = static_cast<int>(rows.size());
    // Only the bytes of a character typed one after another make one.
    const bool typing = k >= 0x80 || (!IsControlByte(k) && !IsCtrlCombination(k, flags, vk));
    if (!typing) typed_.End();

    if (k == 30 || k == 31) {
        ClearSelection();
        const int target = caretRow + (k == 31 ? 1 : -1);
        if (target >= 0 && target < rowCount) {
            caretRow = target;
            caretCol = std::min(caretCol, Length(rows[target]));
        }
        RebuildCaretRowBoxes();
        KeepCaretVisible();
        return;
    }
    if (rowCount == 0) {
        Relayout();
        return;
    }
    MemoLine& row = rows[caretRow];
    if (k == 13 && !hasSel) {
        if (rowLimit != 0 && rowLimit == static_cast<uint32_t>(caretRow) + 1) return;
        row.modified = 1;
        XString t = row.text;
        InsertTextAt(t, std::max(caretCol, 0), "\r");
        SetRowText(caretRow, t);
        caretCol = 0;
        Relayout();
        ++caretRow;
        ClampCaret();
        RebuildAllBoxes();
        KeepCaretVisible();
        return;
    }
    if (k == 8 && caretCol == -1 && !hasSel) {
        if (caretRow == 0) return;
        MemoLine& prev = rows[caretRow - 1];
        const int joinAt = Length(prev);
        prev.text += row.text;
        prev.terminator = row.terminator;
        prev.softWrap = row.softWrap;
        prev.modified = 1;
        rows.erase(rows.begin() + caretRow);
        --caretRow;
        caretCol = joinAt;
        Relayout();
        KeepCaretVisible();
        return;
    }
    if (IsDelete(k, vk) && !hasSel && caretCol >= Length(row)) {
        // At the row's end: the first character of a wrapped row's next
        // piece, else the line break, which joins the next row.
        if (caretRow + 1 >= rowCount) return;
        MemoLine& next = rows[caretRow + 1];
        row.modified = 1;
        if (row.softWrap && !next.text.empty()) {
            next.text.erase(0, static_cast<size_t>(NextStop(next, 0)));
        } else {
            row.text += next.text;
            row.terminator = next.terminator;
            row.softWrap = next.softWrap;
            rows.erase(rows.begin() + caretRow + 1);
        }
        Relayout();
        KeepCaretVisible();
        return;
    }
    if (ctrlKey('C')) {
        SaveToClipboard(GetSelectedText(caretRow));
        return;
    }
    const bool special = k == 8 || k == 9 || k == 13 || k == 28 || k == 29 || IsDelete(k, vk) ||
                         IsHome(k, vk) || IsEnd(k, vk) || ctrlKey('A') || ctrlKey('X') || ctrlKey('V');
    // A combination that types nothing, or a control byte: nothing.
    if (!special && !typing) return;
    TypedBytes::Step step;
    if (!special) {
        const XString& shown = typed_.ShownText();
        const size_t at = static_cast<size_t>(std::max(caretCol, 0));
        const bool inPlace = !hasSel && caretRow == typedRow_ && caretCol == typedCol_ && at >= shown.size() &&
                             row.text.compare(at - shown.size(), shown.size(), shown) == 0;
        step = typed_.Type(k, inPlace);
        for (char c : step.text) {
            if (Refused(static_cast<unsigned char>(c))) {
                typed_.End();
                return;
            }
        }
        if (step.text.empty() && step.takeBack == 0) {
            typed_.End();
            return;
        }
    }

    row.modified = 1;
    XString t = row.text;
    bool changed = false;
    // Replaces the selection by ins; the caret goes after it.
    auto replaceSelection = [&](const XString& ins) {
        int at = -1;
        t = RemoveSelection(caretRow, at);
        if (at < 0) at = std::max(caretCol, 0);
        InsertTextAt(t, at, ins);
        caretCol = at + static_cast<int>(ins.size());
        ClearSelection();
        changed = true;
    };

    if (ctrlKey('A')) {
        const int edge = SnapToCharEdge(ColumnToX(Length(row), caretRow), caretRow);
        if (edge < 0) {
            selStart = edge;
            selEnd = 0;
        } else {
            selStart = 0;
            selEnd = edge;
        }
        caretCol = Length(row);
    } else if (ctrlKey('X')) {
        SaveToClipboard(GetSelectedText(caretRow));
        if (hasSel) {
            int at = -1;
            t = RemoveSelection(caretRow, at);
            changed = true;
        }
        ClearSelection();
        caretCol = static_cast<int>(t.size());
    } else if (ctrlKey('V')) {
        // UTF-8 as every text typed; a tab is five blanks, a line feed
        // nothing, a carriage return a line break, other controls nothing.
        XString clip;
        for (char c : global_text_to_utf8(GetFromClipboard())) {
            if (c == '\n') continue;
            if (c == '\t') {
                clip += kTabBlanks;
            } else {
                clip.push_back(c);
            }
        }
        clip = DropControls(clip, "\r");
        for (char c : clip)
            if (Refused(static_cast<unsigned char>(c))) return;
        if (hasSel) {
            replaceSelection(clip);
        } else {
            t += clip;
            changed = true;
        }
        ClearSelection();
        caretCol = static_cast<int>(t.size());
    } else if (k == 8 || IsDelete(k, vk)) {
        if (hasSel) {
            int at = -1;
            t = RemoveSelection(caretRow, at);
            if (at >= 0) caretCol = at;
            ClearSelection();
            changed = true;
        } else if (k != 8) {
            const int at = std::max(caretCol, 0);
            t.erase(static_cast<size_t>(at), static_cast<size_t>(NextStop(row, at) - at));
            changed = true;
        } else if (caretCol > 0) {
            const int from = PrevStop(row, caretCol);
            t.erase(static_cast<size_t>(from), static_cast<size_t>(caretCol - from));
            caretCol = from;
            changed = true;
        } else {
            caretCol = -1;
        }
    } else if (k == 9) {
        if (hasSel) {
            replaceSelection(kTabBlanks);
        } else {
            const int at = std::max(caretCol, 0);
            InsertTextAt(t, at, kTabBlanks);
            caretCol = at + 5;
            changed = true;
        }
    } else if (k == 29) {
        caretCol = std::min(NextStop(row, caretCol), Length(row));
        if (shift) {
            const int from = selStart < 1 ? SnapToCharEdge(ColumnToX(caretCol - 1, caretRow), caretRow) : selStart;
            SetSelection(from, SnapToCharEdge(ColumnToX(caretCol, caretRow), caretRow));
        } else {
            ClearSelection();
        }
    } else if (k == 28) {
        caretCol = PrevStop(row, caretCol);
        if (shift) {
            const int from = selEnd < 1 ? ColumnToX(caretCol + 1, caretRow) : selEnd;
            SetSelection(from, ColumnToX(caretCol, caretRow));
        } else {
            ClearSelection();
        }
    } else if (IsHome(k, vk)) {
        const int old = caretCol;
        caretCol = 0;
        if (shift) {
            SetSelection(ColumnToX(-1, caretRow), ColumnToX(old, caretRow));
        } else {
            ClearSelection();
        }
    } else if (IsEnd(k, vk)) {
        const int old = caretCol;
        caretCol = Length(row);
        if (shift) {
            SetSelection(ColumnToX(old, caretRow), ColumnToX(caretCol, caretRow));
        } else {
            ClearSelection();
        }
    } else if (k == 13) {
        // With a selection: a break in its place.
        replaceSelection("\r");
        --caretCol;
    } else {
        // A character typed; what showed its first bytes goes first.
        if (step.takeBack > 0) {
            caretCol -= static_cast<int>(step.takeBack);
            t.erase(static_cast<size_t>(caretCol), step.takeBack);
            changed = true;
        }
        typed_.Shown(step.text);
        if (hasSel) {
            replaceSelection(step.text);
        } else if (!step.text.empty()) {
            const bool atStart = caretCol < 0;
            const int at = std::max(caretCol, 0);
            InsertTextAt(t, at, step.text);
            caretCol = at + static_cast<int>(step.text.size());
            changed = true;
            XString last;
            if (wrapOn && !atStart && WrapRow(caretRow, t, last)) {
                // The caret follows the typed character into its piece.
                changed = false;
                int start = 0;
                int r = caretRow;
                while (r + 1 < static_cast<int>(rows.size()) && rows[r].softWrap &&
                       caretCol - 1 >= start + Length(rows[r])) {
                    start += Length(rows[r]);
                    ++r;
                }
                caretRow = r;
                caretCol -= start;
            }
        }
    }
    if (changed) SetRowText(caretRow, t);
    Relayout();
    KeepCaretVisible();
    if (typing && !special) {
        typedRow_ = caretRow;
        typedCol_ = caretCol;
    }
}

// ---- mouse ----

bool XEditMemo::OnLButtonDown(int x, int y) {
    if (IsDisabled()) return true;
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

void XEditMemo::OnLButtonDblClk(int, int y) {
    dragSelect = false;
    thumbDrag = false;
    int column = 0;
    const int end = HitTest(rect.right, y, column);
    SetSelection(0, end);
}

void XEditMemo::OnDragBegin(int x, int y) {
    if (IsDisabled()) return;
    MemoBase::OnDragBegin(x, y);
}

void XEditMemo::OnDrag(int x, int y) {
    if (IsDisabled()) return;
    MemoBase::OnDrag(x, y);
}

void XEditMemo::OnDragEnd(int x, int y) {
    if (IsDisabled()) return;
    dragSelect = false;
    // The release of a scroll-bar drag leaves the caret and the selection
    // where they were: it lies on the bar, not on text the player pointed at,
    // and moving the caret there would select across the scrolled rows.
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

void XEditMemo::OnSize(Int_RECT) { Relayout(); }

void XEditMemo::SetMemoColor(Int_COLOR c) { backColor = c; }

void XEditMemo::SetMemoInt(uint32_t limit) {
    rowLimit = limit;
    Relayout();
}

void XEditMemo::SetAutoAlign(bool on) {
    if (wrapOn == on) return;
    wrapOn = on;
    Relayout();
}

void XEditMemo::SetDBValue(DataCont v, XString) {
    textCache = widgets::ValueText(v);
    LayoutText(XString(textCache));
    ClampCaret();
    RebuildAllBoxes();
}

// ---- drawing ----

void XEditMemo::Draw(Int_RECT clip) {
    const Int_RECT r = PlaceIn(clip);
    const int h = LineHeight();
    const int size = MemoFont().FontSize(kSlot);
    CountVisibleRows();
    bool relayout = false;
    {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        const bool locked = lock.owns_lock();
        if (locked) {
            shared_.geometry = r;
            shared_.visible = visibleCount;
            displayCount_ = static_cast<int>(shared_.display.size());
            relayout = NeedsLayout(shared_, r, h, size);
        }
        const Int_RECT drawArea = PlaceScrollBar(r, displayCount_);
        Int_COLOR back = memotext::IsBlack(backColor) ? Int_COLOR(200, 200, 200, 1.0f) : backColor;
        back.alpha = static_cast<float>(alpha);
        FillRect(drawArea, back);
        ApplyPendingScroll(displayCount_);
        DrawRows(drawArea, locked, h);
        if (scrollShown) {
            FillRect(thumbRect, GetColorScrollBar());
            DrawRectFrame(thumbRect, GetColorBorder());
        }
        DrawCaption(r);
        pendingMode = kScrollNone;
    }
    // A new size or font: the rows are measured again for the next frame.
    if (relayout) Relayout();
    XElement::Draw(clip);
}

void XEditMemo::DrawRows(const Int_RECT& drawArea, bool locked, int h) {
    const int lines = std::abs(drawArea.top - drawArea.bottom) / 15;
    int y = drawArea.top - h - 3;
    for (int i = 0; i < lines && y > rect.bottom; ++i, y -= h + 5) {
        DrawLineXY(drawArea.left + 5, y, drawArea.right - 5, y, Int_COLOR(150, 150, 150, 1.0f), 1);
    }
    if (!locked) return;
    const Int_COLOR tc = memotext::IsBlack(textColor) ? Int_COLOR(5, 5, 5, 1.0f) : textColor;
    const std::vector<MemoLine>& display = shared_.display;
    for (int i = 0; firstVisible + i < static_cast<int>(display.size()); ++i) {
        const int top = rect.top - 2 - i * (h + 5);
        const int bottom = top - h;
        if (top <= rect.bottom || bottom <= rect.bottom) break;
        const int index = firstVisible + i;
        DrawTextInRect(display[index].text, Int_RECT(rect.left + 5, top, rect.right - 20, bottom), tc, ALIGN_LEFT,
                       false, false, kSlot, !wrapOn, 0);
        if (index != caretRow) continue;
        if (selStart != selEnd) {
            const int lo = std::min(selStart, selEnd);
            const int hi = std::max(selStart, selEnd);
            FillRect(Int_RECT(std::max(rect.left + lo, rect.left + 5), top, std::min(rect.left + hi, rect.right - 20),
                              bottom),
                     GetColorBorderFocus());
        }
        const int cx = rect.left + shared_.caretX;
        if (cx < rect.right) DrawLineXY(cx, top, cx, bottom, GetColorMemoText(), 1);
    }
}

void RegisterEditMemoType() {
    RegisterElementType(ELEM_EDIT_MEMO, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XEditMemo(d, o, a);
    });
}
