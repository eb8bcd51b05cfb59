#include "core/geometry.h"

#include <cmath>
#include <cstdint>

#include "core/units.h"

double global_get_angle(Int_POINT a, Int_POINT b)
{
    return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
}

double global_get_point_length(Int_POINT a, Int_POINT b)
{
    double dx = static_cast<double>(b.x) - a.x;
    double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

Int_POINT global_get_point_at(Int_POINT centre, double radius, double angle)
{
    return Int_POINT(centre.x + static_cast<int32_t>(std::trunc(std::cos(angle) * radius)),
                     centre.y + static_cast<int32_t>(std::trunc(std::sin(angle) * radius)));
}

bool global_get_line_intersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                  int y4, float& outX, float& outY)
{
    outX = 0.0f;
    outY = 0.0f;
    // 64-bit products: no overflow for any int coordinates.
    int64_t dx = int64_t{x2} - x1;
    int64_t dy = int64_t{y2} - y1;
    int64_t den = (int64_t{y4} - y3) * dx - (int64_t{x4} - x3) * dy;
    if (den == 0)
        return false;
    double ua = static_cast<double>((int64_t{y1} - y3) * (int64_t{x4} - x3) -
                                    (int64_t{x1} - x3) * (int64_t{y4} - y3)) /
                static_cast<double>(den);
    if (ua < 0.0 || ua > 1.0)
        return false;
    double ub = static_cast<double>((int64_t{y1} - y3) * dx - (int64_t{x1} - x3) * dy) /
                static_cast<double>(den);
    if (ub < 0.0 || ub > 1.0)
        return false;
    outX = static_cast<float>(static_cast<double>(dx) * ua + x1);
    outY = static_cast<float>(static_cast<double>(dy) * ua + y1);
    return true;
}

bool global_lines_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    float x, y;
    return global_get_line_intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}

bool global_get_line_rect_intersections(Int_POINT a, Int_POINT b, Int_RECT r,
                                        std::vector<Int_POINT>& out)
{
    out.clear();
    const int edges[4][4] = {
        {r.left, r.top, r.left, r.bottom},
        {r.right, r.top, r.right, r.bottom},
        {r.left, r.top, r.right, r.top},
        {r.left, r.bottom, r.right, r.bottom},
    };
    for (const auto& e : edges) {
        float x, y;
        if (global_get_line_intersection(a.x, a.y, b.x, b.y, e[0], e[1], e[2], e[3], x, y))
            out.emplace_back(static_cast<int32_t>(std::trunc(x)),
                             static_cast<int32_t>(std::trunc(y)));
    }
    return !out.empty();
}

bool global_line_crosses_rect(Int_POINT a, Int_POINT b, Int_RECT r)
{
    std::vector<Int_POINT> points;
    return global_get_line_rect_intersections(a, b, r, points);
}

namespace {

float triangle_area(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return static_cast<float>(std::fabs(x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) * 0.5);
}

}  // namespace

bool global_point_in_quad_coords(double x0, double y0, double x1, double y1, double x2,
                                 double y2, double x3, double y3, double px, double py)
{
    double s = 0.0;
    s += triangle_area(x0, y0, x1, y1, px, py);
    s += triangle_area(x1, y1, x2, y2, px, py);
    s += triangle_area(x2, y2, x3, y3, px, py);
    s += triangle_area(x3, y3, x0, y0, px, py);
    double q = 0.0;
    q += triangle_area(x0, y0, x2, y2, x3, y3);
    q += triangle_area(x0, y0, x1, y1, x2, y2);
    return static_cast<int64_t>(global_round(s, 0)) == static_cast<int64_t>(global_round(q, 0));
}

bool global_point_in_quad(Int_fPOINT c0, Int_fPOINT c1, Int_fPOINT c2, Int_fPOINT c3,
                          Int_fPOINT p)
{
    return global_point_in_quad_coords(c0.x, c0.y, c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, p.x,
                                       p.y);
}

double global_get_slope_angle(double x1, double x2, double z1, double z2, double h1,
                              double h2)
{
    constexpr double kPiSingle = 3.1415927410125732;
    constexpr double kRadToDeg = 57.29577951308232;
    double d = std::sqrt((z1 - z2) * (z1 - z2) + (x1 - x2) * (x1 - x2));
    double a = std::atan2(d, h2 - h1) + kPiSingle;
    if (std::isnan(a))
        a = 0.0;
    return std::fmod(a * kRadToDeg + 90.0 + 360.0, 360.0);
}

Int_RECT global_move_rect_into(Int_RECT r, Int_RECT limits) {
    if (r.right > limits.right) {
        const int d = r.right - limits.right;
        r.left -= d;
        r.right -= d;
    }
    if (r.left < limits.left) {
        const int d = limits.left - r.left;
        r.left += d;
        r.right += d;
    }
    if (r.bottom < limits.bottom) {
        const int d = limits.bottom - r.bottom;
        r.top += d;
        r.bottom += d;
    }
    if (r.top > limits.top) {
        const int d = r.top - limits.top;
        r.top -= d;
        r.bottom -= d;
    }
    return r;
}
