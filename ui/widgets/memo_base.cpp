#include "ui/widgets/memo_base.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/colors.h"
#include "ui/window_services.h"

MemoBase::MemoBase(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t, std::mutex& m)
    : XElement(d, ownerWin, a, t), mutex_(m) {
    PlaceIn(a);
    shared_.geometry = rect;
}

void MemoBase::KillFocus() {
    dragSelect = false;
    if (!ui::IsVREnabled()) ClearSelection();
    XElement::KillFocus();
}

void MemoBase::OnKeyUp(char, int, char, int) {}

int MemoBase::OnMouseWheel(int, int, int, int clicks) {
    if (clicks > 0) {
        pendingMode = kScrollUp;
        pendingStep = 1;
    } else if (clicks < 0) {
        pendingMode = kScrollDown;
        pendingStep = 1;
    } else {
        pendingMode = kScrollNone;
    }
    return 1;
}

void MemoBase::SetAlpha(double a) { alpha = a; }

void MemoBase::SetTextColor(Int_COLOR c) { textColor = c; }

int MemoBase::GetKeyboardOffset() { return keyboardOffset + 100; }

void MemoBase::ScrollToEnd() { RebuildAllBoxes(); }

int MemoBase::LineHeight() const { return MemoFont().LineHeight(memotext::kSlot); }

void MemoBase::OnCaretRowBuilt(MemoLine&, int) {}

void MemoBase::RebuildAllBoxes() {
    const int h = LineHeight();
    int y = -2;
    for (size_t i = 0; i < rows.size(); ++i) {
        MemoLine& row = rows[i];
        row.number = static_cast<int>(i);
        memotext::BuildBoxes(row, y, h);
        if (row.number == caretRow) OnCaretRowBuilt(row, h);
        y -= h + 5;
    }
    PublishCaret();
}

void MemoBase::RebuildCaretRowBoxes() {
    const int h = LineHeight();
    int y = -2;
    for (size_t i = 0; i < rows.size(); ++i) {
        MemoLine& row = rows[i];
        row.number = static_cast<int>(i);
        if (row.number == caretRow) {
            memotext::BuildBoxes(row, y, h);
            OnCaretRowBuilt(row, h);
        } else {
            row.rect = Int_RECT(5, y, 0, y - h);
        }
        y -= h + 5;
    }
    PublishCaret();
}

void MemoBase::PublishCaret() {
    const int x = CaretX();
    std::lock_guard<std::mutex> lock(mutex_);
    shared_.caretX = x;
}

XString MemoBase::GetSelectedText(int r) const {
    XString out;
    if (r < 0 || r >= static_cast<int>(rows.size())) return out;
    const MemoLine& row = rows[r];
    const int lo = std::min(selStart, selEnd);
    const int hi = std::max(selStart, selEnd);
    for (size_t k = 0; k < row.boxes.size(); ++k) {
        const CharBox& b = row.boxes[k];
        if (b.box.left >= lo && b.box.right <= hi) {
            const int end = memotext::BoxEnd(row, k);
            out += row.text.substr(b.index, end - b.index);
        }
    }
    return out;
}

XString MemoBase::RemoveSelection(int r, int& column) const {
    column = -1;
    if (r < 0 || r >= static_cast<int>(rows.size())) return XString();
    const MemoLine& row = rows[r];
    const int lo = std::min(selStart, selEnd);
    const int hi = std::max(selStart, selEnd);
    XString out;
    size_t kept = 0;  // text up to here is handled
    for (size_t k = 0; k < row.boxes.size(); ++k) {
        const CharBox& b = row.boxes[k];
        if (b.box.left >= lo && b.box.right <= hi) {
            if (column < 0) column = b.index;
            out += row.text.substr(kept, b.index - kept);
            kept = static_cast<size_t>(memotext::BoxEnd(row, k));
        }
    }
    if (kept < row.text.size()) out += row.text.substr(kept);
    return out;
}

std::vector<MemoLine> MemoBase::DisplayRows() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shared_.display;
}

void MemoBase::MarkLaidOut(Shared& s, const Int_RECT& g, int h, int size) {
    s.laidOutWidth = g.right - g.left;
    s.laidOutHeight = g.top - g.bottom;
    s.laidOutLine = h;
    s.laidOutSize = size;
}

bool MemoBase::NeedsLayout(const Shared& s, const Int_RECT& g, int h, int size) {
    return s.laidOutWidth != g.right - g.left || s.laidOutHeight != g.top - g.bottom || s.laidOutLine != h ||
           s.laidOutSize != size;
}

Int_RECT MemoBase::PlaceScrollBar(Int_RECT r, int n) {
    scrollShown = visibleCount < n;
    if (!scrollShown) {
        thumbRect = Int_RECT();
        thumbLength = 0;
        return r;
    }
    r.right -= 20;
    const int track = std::abs(r.top - r.bottom);
    const float hundredth = static_cast<float>(n) / 100.0f;
    const double size = std::min(100.0, visibleCount / static_cast<double>(hundredth));
    thumbLength = static_cast<int>(track * size / 100.0);
    const int top = r.top - static_cast<int>(track * (firstVisible / static_cast<double>(hundredth)) / 100.0);
    thumbRect = Int_RECT(r.right, top, r.right + 20, top - thumbLength);
    return r;
}

void MemoBase::ApplyPendingScroll(int n) {
    if (pendingMode == kScrollUp) {
        if (firstVisible > 0) firstVisible = std::max(0, firstVisible - pendingStep);
    } else if (pendingMode == kScrollDown) {
        if (firstVisible + visibleCount < n) {
            firstVisible = std::min(firstVisible + pendingStep, n - visibleCount);
        } else if (firstVisible + visibleCount > n) {
            firstVisible = std::max(0, n - visibleCount);
        }
    }
}

void MemoBase::KeepCaretVisible() {
    if (visibleCount < 1) return;
    if (caretRow < firstVisible || caretRow >= firstVisible + visibleCount) firstVisible = std::max(0, caretRow);
}

void MemoBase::SetSelection(int a, int b) {
    selStart = std::min(a, b);
    selEnd = std::max(a, b);
}

void MemoBase::OnDragBegin(int x, int y) {
    lastMouse = Int_POINT(x, y);
    if (scrollShown && thumbRect.IsInside(Int_POINT(x, y))) {
        thumbDrag = true;
        return;
    }
    dragStartY = y;
    dragSelect = true;
}

void MemoBase::OnDrag(int x, int y) {
    pendingStep = 0;
    if (thumbDrag) {
        thumbAccumulator += lastMouse.y - y;
        const float hundredth = static_cast<float>(std::abs(rect.top - rect.bottom)) / 100.0f;
        const int n = displayCount_;
        double moved = hundredth > 0.0f ? thumbAccumulator / static_cast<double>(hundredth) / 100.0 * n : 0.0;
        moved += thumbRemainder;
        // Moving up gives a negative count: it scrolls up by whole rows once
        // it reaches one, like moving down does.
        if (y >= lastMouse.y && moved <= -1.0) {
            pendingMode = kScrollUp;
            pendingStep = static_cast<int>(-std::trunc(moved));
            thumbAccumulator = 0;
            thumbRemainder = moved - std::trunc(moved);
        } else if (y < lastMouse.y && moved >= 1.0) {
            pendingMode = kScrollDown;
            pendingStep = static_cast<int>(std::trunc(moved));
            thumbAccumulator = 0;
            thumbRemainder = moved - std::trunc(moved);
        }
    } else if (dragSelect) {
        int column = 0;
        const int at = HitTest(x, dragStartY, column);
        SetSelection(pressX, at);
    }
    lastMouse = Int_POINT(x, y);
}

void MemoBase::OnLButtonUp(int x, int y) {
    lastMouse = Int_POINT(x, y);
    thumbDrag = false;
}

void MemoBase::DrawCaption(const Int_RECT& r) {
    if (caption.empty()) return;
    const int previous = captionWidth;
    int drawn = 0;
    DrawTextAligned(caption, Int_RECT(r.left - (previous + 3), r.top, r.right, r.bottom), Int_COLOR(5, 5, 5, 1.0f),
                    ALIGN_LEFT, &drawn);
}
