#include "views/settings/scene_geometry.h"

#include <cmath>

#include "core/geo.h"

namespace scene_geometry {

LocalPoint CameraLookPoint(const CameraView& cam, const GroundProbe& ground) {
    LocalPoint p{cam.x, cam.y, cam.z};
    if (cam.pitch >= 0.0) return p;
    double heading = cam.heading;
    global_wrap_360(heading);
    p.z += 16.0;
    const double h = ground ? ground(p.x, p.z) : 0.0;
    const double d = (cam.y - h) / std::tan(global_deg_to_rad(cam.pitch * -1.0));
    p.x = p.x + std::sin(global_deg_to_rad(heading)) * d;
    p.z = p.z - std::cos(global_deg_to_rad(heading)) * d;
    p.y = 0.0;
    return p;
}

void MoveOffsets(Move move, double cameraHeading, double step, double& x, double& z) {
    double h = cameraHeading;
    if (move == Move::Left) global_add_heading(h, 90.0);
    if (move == Move::Right) global_add_heading(h, -90.0);
    const double r = global_deg_to_rad(h);
    if (move == Move::Away) {
        x = x + std::sin(r) * step;
        z = z - std::cos(r) * step;
    } else {
        x = x - std::sin(r) * step;
        z = z + std::cos(r) * step;
    }
}

bool MoveOfButton(const XString& name, Move& move) {
    if (name == "move_top") move = Move::Away;
    else if (name == "move_bottom") move = Move::Towards;
    else if (name == "move_left") move = Move::Left;
    else if (name == "move_right") move = Move::Right;
    else return false;
    return true;
}

bool StepOfButton(const XString& name, double& step) {
    // The smallest step is the single-precision 0.1, widened.
    if (name == "size0") step = static_cast<double>(0.1f);
    else if (name == "size1") step = 0.5;
    else if (name == "size2") step = 1.0;
    else if (name == "size3") step = 1.5;
    else return false;
    return true;
}

double TurnRotation(double rotation, double delta) {
    global_add_heading(rotation, delta);
    return rotation;
}

void PlacePreview(Preview& p, const CameraView& cam, double groundBelowCamera) {
    if (p.heading == 0.0) {
        p.heading = cam.heading;
        global_wrap_360(p.heading);
    }
    const double t = std::tan(global_deg_to_rad(cam.pitch)) * (cam.y - groundBelowCamera);
    if (p.x == 0.0) p.x = cam.x + std::sin(global_deg_to_rad(p.heading)) * 10.0;
    p.y = cam.y + t;
    if (p.z == 0.0) p.z = cam.z - std::cos(global_deg_to_rad(p.heading)) * 10.0;
}

}  // namespace scene_geometry
