#include "core/geo.h"

#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kEarthDiameter = 12742.0;
constexpr double kEarthRadius = static_cast<double>(6378.1f);

double guard(double v) { return std::isnan(v) ? 0.0 : v; }
double to_deg(double rad) { return guard(guard(rad) * kRadToDeg); }

}  // namespace

double global_deg_to_rad(double degrees) { return guard(guard(degrees) * kDegToRad); }

double global_get_distance(double lat1, double lon1, double lat2, double lon2)
{
    double p1 = global_deg_to_rad(lat1), l1 = global_deg_to_rad(lon1);
    double p2 = global_deg_to_rad(lat2), l2 = global_deg_to_rad(lon2);
    double sp = std::sin((p2 - p1) * 0.5);
    double sl = std::sin((l2 - l1) * 0.5);
    double a = sp * sp + std::cos(p2) * std::cos(p1) * sl * sl;
    return guard(std::asin(std::sqrt(a)) * kEarthDiameter);
}

double global_get_bearing(double lat1, double lon1, double lat2, double lon2)
{
    double p1 = global_deg_to_rad(lat1), l1 = global_deg_to_rad(lon1);
    double p2 = global_deg_to_rad(lat2), l2 = global_deg_to_rad(lon2);
    double dl = l2 - l1;
    double y = std::sin(dl) * std::cos(p2);
    double x = std::sin(p2) * std::cos(p1) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    double theta = to_deg(std::atan2(y, x));
    return guard(std::fmod(theta + 360.0, 360.0));
}

void global_get_destination(double lat, double lon, double distance, double bearing,
                            double& outLat, double& outLon)
{
    double th = global_deg_to_rad(bearing);
    double p1 = global_deg_to_rad(lat);
    double l1 = global_deg_to_rad(lon);
    double d = distance / kEarthRadius;
    double p2 = std::asin(std::cos(th) * std::sin(d) * std::cos(p1) + std::cos(d) * std::sin(p1));
    double l2 = l1 + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1),
                                std::cos(d) - std::sin(p2) * std::sin(p1));
    outLat = to_deg(p2);
    outLon = to_deg(l2);
}

void global_get_bounding_box(double lat, double lon, double distance, double& north,
                             double& east, double& south, double& west)
{
    double ignored = 0.0;
    global_get_destination(lat, lon, distance, 0.0, north, ignored);
    global_get_destination(lat, lon, distance, 180.0, south, ignored);
    global_get_destination(lat, lon, distance, 90.0, ignored, east);
    global_get_destination(lat, lon, distance, 270.0, ignored, west);
}

bool global_angle_in_range(double value, double from, double to)
{
    if (to > from)
        return from < value && value < to;
    return (value < to && value >= 0.0 && from <= 360.0) ||
           (value > from && value <= 360.0 && to >= 0.0);
}

float global_get_turn_degrees(float from, float to)
{
    int f = static_cast<int>(from);
    int t = static_cast<int>(to);
    if (f == t)
        return 0.0f;
    int h = f;
    for (int n = 1; n <= 360; ++n) {
        global_turn_heading(h, 1);
        if (h == t)
            return static_cast<float>(n);
    }
    return 0.0f;
}

void global_turn_heading(int& heading, int n)
{
    for (; n > 0; --n) {
        heading += 1;
        if (heading >= 360)
            heading = 0;
    }
    for (; n < 0; ++n) {
        heading -= 1;
        if (heading < 0)
            heading = 359;
    }
}

double global_add_angle(double heading, double angle)
{
    int corrections = 0;
    if (angle < 0.0) {
        heading -= -angle;
        while (heading < 0.0 && corrections++ < 1000)
            heading += 360.0;
    } else {
        heading += angle;
        while (heading > 360.0 && corrections++ < 1000)
            heading -= 360.0;
    }
    return heading;
}

void global_add_heading(double& heading, double angle) { heading = global_add_angle(heading, angle); }

void global_wrap_360(double& angle)
{
    if (angle > 360.0) {
        while (angle > 360.0)
            angle -= 360.0;
    } else {
        while (angle < 0.0)
            angle += 360.0;
    }
}
