// The aircraft records over a small ts_planes: loading a model, matching the
// simulator's aircraft to its model, the current aircraft, the model list,
// livery and ground speed.
#include "game/aircraft_records.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/ini.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "game/kept_events.h"
#include "game/settings.h"
#include "planes_fixture.h"
#include "support/held_read.h"
#include "support/shell_stand_in.h"

namespace {

using gametest::Columns;
using gametest::StatementCounter;

class AircraftRecords : public gametest::PlanesTest {
protected:
    void SetUp() override {
        PlanesTest::SetUp();
        G_WRAPPER::SetAutoSetPayload(true);
    }

    // What the bridge reads from the loaded aircraft.
    AircraftData report(const std::string& path) const {
        AircraftData rec;
        rec.file_name = "c172.acf";
        rec.folder_name = path;
        rec.plane_description = "Cessna 172";
        rec.aircr_icao = "C172";
        rec.aircr_author = "Laminar";
        return rec;
    }
    std::string in_aircraft(const std::string& rel) const { return global_get_aircraft_path() + rel; }
};

// Each step of the matching wins in turn over a row that only a later step
// (or a locked row) would find.
TEST_F(AircraftRecords, EachMatchingStepWinsOverTheLaterOnes) {
    const std::string rel = "General Aviation/C172/c172.acf";
    const std::string rel_q = "'" + rel + "'";
    const struct Case {
        const char* step;
        std::vector<std::pair<int, Columns>> rows;
        uint32_t expected;
    } cases[] = {
        {"3 folder and file",
         {{10, {{"folder_name", rel_q}, {"file_name", "'c172.acf'"}}},
          {30, {{"folder_name", rel_q}, {"file_name", "'c172.acf'"}, {"gesperrt", "1"}}},
          {20,
           {{"plane_description", "'Cessna 172'"},
            {"file_name", "'c172.acf'"},
            {"aircr_icao", "'C172'"},
            {"aircr_author", "'Laminar'"}}}},
         10},
        {"4 description, file, ICAO, author",
         {{11,
           {{"plane_description", "'Cessna 172'"},
            {"file_name", "'c172.acf'"},
            {"aircr_icao", "'C172'"},
            {"aircr_author", "'Laminar'"}}},
          {21,
           {{"plane_description", "'Cessna 172'"},
            {"file_name", "'c172.acf'"},
            {"aircr_icao", "'C72R'"},
            {"aircr_author", "'Laminar'"}}}},
         11},
        {"5 description, file, author",
         {{12,
           {{"plane_description", "'Cessna 172'"},
            {"file_name", "'c172.acf'"},
            {"aircr_icao", "'C72R'"},
            {"aircr_author", "'Laminar'"}}},
          {22, {{"file_name", "'c172.acf'"}, {"standard", "1"}}}},
         12},
        {"6 standard file",
         {{13, {{"file_name", "'c172.acf'"}, {"standard", "1"}}},
          {23, {{"plane_description", "'Cessna 172'"}, {"aircr_author", "'Laminar'"}}}},
         13},
        {"7 description and author",
         {{14, {{"plane_description", "'Cessna 172'"}, {"aircr_author", "'Laminar'"}}},
          {24, {{"aircr_icao", "'C172'"}, {"aircr_author", "'Laminar'"}}}},
         14},
        {"8 ICAO and author",
         {{15, {{"aircr_icao", "'C172'"}, {"aircr_author", "'Laminar'"}, {"plane_description", "'Other'"}}},
          {25, {{"aircr_author", "'Laminar'"}}}},
         15},
        {"9 author alone",
         {{16, {{"aircr_author", "'Laminar'"}}}, {26, {{"aircr_author", "'Someone'"}}}},
         16},
        {"same folder and file: the newest",
         {{40, {{"folder_name", rel_q}, {"file_name", "'c172.acf'"}}},
          {41, {{"folder_name", rel_q}, {"file_name", "'c172.acf'"}}}},
         41},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM ts_planes");
        for (const auto& [id, cols] : c.rows) add_plane(id, cols);
        AircraftData rec = report(in_aircraft(rel));
        EXPECT_EQ(G_WRAPPER::GetPlaneId(rec), c.expected) << c.step;
        EXPECT_EQ(acf_failed(), "0") << c.step;
    }
}

TEST_F(AircraftRecords, MatchingTrimsTheTextsAndTakesPathsAsTheyAre) {
    // Outside the aircraft folder nothing is removed from the path.
    add_plane(50, {{"folder_name", "'/elsewhere/c172.acf'"}, {"file_name", "'c172.acf'"}});
    add_plane(51, {{"folder_name", "'elsewhere/c172.acf'"}, {"file_name", "'c172.acf'"}});
    AircraftData outside = report("/elsewhere/c172.acf");
    EXPECT_EQ(G_WRAPPER::GetPlaneId(outside), 50u);

    // The later steps still run for a path that finds nothing; the texts
    // are matched trimmed.
    add_plane(52, {{"plane_description", "'Cessna 172'"}, {"aircr_author", "'Laminar'"}});
    AircraftData elsewhere = report("/nowhere/c172.acf");
    elsewhere.plane_description = "  Cessna 172 ";
    elsewhere.aircr_author = " Laminar";
    elsewhere.notes = " notes  ";
    EXPECT_EQ(G_WRAPPER::GetPlaneId(elsewhere), 52u);
    EXPECT_EQ(elsewhere.plane_description, "Cessna 172");
    EXPECT_EQ(elsewhere.aircr_author, "Laminar");
    EXPECT_EQ(elsewhere.notes, "notes");
}

// A path of one NUL is empty: the folder step does not run.
TEST_F(AircraftRecords, NulPathSkipsTheFolderStep) {
    add_plane(60, {{"plane_description", "'Cessna 172'"},
                   {"file_name", "'c172.acf'"},
                   {"aircr_icao", "'C172'"},
                   {"aircr_author", "'Laminar'"}});
    AircraftData withPath = report(in_aircraft("x/c172.acf"));
    AircraftData nul = report(std::string(1, '\0'));
    int statementsWithPath = 0;
    {
        StatementCounter counter;
        EXPECT_EQ(G_WRAPPER::GetPlaneId(withPath), 60u);
        statementsWithPath = counter.count();
    }
    StatementCounter counter;
    EXPECT_EQ(G_WRAPPER::GetPlaneId(nul), 60u);
    EXPECT_EQ(counter.count(), statementsWithPath - 1);
    EXPECT_TRUE(nul.folder_name.empty());
}

TEST_F(AircraftRecords, NoMatchEmptiesTheRecordAndTheCurrentAircraft) {
    add_plane(70, {{"file_name", "'c172.acf'"}, {"aircr_author", "'Laminar'"}, {"gesperrt", "1"}});
    AircraftData known = report("");
    known.aircr_author = "Other";
    add_plane(71, {{"aircr_author", "'Other'"}});
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(known));
    ASSERT_EQ(G_WRAPPER::GetActAirplane().plane_id, 71);

    AircraftData rec = report(in_aircraft("x/c172.acf"));
    rec.max_weight = 1200;
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(rec));
    EXPECT_EQ(acf_failed(), "1");
    EXPECT_EQ(rec.plane_id, 0);
    EXPECT_TRUE(rec.file_name.empty() && rec.plane_description.empty() && rec.aircr_author.empty());
    EXPECT_EQ(rec.max_weight, 0.0f);
    const AircraftData current = G_WRAPPER::GetActAirplane();
    EXPECT_EQ(current.plane_id, 0);
    EXPECT_TRUE(current.file_name.empty());
}

TEST_F(AircraftRecords, SameAircraftReportedAgainRunsNoStatement) {
    add_plane(80, {{"plane_description", "'Cessna 172'"},
                   {"file_name", "'c172.acf'"},
                   {"aircr_icao", "'C172'"},
                   {"aircr_author", "'Laminar'"},
                   {"is_rep", "1"},
                   {"max_fuel", "150"}});
    AircraftData rec = report(in_aircraft("x/c172.acf"));
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(rec));
    EXPECT_EQ(rec.plane_id, 80);
    EXPECT_EQ(rec.file_name, "c172.acf") << "the simulator's texts stay";
    EXPECT_TRUE(G_WRAPPER::IsActAirplaneRep());
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_fuel, 150.0f);

    AircraftData again = report(in_aircraft("x/c172.acf"));
    again.is_rep = false;
    StatementCounter counter;
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(again));
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(G_WRAPPER::IsActAirplaneRep()) << "only the flag follows the report";
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_fuel, 150.0f);
    EXPECT_EQ(again.plane_id, 0) << "the report is not filled";
}

TEST_F(AircraftRecords, ChangeAirplaneByIdTakesOnlyUnlockedModels) {
    add_plane(90, {{"max_seats", "6"}});
    add_plane(91, {{"gesperrt", "1"}});
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(90u));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().plane_id, 90);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 6);
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(91u));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().plane_id, 0);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 0);
}

TEST_F(AircraftRecords, ReloadingTheCurrentModelKeepsItsOwner) {
    add_plane(90, {{"max_seats", "6"}});
    add_plane(92, {{"max_seats", "4"}});
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(90u));
    global_game_aircraft().owner_id = 9;
    global_game_aircraft().file_name = "Zephyr180.acf";
    exec("UPDATE ts_planes SET max_seats = 8 WHERE plane_id = 90");
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(90u));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 8) << "the row is read again";
    EXPECT_EQ(G_WRAPPER::GetActAirplane().owner_id, 9u) << "the owned aircraft stays owned";
    EXPECT_EQ(G_WRAPPER::GetActAirplane().file_name, "") << "the simulator texts are not kept";
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(92u));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().owner_id, 0u) << "another model has no owner yet";
    global_game_aircraft().owner_id = 9;
    exec("UPDATE ts_planes SET gesperrt = 1 WHERE plane_id = 92");
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(92u));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().plane_id, 0);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().owner_id, 0u) << "a locked model leaves an empty record";
}

// Every column lands in its field in its stored type; fields no column
// fills keep their values.
TEST_F(AircraftRecords, ColumnsComeBackFieldByField) {
    add_plane(100, {{"ap_type", "3"},
                    {"max_weight", "5432.5"},
                    {"engine_type", "11"},
                    {"engine_cnt", "2"},
                    {"max_seats", "9"},
                    {"cruise_speed", "260.5"},
                    {"max_speed", "301.25"},
                    {"dmms_speed", "7"},
                    {"weight_working", "1"},
                    {"doors_working", "1"},
                    {"fuel_working", "0"},
                    {"max_groundspeed", "187"},
                    {"is_heli", "0.4"},
                    {"plane_name", "'King Air'"},
                    {"pax", "1"},
                    {"cargo", "0"},
                    {"max_payload", "1500.5"},
                    {"min_rwy_lenght", "830"},
                    {"rep_path", "'rep/ka'"},
                    {"max_fuel", "1200"},
                    {"lights_set", "0"},
                    {"has_beacon", "1"},
                    {"has_landing", "0"},
                    {"has_nav", "1"},
                    {"has_strobes", "0"},
                    {"has_taxi", "1"},
                    {"linked_stobe_beacon", "1"},
                    {"vskts", "88.5"},
                    {"is_rep", "1"},
                    {"max_thrust", "1234.5"},
                    {"sfc_jet", "0.55"},
                    {"prop_hp", "850.25"},
                    {"sfc_prop", "0.61"},
                    {"aircr_icao", "'BE20'"},
                    {"ignore", "1"},
                    {"empty_weight", "3500.75"},
                    {"gesperrt", "1"}});
    AircraftData rec;
    rec.file_name = "keep.acf";
    rec.owner_id = 77;
    rec.livery_idx = 4;
    G_WRAPPER::GetAirplaneData(100, rec, false);
    EXPECT_EQ(rec.plane_id, 0) << "locked rows need any";
    G_WRAPPER::GetAirplaneData(100, rec, true);
    EXPECT_EQ(rec.plane_id, 100);
    EXPECT_EQ(rec.ap_type, 3);
    EXPECT_EQ(rec.max_weight, 5432.5f);
    EXPECT_EQ(rec.engine_type, 11);
    EXPECT_EQ(rec.engine_cnt, 2);
    EXPECT_EQ(rec.max_seats, 9);
    EXPECT_EQ(rec.cruise_speed, 260.5f);
    EXPECT_EQ(rec.max_speed, 301.25f);
    EXPECT_EQ(rec.dmms_speed, 7.0f);
    EXPECT_TRUE(rec.weight_working);
    EXPECT_TRUE(rec.doors_working);
    EXPECT_FALSE(rec.fuel_working);
    EXPECT_EQ(rec.max_groundspeed, 187.0f);
    EXPECT_TRUE(rec.is_heli) << "0.4 read as a number, not as an integer";
    EXPECT_EQ(rec.plane_name, "King Air");
    EXPECT_TRUE(rec.pax);
    EXPECT_FALSE(rec.cargo);
    EXPECT_EQ(rec.max_payload, 1500.5f);
    EXPECT_EQ(rec.min_rwy_lenght, 830);
    EXPECT_EQ(rec.rep_path, "rep/ka");
    EXPECT_EQ(rec.max_fuel, 1200.0f);
    EXPECT_FALSE(rec.lights_set);
    EXPECT_TRUE(rec.has_beacon);
    EXPECT_FALSE(rec.has_landing);
    EXPECT_TRUE(rec.has_nav);
    EXPECT_FALSE(rec.has_strobes);
    EXPECT_TRUE(rec.has_taxi);
    EXPECT_TRUE(rec.linked_stobe_beacon);
    EXPECT_EQ(rec.vskts, 88.5f);
    EXPECT_TRUE(rec.is_rep);
    EXPECT_EQ(rec.max_thrust, 1234.5);
    EXPECT_EQ(rec.sfc_jet, 0.55);
    EXPECT_EQ(rec.prop_hp, 850.25);
    EXPECT_EQ(rec.sfc_prop, 0.61);
    EXPECT_EQ(rec.aircr_icao, "BE20");
    EXPECT_TRUE(rec.ignore);
    EXPECT_EQ(rec.empty_weight, 3500.75f);
    // Derived.
    EXPECT_EQ(rec.weight_class, 1);
    EXPECT_FALSE(rec.fast_small_cabin);
    EXPECT_FALSE(rec.no_fuel_capacity);
    EXPECT_EQ(rec.payload_with_fuel, static_cast<float>(1200 * 0.35 + 1500.5));
    // Kept.
    EXPECT_EQ(rec.file_name, "keep.acf");
    EXPECT_EQ(rec.owner_id, 77u);
    EXPECT_EQ(rec.livery_idx, 4);
}

TEST_F(AircraftRecords, DerivedValuesOfALoadedModel) {
    add_plane(110, {{"aircr_icao", "'CL60'"},
                    {"plane_name", "'Challenger 650'"},
                    {"has_beacon", "1"},
                    {"has_strobes", "1"},
                    {"has_nav", "1"},
                    {"has_landing", "1"},
                    {"has_taxi", "1"},
                    {"linked_stobe_beacon", "1"},
                    {"max_fuel", "0"},
                    {"max_payload", "2000"},
                    {"weight_working", "1"}});
    add_plane(111, {{"aircr_icao", "'CL60'"},
                    {"plane_name", "'Challenger 605'"},
                    {"has_beacon", "1"},
                    {"max_fuel", "900"},
                    {"max_weight", "7000.5"}});
    // Bracket 3, ten seats: 300.0 kt is not VIP, 300.5 is.
    add_plane(112, {{"max_weight", "20000"}, {"max_seats", "10"}, {"cruise_speed", "300.0"}});
    add_plane(113, {{"max_weight", "20000"}, {"max_seats", "10"}, {"cruise_speed", "300.5"}});
    add_plane(114, {{"max_weight", "1000000"}, {"max_seats", "1"}, {"cruise_speed", "300.5"}});

    AircraftData cl60;
    G_WRAPPER::SetAutoSetPayload(false);
    G_WRAPPER::GetAirplaneData(110, cl60, false);
    EXPECT_TRUE(cl60.lights_set);
    EXPECT_FALSE(cl60.has_beacon || cl60.has_strobes || cl60.has_nav || cl60.has_landing || cl60.has_taxi ||
                 cl60.linked_stobe_beacon);
    EXPECT_TRUE(cl60.no_fuel_capacity);
    EXPECT_EQ(cl60.payload_with_fuel, 2000.0f);
    EXPECT_FALSE(cl60.weight_working) << "auto_set_payload is off";

    // Loaded into the same record: the no-fuel flag stays set.
    G_WRAPPER::GetAirplaneData(111, cl60, false);
    EXPECT_TRUE(cl60.has_beacon) << "another name keeps the row's lights";
    EXPECT_FALSE(cl60.lights_set);
    EXPECT_TRUE(cl60.no_fuel_capacity);
    EXPECT_EQ(cl60.weight_class, 2);

    AircraftData slow, fast, heavy;
    heavy.weight_class = 5;
    G_WRAPPER::GetAirplaneData(112, slow, false);
    G_WRAPPER::GetAirplaneData(113, fast, false);
    G_WRAPPER::GetAirplaneData(114, heavy, false);
    EXPECT_FALSE(slow.fast_small_cabin);
    EXPECT_TRUE(fast.fast_small_cabin);
    EXPECT_EQ(fast.weight_class, 3);
    EXPECT_FALSE(heavy.fast_small_cabin);
    EXPECT_EQ(heavy.weight_class, 5) << "no bracket: unchanged";
}

TEST_F(AircraftRecords, DistanceBracketFollowsTheSpeedBrackets) {
    add_plane(1, {{"cruise_speed", "100"}});
    add_plane(2, {{"cruise_speed", "150"}});
    add_plane(3, {{"cruise_speed", "300"}});
    add_plane(4, {{"cruise_speed", "900"}, {"ignore", "1"}});  // not counted
    const struct {
        int id;
        int expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const auto& c : cases) {
        AircraftData rec;
        G_WRAPPER::GetAirplaneData(c.id, rec, false);
        EXPECT_EQ(rec.speed_class, c.expected) << c.id;
    }
}

TEST_F(AircraftRecords, CheckAirplanesAndTheModelList) {
    EXPECT_FALSE(G_WRAPPER::CheckAirplanes());
    add_plane(1, {{"ignore", "1"}});
    EXPECT_FALSE(G_WRAPPER::CheckAirplanes());
    add_plane(2, {{"ap_type", "5"}, {"plane_name", "'Heavy'"}});
    EXPECT_TRUE(G_WRAPPER::CheckAirplanes());

    EXPECT_EQ(G_WRAPPER::GetListOfAircrafts(4), "");
    EXPECT_EQ(G_WRAPPER::GetListOfAircrafts(5), "Heavy");

    exec("DELETE FROM ts_planes");
    std::string expected21;
    for (int i = 1; i <= 21; ++i) {
        add_plane(i, {{"plane_name", "'P" + std::to_string(i) + "'"}});
        expected21 += (i > 1 ? "\n" : "") + std::string("P") + std::to_string(i);
    }
    EXPECT_EQ(G_WRAPPER::GetListOfAircrafts(1), expected21);
    for (int i = 22; i <= 25; ++i) add_plane(i, {});
    EXPECT_EQ(G_WRAPPER::GetListOfAircrafts(1), expected21 + "\n.......");
}

class RecordingLiveryShell : public gametest::RecordingShell {
public:
    int32_t livery = 0;
    std::string tail;
    int flags_calls = 0;
    bool flag_lights = false;
    int32_t GetLiveryIndex() override { return livery; }
    void SetTailNumber(const XString& registration) override { tail = registration; }
    void SetAirplaneFlags(const AircraftData& rec) override {
        ++flags_calls;
        flag_lights = rec.has_beacon;
    }
};

class AircraftLivery : public AircraftRecords {
protected:
    void SetUp() override {
        AircraftRecords::SetUp();
        InstallShellStandIn(&livery_shell_);
        G_WRAPPER::SetActiveAccountId(5);
        add_plane(200, {{"livery_idx", "3"}});
        exec(
            "INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, act_fuel, flighthours, "
            "act_lat, "
            "act_lon, act_bearing, act_icao, purch_date, last_maintenance, last_annual, tail_number, per_id, "
            "abrech_minutes, owner_status, buying_sum, livery_idx, gesperrt) VALUES "
            "(9, 200, 5, 0, 0, 0, 0, 0, '', '2024-01-01', 0, 0, 'D-EABC', 0, 0, 1, 0, 6, 0),"
            "(10, 200, 6, 0, 0, 0, 0, 0, '', '2024-01-01', 0, 0, 'D-EXYZ', 0, 0, 1, 0, 8, 0)");
    }
    void TearDown() override {
        InstallShellStandIn(&shell_);
        AircraftRecords::TearDown();
    }
    RecordingLiveryShell livery_shell_;
};

TEST_F(AircraftLivery, LiveryAndRegistrationOfOwnedAndOtherAircraft) {
    const struct {
        uint32_t plane, owner;
        int32_t livery;
        const char* tail;
    } cases[] = {
        {200, 9, 6, "D-EABC"},
        {200, 0, 3, ""},
        {200, 10, 0, ""},  // another account's aircraft
        {999, 0, 0, ""},
    };
    for (const auto& c : cases) {
        global_game_aircraft().livery_idx = 42;
        int32_t livery = -1;
        XString tail = "old";
        G_WRAPPER::GetLiveryData(c.plane, c.owner, livery, tail);
        EXPECT_EQ(livery, c.livery) << c.plane << "/" << c.owner;
        EXPECT_EQ(tail, c.tail) << c.plane << "/" << c.owner;
        EXPECT_EQ(global_game_aircraft().livery_idx, c.livery);
    }
    EXPECT_EQ(G_WRAPPER::GetTailNumber(9), "D-EABC");
    EXPECT_EQ(G_WRAPPER::GetTailNumber(10), "");
    G_WRAPPER::SetTailNumber("D-EFGH");
    EXPECT_EQ(livery_shell_.tail, "D-EFGH");
}

TEST_F(AircraftLivery, UpdateApLiveryStoresTheShownLivery) {
    livery_shell_.livery = 7;
    {
        StatementCounter counter;
        G_WRAPPER::UpdateApLivery();
        EXPECT_EQ(counter.count(), 0) << "no current aircraft";
    }
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(200u));
    global_game_aircraft().owner_id = 9;
    global_game_aircraft().livery_idx = 6;
    G_WRAPPER::UpdateApLivery();
    EXPECT_EQ(value("SELECT livery_idx FROM ts_planes_ownership WHERE owner_id = 9").GetInt(), 7);
    EXPECT_EQ(value("SELECT livery_idx FROM ts_planes_ownership WHERE owner_id = 10").GetInt(), 8);
    EXPECT_EQ(global_game_aircraft().livery_idx, 6) << "the record changes only through GetLiveryData";

    global_game_aircraft().owner_id = 0;
    G_WRAPPER::UpdateApLivery();
    EXPECT_EQ(value("SELECT livery_idx FROM ts_planes WHERE plane_id = 200").GetInt(), 7);

    livery_shell_.livery = 6;
    StatementCounter counter;
    G_WRAPPER::UpdateApLivery();
    EXPECT_EQ(counter.count(), 0) << "the shown livery is the record's";
}

TEST_F(AircraftLivery, ALiveryChosenWhileTheDatabaseIsHeldIsStoredOnceTheNewestChoice) {
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(200u));
    global_game_aircraft().owner_id = 9;
    global_game_aircraft().livery_idx = 6;
    G_WRAPPER::ResetKeptRecords();
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        livery_shell_.livery = 7;
        G_WRAPPER::UpdateApLivery();
        G_WRAPPER::OfferKeptRecords();
        livery_shell_.livery = 2;
        G_WRAPPER::UpdateApLivery();
        for (int frame = 0; frame < 3; ++frame) G_WRAPPER::OfferKeptRecords();
        EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 1u);
        // Another company becomes active meanwhile: the livery stays the first one's.
        G_WRAPPER::SetActiveAccountId(6);
    }
    G_WRAPPER::OfferKeptRecords();
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(value("SELECT livery_idx FROM ts_planes_ownership WHERE owner_id = 9").GetInt(), 2);
    EXPECT_EQ(value("SELECT livery_idx FROM ts_planes_ownership WHERE owner_id = 10").GetInt(), 8);
}

TEST_F(AircraftLivery, GroundspeedAndLightOptionOfTheCurrentModel) {
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(200u));
    G_WRAPPER::UpdateGroundspeed(212.5f, 200);
    EXPECT_EQ(value("SELECT max_groundspeed FROM ts_planes WHERE plane_id = 200").GetDouble(), 212.5);
    EXPECT_EQ(global_game_aircraft().max_groundspeed, 212.5f);

    // Another model: nothing happens.
    exec("UPDATE ts_planes SET has_beacon = 1, lights_set = 1 WHERE plane_id = 200");
    G_WRAPPER::SetCurrentAircraftOption(201, 1);
    EXPECT_EQ(livery_shell_.flags_calls, 0);
    EXPECT_FALSE(global_game_aircraft().has_beacon);
    // The current model is loaded again and its options handed on.
    G_WRAPPER::SetCurrentAircraftOption(200, 0);
    EXPECT_EQ(livery_shell_.flags_calls, 1);
    EXPECT_TRUE(livery_shell_.flag_lights);
    EXPECT_TRUE(global_game_aircraft().has_beacon);
    EXPECT_TRUE(global_game_aircraft().lights_set);
}

// A game database without the model table: every lookup reports the
// failure in the error log and gives its neutral answer; nothing is lost.
TEST_F(AircraftRecords, FailuresGiveNeutralAnswersAndKeepTheRecords) {
    add_plane(300, {{"max_seats", "5"}});
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(300u));
    exec("DROP TABLE ts_planes");
    const size_t before = read(plugin_dir() + "error.log").size();

    AircraftData rec = report(in_aircraft("x/c172.acf"));
    EXPECT_EQ(G_WRAPPER::GetPlaneId(rec), 0u);
    EXPECT_EQ(acf_failed(), "1");
    EXPECT_EQ(rec.file_name, "c172.acf") << "not emptied after a failure";
    EXPECT_FALSE(G_WRAPPER::CheckAirplanes());
    EXPECT_EQ(G_WRAPPER::GetListOfAircrafts(9), "");
    G_WRAPPER::UpdateGroundspeed(99.0f, 300);
    EXPECT_NE(G_WRAPPER::GetActAirplane().max_groundspeed, 99.0f);
    AircraftData kept = G_WRAPPER::GetActAirplane();
    G_WRAPPER::GetAirplaneData(300, kept, true);
    EXPECT_EQ(kept.max_seats, 5);
    exec("DROP TABLE ts_planes_ownership");
    EXPECT_THROW(G_WRAPPER::GetTailNumber(9), ErrorList) << "passed on to the caller";
    EXPECT_GT(read(plugin_dir() + "error.log").size(), before);
}

}  // namespace

// A match refused by a busy database on the simulator thread is no answer:
// the current aircraft and the failure flag stay, and the next try matches.
TEST_F(AircraftRecords, AMatchRefusedByABusyDatabaseChangesNothing) {
    add_plane(400, {{"file_name", "'c172.acf'"}, {"plane_description", "'Cessna 172'"}, {"aircr_icao", "'C172'"},
                    {"aircr_author", "'Laminar'"}, {"max_seats", "4"}});
    add_plane(401, {{"max_seats", "9"}});
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(401u));
    global_set_ini_value("MISC", "acf_failed", DataCont(false));

    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    struct Reset {
        ~Reset() { CppSQLite3DB::SetSimulatorThread(std::thread::id()); }
    } reset;
    CppSQLite3DB other;
    XString path;
    global_get_db_file_path(GAME_DATA, path);
    other.Open(path);
    other.ExecDML("BEGIN EXCLUSIVE TRANSACTION;");
    AircraftData rec = report(in_aircraft("x/c172.acf"));
    EXPECT_FALSE(G_WRAPPER::ChangeAirplane(rec));
    EXPECT_EQ(G_WRAPPER::ActPlaneId(), 401);
    EXPECT_EQ(acf_failed(), "0");
    EXPECT_EQ(rec.file_name, "c172.acf");
    EXPECT_EQ(rec.plane_id, 0);

    other.ExecDML("COMMIT;");
    other.Close();
    EXPECT_TRUE(G_WRAPPER::ChangeAirplane(rec));
    EXPECT_EQ(G_WRAPPER::ActPlaneId(), 400);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 4);
    EXPECT_EQ(acf_failed(), "0");
}
