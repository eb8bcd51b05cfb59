// Country borders, runways with their designators, and cities with their
// names.
#include <algorithm>

#include "core/geometry.h"
#include "ui/colors.h"
#include "ui/text_render.h"
#include "views/map/map_element.h"

bool XMap::ClipByEdges(const Int_RECT& rect, Int_POINT& p1, Int_POINT& p2) {
    std::vector<Int_POINT> crossings;
    const bool crosses = global_get_line_rect_intersections(p1, p2, rect, crossings) || !crossings.empty();
    const bool in1 = rect.IsInside(p1);
    if (!in1 && !rect.IsInside(p2) && !crosses) return false;
    if (crossings.size() >= 2) {
        p1 = crossings[0];
        p2 = crossings[1];
    } else if (crossings.size() == 1) {
        if (in1) {
            p2 = crossings[0];
        } else {
            p1 = crossings[0];
        }
    }
    return true;
}

bool XMap::ClipSegment(Int_POINT& p1, Int_POINT& p2) const {
    const int32_t low = std::min(rect.top, rect.bottom), high = std::max(rect.top, rect.bottom);
    // Most border segments are wholly inside or wholly beyond one edge: no
    // edge to test for them.
    const auto inside = [&](const Int_POINT& p) {
        return rect.left < p.x && p.x < rect.right && low < p.y && p.y < high;
    };
    if (inside(p1) && inside(p2)) return true;
    if ((p1.x < rect.left && p2.x < rect.left) || (p1.x > rect.right && p2.x > rect.right) ||
        (p1.y < low && p2.y < low) || (p1.y > high && p2.y > high))
        return false;
    return ClipByEdges(rect, p1, p2);
}

void XMap::DrawBorders(std::vector<border_line>& lines) {
    const int32_t L = rect.left, B = rect.bottom;
    const Int_COLOR colour(220, 220, 220, 1.0f);
    for (const border_line& line : lines) {
        for (const border_point& pt : line.points) {
            Int_POINT p1(pt.start_box.left + L, pt.start_box.top + B);
            Int_POINT p2(pt.end_box.left + L, pt.end_box.top + B);
            if (ClipSegment(p1, p2)) QueueLine(p1.x, p1.y, p2.x, p2.y, colour, 1);
        }
    }
}

void XMap::DrawRunways(std::vector<MapLabel>& list) {
    const int32_t L = rect.left, B = rect.bottom;
    for (MapLabel& m : list) {
        Int_POINT A(m.box_a.left + L, m.box_a.top + B);
        Int_POINT D(m.box_b.left + L, m.box_b.top + B);
        Int_POINT a = A, d = D;
        if (!ClipSegment(a, d)) continue;
        int32_t left = A.x;
        int32_t right = A.x + 40;
        bool label = true;
        if (A.x < rect.right && rect.right < right) right = rect.right;
        if (A.x < rect.left) {
            if (rect.left < right) {
                left = rect.left;
            } else {
                label = false;
            }
        }
        if (label && left < rect.right && A.y <= rect.top && A.y - 20 >= rect.bottom) {
            if (m.text_w <= 0 || m.text_h <= 0) {
                uint32_t w = 0;
                int32_t h = 0;
                G_WRAPPER::GetTextSize(m.text, &w, &h, 0);
                m.text_w = static_cast<int32_t>(w);
                m.text_h = h;
            }
            QueueText(m.text, Int_RECT(left, A.y, left + m.text_w, A.y - m.text_h), Int_COLOR(255, 255, 255, 1.0f),
                      1, 1, 0, m.text_w);
        }
        QueueLine(a.x, a.y, d.x, d.y, Int_COLOR(230, 230, 230, 1.0f), 3);
    }
}

void XMap::DrawCities(std::vector<map_location>& list) {
    const int32_t L = rect.left, B = rect.bottom;
    for (map_location& c : list) {
        const int32_t x = c.screen_box.left + L;
        const int32_t y = c.screen_box.top + B;
        if (rect.IsInside(Int_POINT(x, y))) QueuePoint(Int_RECT(x, y, x, y), Int_COLOR(0, 255, 0, 0.5f), 5);
        int32_t left = x + 3;
        if (left < rect.left) {
            const int32_t right = std::min(x + 103, rect.right);
            if (right <= rect.left) continue;
            left = rect.left;
        }
        if (left < rect.right && y <= rect.top && y >= rect.bottom) {
            if (c.label_w <= 0 || c.label_h <= 0) {
                uint32_t w = 0;
                int32_t h = 0;
                G_WRAPPER::GetTextSize(c.extra_text, &w, &h, 0);
                c.label_w = static_cast<int32_t>(w);
                c.label_h = h;
            }
            QueueText(c.extra_text, Int_RECT(left, y, left + c.label_w, y - c.label_h), GetColorText(), 1, 1, 0,
                      c.label_w);
        }
    }
}
