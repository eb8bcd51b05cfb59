// The routes layer: plain lines, contract routes in palette colours with a
// pulse and two-way dashes, lines with end circles, and the hovered route.
#include <cmath>
#include <cstdlib>

#include "core/clock.h"
#include "core/geometry.h"
#include "views/map/map_element.h"

namespace {

Int_RECT Offset(const Int_RECT& r, int32_t dx, int32_t dy) {
    return Int_RECT(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

Int_POINT Centre(const Int_RECT& r) {
    return Int_POINT(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

bool SameBox(const Int_RECT& a, const Int_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameRoute(const route& a, const route& b) {
    return a.route_id == b.route_id && a.kind == b.kind && a.from_text == b.from_text && a.to_text == b.to_text &&
           SameBox(a.from_box, b.from_box) && SameBox(a.to_box, b.to_box);
}

bool Elapsed(int64_t now, int64_t since, double seconds) { return static_cast<double>(now - since) / 1e9 >= seconds; }

}  // namespace

void XMap::DrawRoutes(std::vector<route>& list) {
    const int64_t now = zclock::SteadyNs();
    const Int_RECT mouse(mouse_point.x - 3, mouse_point.y + 3, mouse_point.x + 3, mouse_point.y - 3);
    const Int_COLOR highlight(225, 225, 225, 1.0f);
    const int32_t L = rect.left, B = rect.bottom;
    std::vector<Int_POINT> crossings;

    // True when R is (now) the hovered route.
    auto hoverTest = [&](route& R, const Int_RECT& a, const Int_RECT& b) {
        if (dragging || !IsMouseOver(rect, mouse_point)) return false;
        if (global_get_line_rect_intersections(Centre(a), Centre(b), mouse, crossings)) {
            if (hover_route.IsEmpty()) {
                R.hovered = true;
                hover_route = R;
                return true;
            }
            return SameRoute(hover_route, R);
        }
        if (R.hovered) {
            ClearRouteMarker(hover_route);
            R.hovered = false;
        }
        return false;
    };
    auto crossesMouse = [&](const Int_RECT& a, const Int_RECT& b) {
        return !dragging && IsMouseOver(rect, mouse_point) &&
               global_get_line_rect_intersections(Centre(a), Centre(b), mouse, crossings);
    };

    for (route& R : list) {
        const Int_RECT a = Offset(R.from_box, L, B);
        const Int_RECT b = Offset(R.to_box, L, B);
        R.screen_from = Int_POINT(a.left, a.top);
        R.screen_to = Int_POINT(b.left, b.top);
        global_get_line_rect_intersections(R.screen_from, R.screen_to, rect, crossings);
        if (crossings.size() >= 2) {
            R.screen_from = crossings[0];
            R.screen_to = crossings[1];
        } else if (crossings.size() == 1) {
            if (rect.IsInside(R.screen_from)) {
                R.screen_to = crossings[0];
            } else {
                R.screen_from = crossings[0];
            }
        }
        const Int_POINT f = R.screen_from, t = R.screen_to;

        switch (R.kind) {
            case 1: QueueLine(f.x, f.y, t.x, t.y, Int_COLOR(0, 113, 0, 1.0f), 2); continue;
            case 7: QueueLine(f.x, f.y, t.x, t.y, Int_COLOR(250, 0, 250, 1.0f), 2); continue;
            case 8: QueueLine(f.x, f.y, t.x, t.y, Int_COLOR(125, 125, 125, 1.0f), 2); continue;
            case 12: QueueLine(f.x, f.y, t.x, t.y, Int_COLOR(150, 150, 150, 1.0f), 2); continue;
            case 5:
            case 6:
            case 10: {
                Int_COLOR colour(127, 127, 127, 1.0f);
                if (R.route_id >= 3000 && R.route_id <= 9999) {
                    const RouteColourUse* known = nullptr;
                    for (const RouteColourUse& u : route_colours)
                        if (u.route_id == R.route_id) known = &u;
                    if (known) {
                        colour = known->colour;
                    } else {
                        colour = Int_COLOR(25, 255, 255, 1.0f);
                        for (route_colour& e : RouteColourTable()) {
                            if (e.in_use) continue;
                            e.in_use = true;
                            colour = e.colour;
                            break;
                        }
                        route_colours.push_back({colour, R.route_id});
                    }
                }
                if (R.selected) {
                    glow_colour.red = pulse_colour.red;
                    glow_colour.green = pulse_colour.green;
                    glow_colour.blue = pulse_colour.blue;
                    const Int_COLOR before = glow_colour;
                    if (Elapsed(now, pulse_time, 0.12)) {
                        const int sign = pulse_falling ? -1 : 1;
                        glow_colour.alpha += 0.02f * sign;
                        pulse_step += sign;
                        if (!pulse_falling && pulse_step >= 15) {
                            pulse_falling = true;
                        } else if (pulse_falling && pulse_step <= 0) {
                            pulse_falling = false;
                        }
                        pulse_colour.red += 15 * sign;
                        pulse_colour.green += 12 * sign;
                        pulse_colour.blue += 1 * sign;
                        pulse_time = now;
                    }
                    QueueLine(f.x, f.y, t.x, t.y, Int_COLOR(before.red, before.green, before.blue, glow_colour.alpha), 4);
                    colour = pulse_colour;
                } else if (R.kind5_mark) {
                    colour = Int_COLOR(0, 180, 0, 1.0f);
                } else if (R.route_id >= 10000) {
                    colour = Int_COLOR(0, 85, 0, 1.0f);
                }
                if (R.kind == 10) colour = Int_COLOR(255, 242, 0, 1.0f);
                if (crossesMouse(a, b)) {
                    if (R.selected) {
                        colour = Int_COLOR(198, 188, 0, 1.0f);
                    } else if (R.kind5_mark) {
                        colour = Int_COLOR(0, 220, 0, 1.0f);
                    }
                }
                if (hoverTest(R, a, b)) colour = highlight;
                QueueLine(f.x, f.y, t.x, t.y, colour, 2);
                if (R.two_way) {
                    const double dx = t.x - f.x, dy = t.y - f.y;
                    const double len = std::sqrt(dx * dx + dy * dy);
                    const int pieces = static_cast<int>(std::ceil(len / 20.0));
                    for (int i = 0; i < pieces; ++i) {
                        const double s0 = i * 20.0 / len, s1 = std::min(1.0, (i + 1) * 20.0 / len);
                        QueueLine(static_cast<int32_t>(f.x + dx * s0), static_cast<int32_t>(f.y + dy * s0),
                                  static_cast<int32_t>(f.x + dx * s1), static_cast<int32_t>(f.y + dy * s1),
                                  i % 2 == 0 ? Int_COLOR(70, 70, 70, 1.0f) : colour, 2);
                    }
                }
                continue;
            }
            case 2:
            case 4:
            case 9:
            case 11:
            case 13:
            case 14:
            case 15: break;
            default: continue;  // 3 and unknown kinds
        }

        if (R.kind == 15) {
            if (!anim_running) continue;
            if (anim_steps_left <= 1 && Elapsed(now, anim_start_ns, 4.0)) {
                anim_running = false;
                continue;
            }
        }
        const Int_COLOR circle = R.kind == 14   ? Int_COLOR(0, 200, 0, 1.0f)
                                 : R.kind == 15 ? Int_COLOR(200, 0, 0, 1.0f)
                                                : Int_COLOR(173, 78, 173, 1.0f);
        if (R.kind != 14 && R.kind != 15) {
            Int_COLOR line = R.kind == 11   ? Int_COLOR(255, 242, 0, 1.0f)
                             : R.kind == 13 ? Int_COLOR(255, 127, 39, 1.0f)
                                            : Int_COLOR(173, 78, 173, 1.0f);
            if (hoverTest(R, a, b)) line = highlight;
            QueueLine(f.x, f.y, t.x, t.y, line, 3);
        }
        // Range 0 (the map not yet positioned) has no pixels per km: no circle at the end.
        if (!rect.IsInside(R.screen_to) || range_km == 0) continue;
        const int32_t unit = std::abs(rect.right - rect.left) / range_km;
        double d = 0.0;
        switch (R.kind) {
            case 4:
            case 11: d = 5.0 * unit; break;
            case 9: d = 0.5 * unit; break;
            case 14: d = 10.0 * unit; break;
            case 13: d = R.key.AsDouble() * unit; break;
            case 15:
                if (Elapsed(now, anim_last_ns, 0.035)) {
                    if (anim_steps_left > 1) {
                        --anim_steps_left;
                        if (anim_steps_left == 1) anim_start_ns = now;
                    }
                    anim_last_ns = now;
                }
                d = anim_steps_left * 0.5 * unit;
                break;
            default: d = 0.0;
        }
        const float r = static_cast<float>(static_cast<int32_t>(d)) * 0.5f;
        const Int_POINT c = Centre(b);
        std::vector<Int_fPOINT> pts;
        for (float ang = 6.28f; ang > 0.0f; ang -= 0.314f)
            pts.push_back(Int_fPOINT(c.x + r * std::cos(ang), c.y + r * std::sin(ang)));
        auto inside = [&](const Int_fPOINT& p) {
            return rect.IsInside(Int_POINT(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)));
        };
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Int_fPOINT& p = pts[i - 1];
            if (p.x == 0.0f || p.y == 0.0f) continue;
            if (R.kind == 14 && i % 2 == 1) continue;
            if (inside(p) || inside(pts[i])) QueueClippedLine(p.x, p.y, pts[i].x, pts[i].y, circle, 2);
        }
        if (pts.size() > 1 && (inside(pts.back()) || inside(pts.front())))
            QueueClippedLine(pts.back().x, pts.back().y, pts.front().x, pts.front().y, circle, 2);
    }
}
