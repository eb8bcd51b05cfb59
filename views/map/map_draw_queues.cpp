// The map's draw queues: what the layers draw in one frame, collected and
// handed to the toolkit's batches in one flush, and the placement of texts
// clear of each other.
#include <algorithm>
#include <cstdlib>

#include "core/geometry.h"

#include "ui/draw_functions.h"
#include "views/map/map_element.h"

void XMap::QueueFill(Int_RECT box, Int_COLOR colour) { fill_queue.push_back({box, colour}); }

void XMap::QueueFrame(Int_RECT box, Int_COLOR colour) { frame_queue.push_back({box, colour}); }

void XMap::QueuePoint(Int_RECT box, Int_COLOR colour, uint32_t size) { point_queue.push_back({box, colour, size}); }

void XMap::QueueLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Int_COLOR colour, uint32_t width) {
    line_queue.push_back({x1, y1, x2, y2, colour, width});
}

void XMap::QueueClippedLine(double x1, double y1, double x2, double y2, Int_COLOR colour, uint32_t width) {
    Int_POINT a(static_cast<int32_t>(x1), static_cast<int32_t>(y1));
    Int_POINT b(static_cast<int32_t>(x2), static_cast<int32_t>(y2));
    std::vector<Int_POINT> crossings;
    global_get_line_rect_intersections(a, b, rect, crossings);
    if (crossings.size() >= 2) {
        a = crossings[0];
        b = crossings[1];
    } else if (crossings.size() == 1) {
        if (rect.IsInside(a)) {
            b = crossings[0];
        } else {
            a = crossings[0];
        }
    }
    QueueLine(a.x, a.y, b.x, b.y, colour, width);
}

void XMap::QueueTexture(Int_RECT box, uint32_t tex, double angle) { icon_queue.push_back({box, tex, angle}); }

void XMap::QueueTopTexture(Int_RECT box, uint32_t tex, double angle) { top_icon_queue.push_back({box, tex, angle}); }

Int_RECT XMap::QueueText(const XString& text, Int_RECT box, Int_COLOR colour, uint32_t align, uint8_t vcentre,
                         uint32_t slot, int32_t width) {
    if (!PlaceLabel(box)) return Int_RECT();
    text_queue.push_back({text, box, colour, align, 0, vcentre, slot, width});
    return box;
}

namespace {

// Two boxes overlap when they share more than an edge; a box inside another
// overlaps it too.
bool Overlaps(const Int_RECT& b, const Int_RECT& o) {
    const int32_t bTop = std::max(b.top, b.bottom), bBottom = std::min(b.top, b.bottom);
    const int32_t oTop = std::max(o.top, o.bottom), oBottom = std::min(o.top, o.bottom);
    const int32_t bLeft = std::min(b.left, b.right), bRight = std::max(b.left, b.right);
    const int32_t oLeft = std::min(o.left, o.right), oRight = std::max(o.left, o.right);
    return bLeft < oRight && oLeft < bRight && bBottom < oTop && oBottom < bTop;
}

}  // namespace

bool XMap::PlaceLabel(Int_RECT& box) {
    if (box.right > rect.right) box.right = rect.right;
    if (box.top < rect.bottom) return false;
    const int32_t h = std::abs(box.top - box.bottom);
    const int32_t w = std::abs(box.left - box.right);
    // A pass moves the box below each placed box it hits, then under the
    // last of them, flush with its left edge. That spot may hit a box the
    // pass had already left behind, so passes repeat until the box is clear;
    // each one moves it further down.
    bool clear = false;
    for (size_t pass = 0; pass <= label_boxes.size() && !clear; ++pass) {
        Int_RECT last;
        bool hit = false;
        for (const Int_RECT& o : label_boxes) {
            if (!Overlaps(box, o)) continue;
            box.top = o.bottom - 3;
            box.bottom = box.top - h;
            last = o;
            hit = true;
        }
        if (hit) {
            box.left = last.left;
            box.top = last.bottom - 6;
            box.right = last.left + w;
            box.bottom = box.top - h;
            if (box.top < rect.bottom) return false;
        }
        clear = std::none_of(label_boxes.begin(), label_boxes.end(),
                             [&box](const Int_RECT& o) { return Overlaps(box, o); });
    }
    if (!clear || box.top < rect.bottom || box.left >= rect.right) return false;
    // Kept sorted by top, highest first; equal tops keep their order.
    const auto at = std::upper_bound(label_boxes.begin(), label_boxes.end(), box,
                                     [](const Int_RECT& a, const Int_RECT& b) { return a.top > b.top; });
    label_boxes.insert(at, box);
    return true;
}

void XMap::FlushDrawQueues() {
    for (const MapFillItem& f : fill_queue) G_WRAPPER::FillRect(f.box, f.colour);
    for (const MapFillItem& f : frame_queue) G_WRAPPER::DrawRect(f.box, f.colour, 1);
    for (const MapLineItem& l : line_queue)
        G_WRAPPER::DrawLine(l.x1, l.y1, l.x2, l.y2, l.colour, static_cast<int>(l.width));
    for (const MapPointItem& p : point_queue) {
        const Int_POINT c(p.box.left + (p.box.right - p.box.left) / 2, p.box.top + (p.box.bottom - p.box.top) / 2);
        G_WRAPPER::DrawPoint(c, p.colour, static_cast<int>(p.size));
    }
    G_WRAPPER::SetCurrentTextLayer(DrawLayer::Main);
    for (const MapTextItem& t : text_queue)
        G_WRAPPER::DrawTextLines(t.text, t.box, t.colour, static_cast<int>(t.align), t.wrap != 0, t.vcentre != 0,
                                 static_cast<int>(t.slot), true, t.width, 0, 0);
    for (const MapTextureItem& i : icon_queue)
        G_WRAPPER::DrawTexture2(i.box, static_cast<int>(i.tex), true, 0, static_cast<float>(i.angle));
    for (const MapTextureItem& i : top_icon_queue)
        G_WRAPPER::DrawTexture2Upper(i.box, static_cast<int>(i.tex), true, 0, static_cast<float>(i.angle));
    fill_queue.clear();
    frame_queue.clear();
    line_queue.clear();
    point_queue.clear();
    text_queue.clear();
    icon_queue.clear();
    top_icon_queue.clear();
    if (rebuild_needed.load(std::memory_order_acquire)) RebuildScreenLists();
}
