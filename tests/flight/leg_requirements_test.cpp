// The requirements of the active leg: built from the mission rows, checked
// against the session values, written back to the rows they came from.
#include <gtest/gtest.h>

#include "core/geo.h"
#include "core/units.h"
#include "flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/session_state.h"

namespace {

using flighttest::FlightTest;

class RequirementsTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        exec(GAME_DATA,
             "INSERT INTO ts_mission_type (miss_type_id, miss_type, miss_type_kz, special) VALUES (12, 12, 'K12', 1);");
        game_->active_leg_id = 1;
    }
    void add_req(uint32_t reqId, uint32_t missionId, int type, const std::string& value,
                 const std::string& wayp = "", double lat = 0.0, double lon = 0.0) {
        insert_row(GAME_DATA, "tb_missions_req",
                   {{"req_id", std::to_string(reqId)},
                    {"mission_id", std::to_string(missionId)},
                    {"req_type_id", std::to_string(type)},
                    {"value", value},
                    {"wayp_name", "'" + wayp + "'"},
                    {"wayp_lat", std::to_string(lat)},
                    {"wayp_lon", std::to_string(lon)}});
    }
    static MissionRequirement rec(int type, uint32_t kind, double value, float lat = 0.0f, float lon = 0.0f) {
        MissionRequirement r;
        r.req_type_id = type;
        r.mission_kind = kind;
        r.value = value;
        r.wayp_lat = lat;
        r.wayp_lon = lon;
        return r;
    }
    // The aircraft d km north of the point, h ft above ground.
    void place(double lat, double lon, double km, double ft) {
        G_WRAPPER::AircraftPosition here;
        global_get_destination(lat, lon, km, 0.0, here.latitude, here.longitude);
        G_WRAPPER::SetAircraftPosition(here);
        game_->session.height_agl = static_cast<float>(ft / 3.281);
    }
};

TEST_F(RequirementsTest, TheLegsRowsAreGroupedAndRepeatsDropped) {
    add_mission(1, 1, 2, 160, 0, 1);
    add_mission(2, 1, 3, 240, 0, 1);
    add_mission(3, 2, 1, 80, 0, 1);  // another leg
    add_req(1, 1, 2, "60");
    add_req(2, 2, 2, "90");
    add_req(3, 1, 6, "0", "WPT", 47.5, 8.5);
    add_req(4, 2, 6, "0", "WPT", 47.5, 8.5);
    add_req(5, 2, 6, "0", "WPT", 47.6, 8.5);  // same type, value and name: a repeat
    add_req(6, 3, 5, "3000");
    game_->SetRequirements();
    ASSERT_EQ(game_->requirements.size(), 3u);
    EXPECT_EQ(game_->requirements[0].value, 60.0);
    EXPECT_EQ(game_->requirements[1].value, 90.0);
    const MissionRequirement& wpt = game_->requirements[2];
    EXPECT_EQ(wpt.wayp_name, "WPT");
    EXPECT_EQ(wpt.pax_sum, 5);
    EXPECT_FLOAT_EQ(wpt.wayp_lat, 47.5f);
    EXPECT_EQ(wpt.mission_kind, 1u);
}

TEST_F(RequirementsTest, ARescueRecordTakesItsRadiusAndTheHelicopterRuleFromItsCode) {
    add_mission(1, 1, 0, 0, 0, 14);
    add_mission(2, 1, 0, 0, 0, 14);
    add_mission(3, 1, 0, 0, 0, 14);
    add_req(1, 1, 6, "2020102000", "A", 46.0, 7.0);
    add_req(2, 2, 6, "2020103000", "B", 46.0, 7.0);
    add_req(3, 3, 6, "0", "C", 46.0, 7.0);
    for (bool heli : {true, false}) {
        game_->aircraft.is_heli = heli;
        game_->SetRequirements();
        ASSERT_EQ(game_->requirements.size(), 3u);
        for (const MissionRequirement& r : game_->requirements) {
            EXPECT_EQ(r.mission_kind, 14u);
            EXPECT_NEAR(r.search_radius, 16.09, 1e-6) << "10 miles without an FBO radius";
            const bool expected = heli && (r.wayp_name == "A" || r.wayp_name == "C");
            EXPECT_EQ(r.heli_rescue, expected) << r.wayp_name << " heli " << heli;
        }
    }
}

TEST_F(RequirementsTest, EachRuleOfTheTable) {
    const float wl = 47.0f, wo = 8.0f;
    struct Case {
        const char* name;
        MissionRequirement r;
        float seconds;
        int32_t state;
        double km, ft;
        bool done;
    };
    const Case cases[] = {
        {"max time met at 89:59", rec(2, 1, 90), 89 * 60 + 59, 14, 50, 0, true},
        {"max time missed at 90:00", rec(2, 1, 90), 90 * 60, 14, 50, 0, false},
        {"min time before landing", rec(3, 1, 30), 30 * 60, 14, 50, 0, true},
        {"min time after landing", rec(3, 1, 30), 40 * 60, 15, 50, 0, false},
        {"drop altitude low edge", rec(5, 3, 10000), 0, 14, 50, 9201, true},
        {"drop altitude above band", rec(5, 4, 10000), 0, 14, 50, 10801, false},
        {"altitude reached", rec(5, 1, 2000), 0, 14, 50, 2001, true},
        {"altitude not reached", rec(5, 1, 2000), 0, 14, 50, 1999, false},
        {"overflight inside 4.5 km", rec(6, 1, 0, wl, wo), 0, 14, 4.4, 0, true},
        {"overflight outside 4.5 km", rec(6, 1, 0, wl, wo), 0, 14, 4.6, 0, false},
        {"drop zone inside 5 km", rec(6, 3, 0, wl, wo), 0, 14, 4.9, 0, true},
        {"drop zone outside 5 km", rec(6, 3, 0, wl, wo), 0, 14, 5.1, 0, false},
        {"field inside 0.5 km", rec(6, 12, 0, wl, wo), 0, 14, 0.4, 0, true},
        {"field outside 0.5 km", rec(6, 12, 0, wl, wo), 0, 14, 0.6, 0, false},
        {"distance is not checked", rec(4, 1, 1), 0, 14, 50, 0, false},
    };
    for (const Case& c : cases) {
        game_->requirements = {c.r};
        game_->state = c.state;
        game_->session.block_time = c.seconds;
        place(wl, wo, c.km, c.ft);
        game_->UpdateRequirements();
        EXPECT_EQ(game_->requirements[0].done, c.done) << c.name;
    }
    // Skydiving altitude is unmet again outside the band until the drop.
    game_->requirements = {rec(5, 3, 10000)};
    place(wl, wo, 50, 10000);
    game_->UpdateRequirements();
    EXPECT_TRUE(game_->requirements[0].done);
    place(wl, wo, 50, 8000);
    game_->UpdateRequirements();
    EXPECT_FALSE(game_->requirements[0].done);
    game_->requirements[0].jumped = true;
    place(wl, wo, 50, 10000);
    game_->UpdateRequirements();
    EXPECT_FALSE(game_->requirements[0].done) << "a jumped record is frozen";
}

TEST_F(RequirementsTest, CropDustingCompletesInEitherOrderOfItsRecords) {
    const float wl = 47.0f, wo = 8.0f;
    for (bool altitudeFirst : {true, false}) {
        const MissionRequirement altitude = rec(5, 12, 50);
        const MissionRequirement field = rec(6, 12, 0, wl, wo);
        game_->dusting_window_met = false;
        game_->requirements = altitudeFirst ? std::vector<MissionRequirement>{altitude, field}
                                            : std::vector<MissionRequirement>{field, altitude};
        MissionRequirement* a = &game_->requirements[altitudeFirst ? 0 : 1];
        MissionRequirement* f = &game_->requirements[altitudeFirst ? 1 : 0];
        // Over the field too high: only the field counts, and not for long.
        place(wl, wo, 0.3, 200);
        game_->UpdateRequirements();
        EXPECT_TRUE(f->done);
        EXPECT_FALSE(a->done);
        EXPECT_FALSE(f->dusted);
        place(wl, wo, 2.0, 200);
        game_->UpdateRequirements();
        EXPECT_FALSE(f->done);
        // The low pass completes both and freezes the field.
        place(wl, wo, 0.3, 53);
        game_->UpdateRequirements();
        EXPECT_TRUE(f->dusted) << "altitude first " << altitudeFirst;
        place(wl, wo, 3.0, 900);
        game_->UpdateRequirements();
        EXPECT_TRUE(f->done) << "altitude first " << altitudeFirst;
        EXPECT_TRUE(a->done) << "altitude first " << altitudeFirst;
    }
}

TEST_F(RequirementsTest, TheOutcomeGoesOnlyToTheRowsOfEachRecord) {
    add_mission(1, 1, 1, 80, 0, 1);
    add_mission(2, 1, 1, 80, 0, 1);
    add_req(1, 1, 2, "60");
    add_req(2, 2, 2, "90");
    game_->SetRequirements();
    game_->session.block_time = 75 * 60;
    game_->UpdateRequirements();
    game_->UpdateDBRequirements();
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(mission_id || ':' || done) FROM (SELECT mission_id, done FROM "
                             "tb_missions_req ORDER BY mission_id)"),
              "1:0,2:1");
}

TEST_F(RequirementsTest, ARescueSiteLiesInsideTheSearchAreaAndIsShownOnTheMap) {
    game_->requirements = {rec(6, 14, 0, 46.5f, 7.5f)};
    game_->UpdateRequirements();
    const MissionRequirement& r = game_->requirements[0];
    EXPECT_NEAR(r.search_radius, 16.09, 1e-6);
    const double d = global_get_distance(r.wayp_lat, r.wayp_lon, r.site_lat, r.site_lon);
    EXPECT_GE(d, 16.09 / 3.0 - 0.01);
    EXPECT_LE(d, 16.09 * 0.9 + 0.01);
    double lat = 0, lon = 0;
    ASSERT_TRUE(G_WRAPPER::GetRequirementPosition(&lat, &lon));
    EXPECT_NEAR(lat, r.site_lat, 1e-6);
    G_WRAPPER::GetRequirementPosition2(&lat, &lon);
    EXPECT_NEAR(lat, r.wayp_lat, 1e-5) << "below difficulty 2 the map shows the waypoint";
    const double siteLat = r.site_lat;
    game_->UpdateRequirements();
    EXPECT_EQ(game_->requirements[0].site_lat, siteLat) << "the site is chosen once";
}

TEST_F(RequirementsTest, TheDropTakesTheFirstMetAltitudeAndTheRescueTimersTheirRecord) {
    MissionRequirement zone = rec(6, 3, 0, 47.0f, 8.0f);
    MissionRequirement altitude = rec(5, 3, 10000);
    altitude.pax_sum = 4;
    game_->requirements = {zone, altitude};
    place(47.0, 8.0, 50, 3000);
    game_->StartParachuteDrop();
    EXPECT_TRUE(game_->requirements[0].jumped);
    EXPECT_TRUE(game_->requirements[1].jumped);
    EXPECT_EQ(game_->parachute_target, 0u) << "before the altitude is met no one jumps";
    EXPECT_NE(game_->object_handler, nullptr);

    game_->requirements = {zone, altitude};
    place(47.0, 8.0, 50, 10000);
    game_->StartParachuteDrop();
    EXPECT_EQ(game_->parachute_target, 4u);
    EXPECT_TRUE(game_->parachutes_active);

    EXPECT_EQ(game_->ResetRescueTimer(), nullptr);
    game_->requirements = {rec(2, 1, 60), rec(6, 14, 0)};
    game_->StartRescueTimer();
    game_->SetRescueFound();
    EXPECT_TRUE(game_->requirements[1].rescue_timer_running);
    EXPECT_TRUE(game_->requirements[1].rescued);
    EXPECT_EQ(game_->ResetRescueTimer(), &game_->requirements[1]);
    EXPECT_FALSE(game_->requirements[1].rescue_timer_running);
}

}  // namespace
