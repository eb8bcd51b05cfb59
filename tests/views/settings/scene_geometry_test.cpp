// The scene editor's placement arithmetic: where the camera looks, the
// camera-relative moves, the turns and the steps.
#include <gtest/gtest.h>

#include <cmath>

#include "views/settings/scene_geometry.h"

namespace {

using namespace scene_geometry;

TEST(SceneGeometry, TheCameraLooksAtTheGroundOrIsItself) {
    struct Case {
        const char* what;
        CameraView cam;
        double ground;
        double x, y, z;
    };
    const Case cases[] = {
        // 100 m up at 45 degrees down: the sight line meets the ground 100 m ahead
        // of the point 16 m south of the camera.
        {"north, 45 down", {0, 100, 0, 0, -45}, 0.0, 0.0, 0.0, -84.0},
        {"east, 45 down", {0, 100, 0, 90, -45}, 0.0, 100.0, 0.0, 16.0},
        {"north, ground at 40", {10, 100, 20, 360 + 0, -45}, 40.0, 10.0, 0.0, 36.0 - 60.0},
        {"level", {5, 300, 7, 90, 0}, 0.0, 5.0, 300.0, 7.0},
        {"upwards", {5, 300, 7, 90, 10}, 0.0, 5.0, 300.0, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double probedX = -1, probedZ = -1;
        const LocalPoint p = CameraLookPoint(c.cam, [&](double x, double z) {
            probedX = x;
            probedZ = z;
            return c.ground;
        });
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_NEAR(p.z, c.z, 1e-9);
        if (c.cam.pitch < 0) {
            EXPECT_EQ(probedX, c.cam.x);
            EXPECT_EQ(probedZ, c.cam.z + 16.0) << "the ground is measured 16 m south";
        }
    }
}

TEST(SceneGeometry, MovesFollowTheCameraHeading) {
    struct Case {
        Move move;
        double heading;
        double dx, dz;
    };
    const Case cases[] = {
        {Move::Away, 0, 0, -1},    {Move::Towards, 0, 0, 1}, {Move::Left, 0, -1, 0},  {Move::Right, 0, 1, 0},
        {Move::Away, 90, 1, 0},    {Move::Towards, 90, -1, 0}, {Move::Left, 90, 0, -1}, {Move::Right, 90, 0, 1},
        {Move::Away, 180, 0, 1},   {Move::Left, 270, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << static_cast<int>(c.move) << " heading " << c.heading);
        double x = 3.0, z = -2.0;
        MoveOffsets(c.move, c.heading, 1.5, x, z);
        EXPECT_NEAR(x, 3.0 + 1.5 * c.dx, 1e-9);
        EXPECT_NEAR(z, -2.0 + 1.5 * c.dz, 1e-9);
    }
    Move m{};
    EXPECT_TRUE(MoveOfButton("move_left", m));
    EXPECT_EQ(m, Move::Left);
    EXPECT_FALSE(MoveOfButton("move_up", m)) << "up and down are no horizontal moves";
}

TEST(SceneGeometry, StepsAndTurns) {
    double step = -1.0;
    for (const auto& [name, expected] : {std::pair<const char*, double>{"size0", 0.10000000149011612},
                                         {"size1", 0.5}, {"size2", 1.0}, {"size3", 1.5}}) {
        ASSERT_TRUE(StepOfButton(name, step));
        EXPECT_EQ(step, expected) << name;
    }
    EXPECT_FALSE(StepOfButton("size4", step));
    StepOfButton("size0", step);
    double y = 0.0;
    for (int i = 0; i < 10; ++i) y += step;
    EXPECT_DOUBLE_EQ(y, 1.0000000149011612);

    struct Turn {
        double from, delta, to;
    };
    for (const Turn t : {Turn{0, -15, 345}, Turn{350, 15, 5}, Turn{180, 15, 195}, Turn{15, -15, 0}}) {
        EXPECT_DOUBLE_EQ(TurnRotation(t.from, t.delta), t.to) << t.from << " + " << t.delta;
    }
}

TEST(SceneGeometry, ThePreviewKeepsItsPlaceAndFollowsTheCameraHeight) {
    Preview p;
    PlacePreview(p, {0, 50, 0, 90, 0}, 10.0);
    EXPECT_NEAR(p.x, 10.0, 1e-9) << "10 m ahead of the camera";
    EXPECT_NEAR(p.z, 0.0, 1e-9);
    EXPECT_NEAR(p.y, 50.0, 1e-9) << "a level camera keeps its height";
    EXPECT_EQ(p.heading, 90.0);

    // Another camera: the ground position and heading stay, the height follows.
    PlacePreview(p, {100, 50, 100, 0, -45}, 10.0);
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 10.0, 1e-9);
    EXPECT_EQ(p.heading, 90.0);

    // Switched off (position cleared), it goes 10 m ahead of the new camera
    // with the old heading.
    p.x = p.y = p.z = 0.0;
    PlacePreview(p, {100, 50, 100, 0, 0}, 0.0);
    EXPECT_NEAR(p.x, 110.0, 1e-9);
    EXPECT_NEAR(p.z, 100.0, 1e-9);
}

}  // namespace
