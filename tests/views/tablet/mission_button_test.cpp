// The mission button and its overrides with the game driver's real entry
// points over a game object whose state the test sets: the engines and
// doors refusals, the door procedure, the hint states, the end of a leg,
// the stop, the departure time jump and the calls of the other buttons.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "core/datacontlist.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "database/statement_hook.h"
#include "game/aircraft_position.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "support/idle_game_object.h"
#include "support/shell_stand_in.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/message_box.h"
#include "views/dialogs/busy_notice.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// What the game object was told, and the state the test gives it.
struct Probe {
    int32_t state = 0;
    int32_t previous = 0;
    std::vector<std::string> calls;
    std::vector<MissionRequirement> requirements;
    bool destroyed = false;
    bool routeCalc = false;
    size_t count(const std::string& c) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), c)); }
};

class ProbeGame : public testsupport::IdleGameObject {
public:
    explicit ProbeGame(Probe& p) : p_(p) {}
    ~ProbeGame() override { p_.destroyed = true; }
    int32_t GetGameState() const override { return p_.state; }
    void SetGameState(uint32_t code) override {
        p_.previous = p_.state;
        p_.state = static_cast<int32_t>(code);
    }
    void FinishLeg() override { p_.state = 20; }
    void AbortFlight(uint32_t reason) override { p_.calls.push_back("AbortFlight " + std::to_string(reason)); }
    void SkipPassengerVehicle() override {
        if (p_.state == 6 || p_.state == 7) p_.state = 8;
    }
    void SetArrivedAlways() override { p_.state = 506; }
    void GetRequirements(std::vector<MissionRequirement>& out) override { out = p_.requirements; }
    void StartGameCamera() override { p_.calls.push_back("StartGameCamera"); }
    void StartRequirementObjects() override { p_.calls.push_back("StartRequirementObjects"); }
    void StartRequirement14Timer() override { p_.calls.push_back("StartRequirement14Timer"); }
    bool IsRouteCalcRunning() const override { return p_.routeCalc; }
    void ResetVehicleRoutes() override {
        p_.calls.push_back("ResetVehicleRoutes");
        p_.routeCalc = false;
    }

private:
    Probe& p_;
};

// The shell link with engines, doors, height and the requests recorded.
class ButtonLink : public Link {
public:
    bool IsEngineRunning() override { return engines; }
    bool IsAnyDoorOpen() override { return doorOpen; }
    float GetStartYAgl() override { return agl; }
    void StartSimTimeSync(XDateTime when) override { simTime.push_back(when.GetSeconds()); }
    void CreateWindowByName(const XString& name, int, const DataCont&, const XString&) override {
        windows.push_back(name);
    }
    void SetSmokePitch(float v) override { pitch = v; }
    void SetSmokeAngle(float v) override { angle = v; }
    void RefreshMapWindow() override { ++mapRefreshes; }
    bool engines = false;
    bool doorOpen = false;
    float agl = 0.0f;
    std::vector<int64_t> simTime;
    std::vector<XString> windows;
    float pitch = -1.0f;
    float angle = -1.0f;
    int mapRefreshes = 0;
};

class MissionButtonTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        InstallShellStandIn(&buttonLink_);
        scoped_.emplace(factory_);
        global_set_ini_value("MISC", "music_info", DataCont(true));
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        handler.CreateTable(db, table_def::ts_planes_ownership);
        handler.CreateTable(db, table_def::tb_planes_failures);
        AircraftData& ac = global_game_aircraft();
        ac = AircraftData();
        ac.plane_id = 7;
        ac.lights_set = true;
        ac.doors_working = true;
        AddRow("ts_planes", table_def::ts_planes, {{"plane_id", "7"}, {"doors_working", "1"}});
    }
    void TearDown() override {
        G_WRAPPER::ResetDriverState();
        scoped_.reset();
        TabletFixture::TearDown();
    }
    XMissionTablet* Open() {
        auto* w = new XMissionTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
    // A game object in the given state (created through the driver).
    void GameIn(int32_t state) {
        G_WRAPPER::PlaceRampStatics(0);
        ASSERT_TRUE(G_WRAPPER::HasGameObject());
        probe_.state = state;
        probe_.previous = 0;
    }
    static XElement* El(XMissionTablet* t, const char* name) {
        XElement* e = t->FindElement(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static bool Visible(XMissionTablet* t, const char* name) { return El(t, name)->visible; }
    static XString Caption(XMissionTablet* t, const char* name) { return El(t, name)->caption; }
    static bool BlinksIn(XMissionTablet* t, const char* name, Int_COLOR c) {
        XElement* e = El(t, name);
        return e->blinkOn && e->colour.red == c.red && e->colour.green == c.green && e->colour.blue == c.blue;
    }
    static XMessageBox* Box(XMissionTablet* t) { return dynamic_cast<XMessageBox*>(t->MessageBox()); }

    Probe probe_;
    ButtonLink buttonLink_;
    testsupport::GameFactoryOf factory_{
        [this]() -> std::unique_ptr<GameObject> { return std::make_unique<ProbeGame>(probe_); }};
    std::optional<ScopedSeam<GameObjectFactory>> scoped_;
};

TEST_F(MissionButtonTest, StateFiveRefusesRunningEnginesExceptOnHelicopters) {
    struct Case { bool engines; bool heli; bool pax; bool refused; int text; };
    for (const Case c : {Case{true, false, false, true, 278}, Case{true, false, true, true, 277},
                         Case{true, true, false, false, 0}, Case{false, false, false, false, 0}}) {
        XMissionTablet* tablet = Open();
        Exec("DELETE FROM tb_missions");
        AddRow("tb_missions", table_def::tb_missions,
               {{"mission_id", "1"}, {"passangers", c.pax ? "2" : "0"}});
        tablet->MissionIds() = {1};
        GameIn(5);
        buttonLink_.engines = c.engines;
        global_game_aircraft().is_heli = c.heli;
        tablet->OnButtonClicked("mission_butt");
        EXPECT_EQ(probe_.state, 5) << c.text;
        EXPECT_EQ(BlinksIn(tablet, "mission_butt", GetColorRed()), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(Caption(tablet, "mission_butt"), global_get_text(618));
            ASSERT_NE(Box(tablet), nullptr);
            EXPECT_EQ(Box(tablet)->Title(), global_get_text(174));
            EXPECT_EQ(Box(tablet)->Text(), global_get_text(c.text));
        } else {
            EXPECT_EQ(Box(tablet), nullptr);
        }
        G_WRAPPER::DestroyGameObject();
    }
}

TEST_F(MissionButtonTest, ClosedDoorsAreRefusedThreeTimesThenTheOverrideMarksThemBroken) {
    XMissionTablet* tablet = Open();
    GameIn(8);
    for (uint32_t press = 1; press <= 3; ++press) {
        tablet->OnButtonClicked("mission_butt");
        EXPECT_EQ(probe_.state, 504);
        EXPECT_EQ(tablet->DoorWarnings(), press);
        EXPECT_EQ(Caption(tablet, "mission_butt"), global_get_text(383));
        EXPECT_EQ(Visible(tablet, "mission_override"), press == 3) << press;
        EXPECT_EQ(Visible(tablet, "mission_helper"), press < 3) << press;
    }
    EXPECT_EQ(probe_.previous, 504) << "the tablet's mode moved 504 into the previous state";
    EXPECT_EQ(Caption(tablet, "mission_override"), global_get_text(384));

    tablet->OnButtonClicked("mission_override");
    EXPECT_EQ(probe_.state, 9);
    EXPECT_FALSE(Visible(tablet, "mission_override"));
    EXPECT_FALSE(global_game_aircraft().doors_working);
    EXPECT_EQ(Value("SELECT doors_working FROM ts_planes WHERE plane_id = 7").GetInt(), 0);

    // Deboarding with doors that do not work: straight on, previous = next.
    probe_.state = 17;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.state, 18);
    EXPECT_EQ(probe_.previous, 18);

    // In state 9 the button does nothing; the override moves on to 10.
    probe_.state = 9;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.state, 9);
    tablet->OnButtonClicked("mission_override");
    EXPECT_EQ(probe_.state, 10);
}

TEST_F(MissionButtonTest, OpenDoorsBoardAndRunningEnginesKeepTheDoorsShut) {
    XMissionTablet* tablet = Open();
    GameIn(8);
    buttonLink_.engines = true;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.state, 8);
    ASSERT_NE(Box(tablet), nullptr);
    EXPECT_EQ(Box(tablet)->Text(), global_get_text(278));
    buttonLink_.engines = false;
    buttonLink_.doorOpen = true;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.state, 9);
    EXPECT_EQ(probe_.previous, 8);
    EXPECT_EQ(tablet->DoorWarnings(), 0u);
}

TEST_F(MissionButtonTest, HintStatesCountPressesUntilTheOverrideMovesOn) {
    for (const auto& [state, next] : std::map<int32_t, int32_t>{{500, 10}, {501, 19}}) {
        XMissionTablet* tablet = Open();
        GameIn(state);
        for (uint32_t press = 1; press <= 3; ++press) {
            tablet->OnButtonClicked("mission_butt");
            EXPECT_EQ(tablet->PressCount(), press);
            EXPECT_EQ(Visible(tablet, "mission_helper"), press < 3);
            EXPECT_EQ(Visible(tablet, "mission_override"), press == 3);
        }
        EXPECT_EQ(probe_.state, state) << "the presses only hint";
        tablet->OnButtonClicked("mission_override");
        EXPECT_EQ(probe_.state, next);
        EXPECT_EQ(tablet->PressCount(), 0u);
        EXPECT_FALSE(Visible(tablet, "mission_override"));
        G_WRAPPER::DestroyGameObject();
    }
}

TEST_F(MissionButtonTest, EndOfLegAndStop) {
    XMissionTablet* tablet = Open();
    GameIn(506);
    probe_.previous = 14;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.state, 20);
    EXPECT_EQ(probe_.previous, 14) << "20 is stored directly";
    EXPECT_EQ(Caption(tablet, "mission_butt"), global_get_text(785));
    EXPECT_EQ(El(tablet, "mission_butt")->desc.D, 1);

    probe_.state = 666;
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.count("AbortFlight 100"), 1u);
    EXPECT_TRUE(probe_.destroyed);
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_EQ(Caption(tablet, "mission_butt"), global_get_text(540));
    EXPECT_EQ(El(tablet, "mission_butt")->desc.D, 0);
    EXPECT_TRUE(BlinksIn(tablet, "mission_butt", GetColorOkGreen()));
    EXPECT_FALSE(Visible(tablet, "mission_override"));
}

TEST_F(MissionButtonTest, DepartureTimeJumpLeavesMoreTimeForHeavyAircraft) {
    const int64_t departure = XDateTime(2026, 6, 1, 12, 0, 0).GetSeconds();
    {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(XDateTime::FromSeconds(departure))});
        db.DoSQL("INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
                 "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, "
                 "leg_status, wp_name) VALUES (3, 1, 'LSZB', 0, 0, 'LSGS', 0, 0, 0, 0, 0, ?, 0, 0, 0, 0, '')",
                 &p);
    }
    ASSERT_EQ(Value("SELECT COUNT(*) FROM tt_missions_legs").GetInt(), 1);
    XMissionTablet* tablet = Open();
    ASSERT_TRUE(WaitForLegRow(tablet));
    ASSERT_EQ(tablet->GetDBValue("leg_id").GetUInt(), 3u);
    G_WRAPPER::SetTimeMashineOffset(60);
    GameIn(498);
    struct Case { float weight; int64_t before; };
    for (const Case c : {Case{18597.0f, 2100}, Case{18596.9f, 1200}}) {
        buttonLink_.simTime.clear();
        global_game_aircraft().max_weight = c.weight;
        tablet->OnButtonClicked("mission_override");
        ASSERT_EQ(buttonLink_.simTime.size(), 1u);
        EXPECT_EQ(buttonLink_.simTime[0], departure - 60 - c.before) << c.weight;
        EXPECT_EQ(Caption(tablet, "mission_override"), "Wooooosh");
    }
}

TEST_F(MissionButtonTest, GroundServiceOverrideAndFollowCamera) {
    XMissionTablet* tablet = Open();
    GameIn(7);
    tablet->ShowElement("mission_override", true);
    tablet->ShowElement("mission_override2", true);
    tablet->OnButtonClicked("mission_override2");
    EXPECT_EQ(probe_.count("StartGameCamera"), 1u);
    tablet->OnButtonClicked("mission_override");
    EXPECT_EQ(probe_.state, 8);
    EXPECT_FALSE(Visible(tablet, "mission_override"));
    EXPECT_FALSE(Visible(tablet, "mission_override2"));
    // Outside 7 and 14 the second override does nothing.
    tablet->OnButtonClicked("mission_override2");
    EXPECT_EQ(probe_.count("StartGameCamera"), 1u);
    // In state 14 the first override follows too, except on a rescue leg.
    probe_.state = 14;
    tablet->OnButtonClicked("mission_override");
    EXPECT_EQ(probe_.count("StartGameCamera"), 2u);
    tablet->SetMissionType(14, 0);
    tablet->OnButtonClicked("mission_override");
    EXPECT_EQ(probe_.count("StartGameCamera"), 2u);
    EXPECT_EQ(buttonLink_.mapRefreshes, 1);
    EXPECT_NE(tablet->SearchStartNs(), 0);
}

TEST_F(MissionButtonTest, StateFourteenStartsTheJumpAndTheRescueCountdown) {
    XMissionTablet* tablet = Open();
    AddRow("tb_missions", table_def::tb_missions,
           {{"mission_id", "1"}, {"status", "5"}, {"account_id", "1"}, {"miss_type_id", "3"}});
    GameIn(14);
    MissionRequirement jump;
    jump.mission_kind = 3;
    jump.req_type_id = 5;
    jump.done = true;
    MissionRequirement used = jump;
    used.jumped = true;
    MissionRequirement rescue;
    rescue.mission_kind = 14;
    rescue.req_type_id = 6;
    rescue.in_range = true;
    MissionRequirement rescued = rescue;
    rescued.rescued = true;
    probe_.requirements = {jump, used, rescue, rescued};
    tablet->ShowFlightState(14);  // the flight is already shown: its one-shot display is done
    tablet->OnButtonClicked("mission_butt");
    EXPECT_EQ(probe_.count("StartRequirementObjects"), 1u);
    EXPECT_EQ(probe_.count("StartRequirement14Timer"), 1u);
    EXPECT_TRUE(Visible(tablet, "mission_override"));
    EXPECT_EQ(Caption(tablet, "mission_override"), global_get_text(539));

    // A rescue leg counts down the reached site once, en route and parked.
    Exec("UPDATE tb_missions SET miss_type_id = 14");
    probe_.requirements = {rescue, rescued};
    for (int32_t state : {14, 15}) {
        SCOPED_TRACE(state);
        probe_.state = state;
        probe_.calls.clear();
        tablet->OnButtonClicked("mission_butt");
        EXPECT_EQ(probe_.count("StartRequirement14Timer"), 1u);
        EXPECT_EQ(probe_.count("StartRequirementObjects"), 0u);
    }
}

TEST_F(MissionButtonTest, InspectionOverdueByMoreThanTenAsksBeforeTheFlight) {
    G_WRAPPER::SetMaintenanceEnabled(true);
    global_game_aircraft().owner_id = 4;
    // remaining = 100 - elapsed hours: 111 h asks question 121, 105 h passes.
    struct Case { int minutes; bool asks; };
    for (const Case c : {Case{111 * 60, true}, Case{105 * 60, false}}) {
        Exec("DELETE FROM ts_planes_ownership");
        AddRow("ts_planes_ownership", table_def::ts_planes_ownership,
               {{"plane_id", "7"}, {"owner_id", "4"}, {"account_id", "1"}, {"flighthours", std::to_string(c.minutes)}});
        XMissionTablet* tablet = Open();
        tablet->OnButtonClicked("mission_butt");
        ASSERT_TRUE(FinishPress(tablet));
        ASSERT_NE(Box(tablet), nullptr);
        if (c.asks) {
            EXPECT_EQ(Box(tablet)->MsgId(), 121u);
            EXPECT_EQ(Box(tablet)->Text(), global_get_text(1112));
            EXPECT_EQ(tablet->QueuedMessageBoxes(), 0u) << "the question ends the press";
        } else {
            EXPECT_EQ(Box(tablet)->Title(), global_get_text(255)) << "no mission: only the notice 255";
        }
    }
}

TEST_F(MissionButtonTest, OtherButtonsReachTheDriver) {
    XMissionTablet* tablet = Open();
    GameIn(14);
    tablet->OnButtonClicked("notepad");
    EXPECT_EQ(buttonLink_.windows, std::vector<XString>{"Notepad"});
    tablet->OnButtonClicked("start_parachutes");
    EXPECT_EQ(probe_.count("StartRequirementObjects"), 1u);

    global_set_ini_value("MISC", "SmokePitch", DataCont("12.5"));
    tablet->OnButtonClicked("test_button2");
    EXPECT_FLOAT_EQ(buttonLink_.pitch, 12.5f);
    EXPECT_FLOAT_EQ(buttonLink_.angle, -1.0f) << "a missing key publishes nothing";
    global_set_ini_value("MISC", "SmokeDirection", DataCont(270.0));
    tablet->OnButtonClicked("test_button2");
    EXPECT_FLOAT_EQ(buttonLink_.angle, 270.0f);
}

TEST_F(MissionButtonTest, EmergencyRequestInTheAirNeedsTheAirportFirst) {
    XMissionTablet* tablet = Open();
    buttonLink_.agl = 300.0f;
    tablet->OnButtonClicked("emergency_butt");
    EXPECT_TRUE(BlinksIn(tablet, "emergency_icao", GetColorRed()));
    EXPECT_FALSE(El(tablet, "emergency_rwy")->blinkOn);
    EXPECT_FALSE(G_WRAPPER::HasGameObject()) << "no scene was started";
    EXPECT_EQ(Box(tablet), nullptr);
}

TEST_F(MissionButtonTest, EmergencyRequestDuringARouteCalculationCancelsTheRoute) {
    XMissionTablet* tablet = Open();
    GameIn(14);
    probe_.routeCalc = true;
    tablet->OnButtonClicked("emergency_butt");
    EXPECT_EQ(probe_.count("ResetVehicleRoutes"), 1u);
    EXPECT_EQ(El(tablet, "emergency_butt")->caption, global_get_text(967));
    EXPECT_FALSE(G_WRAPPER::IsRouteCalcRunning());
    EXPECT_EQ(Box(tablet), nullptr) << "the cancel starts no scene";

    tablet->OnButtonClicked("emergency_butt");
    EXPECT_EQ(probe_.count("ResetVehicleRoutes"), 1u) << "no calculation, nothing to cancel";
}

TEST_F(MissionButtonTest, RescueFlightPlanRunsFromHereToTheSearchTarget) {
    XMissionTablet* tablet = Open();
    tablet->SetMissionType(14, 0);
    G_WRAPPER::SetAircraftPosition({46.9, 7.5, 0.0});
    // The map's search marker lies beside the target; the plan leads to the
    // target itself.
    G_WRAPPER::SetSarPosition(47.2, 8.0);
    G_WRAPPER::SetRequirementPosition2(47.1, 7.9);
    std::vector<TabletLeg> legs;
    tablet->AddLeg(legs);
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].icao_to, "SAR");
    EXPECT_DOUBLE_EQ(legs[0].lat_from, 46.9);
    EXPECT_DOUBLE_EQ(legs[0].lon_from, 7.5);
    EXPECT_DOUBLE_EQ(legs[0].lat_to, 47.1);
    EXPECT_DOUBLE_EQ(legs[0].lon_to, 7.9);
    EXPECT_TRUE(legs[0].waypoints.empty());
    G_WRAPPER::SetSarPosition(0.0, 0.0);
    G_WRAPPER::SetRequirementPosition2(0.0, 0.0);
}

TEST_F(MissionButtonTest, RealTimeSchedulePlansAndAcceptsTheQueuedLegWithoutAWindow) {
    G_WRAPPER::SetRealTimeSchedule(true);
    global_game_aircraft().max_seats = 4;
    {
        LocalDBData db(GAME_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_miss_legs_parking);
        handler.CreateTable(db, table_def::ts_mission_type);
        handler.CreateTable(db, table_def::tb_missions_req);
        handler.CreateTable(loc, table_def::ts_icao_loc);
        handler.CreateTable(loc, table_def::ts_icao_runways);
    }
    AddRow("ts_mission_type", table_def::ts_mission_type, {{"miss_type_id", "14"}, {"miss_type", "14"}});
    // A queued search-and-rescue contract from and back to Bern.
    AddRow("tb_missions", table_def::tb_missions,
           {{"mission_id", "1"}, {"status", "2"}, {"account_id", "1"}, {"miss_type_id", "14"},
            {"icao_from", "'LSZB'"}, {"icao_to", "'LSZB'"}, {"lat_from", "46.91"}, {"lon_from", "7.5"},
            {"lat_to", "46.91"}, {"lon_to", "7.5"}, {"departure_time", "NULL"}, {"arrival_time", "NULL"}});
    XMissionTablet* tablet = Open();
    // The leg is planned and written off the simulator thread.
    std::mutex m;
    std::vector<std::thread::id> writers;
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (sql.find("INSERT INTO tt_missions_legs") == std::string::npos &&
            sql.find("UPDATE tb_missions SET departure_time") == std::string::npos)
            return;
        std::lock_guard<std::mutex> lock(m);
        writers.push_back(std::this_thread::get_id());
    });
    tablet->OnButtonClicked("mission_butt");
    const bool finished = FinishPress(tablet);
    dbhook::SetStatementHook({});
    ASSERT_TRUE(finished);
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(writers.size(), 2u);
        for (const std::thread::id& id : writers) EXPECT_NE(id, std::this_thread::get_id());
    }

    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT leg_id, leg_pos_id, icao_from, icao_to, time_from FROM tt_missions_legs");
    ASSERT_TRUE(db.HasRow(0)) << (Box(tablet) ? Box(tablet)->Title() : XString()) << ErrorLog();
    EXPECT_FALSE(db.HasRow(1)) << "only the next leg";
    EXPECT_EQ(db.GetValue(1u, 0).GetUInt(), 1u);
    EXPECT_EQ(db.GetValue(2u, 0).GetString(), "LSZB");
    const uint32_t legId = db.GetValue(0u, 0).GetUInt();
    const int64_t departure = db.GetValue(4u, 0).GetXDateTime().GetSeconds();
    db.DoSQL("SELECT leg_id, departure_time FROM tb_missions WHERE mission_id = 1");
    EXPECT_EQ(db.GetValue(0u, 0).GetUInt(), legId) << "the contract flies that leg";
    EXPECT_EQ(db.GetValue(1u, 0).GetXDateTime().GetSeconds(), departure);
    EXPECT_TRUE(G_WRAPPER::GetLegsChanged(0));
    EXPECT_EQ(Box(tablet), nullptr) << "no schedule window and no notice";
}

// The contract's aircraft that a busy database did not name gets no
// question to load an aircraft without a name: the player is told the
// database was busy, and the check once it is free asks by the name.
TEST_F(MissionButtonTest, ABusyDatabaseAsksNoQuestionAboutTheContractsAircraft) {
    AddRow("ts_planes", table_def::ts_planes, {{"plane_id", "9"}, {"plane_name", "'Ferry Twin'"}});
    AddRow("tb_missions", table_def::tb_missions,
           {{"mission_id", "2"}, {"account_id", "1"}, {"status", "2"}, {"miss_type_id", "15"}, {"plane_id", "9"},
            {"icao_from", "'LSZB'"}});
    XMissionTablet* tablet = Open();
    ASSERT_TRUE(tablet->CheckIfMissionFromActICAO());
    {
        // The simulator thread waits only briefly for a database another
        // connection holds.
        struct SimulatorThread {
            SimulatorThread() { CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id()); }
            ~SimulatorThread() { CppSQLite3DB::SetSimulatorThread(std::thread::id()); }
        } simulator;
        XString path;
        global_get_db_file_path(GAME_DATA, path);
        CppSQLite3DB other;
        other.Open(path);
        other.ExecDML("BEGIN EXCLUSIVE TRANSACTION;");
        EXPECT_FALSE(tablet->CheckIfAirplaneLoaded());
        other.ExecDML("COMMIT;");
    }
    ASSERT_NE(Box(tablet), nullptr);
    EXPECT_NE(Box(tablet)->MsgId(), 122u);
    EXPECT_EQ(Box(tablet)->Text(), global_get_text(static_cast<int>(busy_notice::kBusyText)));
    Box(tablet)->OnButtonClicked("ok");
    Frame();

    EXPECT_FALSE(tablet->CheckIfAirplaneLoaded());
    ASSERT_NE(Box(tablet), nullptr);
    EXPECT_EQ(Box(tablet)->MsgId(), 122u);
    EXPECT_NE(Box(tablet)->Text().find("Ferry Twin"), std::string::npos) << Box(tablet)->Text();
}

}  // namespace
}  // namespace dialogtest
