// A charter leg played from the mission tablet as a player plays it: the
// contract queued at the company's airport, the tablet opened for it, the
// aircraft choice answered, the mission button pressed at each phase that
// asks for it while the stand-in simulator's flight model flies the leg with
// a hard touchdown, then the result view, the booked flight and the reset
// tablet.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "core/clock.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "e2e/game_world.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "plugin/flight_session.h"
#include "plugin/sim_wrappers.h"
#include "plugin/window_registry.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "support/failing_disk.h"
#include "support/time_zone.h"
#include "ui/message_box.h"
#include "ui/widgets/button.h"
#include "views/tablet/airplane_choice.h"
#include "views/tablet/flight_shedule.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/result_view.h"

namespace e2e {
namespace {

// What the mission button showed while the game was in one state.
struct ButtonSeen {
    std::string caption;
    bool disabled = false;
    bool progressOn = false;
    double maxProgress = 0.0;
};

class TabletLegFlow : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        std::ofstream(plugin_ / "zoltair.ini")
            << "[SETTINGS]\nstart_always_with_xp=0\n" << (realTime_ ? "real_time_shedule=1\n" : "");
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }
    void TearDown() override {
        for (int hook : hooks_) simhost::remove_frame_hook(hook);
        GameWorld::TearDown();
        zclock::UseSystemClocks();
    }

    XMissionTablet* Tablet() const {
        for (XWindow* w : WindowListSnapshot())
            if (auto* t = dynamic_cast<XMissionTablet*>(w)) return t;
        return nullptr;
    }
    int State() const { return G_WRAPPER::GetGameState(); }
    // Runs until the tablet shows the game's `state`.
    bool Shown(XMissionTablet* tablet, int state, double seconds) {
        return RunUntil([&] { return State() == state && tablet->LastLiveState() == state; }, seconds);
    }
    // Runs until the game is in `state`, bounded in simulated seconds.
    bool UntilState(int state, double seconds) {
        return RunUntil([&] { return State() == state; }, seconds);
    }
    void Click(XWindow* w, const char* element) {
        XElement* e = w->FindElement(element);
        ASSERT_NE(e, nullptr) << element;
        const int x = (e->rect.left + e->rect.right) / 2, y = (e->rect.top + e->rect.bottom) / 2;
        ASSERT_EQ(simhost::input::click(x, y), w->TopLevel()->handle) << element << " at " << x << "," << y;
        simhost::advance_frames(2);
    }
    // The player's press of the mission button, never within a double
    // click's time of the last.
    void Press(XMissionTablet* tablet) {
        ASSERT_TRUE(Shown(tablet, State(), 10)) << State();
        simhost::advance_seconds(0.5);
        Click(tablet, "mission_butt");
    }
    // Steps of the flight model, run to their end.
    void Steps(const std::function<void()>& queue) {
        queue();
        ASSERT_TRUE(simhost::flight::run_until_idle(120));
    }
    // A charter contract for one passenger in the queue with its leg due now
    // (without the leg, the tablet plans it through the schedule).
    void QueueCharter(const std::string& from, const std::string& to, bool withLeg = true) {
        const auto pos = [this](const std::string& icao) {
            return Query("world_12.zlt", "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = ?", {icao});
        };
        const auto a = pos(from), b = pos(to);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        Exec("zoltair.zlt",
             "INSERT INTO tb_missions (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, "
             "miss_type_id, event_type, passangers, passangers_weight, cargo_weight, icao_from, lat_from, lon_from, "
             "wayp_name, wayp_lat, wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, flight_id, unit_idx, "
             "route_id, leg_id, route_idx, miss_gen_type, is_heli, dist_bracket, weight_bracket, fbo_id_to, "
             "icao_id_from, icao_id_to, is_vip) VALUES ((SELECT IFNULL(MAX(mission_id), 0) + 1 FROM tb_missions), 0, "
             "1, 0, 1, 1, datetime('now', '+1 day'), 1, 0, 1, 80, 20, ?, ?, ?, '', 0, 0, ?, ?, ?, 110, 2, 2400, 0, "
             "0, 0, 1, 10001, 0, 0, 1, 1, 0, 0, 0, 0)",
             {from, a[0][0], a[0][1], to, b[0][0], b[0][1]});
        mission_ = One("zoltair.zlt", "SELECT MAX(mission_id) FROM tb_missions");
        if (!withLeg) return;
        Exec("zoltair.zlt",
             "INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
             "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, leg_status, "
             "wp_name) VALUES (1, 1, ?, ?, ?, ?, ?, ?, 110, 0, 0, strftime('%s', 'now'), strftime('%s', 'now', "
             "'+2 hours'), 40, 0, 0, '')",
             {from, a[0][0], a[0][1], to, b[0][0], b[0][1]});
    }
    // Closes the notices shown, as the player reads them.
    void CloseNotices(XMissionTablet* tablet) {
        for (int i = 0; i < 10; ++i) {
            auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
            if (!box || box->MsgId() != 0) break;
            simhost::advance_frames(2);
            Click(box, "ok");
            RunUntil([&] { return tablet->MessageBox() != box; }, 5.0);
        }
    }
    // The aircraft choice the tablet's checks ask for: it opens when the
    // notices on show are read, and the player reads it before pressing.
    XAirplaneAuswahl* AircraftChoice(XMissionTablet* tablet) {
        if (!RunUntil([&] { return tablet->ChoicePending(); }, 60)) return nullptr;
        CloseNotices(tablet);
        if (!RunUntil([&] { return dynamic_cast<XAirplaneAuswahl*>(tablet->ActiveDialog()) != nullptr; }, 60))
            return nullptr;
        simhost::advance_seconds(0.5);
        return dynamic_cast<XAirplaneAuswahl*>(tablet->ActiveDialog());
    }
    std::string BoxText(XMissionTablet* tablet) const {
        auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
        return box ? std::string(box->Title() + ": " + box->Text()) : std::string("no box");
    }
    bool Shot(const std::string& file) {
        const fs::path png = dir_.path() / file;
        return simhost::screenshot::save_window(png, "Tablet") && simhost::screenshot::read_png(png).width > 0;
    }
    int Field(XMissionTablet* t, const char* name) const {
        return std::atoi(t->GetElementValue(name).GetText(0).c_str());
    }
    // The tablet's timers and the ground services count simulated time.
    void StepClockWithFrames() {
        zclock::SetSteadyNsForTest(1000000000);
        hooks_.push_back(simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        }));
    }
    // Records the mission button of every state the tablet showed.
    void RecordButton(XMissionTablet* t) {
        hooks_.push_back(simhost::add_frame_hook(simhost::FramePhase::Draw, [this, t] {
            const int state = State();
            auto* b = dynamic_cast<XButton*>(t->FindElement("mission_butt"));
            if (!b) return;
            if (t->LastLiveState() != state) return;
            auto [it, fresh] = seen_.try_emplace(state);
            if (fresh) {
                it->second.caption = b->caption;
                it->second.disabled = b->IsDisabled();
                it->second.progressOn = b->progressOn;
            }
            it->second.maxProgress = std::max(it->second.maxProgress, b->progress);
        }));
    }
    // The flight model's sink rate reads 6 m/s in the last 20 m above the
    // runway: the touchdown is rated hard.
    void HardTouchdown() {
        hooks_.push_back(simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            const simhost::flight::State s = simhost::flight::state();
            if (s.on_ground || s.vertical_speed >= 0.0 || s.agl > 20.0) return;
            simhost::set_float("sim/flightmodel/position/vh_ind", -6.0f);
            simhost::set_float("sim/flightmodel/position/vh_ind_fpm", static_cast<float>(-6.0 / 0.3048 * 60));
        }));
    }

    // The queued charter from the tablet's opening to the destination's
    // stand with the engines stopped (state 506): the steps above, without
    // their checks. Returns the tablet.
    XMissionTablet* FlyCharterToArrival(const std::string& from, const std::string& to,
                                        const std::function<bool(std::string*)>& fly = nullptr) {
        const auto stop = [&](const char* step) -> XMissionTablet* {
            ADD_FAILURE() << "stopped at " << step << " in state " << State() << ": " << ErrorLog();
            return nullptr;
        };
        ShowTabletTab(56, true);
        if (!RunUntil([&] { return Tablet() != nullptr; }, 60)) return stop("the tablet");
        XMissionTablet* tablet = Tablet();
        XAirplaneAuswahl* choice = AircraftChoice(tablet);
        if (!choice) return stop("the aircraft choice");
        Click(choice, "charter_plane");
        if (!UntilState(8, 600)) return stop("boarding");
        simhost::advance_frames(3);
        Steps([] { simhost::flight::doors(true); });
        Press(tablet);
        if (!RunUntil([&] { return State() == 10 || State() == 12; }, 600)) return stop("loading");
        if (State() == 10) {
            Press(tablet);
            if (!UntilState(12, 600)) return stop("the briefing");
        }
        Press(tablet);
        if (!UntilState(11, 600)) return stop("ready");
        Steps([] { simhost::flight::doors(false); });
        std::string error;
        const bool queued = fly ? fly(&error) : simhost::flight::fly_leg(from, to, &error);
        if (!queued) return stop(error.c_str());
        if (!RunUntil([] { return !simhost::flight::busy(); }, 3 * 3600)) return stop("the flight");
        return Shown(tablet, 506, 600) ? tablet : stop("the arrival");
    }

    std::vector<int> hooks_;
    std::map<int, ButtonSeen> seen_;
    std::string mission_;
    bool realTime_ = true;  // real_time_shedule=1
};

TEST_F(TabletLegFlow, ACharterLegIsPlayedFromTheTabletToTheResult) {
    Exec("zoltair.zlt", "UPDATE ts_planes SET lights_set = 1");
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    ASSERT_NO_FATAL_FAILURE(QueueCharter("LSZB", "LSGS"));
    const double before = std::stod(One("zoltair.zlt", "SELECT account_amount FROM ts_account WHERE active = 1"));
    StepClockWithFrames();

    // The tablet opens for the pending mission and asks for the aircraft.
    ShowTabletTab(56, true);
    ASSERT_TRUE(RunUntil([&] { return Tablet() != nullptr; }, 60)) << ErrorLog();
    XMissionTablet* tablet = Tablet();
    RecordButton(tablet);
    XAirplaneAuswahl* choice = AircraftChoice(tablet);
    ASSERT_NE(choice, nullptr) << BoxText(tablet) << ErrorLog();
    ASSERT_NO_FATAL_FAILURE(Click(choice, "charter_plane"));
    ASSERT_TRUE(RunUntil([&] { return State() >= 5; }, 60)) << BoxText(tablet) << ErrorLog();
    EXPECT_NE(tablet->FlightNumber(), 0u);

    // Ready for boarding: the doors are opened, the press starts boarding.
    ASSERT_TRUE(UntilState(8, 600)) << State() << " " << BoxText(tablet);
    simhost::advance_frames(3);
    ASSERT_NO_FATAL_FAILURE(Steps([] { simhost::flight::doors(true); }));
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(UntilState(9, 10)) << State() << " " << BoxText(tablet);
    // Boarded: the press shows the departure; the briefing's press starts it.
    ASSERT_TRUE(RunUntil([&] { return State() == 10 || State() == 12; }, 600)) << State();
    if (State() == 10) {
        ASSERT_NO_FATAL_FAILURE(Press(tablet));
        ASSERT_TRUE(UntilState(12, 600)) << State();
    }
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(UntilState(13, 10)) << State() << " " << BoxText(tablet) << " caption "
                                    << tablet->FindElement("mission_butt")->caption << " disabled "
                                    << tablet->FindElement("mission_butt")->IsDisabled() << " dialog "
                                    << tablet->ActiveDialog() << " live " << tablet->LastLiveState();
    ASSERT_TRUE(UntilState(11, 600)) << State();
    ASSERT_NO_FATAL_FAILURE(Steps([] { simhost::flight::doors(false); }));

    // In the cruise the fixed fields follow the data references.
    bool cruise = false, cruiseShot = false;
    int mslDiff = 0, aglDiff = 0, speedDiff = 0;
    XString pax, ferryCaption;
    double ferryFill = -1.0;
    hooks_.push_back(simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
        if (cruise || State() != 14 || tablet->LastLiveState() != 14) return;
        const double agl = global_m_to_ft(simhost::get_float("sim/flightmodel/position/y_agl"));
        if (agl < 2000.0) return;
        cruise = true;
        mslDiff = std::abs(Field(tablet, "act_height_msl") -
                           static_cast<int>(global_m_to_ft(simhost::get_double("sim/flightmodel/position/elevation"))));
        aglDiff = std::abs(Field(tablet, "act_height") - static_cast<int>(agl));
        speedDiff = std::abs(Field(tablet, "groundspeed") -
                             static_cast<int>(global_ms_to_kt(simhost::get_float("sim/flightmodel/position/groundspeed"))));
        pax = tablet->GetElementValue("pax_cnt").GetText(0);
        ferryCaption = tablet->FindElement("ferry_butt")->caption;
        ferryFill = dynamic_cast<XButton*>(tablet->FindElement("ferry_butt"))->progress;
        cruiseShot = Shot("tablet-in-flight.png");
    }));
    HardTouchdown();
    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error)) << error;
    ASSERT_TRUE(RunUntil([] { return !simhost::flight::busy(); }, 3 * 3600));
    ASSERT_TRUE(cruise);
    EXPECT_LT(mslDiff, 200);
    EXPECT_LT(aglDiff, 200);
    EXPECT_LT(speedDiff, 5);
    EXPECT_EQ(pax, "1");
    // The flown share of the route fills the ferry button, in km.
    EXPECT_NE(ferryCaption.find(" km"), XString::npos) << ferryCaption;
    EXPECT_GT(ferryFill, 0.0);
    EXPECT_LT(ferryFill, 100.0);
    EXPECT_TRUE(cruiseShot);
    ASSERT_FALSE(simhost::flight::touchdowns().empty());

    // Standing at the destination with the engines stopped: the leg's goal.
    ASSERT_TRUE(Shown(tablet, 506, 600)) << State();
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(624));
    EXPECT_FALSE(tablet->FindElement("mission_butt")->IsDisabled());
    EXPECT_TRUE(Shot("tablet-after-landing.png"));

    // The rating lines in the catalogue's order, the hard touchdown among them.
    const std::vector<FlightEvent> events = ::GetFlightSessionList();
    const auto touchdown = std::find_if(events.begin(), events.end(),
                                        [](const FlightEvent& e) { return e.rating_type == EV_TOUCHDOWN_RATE; });
    ASSERT_NE(touchdown, events.end());
    EXPECT_EQ(touchdown->points, 0) << "a hard touchdown";
    std::vector<std::string> expected;
    for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d) {
        for (const FlightEvent& e : events) {
            if (static_cast<uint32_t>(e.rating_type) != d->rating_type) continue;
            if (e.count <= 0) break;
            // A caption wider than its line (210 px) goes on over the next.
            for (const XString& row : XMissionTablet::RatingRows(
                     XMissionTablet::RatingCaption({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id},
                                                   e.count),
                     210))
                expected.push_back(row);
        }
    }
    EXPECT_NE(std::find(expected.begin(), expected.end(), global_get_text(1079) + global_get_text(880)),
              expected.end());
    tablet->SelectTabPage("sub_main_tab", 3);
    tablet->OnTabChanged("sub_main_tab", 3, 1);
    simhost::advance_frames(3);
    for (size_t i = 0; i < 16; ++i) {
        const std::string name = "rating_info_text" + std::to_string(i + 1);
        const std::string line = tablet->GetElementValue(name).GetText(0);
        EXPECT_EQ(line, i < expected.size() ? expected[i] : "") << name;
    }
    tablet->SelectTabPage("sub_main_tab", 1);
    tablet->OnTabChanged("sub_main_tab", 1, 3);

    // The press ends the leg; the doors open for leaving the aircraft.
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(785));
    ASSERT_TRUE(UntilState(17, 60)) << State();
    simhost::advance_frames(3);
    ASSERT_NO_FATAL_FAILURE(Steps([] { simhost::flight::doors(true); }));
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(UntilState(18, 10)) << State() << " " << BoxText(tablet);
    // The finished leg's mission is closed on the flight; the offers pass
    // after the result clears it.
    const auto missionRow = [&] {
        return One("zoltair.zlt", "SELECT status || '/' || (flight_id = (SELECT flight_id FROM tb_flight)) FROM "
                                  "tb_missions WHERE mission_id = " + mission_);
    };
    EXPECT_EQ(missionRow(), "20/1");

    // The result view opens; the tablet is reset.
    bool resultShown = false;
    uint32_t legPos = 1;
    XString caption;
    bool disabled = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            resultShown = resultShown || dynamic_cast<XMissionResultView*>(tablet->ActiveDialog()) != nullptr;
            if (tablet->LastLiveState() != 23) return false;
            legPos = tablet->LegPosId();
            caption = tablet->FindElement("mission_butt")->caption;
            disabled = tablet->FindElement("mission_butt")->IsDisabled();
            return true;
        },
        900))
        << State();
    EXPECT_TRUE(resultShown);
    EXPECT_EQ(caption, global_get_text(540));
    EXPECT_FALSE(disabled);
    EXPECT_EQ(legPos, 0u);
    simhost::advance_frames(5);

    // What the button showed phase by phase.
    const std::vector<std::tuple<int, int, bool, bool>> phases = {
        // state, text, disabled, progress bar
        {8, 372, false, false},  {9, 373, true, true},   {10, 374, false, false}, {12, 375, false, false},
        {13, 376, true, true},   {11, 377, true, false}, {14, 379, true, true},   {15, 816, true, false},
        {506, 624, false, false}, {17, 380, false, false}, {18, 381, true, true},
    };
    for (const auto& [state, text, disabled, progress] : phases) {
        ASSERT_TRUE(seen_.count(state)) << "state " << state << " never shown";
        const ButtonSeen& b = seen_[state];
        EXPECT_EQ(b.caption, global_get_text(text)) << "state " << state;
        EXPECT_EQ(b.disabled, disabled) << "state " << state;
        EXPECT_EQ(b.progressOn, progress) << "state " << state;
        if (progress && state != 14) {
            EXPECT_GT(b.maxProgress, 0.0) << "state " << state;
        }
        EXPECT_LE(b.maxProgress, 100.0) << "state " << state;
    }

    // The flight and its mission are closed and paid.
    EXPECT_EQ(One("zoltair.zlt", "SELECT flight_status || '/' || icao_from || '/' || icao_to FROM tb_flight"),
              "20/LSZB/LSGS");
    EXPECT_EQ(missionRow(), "");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tt_missions_legs"), "0");
    const double income = std::stod(One("zoltair.zlt", "SELECT income FROM tb_flight"));
    const double after = std::stod(One("zoltair.zlt", "SELECT account_amount FROM ts_account WHERE active = 1"));
    EXPECT_GT(income, 0.0);
    // Each of the leg's bookings (pay, charter, fuel, fees, tax) is rounded to cents on its own.
    EXPECT_NEAR(after - before, income, 0.05);
}


// The disk under the game database fills up before the leg's end is pressed:
// the player is told why, nothing of the leg is lost or half written, and
// the press after space was freed settles the leg once.
TEST_F(TabletLegFlow, ALegEndThatCannotBeWrittenIsNamedKeptAndSettledByTheNextPress) {
    Exec("zoltair.zlt", "UPDATE ts_planes SET lights_set = 1");
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    ASSERT_NO_FATAL_FAILURE(QueueCharter("LSZB", "LSGS"));
    const std::string balance = "SELECT account_amount FROM ts_account WHERE active = 1";
    const double before = std::stod(One("zoltair.zlt", balance));
    StepClockWithFrames();
    testsupport::FailingDisk disk;
    XMissionTablet* tablet = FlyCharterToArrival("LSZB", "LSGS");
    ASSERT_NE(tablet, nullptr);
    const auto flight = [&] {
        return One("zoltair.zlt", "SELECT flight_status || '/' || (flight_end IS NOT NULL) FROM tb_flight");
    };
    const auto mission = [&] { return One("zoltair.zlt", "SELECT status FROM tb_missions WHERE mission_id = " + mission_); };
    const auto invoices = [&] {
        return One("zoltair.zlt", "SELECT (SELECT COUNT(*) FROM tb_ek_head) || '/' || (SELECT COUNT(*) FROM tb_re_head)");
    };
    ASSERT_EQ(flight(), "5/1");
    const std::string invoicesBefore = invoices();

    disk.Arm(Database("zoltair.zlt").string(), testsupport::FailingDisk::Mode::Full);
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<XMessageBox*>(tablet->MessageBox()) != nullptr; }, 60))
        << State() << " " << ErrorLog();
    const XString full = global_get_text(static_cast<int>(2612156202u));
    EXPECT_NE(full.find("disk"), XString::npos) << full;
    EXPECT_EQ(BoxText(tablet), global_get_text(static_cast<int>(2612156201u)) + ": " + full);
    simhost::advance_frames(5);
    EXPECT_EQ(State(), 506) << "the leg waits at its destination";
    EXPECT_EQ(flight(), "5/1");
    EXPECT_EQ(mission(), "5");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tt_missions_legs"), "1");
    EXPECT_EQ(invoices(), invoicesBefore);
    EXPECT_EQ(std::stod(One("zoltair.zlt", balance)), before);
    EXPECT_NE(ErrorLog().find("SQLITE_FULL"), std::string::npos);

    // Space is freed; the player reads the notice and presses again.
    disk.Heal();
    CloseNotices(tablet);
    ASSERT_TRUE(Shown(tablet, 506, 10));
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(624));
    EXPECT_FALSE(tablet->FindElement("mission_butt")->IsDisabled());
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(UntilState(17, 60)) << State() << " " << BoxText(tablet);
    EXPECT_EQ(One("zoltair.zlt", "SELECT flight_status FROM tb_flight"), "20");
    EXPECT_EQ(mission(), "20");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_re_head WHERE vk_type = 50"), "1") << "one contract invoice";
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_ek_head WHERE vk_type = 70"), "1") << "one charter invoice";
    const double income = std::stod(One("zoltair.zlt", "SELECT income FROM tb_flight"));
    EXPECT_GT(income, 0.0);
    EXPECT_NEAR(std::stod(One("zoltair.zlt", balance)) - before, income, 0.05);
}

// The landing on runway 07R at Sion earns the points for the runway and its
// zone; the same approach set down on the grass beside the runway earns
// neither.
class TabletLanding : public TabletLegFlow {
protected:
    static int Points(int code) {
        int sum = 0;
        for (const FlightEvent& e : ::GetFlightSessionList())
            if (e.rating_type == code) sum += e.points;
        return sum;
    }
    // Flies the charter to Sion's runway 07R, `besideM` to the right of its
    // centre line, and checks the landing's two points.
    void LandOn07R(double besideM, int expected) {
        Exec("zoltair.zlt", "UPDATE ts_planes SET lights_set = 1");
        ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
        ASSERT_NO_FATAL_FAILURE(QueueCharter("LSZB", "LSGS"));
        StepClockWithFrames();
        XMissionTablet* tablet = FlyCharterToArrival("LSZB", "LSGS", [&](std::string* error) {
            return simhost::flight::fly_leg("LSZB", "LSGS", error, "07R", besideM);
        });
        ASSERT_NE(tablet, nullptr);
        ASSERT_FALSE(simhost::flight::touchdowns().empty());
        const simhost::flight::Touchdown td = simhost::flight::touchdowns().back();
        // Past 07R's threshold, within the runway's length, and as far from its
        // centre line as asked (the runway is 40 m wide).
        const double thrLat = 46.21666720, thrLon = 7.31449201, endLat = 46.22200470, endLon = 7.33949;
        const double km = global_get_distance(thrLat, thrLon, td.lat, td.lon);
        const double off = global_get_bearing(thrLat, thrLon, td.lat, td.lon) -
                           global_get_bearing(thrLat, thrLon, endLat, endLon);
        EXPECT_GT(km * std::cos(off * M_PI / 180.0), 0.0);
        EXPECT_LT(km, global_get_distance(thrLat, thrLon, endLat, endLon));
        EXPECT_NEAR(km * 1000.0 * std::sin(off * M_PI / 180.0), besideM, 10.0) << "metres right of the centre line";
        EXPECT_EQ(Points(EV_TAKEOFF_ON_RUNWAY), 1) << "the take-off from Bern's runway";
        EXPECT_EQ(Points(EV_LANDING_ON_RUNWAY), expected);
        EXPECT_EQ(Points(EV_LANDING_IN_ZONE), expected);
    }
};

TEST_F(TabletLanding, OnTheRunwayEarnsBothLandingPoints) { LandOn07R(0.0, 1); }

TEST_F(TabletLanding, BesideTheRunwayEarnsNoLandingPoint) { LandOn07R(60.0, 0); }

// The schedule's departure, hours ahead of the simulator's clock, is reached
// by the tablet's time jump: the clock moves to the boarding time at once and
// boarding opens within the departure window.
class TabletSheduledLeg : public TabletLegFlow {
protected:
    void SetUp() override {
        // Times of day in a zone without daylight saving: any season.
        zone_.emplace("UTC");
        realTime_ = false;
        TabletLegFlow::SetUp();
    }
    void TearDown() override {
        TabletLegFlow::TearDown();
        zone_.reset();
    }
    static int64_t TimeOfDay(int64_t epoch) { return ((epoch % 86400) + 86400) % 86400; }
    static double SimLocal() { return simhost::get_float("sim/time/local_time_sec"); }

    std::optional<testsupport::ScopedTimeZone> zone_;
};

TEST_F(TabletSheduledLeg, TheTimeJumpReachesAScheduledDepartureHoursAhead) {
    Exec("zoltair.zlt", "UPDATE ts_planes SET lights_set = 1");
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    ASSERT_NO_FATAL_FAILURE(QueueCharter("LSZB", "LSGS", false));
    // Before dawn at Bern: every departure the schedule offers (05:15 at
    // the earliest) is hours ahead.
    simhost::set_float("sim/time/local_time_sec", 3 * 3600.0f);
    StepClockWithFrames();

    // The aircraft chartered, the mission button opens the schedule.
    ShowTabletTab(56, true);
    ASSERT_TRUE(RunUntil([&] { return Tablet() != nullptr; }, 60)) << ErrorLog();
    XMissionTablet* tablet = Tablet();
    XAirplaneAuswahl* choice = AircraftChoice(tablet);
    ASSERT_NE(choice, nullptr) << BoxText(tablet) << ErrorLog();
    ASSERT_NO_FATAL_FAILURE(Click(choice, "charter_plane"));
    ASSERT_TRUE(RunUntil([&] { return tablet->ActiveDialog() == nullptr; }, 30)) << BoxText(tablet);
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    XFlightSheduleAuswahlSV* shedule = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            shedule = dynamic_cast<XFlightSheduleAuswahlSV*>(tablet->ActiveDialog());
            return shedule && !shedule->busy && !shedule->rows.empty();
        },
        120))
        << State() << " " << BoxText(tablet) << " dialog " << tablet->ActiveDialog() << ErrorLog();
    EXPECT_EQ(State(), 0);
    simhost::advance_seconds(0.5);  // not within a double click of the press that opened it
    ASSERT_NO_FATAL_FAILURE(Click(shedule, "shedule_accept"));
    ASSERT_TRUE(RunUntil([&] { return tablet->ActiveDialog() == nullptr; }, 30)) << ErrorLog();
    const int64_t departure =
        std::stoll(One("zoltair.zlt", "SELECT strftime('%s', MIN(time_from)) FROM tt_missions_legs"));
    const int64_t boarding = TimeOfDay(departure) - 1200;
    EXPECT_GT(boarding - SimLocal(), 3600.0) << "hours ahead";

    // The press starts the flight, which waits for the departure time.
    ASSERT_NO_FATAL_FAILURE(Press(tablet));
    ASSERT_TRUE(UntilState(498, 30)) << State() << " " << BoxText(tablet) << ErrorLog();
    ASSERT_TRUE(RunUntil([&] { return tablet->FindElement("mission_override")->visible; }, 10));
    double leftAt = -1.0;
    hooks_.push_back(simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
        if (leftAt < 0.0 && State() != 498) leftAt = SimLocal();
    }));
    const double pressed = simhost::sim_time();
    ASSERT_NO_FATAL_FAILURE(Click(tablet, "mission_override"));
    ASSERT_TRUE(UntilState(6, 30) || State() > 6) << State() << " at " << SimLocal();
    EXPECT_LT(simhost::sim_time() - pressed, 30.0) << "no wait in simulated time";
    // Boarding opened inside the window of +-15 s around the boarding time.
    EXPECT_NEAR(leftAt, static_cast<double>(boarding), 15.0);
    ASSERT_TRUE(UntilState(8, 600)) << State() << " " << BoxText(tablet);
}

}  // namespace
}  // namespace e2e
