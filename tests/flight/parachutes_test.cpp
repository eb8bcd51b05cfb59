// Parachutists: release gaps and payload steps, the descent with the wind
// layers and the canopy tilt, landing, and one object per jumper.
#include <cmath>

#include "core/units.h"
#include "database/statement_hook.h"
#include "flight/world_scene_fixture.h"
#include "game/aircraft_position.h"

namespace {

namespace world = simhost::world;

class ParachutesTest : public flighttest::WorldSceneTest {
protected:
    void SetUp() override {
        WorldSceneTest::SetUp();
        add_objects("Parachute/", 30);
        shell_.ground = 100.0;
        shell_.plane_y = 3100.0;  // 3000 m above the ground
        G_WRAPPER::SetAircraftPosition({0.0, 0.0, 90.0});
        global_game_aircraft().true_airspeed = global_kt_to_ms(100.0);
    }

    // Ticks of the fast loop until the condition holds or the seconds have passed.
    template <typename Until>
    double run(double seconds, float frame, Until until) {
        double t = 0.0;
        while (t < seconds && !until()) {
            game_->UpdateGroundServices(frame);
            t += frame;
        }
        return t;
    }
    void start_drop(uint32_t target) {
        game_->UpdateGroundServices(0.0f);  // the first tick after a reset only starts the services
        game_->parachute_target = target;
        game_->parachutes_active = true;
    }
    // The object at that position of the "Parachute" group.
    const PlacedObject& object_of(size_t i) const {
        for (const ObjectGroup& g : game_->object_handler->groups)
            if (g.name == "Parachute") return g.objects.at(i);
        throw std::out_of_range("no Parachute group");
    }
    // A record at the altitude with the forward speed.
    static ParachutistRec jumper(double y, double forward) {
        ParachutistRec r;
        r.y = y;
        r.heading = 270.0;
        r.forward_speed = forward;
        return r;
    }
    // Every X-Plane 12 layer up to its altitude (feet) with one speed.
    void wind_everywhere(float knots) {
        for (size_t i = 0; i < 13; ++i) {
            shell_.weather.wind_alt_all[i] = 3000.0f * static_cast<float>(i + 1);
            shell_.weather.wind_speed_all[i] = knots;
            shell_.weather.wind_dir_all[i] = 0.0f;
        }
    }
};

TEST_F(ParachutesTest, ForwardSpeedFortyKeepsThePositionForNineFrames) {
    wind_everywhere(20.0f);
    game_->frame_time = 0.1f;
    ParachutistRec r = jumper(3000.0, 40.0);
    for (int frame = 1; frame <= 9; ++frame) {
        ASSERT_TRUE(game_->ParachuteStep(r, 0.1f));
        EXPECT_EQ(r.x, 0.0) << frame;
        EXPECT_EQ(r.z, 0.0) << frame;
        EXPECT_EQ(r.pitch, 3.0) << frame;
    }
    EXPECT_DOUBLE_EQ(r.forward_speed, 13.0);
    EXPECT_NEAR(r.y, 3000.0 - 0.9 * global_kmh_to_ms(15.0), 1e-6);
    ASSERT_TRUE(game_->ParachuteStep(r, 0.1f));
    EXPECT_NEAR(r.x, -0.1 * global_kmh_to_ms(global_nm_to_km(20.0)), 1e-6) << "drifts along its heading";
    EXPECT_EQ(r.pitch, 12.0);
    EXPECT_NEAR(r.time, 1.0, 1e-6);
}

TEST_F(ParachutesTest, TiltByTheWindOfTheLayerAtTheJumpersAltitude) {
    game_->frame_time = 0.1f;
    struct Case {
        float knots;
        double tilt;
    };
    for (const Case c : {Case{9.9f, 3}, Case{10, 5}, Case{14.9f, 5}, Case{15, 8}, Case{20, 12}, Case{21.9f, 12},
                         Case{22, 18}, Case{24.9f, 18}, Case{25, 20}, Case{60, 20}}) {
        wind_everywhere(c.knots);
        ParachutistRec r = jumper(1000.0, 0.0);
        game_->ParachuteStep(r, 0.1f);
        EXPECT_EQ(r.pitch, c.tilt) << c.knots;
    }
    // The layers' altitudes are feet: 1000 m (3281 ft) lies in the layer
    // from 3000 to 4000 ft, not in the first one up to 3000 ft.
    wind_everywhere(5.0f);
    shell_.weather.wind_alt_all[0] = 3000.0f;
    shell_.weather.wind_alt_all[1] = 4000.0f;
    shell_.weather.wind_speed_all[1] = 25.0f;
    ParachutistRec r = jumper(1000.0, 0.0);
    game_->ParachuteStep(r, 0.1f);
    EXPECT_EQ(r.pitch, 20.0);
    // Above every layer: no wind and the tilt 3.
    r = jumper(20000.0, 0.0);
    shell_.weather.wind_alt_all.fill(1000.0f);
    game_->ParachuteStep(r, 0.1f);
    EXPECT_EQ(r.pitch, 3.0);
    EXPECT_EQ(r.x, 0.0);

    // Before X-Plane 12 the three layers of the record are used.
    global_set_xp_version(11550);
    shell_.weather.wind_alt = {2000.0f, 6000.0f, 12000.0f};
    shell_.weather.wind_speed = {5.0f, 25.0f, 15.0f};
    for (const auto& [metres, tilt] : std::vector<std::pair<double, double>>{{500, 3}, {1000, 20}, {3000, 8}, {4000, 3}}) {
        r = jumper(metres, 0.0);
        game_->ParachuteStep(r, 0.1f);
        EXPECT_EQ(r.pitch, tilt) << metres;
    }
}

TEST_F(ParachutesTest, AJumpFromThreeThousandMetresLandsAndItsObjectStaysWhereItLanded) {
    start_drop(1);
    const double released = run(5.0, 0.5f, [&] { return !game_->parachutists.empty(); });
    ASSERT_EQ(game_->parachutists.size(), 1u);
    EXPECT_LE(released, 2.0);
    EXPECT_EQ(game_->parachutes_jumped, 1);
    EXPECT_EQ(game_->parachutists[0].heading, 270.0);
    // 100 kt less 40 %, less 3 for the frame of the jump.
    EXPECT_NEAR(game_->parachutists[0].forward_speed, global_kt_to_ms(60.0) - 3.0, 1e-9);
    ASSERT_EQ(world::instance_count(), 1);

    // Three minutes after the release began it is still on its way down.
    run(181.0, 0.5f, [] { return false; });
    EXPECT_TRUE(game_->parachutes_active);
    EXPECT_FALSE(game_->parachutists[0].landed);
    EXPECT_GT(game_->parachutists[0].y, 2000.0);

    // 3000 m at 15 km/h: 720 s.
    const double t = run(700.0, 0.5f, [&] { return game_->parachutists[0].landed; });
    EXPECT_LT(t, 700.0);
    EXPECT_FALSE(game_->parachutes_active) << "the last one has landed";
    EXPECT_EQ(game_->parachutists[0].y, 100.0);
    const PlacedObject& o = object_of(0);
    const world::InstanceRecord landed = world::instance(o.instance);
    EXPECT_NEAR(landed.position.y, 100.0, 5.0);
    game_->MoveParachutists(0.5f);
    EXPECT_EQ(world::instance(o.instance).moves, landed.moves) << "its object is moved no more";
    EXPECT_EQ(shell_.infos.back(), "1 Parachutes on the way! ");
}

TEST_F(ParachutesTest, TheObjectTakesTheJumpersHeadingAndTheCanopysTilt) {
    wind_everywhere(20.0f);  // a tilt of 12 once the forward speed is gone
    start_drop(1);
    run(5.0, 0.5f, [&] { return !game_->parachutists.empty(); });
    ASSERT_EQ(game_->parachutists.size(), 1u);
    const auto object = [&] { return world::instance(object_of(0).instance).position; };
    const ParachutistRec& r = game_->parachutists[0];
    run(1.0, 0.5f, [] { return false; });
    EXPECT_EQ(r.heading, 270.0);
    EXPECT_EQ(object().heading, 270.0f);
    EXPECT_EQ(object().pitch, 3.0f);
    EXPECT_EQ(object().roll, 0.0f);

    run(30.0, 0.5f, [&] { return r.forward_speed <= 15.0 && r.pitch == 12.0; });
    game_->MoveParachutists(0.5f);
    EXPECT_EQ(object().pitch, 12.0f);
    EXPECT_EQ(object().roll, 0.0f);

    game_->parachutists[0].heading = 200.0;
    game_->MoveParachutists(0.5f);
    EXPECT_EQ(object().heading, static_cast<float>(r.heading));
    EXPECT_EQ(object().heading, 200.0f);
}

TEST_F(ParachutesTest, TwoJumpersMoveTwoObjects) {
    start_drop(2);
    run(5.0, 0.1f, [&] { return !game_->parachutists.empty(); });
    shell_.plane_x = 500.0;  // the aircraft has flown on
    run(5.0, 0.1f, [&] { return game_->parachutists.size() == 2; });
    ASSERT_EQ(game_->parachutists.size(), 2u);
    EXPECT_EQ(game_->parachutists[0].object_number, 0u);
    EXPECT_EQ(game_->parachutists[1].object_number, 1u);
    run(1.0, 0.1f, [] { return false; });
    EXPECT_NEAR(world::instance(object_of(0).instance).position.x, 0.0, 1.0);
    EXPECT_NEAR(world::instance(object_of(1).instance).position.x, 500.0, 1.0);
    EXPECT_GT(world::instance(object_of(0).instance).moves, 5);
    EXPECT_GT(world::instance(object_of(1).instance).moves, 5);
}

TEST_F(ParachutesTest, ReleaseGapsAndOnePayloadStepPerJump) {
    for (int i = 0; i < 8; ++i) game_->payload_steps.push_back({80.0, false});
    game_->current_payload = 640.0;
    shell_.payload = 640.0;
    start_drop(6);
    std::vector<double> jumps;
    double t = 0.0;
    while (t < 30.0 && jumps.size() < 6) {
        const size_t before = game_->parachutists.size();
        game_->UpdateGroundServices(0.05f);
        t += 0.05;
        if (game_->parachutists.size() > before) jumps.push_back(t);
    }
    ASSERT_EQ(jumps.size(), 6u);
    for (size_t i = 1; i < jumps.size(); ++i) {
        const double gap = jumps[i] - jumps[i - 1];
        EXPECT_GE(gap, 0.5 - 1e-6) << i;
        EXPECT_LE(gap, 1.45 + 1e-6) << i;
    }
    size_t done = 0;
    for (const PayloadStep& s : game_->payload_steps) done += s.done;
    EXPECT_EQ(done, 6u);
    EXPECT_DOUBLE_EQ(shell_.payload, 160.0);
}

TEST_F(ParachutesTest, NoReleaseAfterThreeMinutesAndATargetOfZeroReleasesNobody) {
    start_drop(0);
    run(10.0, 0.5f, [] { return false; });
    EXPECT_TRUE(game_->parachutists.empty());
    EXPECT_EQ(shell_.infos.size(), 20u);
    EXPECT_EQ(shell_.infos.back(), "0 Parachutes on the way! ");

    // An empty catalogue folder: every jump fails, and releasing ends at three minutes.
    exec(USR_DATA, "DELETE FROM ts_objects");
    game_->parachute_target = 3;
    run(200.0, 0.5f, [] { return false; });
    EXPECT_TRUE(game_->parachutists.empty());
    EXPECT_FALSE(game_->parachutes_active);
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(ParachutesTest, ReleasingEndsThreeMinutesAfterItBegan) {
    start_drop(1000);
    run(180.0, 0.5f, [] { return false; });
    const size_t released = game_->parachutists.size();
    EXPECT_GT(released, 100u);
    run(30.0, 0.5f, [] { return false; });
    EXPECT_EQ(game_->parachutists.size(), released);
    EXPECT_TRUE(game_->parachutes_active) << "the released ones are still on their way down";
}

TEST_F(ParachutesTest, ADropReadsTheCatalogueOnceAndTheNextDropAfresh) {
    struct CatalogueReads {
        int count = 0;
        CatalogueReads() {
            dbhook::SetStatementHook([this](const std::string& sql) {
                if (sql.find("FROM ts_objects") != std::string::npos) ++count;
            });
        }
        ~CatalogueReads() { dbhook::SetStatementHook(nullptr); }
    } reads;
    start_drop(4);
    run(20.0, 0.1f, [&] { return game_->parachutists.size() == 4; });
    ASSERT_EQ(game_->parachutists.size(), 4u);
    EXPECT_EQ(reads.count, 1);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(game_->parachutists[i].object_number, i);
    EXPECT_EQ(world::instance_count(), 4);

    game_->StartParachuteDrop();
    game_->parachute_target = 5;
    run(20.0, 0.1f, [&] { return game_->parachutists.size() == 5; });
    ASSERT_EQ(game_->parachutists.size(), 5u);
    EXPECT_EQ(reads.count, 2);
}

}  // namespace
