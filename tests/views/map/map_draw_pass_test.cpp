// The map's draw pass against a recording of the toolkit's batches: the
// layers hidden while loading, the loading dots, a busy airport lock, the
// switches, the aircraft caches, employee destinations, a failure inside a
// frame, and no statement on the drawing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/statement_hook.h"
#include "game/handover_lists.h"
#include "map_draw_support.h"
#include "simhost/host.h"
#include "simhost/input_host.h"

namespace {

using namespace maptest;

const Int_RECT kClip(100, 500, 500, 200);

// The built English texts, for one test.
struct EnglishTexts {
    EnglishTexts() {
        namespace fs = std::filesystem;
        const std::string dir = global_get_64_path();
        fs::create_directories(dir);
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64" / "ZOLTENG.dll", dir + "ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        loaded = global_load_language_library(2);
    }
    ~EnglishTexts() { global_free_language_library(); }
    bool loaded = false;
};

class MapDrawPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::init();
        simhost::input::move_mouse(5, 5);  // far from everything
        zclock::SetSteadyNsForTest(1'000'000'000'000);
        MapEnv::Current(1, 1, 47.0, 11.0);
        map = FixedView(window);
        map->tex_shadow = 3;  // pictures loaded before
        map->tex_own_plane = 4;
        map->tex_employee_plane = 5;
        map->tex_vip = 6;
        map->range_text = "~ 150 km";
        map->range_text_width = 50;
    }
    void TearDown() override {
        dbhook::SetStatementHook(nullptr);
        G_WRAPPER::ResetHandoverLists();
        zclock::UseSystemClocks();
    }

    // An entry at a point relative to the element's left and bottom.
    static map_location At(const char* icao, int x, int y) {
        map_location l;
        l.icao = icao;
        l.screen_box = Int_RECT(x, y, x, y);
        l.label_w = 30;
        l.label_h = 10;
        return l;
    }
    // One of everything the pass draws.
    void FillScreenLists() {
        border_line line;
        border_point p;
        p.start_box = Int_RECT(10, 10, 11, 9);
        p.end_box = Int_RECT(60, 10, 61, 9);
        line.points = {p};
        map->screen_borders = {line};
        map_location city = At("", 300, 50);
        city.extra_text = "Middleton";
        map->screen_cities = {city};
        map->screen_land_airports = {At("EDMO", 200, 150)};
        map_location routeEnd = At("EDDM", 100, 100);
        routeEnd.from_route = true;
        map->screen_route_airports = {routeEnd};
        map_location player = At("LSZB", 250, 250);
        player.name = "Alpha Air";
        player.kind = 9;
        map->screen_player_fbos = {player};
        route r;
        r.kind = 1;
        r.route_id = 1;
        r.from_text = "A";
        r.to_text = "B";
        r.from_box = Int_RECT(50, 200, 50, 200);
        r.to_box = Int_RECT(350, 200, 350, 200);
        map->screen_routes = {r};
        map->show_cities = true;
        map->show_land = true;
        map->range_km = 100;
    }
    // Points at an absolute position, and lines of a colour.
    static int PointsAt(const BatchRecording& rec, int x, int y) {
        int n = 0;
        for (const auto& e : rec.Of(QueuedPrimitive::Point)) {
            const int cx = e.r.left + (e.r.right - e.r.left) / 2;
            const int cy = e.r.top + (e.r.bottom - e.r.top) / 2;
            if (std::abs(cx - x) <= 3 && std::abs(cy - y) <= 3) ++n;
        }
        return n;
    }
    static bool HasBorder(const BatchRecording& rec) {
        for (const auto& e : rec.Of(QueuedPrimitive::Line))
            if (Rgb(e.c) == std::vector<int>({220, 220, 220})) return true;
        return false;
    }
    static bool HasBadge(const BatchRecording& rec) {
        for (const auto& e : rec.Of(QueuedPrimitive::Fill))
            if (Rgb(e.c) == std::vector<int>({0, 128, 128})) return true;
        return false;
    }
    static int RouteLines(const BatchRecording& rec) {
        int n = 0;
        for (const auto& e : rec.Of(QueuedPrimitive::Line))
            if (e.r.top == 400 && e.r.bottom == 400 && Rgb(e.c) != std::vector<int>({220, 220, 220})) ++n;
        return n;
    }
    static int Icons(const BatchRecording& rec, int tex) {
        int n = 0;
        for (const auto& e : rec.Of(QueuedPrimitive::Texture)) n += e.tex == tex;
        return n;
    }
    static XString LastText(const BatchRecording& rec) {
        const auto texts = rec.Of(BatchRecording::kText);
        return texts.empty() ? XString() : texts.back().text;
    }

    RecordingWindow window;
    std::unique_ptr<XMap> map;
};

TEST_F(MapDrawPassTest, LoadingHidesTheDataLayersAndShowsItsDots) {
    FillScreenLists();
    {
        BatchRecording rec;
        map->Draw(kClip);
        EXPECT_TRUE(HasBorder(rec));
        EXPECT_EQ(PointsAt(rec, 400, 250), 1) << "city";
        EXPECT_EQ(PointsAt(rec, 300, 350), 1) << "airport";
        EXPECT_EQ(PointsAt(rec, 200, 300), 1) << "route airport";
        EXPECT_TRUE(HasBadge(rec));
        EXPECT_GT(RouteLines(rec), 0);
        EXPECT_EQ(LastText(rec), "~ 150 km");
        EXPECT_EQ(Icons(rec, 4), 1) << "own aircraft";
        EXPECT_EQ(Icons(rec, 3), 1) << "its shadow";
    }

    MapEnv env;  // a plug-in folder for the texts
    EnglishTexts texts;
    ASSERT_TRUE(texts.loaded);
    map->map_data_loading = true;
    const std::string loading = global_get_text(1117);
    ASSERT_FALSE(loading.empty());
    std::vector<std::string> shown;
    for (int frame = 0; frame < 18; ++frame) {
        BatchRecording rec;
        map->Draw(kClip);
        if (frame == 0) {
            EXPECT_TRUE(HasBorder(rec));
            EXPECT_EQ(PointsAt(rec, 400, 250), 1) << "cities still draw";
            EXPECT_EQ(PointsAt(rec, 300, 350), 0);
            EXPECT_EQ(PointsAt(rec, 200, 300), 0);
            EXPECT_FALSE(HasBadge(rec));
            EXPECT_EQ(RouteLines(rec), 0);
            EXPECT_EQ(Icons(rec, 4), 1) << "the aircraft still draws";
            EXPECT_EQ(Icons(rec, 6), 0) << "no player badge";
        }
        const std::string text = LastText(rec);
        shown.push_back(text.substr(0, loading.size()) == loading ? text.substr(loading.size()) : "-");
        zclock::AdvanceSteadyNsForTest(250'000'000);  // dots move every other frame
    }
    // The first text has no width yet: its box starts at the right edge.
    const std::vector<std::string> expected = {"-", "", "", "", " .", " .", " ..", " ..", " ...", " ...",
                                               "", "", " .", " .", " ..", " ..", " ...", " ..."};
    EXPECT_EQ(shown, expected);
}

TEST_F(MapDrawPassTest, BusyAirportLockSkipsItsFiveListsForOneFrame) {
    FillScreenLists();
    map_location employeeDest = At("LSGS", 300, 100);
    employeeDest.employee_mark = true;
    employeeDest.fuel_known = true;
    employeeDest.id = 77;
    employeeDest.lat = 46.8;  // at (335, 315)
    employeeDest.lon = 11.2;
    map->employee_locations = {employeeDest};
    map->employee_time = zclock::SteadyNs();  // no refresh in this test
    {
        HeldLock held(map->airport_mutex);
        BatchRecording rec;
        map->Draw(kClip);
        EXPECT_EQ(PointsAt(rec, 300, 350), 0) << "land airport skipped";
        EXPECT_EQ(PointsAt(rec, 200, 300), 1) << "route airport drawn";
        EXPECT_EQ(PointsAt(rec, 335, 315), 1) << "employee destination drawn";
        EXPECT_GT(RouteLines(rec), 0);
    }
    BatchRecording rec;
    map->Draw(kClip);
    EXPECT_EQ(PointsAt(rec, 300, 350), 1);
}

TEST_F(MapDrawPassTest, CitiesBelow101KmAndTheAircraftSwitch) {
    FillScreenLists();
    map_location plane = At("", 150, 50);
    plane.has_planes = true;
    plane.owner_id = 2;
    map->screen_plane_locations = {plane};
    map->tex_own_ap = 7;
    map->range_km = 101;
    {
        BatchRecording rec;
        map->Draw(kClip);
        EXPECT_EQ(PointsAt(rec, 400, 250), 0);
        EXPECT_EQ(Icons(rec, 4), 1);
        EXPECT_EQ(Icons(rec, 7), 1);
    }
    map->show_airplanes = false;
    BatchRecording rec;
    map->Draw(kClip);
    EXPECT_EQ(Icons(rec, 4) + Icons(rec, 3) + Icons(rec, 7), 0);
}

TEST_F(MapDrawPassTest, OwnAircraftIsReadOnceASecond) {
    G_WRAPPER::SetAircraftPosition({47.0, 11.0, 45.0});
    auto angle = [&] {
        BatchRecording rec;
        map->Draw(kClip);
        for (const auto& e : rec.Of(QueuedPrimitive::Texture))
            if (e.tex == 4) return e.angle;
        return -1.0f;
    };
    EXPECT_EQ(angle(), 45.0f);
    G_WRAPPER::SetAircraftPosition({47.0, 11.2, 90.0});
    zclock::AdvanceSteadyNsForTest(999'000'000);
    EXPECT_EQ(angle(), 45.0f);
    zclock::AdvanceSteadyNsForTest(1'000'000);
    EXPECT_EQ(angle(), 90.0f);
}

// Frames until pred holds (bounded so a broken build cannot hang).
template <class P>
bool Frames(XMap& map, P pred) {
    for (int i = 0; i < 5000; ++i) {
        map.Draw(kClip);
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(MapDrawPassTest, EmployeeDestinationsFollowTheFlights) {
    MapEnv env;
    env.Airport(1, "LSGS", 46.22, 7.33, 3, {1});
    env.Fuel(1, 500.0, 800.0);
    env.Airport(2, "LSZB", 46.91, 7.50, 3, {1});
    env.Fuel(2, 100.0, 0.0);
    auto flight = [](uint32_t id, const char* to, double lat, double lon) {
        EmployeeFlightData e;
        e.empl_id = id;
        e.latitude = 47.0;
        e.longitude = 11.0;
        e.destination = to;
        e.lat_to = lat;
        e.lon_to = lon;
        return e;
    };
    G_WRAPPER::SetEmployeePositions({flight(1, "LSGS", 46.22, 7.33), flight(2, "LSGS", 46.22, 7.33)});
    auto fuelKnown = [&] {
        for (const map_location& l : map->employee_locations)
            if (!l.fuel_known) return false;
        return !map->employee_locations.empty();
    };
    ASSERT_TRUE(Frames(*map, fuelKnown));
    ASSERT_EQ(map->employee_locations.size(), 2u) << "one entry per flight";
    EXPECT_EQ(map->employee_locations[0].id, 1u);
    EXPECT_EQ(map->employee_locations[1].id, 2u);
    for (const map_location& l : map->employee_locations) {
        EXPECT_EQ(l.icao, "LSGS");
        EXPECT_TRUE(l.employee_mark);
        EXPECT_EQ(l.avga_vol, 500.0);
        EXPECT_EQ(l.jeta_vol, 800.0);
    }

    // Flight 2 now heads for Bern: same entry, new place, fresh fuel values.
    G_WRAPPER::SetEmployeePositions({flight(1, "LSGS", 46.22, 7.33), flight(2, "LSZB", 46.91, 7.50)});
    zclock::AdvanceSteadyNsForTest(10'000'000'000);
    ASSERT_TRUE(Frames(*map, fuelKnown));
    ASSERT_EQ(map->employee_locations.size(), 2u);
    EXPECT_EQ(map->employee_locations[1].id, 2u);
    EXPECT_EQ(map->employee_locations[1].icao, "LSZB");
    EXPECT_EQ(map->employee_locations[1].avga_vol, 100.0);
    EXPECT_EQ(map->employee_locations[1].lat, 46.91);

    // Flight 1 ends: its entry goes at the next refresh, not before.
    G_WRAPPER::SetEmployeePositions({flight(2, "LSZB", 46.91, 7.50)});
    zclock::AdvanceSteadyNsForTest(9'000'000'000);
    map->Draw(kClip);
    EXPECT_EQ(map->employee_locations.size(), 2u);
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    map->Draw(kClip);
    ASSERT_EQ(map->employee_locations.size(), 1u);
    EXPECT_EQ(map->employee_locations[0].id, 2u);
}

// Throws at the first overlay fill (an information box), then records.
class FailingBatches : public BatchRecording {
public:
    void OnPrimitiveQueued(const QueuedPrimitive& p) override {
        if (p.layer == DrawLayer::Overlay && failures > 0) {
            --failures;
            throw std::runtime_error("batch full");
        }
        BatchRecording::OnPrimitiveQueued(p);
    }
    int failures = 1;
};

TEST_F(MapDrawPassTest, AFailureInsideAFrameLeavesNothingLockedOrHung) {
    map_location plane = At("", 200, 150);
    plane.has_planes = true;
    plane.plane_names = {"Cub"};
    plane.lat = 47.0;
    plane.lon = 11.0;
    map->screen_plane_locations = {plane};
    map->show_airplanes = true;
    simhost::input::move_mouse(300, 350);
    FailingBatches rec;
    map->Draw(kClip);  // the hover starts
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    map->Draw(kClip);  // the box fails while the airport lock is held
    ASSERT_EQ(rec.failures, 0) << "the box was drawn and failed";
    for (std::mutex* m : {&map->airport_mutex, &map->border_mutex, &map->rebuild_mutex}) {
        ASSERT_TRUE(m->try_lock());
        m->unlock();
    }
    EXPECT_TRUE(map->text_queue.empty() && map->line_queue.empty() && map->top_icon_queue.empty());
    rec.entries.clear();
    map->Draw(kClip);
    const auto fills = rec.Of(QueuedPrimitive::Fill);
    ASSERT_FALSE(fills.empty()) << "the next frame draws the box";
    EXPECT_EQ(fills.back().layer, DrawLayer::Overlay);
}

TEST_F(MapDrawPassTest, NoStatementOnTheDrawingThread) {
    MapEnv env;
    env.Airport(1, "EDMO", 47.0, 11.0, 3, {1});
    env.Fuel(1, 500.0, 800.0);
    env.Airport(2, "LSGS", 46.22, 7.33, 3, {1});
    env.Fuel(2, 300.0, 0.0);
    map->screen_land_airports = {At("EDMO", 200, 150)};
    map->screen_land_airports[0].lat = 47.0;
    map->screen_land_airports[0].lon = 11.0;
    map_location routeEnd = At("LSGS", 100, 100);
    routeEnd.from_route = true;
    routeEnd.lat = 46.22;
    routeEnd.lon = 7.33;
    map->screen_route_airports = {routeEnd};
    EmployeeFlightData e;
    e.empl_id = 4;
    e.latitude = 47.1;
    e.longitude = 11.1;
    e.destination = "LSGS";
    e.lat_to = 46.22;
    e.lon_to = 7.33;
    e.label = "Doe, Jane";
    G_WRAPPER::SetEmployeePositions({e});

    std::atomic<int> here{0}, elsewhere{0};
    const auto drawing = std::this_thread::get_id();
    dbhook::SetStatementHook(
        [&](const std::string&) { (std::this_thread::get_id() == drawing ? here : elsewhere)++; });
    simhost::input::move_mouse(300, 350);  // on EDMO
    bool boxShown = false;
    BatchRecording rec;
    const bool done = Frames(*map, [&] {
        zclock::AdvanceSteadyNsForTest(100'000'000);
        for (const auto& f : rec.Of(QueuedPrimitive::Fill)) boxShown |= f.layer == DrawLayer::Overlay;
        rec.entries.clear();
        return boxShown && map->employee_locations.size() == 1 && map->employee_locations[0].fuel_known;
    });
    dbhook::SetStatementHook(nullptr);
    ASSERT_TRUE(done);
    EXPECT_EQ(here.load(), 0);
    EXPECT_GT(elsewhere.load(), 0);
    EXPECT_EQ(map->employee_locations[0].avga_vol, 300.0);
}

}  // namespace
