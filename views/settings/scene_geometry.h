// The scene editor's placement arithmetic in the simulator's local frame
// (metres; x east, y up, z south; headings and pitch in degrees).
#pragma once

#include <functional>

#include "core/xstring.h"

namespace scene_geometry {

struct CameraView {
    double x = 0.0, y = 0.0, z = 0.0;
    double heading = 0.0, pitch = 0.0;
};

struct LocalPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Ground height (local y) at a local x, z.
using GroundProbe = std::function<double(double x, double z)>;

// The point on the ground the camera looks at: with the pitch below 0 the
// line of sight meets the ground height measured 16 m south of the camera
// (y 0); otherwise the camera's own position.
LocalPoint CameraLookPoint(const CameraView& cam, const GroundProbe& ground);

// The move buttons of the object editor, relative to the camera heading.
enum class Move { Away, Towards, Left, Right };
// Moves x, z one step.
void MoveOffsets(Move move, double cameraHeading, double step, double& x, double& z);
// True for a move button's name, with its move.
bool MoveOfButton(const XString& name, Move& move);

// The step of a step button ("size0" ... "size3"); false for other names.
bool StepOfButton(const XString& name, double& step);

// The rotation turned by delta degrees, wrapped into 0 to 360.
double TurnRotation(double rotation, double delta);

// The catalogue's preview object: its ground position and heading are
// chosen once (0 means not yet), its height follows the camera's pitch.
struct Preview {
    double x = 0.0, y = 0.0, z = 0.0, heading = 0.0;
};
void PlacePreview(Preview& p, const CameraView& cam, double groundBelowCamera);

}  // namespace scene_geometry
