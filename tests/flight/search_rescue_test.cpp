// The search-and-rescue site on each requirement check, with the steady clock
// stepped by the test: smoke values, spawn and refresh of the smoke sets,
// the helicopter's hover and landing, sirens, the search kind's arrival and
// the removal of the scene.
#include <cmath>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/sim_services.h"
#include "simhost/world_host.h"
#include "support/shell_stand_in.h"

namespace {

using flighttest::kLoarLat;
using flighttest::kLoarLon;
namespace world = simhost::world;

constexpr int64_t kSecond = 1000000000;

// The published smoke values, the weather and the terrain of the stand-in.
struct SiteShell : flighttest::FlightShell {
    float smoke = -1.0f, pitch = -1.0f, angle = -1.0f;
    WeatherData weather;
    double ground = 100.0;  // m
    int recorder_stops = 0;
    void SetSmoke(float v) override { smoke = v; }
    void SetSmokePitch(float v) override { pitch = v; }
    void SetSmokeAngle(float v) override { angle = v; }
    void GetWeatherData(WeatherData& out) override { out = weather; }
    double GetTerrainHeight(double, double, double) override { return ground; }
    void StopFlightRecorder(uint64_t) override { ++recorder_stops; }
};

struct Sirens : SoundPort {
    std::vector<std::string> played;
    void PlaySound(Int_3FPOINT, bool, const XString& file, double, bool, double, int32_t, bool, bool, bool,
                   bool, bool, float) override {
        played.push_back(file);
    }
};

class SearchRescueTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        InstallShellStandIn(&site_);
        G_WRAPPER::SetSpawnRescueSmoke(true);
        G_WRAPPER::StoreLoaderFlags(false, false, true, true);  // sound on
        {
            DatabaseHandler handler;
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        world::set_reference(kLoarLat, kLoarLon);
        zclock::SetSteadyNsForTest(1000 * kSecond);
        global_random_seed(17);
        global_set_xp_version(12000);
        rescue_.mission_kind = 14;
        rescue_.req_type_id = 6;
        rescue_.value = 5050202000.0;  // no crash object: the injured and the crew only
        rescue_.site_lat = kLoarLat;
        rescue_.site_lon = kLoarLon;
        rescue_.search_radius = 16.0;
        rescue_.heli_rescue = true;
        game_->payload_steps = {{80.0, false}};
    }
    void TearDown() override {
        global_random_unseed();
        global_set_xp_version(12000);
        zclock::UseSystemClocks();
        FlightTest::TearDown();
    }

    void add_smoke() { write(global_get_missiondata_path() + "smoke/sr_smoke.obj", "I\n800\nOBJ\n"); }
    void add_injured(int n) {
        const std::string dir = root_ + "objects/Rescue/";
        for (int i = 0; i < n; ++i) {
            const std::string name = "person" + std::to_string(i) + ".obj";
            write(dir + name, "I\n800\nOBJ\n");
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) VALUES (" +
                               std::to_string(i + 1) + ", 0, '" + name + "', 'Rescue/Injured/', 0, '" + dir + "')");
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) VALUES (" +
                               std::to_string(i + 101) + ", 0, '" + name + "', 'Rescue/RescuePersonnel/', 0, '" + dir +
                               "')");
        }
    }
    // The aircraft km kilometres (great circle, as the game measures) north of
    // the site, h metres above the ground at v m/s.
    void at(double km, double h = 300.0, double v = 40.0) {
        G_WRAPPER::SetAircraftPosition({rescue_.site_lat + km / 6371.0 * 180.0 / M_PI, rescue_.site_lon, 0.0});
        game_->session.height_agl = static_cast<float>(h);
        game_->session.groundspeed = static_cast<float>(v);
    }
    void check() { game_->HandleSearchAndRescue(rescue_); }
    void wait(double seconds) { zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * kSecond)); }
    int count(uint8_t PlacedObject::*flag) const {
        int n = 0;
        if (game_->object_handler)
            for (const PlacedObject& o : game_->object_handler->free_objects) n += o.*flag ? 1 : 0;
        return n;
    }
    std::vector<int32_t> smoke_sets() const {
        std::vector<int32_t> out;
        for (const PlacedObject& o : game_->object_handler->free_objects)
            if (o.smoke_anchor) out.push_back(o.set_id);
        return out;
    }

    SiteShell site_;
    Sirens sirens_;
    ScopedSeam<SoundPort> sound_seam_{sirens_};
    MissionRequirement rescue_;
};

TEST_F(SearchRescueTest, HoverAndLandingDecideTheRescue) {
    struct Sample {
        double until;  // seconds from the start
        double h, v;
    };
    struct Case {
        const char* name;
        std::vector<Sample> samples;  // one check a second
        double rescued_at;            // -1: not rescued
    };
    const Case cases[] = {
        // The first check sees the climb from 0 m; the hover starts at the second.
        {"hover at 80.0 m counts", {{40, 80.0, 1.0}}, 31},
        {"hover at 80.5 m does not", {{40, 80.5, 1.0}}, -1},
        {"hover too fast", {{40, 20.0, 2.5}}, -1},
        {"touch down, then roll on faster than 0.5 m/s", {{1, 0.5, 0.2}, {70, 0.5, 1.0}}, 60},
        {"a hover interrupted by a climb above 80 m", {{20, 20.0, 0.0}, {21, 90.0, 0.0}, {70, 20.0, 0.0}}, 53},
        {"a landing interrupted by a hover", {{10, 0.5, 0.0}, {15, 10.0, 0.0}, {90, 0.5, 0.0}}, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionRequirement r = rescue_;
        game_->ResetFlight();
        game_->payload_steps = {{80.0, false}};
        site_.calls.clear();
        rescue_ = r;
        add_smoke();
        double rescuedAt = -1;
        double t = 0;
        for (const Sample& s : c.samples) {
            for (; t <= s.until; t += 1.0) {
                at(0.2, s.h, s.v);
                check();
                if (rescue_.rescued && rescuedAt < 0) rescuedAt = t;
                wait(1.0);
            }
        }
        EXPECT_EQ(rescuedAt, c.rescued_at);
        EXPECT_EQ(rescue_.done, c.rescued_at >= 0);
        EXPECT_EQ(site_.count("ExchangePayload 80"), c.rescued_at >= 0 ? 1u : 0u) << "the rescued come on board";
        rescue_ = r;
    }
}

TEST_F(SearchRescueTest, TheInjuredGoOnRescueTheCrewAtThreeKmAndTheSceneAtTen) {
    add_smoke();
    add_injured(2);
    at(42.01);
    check();
    EXPECT_FALSE(game_->sar_smoke_placed) << "beyond 2 x 16 + 10 km";
    at(0.5, 10.0, 0.0);
    check();
    ASSERT_TRUE(game_->sar_smoke_placed);
    EXPECT_GT(count(&PlacedObject::remove_on_rescue), 0);
    EXPECT_GT(count(&PlacedObject::second_wave), 0);
    EXPECT_TRUE(sirens_.played.empty()) << "the siren comes before the spawn";
    wait(1.0);
    check();  // the hover starts
    ASSERT_EQ(sirens_.played.size(), 1u);
    EXPECT_NE(sirens_.played[0].find("siren"), std::string::npos);
    wait(30.0);
    check();
    EXPECT_TRUE(rescue_.rescued);
    EXPECT_EQ(count(&PlacedObject::remove_on_rescue), 0);
    EXPECT_GT(count(&PlacedObject::second_wave), 0);

    // After the rescue the sirens sound on every 120 s while the aircraft is near.
    wait(88.0);
    check();
    EXPECT_EQ(sirens_.played.size(), 1u);
    wait(2.0);
    check();
    EXPECT_EQ(sirens_.played.size(), 2u);

    at(2.999);
    check();
    EXPECT_GT(count(&PlacedObject::second_wave), 0);
    at(3.0001);
    check();
    EXPECT_EQ(count(&PlacedObject::second_wave), 0);
    EXPECT_FALSE(game_->sar_crew_present);
    at(9.999);
    check();
    EXPECT_TRUE(game_->sar_scene_present);
    at(10.0001);
    check();
    EXPECT_FALSE(game_->sar_scene_present);
    EXPECT_TRUE(game_->object_handler->free_objects.empty());
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(SearchRescueTest, SmokeSetsAreRespawnedAndTheOlderRemoved) {
    add_smoke();
    for (bool heli : {false, true}) {
        SCOPED_TRACE(heli ? "helicopter kind" : "search kind");
        game_->ResetFlight();
        game_->object_handler.reset();
        rescue_.heli_rescue = heli;
        at(5.0);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{1}));
        wait(119.0);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{1}));
        wait(1.0);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{1, 2}));
        EXPECT_TRUE(game_->sar_smoke_refresh_pending);
        wait(80.0);
        check();
        // The search kind removes it at 80 s, the helicopter kind only after more than 80 s.
        const std::vector<int32_t> expected = heli ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{2};
        EXPECT_EQ(smoke_sets(), expected);
        wait(1.0);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{2}));
        EXPECT_FALSE(game_->sar_smoke_refresh_pending);
        // Nearer than 2 km no new set comes.
        wait(120.0);
        at(1.9);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{2}));
        at(2.0001);
        check();
        EXPECT_EQ(smoke_sets(), (std::vector<int32_t>{2, 1}));
        EXPECT_EQ(world::instance_count(), 2);
        EXPECT_NE(game_->state, 666);
    }
}

TEST_F(SearchRescueTest, SmokeOffIsSpawnedOnceAndNeverRefreshed) {
    G_WRAPPER::SetSpawnRescueSmoke(false);
    for (bool heli : {false, true}) {
        game_->ResetFlight();
        game_->object_handler.reset();
        rescue_.heli_rescue = heli;
        at(5.0);
        for (int i = 0; i < 10; ++i) {
            check();
            EXPECT_FALSE(game_->sar_smoke_refresh_pending);
            wait(60.0);
        }
        EXPECT_EQ(game_->object_handler->free_objects.size(), 1u) << "the anchor only";
        EXPECT_NE(game_->state, 666);
        EXPECT_EQ(world::instance_count(), 0);
    }
}

TEST_F(SearchRescueTest, AMissingSmokeObjectAbortsBeforeAnySceneObjectIsPlaced) {
    add_injured(2);
    at(0.5);
    check();
    EXPECT_EQ(game_->state, 666);
    EXPECT_FALSE(game_->sar_smoke_placed);
    EXPECT_EQ(error_lines("2106101729"), 1);
    EXPECT_NE(read(plugin_dir() + "error.log").find("Smoke could not be loaded -> ABORT MISSION"), std::string::npos);
    EXPECT_TRUE(game_->object_handler->free_objects.empty());
    EXPECT_EQ(world::object_count(), 0);
    EXPECT_EQ(rescue_.last_height, 0.0) << "the call ends at once";
}

TEST_F(SearchRescueTest, TheSearchKindReportsArrivalOnEveryCallOnceFound) {
    add_smoke();
    rescue_.heli_rescue = false;
    at(0.9);
    check();
    EXPECT_TRUE(rescue_.in_range);
    at(1.1);
    check();
    EXPECT_FALSE(rescue_.in_range);
    EXPECT_EQ(site_.recorder_stops, 0);
    rescue_.rescued = true;  // as the tablet marks it found
    for (int i = 0; i < 3; ++i) {
        game_->state = 14;
        check();
        EXPECT_EQ(game_->state, 506);
        EXPECT_TRUE(rescue_.done);
        EXPECT_TRUE(rescue_.in_range);
    }
    EXPECT_EQ(site_.recorder_stops, 3);
    EXPECT_TRUE(sirens_.played.empty()) << "no siren for the search kind";
}

// The recorder's arrival ends the flight unless a search has not found its
// target: a search-and-rescue leg flies on until it is rescued.
TEST_F(SearchRescueTest, ArrivalWaitsWhileASearchHasNotFoundItsTarget) {
    const auto rescue = [](bool heli, bool rescued) {
        MissionRequirement r;
        r.mission_kind = 14;
        r.heli_rescue = heli;
        r.rescued = rescued;
        return r;
    };
    MissionRequirement jump;
    jump.mission_kind = 3;
    struct Case {
        const char* name;
        std::vector<MissionRequirement> requirements;
        bool arrives;
    };
    const Case cases[] = {
        {"a search not yet found", {jump, rescue(false, false)}, false},
        {"a search found", {jump, rescue(false, true)}, true},
        {"a helicopter rescue not yet rescued", {rescue(true, false)}, true},
        {"a found search beside an open helicopter rescue", {rescue(false, true), rescue(true, false)}, false},
        {"no rescue", {jump}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_->requirements = c.requirements;
        game_->previous_state = 14;
        game_->state = 15;
        game_->session = FlightSessionData();
        FlightSessionData record;
        record.block_time = 321.0f;
        game_->SetArrived(record);
        if (c.arrives) {
            EXPECT_EQ(game_->state, 506);
            EXPECT_EQ(game_->previous_state, 15);
            EXPECT_EQ(game_->session.block_time, 321.0f);
        } else {
            EXPECT_EQ(game_->state, 15);
            EXPECT_EQ(game_->previous_state, 14);
            EXPECT_EQ(game_->session.block_time, 0.0f) << "the record is not taken";
        }
    }
}

TEST_F(SearchRescueTest, SmokeValuesNearTheSiteAndInTheWind) {
    add_smoke();
    at(5.0);
    check();
    ASSERT_TRUE(game_->sar_smoke_placed);
    struct Near {
        double km, h;
        float strength, pitch;
    };
    // Each band's bound belongs to the band that ends at it; 0.0001 km either side.
    const Near near[] = {
        {0.0049, 10, 1.0f, 0.0f}, {0.0051, 10, 0.8f, 0.0f}, {0.0099, 10, 0.7f, 0.0f}, {0.0101, 10, 0.6f, 1.0f},
        {0.0199, 10, 0.6f, 1.0f}, {0.0201, 10, 0.5f, 0.9f}, {0.0499, 10, 0.5f, 0.8f}, {0.0501, 10, 0.4f, 0.7f},
        {0.0899, 10, 0.4f, 0.4f}, {0.0901, 10, 0.4f, 0.3f}, {0.0999, 10, 0.4f, 0.3f}, {0.1001, 10, 0.3f, 0.0f},
        {0.1299, 10, 0.2f, 0.0f}, {0.1499, 10, 0.1f, 0.0f}, {0.045, 50, 0.5f, 0.0f},  {0.045, 64.9, 0.5f, 0.0f},
    };
    for (const Near& n : near) {
        at(n.km, n.h, 0.0);
        check();
        EXPECT_FLOAT_EQ(site_.smoke, n.strength) << n.km << " km " << n.h << " m";
        EXPECT_FLOAT_EQ(site_.pitch, n.pitch) << n.km << " km " << n.h << " m";
        EXPECT_NEAR(site_.angle, 0.0f, 0.01f) << "the aircraft lies north of the site";
    }

    // Far away: the wind layer that holds the site's ground, every 5 s.
    // A ground height whose feet a layer's (float) altitude can equal exactly.
    double groundFt = 0.0;
    for (float ft = 900.0f; ft < 1100.0f && groundFt == 0.0; ft += 0.25f) {
        const double m = global_ft_to_m(ft);
        if (global_m_to_ft(m) == static_cast<double>(ft)) {
            site_.ground = m;
            groundFt = ft;
        }
    }
    ASSERT_NE(groundFt, 0.0);
    site_.weather.wind_alt_all = {500.0f, static_cast<float>(groundFt), 3000.0f};
    for (size_t i = 3; i < 13; ++i) site_.weather.wind_alt_all[i] = 3000.0f + 1000.0f * static_cast<float>(i);
    site_.weather.wind_speed_all = {2.0f, 25.0f, 80.5f};
    site_.weather.wind_dir_all = {10.0f, 220.0f, 300.0f};
    wait(5.0);
    at(3.0);
    check();
    EXPECT_FLOAT_EQ(site_.angle, 220.0f) << "the layer whose upper altitude equals the ground";
    EXPECT_FLOAT_EQ(site_.pitch, 0.35f);
    EXPECT_FLOAT_EQ(site_.smoke, 0.15f);
    site_.weather.wind_alt_all[1] = static_cast<float>(groundFt) - 0.25f;
    wait(4.9);
    check();
    EXPECT_FLOAT_EQ(site_.angle, 220.0f) << "not before 5 s";
    wait(0.1);
    check();
    EXPECT_FLOAT_EQ(site_.angle, 300.0f);
    EXPECT_FLOAT_EQ(site_.pitch, 0.95f);
    EXPECT_FLOAT_EQ(site_.smoke, 0.4f);

    // X-Plane 11 far away keeps the values.
    global_set_xp_version(11500);
    site_.weather.wind_dir_all[2] = 10.0f;
    wait(10.0);
    check();
    EXPECT_FLOAT_EQ(site_.angle, 300.0f);
}

}  // namespace
