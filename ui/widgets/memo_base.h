// What the multi-line editor and the chat history share: rows with
// character boxes, a caret, a one-row pixel selection, the scroll bar with
// its thumb, the wheel and the mouse drags.
//
// The drawing reads only the display copy and what is published with it,
// under the class's mutex, which it only try-locks: a layout may run on
// another thread while frames are drawn.
#pragma once

#include <mutex>
#include <vector>

#include "ui/element.h"
#include "ui/widgets/memo_line.h"
#include "ui/widgets/typed_keys.h"

class MemoBase : public XElement {
public:
    MemoBase(ElementDesc desc, XWindow* owner, Int_RECT area, int type, std::mutex& mutex);

    void KillFocus() override;
    void OnKeyUp(char key, int flags, char vkey, int extra = 0) override;
    int OnMouseWheel(int x, int y, int axis, int clicks) override;
    void SetAlpha(double a) override;
    void SetTextColor(Int_COLOR c) override;
    void OnDragBegin(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    int GetKeyboardOffset() override;
    void ScrollToEnd() override;

    // Character boxes of every row, or of the caret row only (the layout
    // rectangles of all rows are set either way).
    void RebuildAllBoxes();
    void RebuildCaretRowBoxes();

    // Characters of the row whose boxes lie wholly in the selection.
    XString GetSelectedText(int row) const;
    // The row's text without them; column = the first one's offset (-1: none).
    XString RemoveSelection(int row, int& column) const;

    // Sets the caret row and column for a point; returns the x of the found
    // character edge relative to the element's left edge.
    virtual int HitTest(int x, int y, int& column) = 0;

    // Copy of the rows the drawing shows (tests and the chat's count).
    std::vector<MemoLine> DisplayRows();

    int LineHeight() const;

    std::vector<MemoLine> rows;
    int caretCol = -1;
    int keyboardOffset = 0;
    int caretRow = 0;
    double alpha = 0.0;
    bool dragSelect = false;
    Int_COLOR textColor{0, 0, 0, 1.0f};
    int pressX = 0;
    int dragStartY = 0;
    Int_POINT lastMouse;
    int firstVisible = 0;
    int visibleCount = 0;
    int thumbLength = 0;
    int thumbAccumulator = 0;
    Int_RECT thumbRect;
    bool scrollShown = false;
    bool thumbDrag = false;
    enum { kScrollNone = 0, kScrollUp = 3, kScrollDown = 4 };
    int pendingMode = kScrollNone;
    int pendingStep = 0;
    double thumbRemainder = 0.0;

protected:
    // Guarded by the mutex: what the drawing reads, and the geometry a
    // layout measures with.
    struct Shared {
        std::vector<MemoLine> display;
        int caretX = 5;             // relative to the element's left edge
        Int_RECT geometry;          // element rectangle of the last frame
        int visible = 0;            // visible rows of the last frame
        int laidOutWidth = -1;      // what the last layout measured with
        int laidOutHeight = -1;
        int laidOutLine = -1;
        int laidOutSize = -1;
    };

    // Called while the caret row's boxes are built (the chat's caret).
    virtual void OnCaretRowBuilt(MemoLine& row, int h);
    // The caret's x for the drawing, relative to the element's left edge.
    virtual int CaretX() const = 0;
    // Publishes the caret's x for the drawing (blocking lock, main thread).
    void PublishCaret();

    // Stores the measures a layout used (under the lock).
    static void MarkLaidOut(Shared& s, const Int_RECT& g, int h, int size);
    // True when the measures differ from those of the last layout.
    static bool NeedsLayout(const Shared& s, const Int_RECT& g, int h, int size);

    // Scroll bar and thumb for n display rows; returns the drawing area.
    Int_RECT PlaceScrollBar(Int_RECT r, int n);
    // Applies the pending scroll for n display rows.
    void ApplyPendingScroll(int n);
    // Moves the first visible row so that the caret row shows.
    void KeepCaretVisible();
    void ClearSelection() { selStart = selEnd = 0; }
    void SetSelection(int a, int b);
    // The caption left of the element, offset by last frame's width.
    void DrawCaption(const Int_RECT& r);

    // A character being typed byte by byte, and where the caret stood
    // after its last byte.
    typedkeys::TypedBytes typed_;
    int typedRow_ = -1;
    int typedCol_ = -1;

    std::mutex& mutex_;
    Shared shared_;
    int displayCount_ = 0;  // display rows counted at the last frame
};
