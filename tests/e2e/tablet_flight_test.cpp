// The mission tablet in the stand-in simulator: a queued charter at the
// aircraft's airport, the tablet opened for the pending mission presses its
// mission button itself, the checks pass, the aircraft is chosen, the flight
// starts and is aborted again; then the ferry flight window.
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/language.h"
#include "e2e/game_world.h"
#include "game/airport_lookups.h"
#include "game/aircraft_records.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "game/nearby_locations.h"
#include "plugin/sim_wrappers.h"
#include "plugin/window_registry.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"
#include "ui/message_box.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/widgets/button_bar.h"
#include "views/tablet/mission_tablet.h"

namespace e2e {
namespace {

// Stand-in for a modal window built elsewhere: it keeps the
// result callback so that the test answers as the player would.
ElementDesc StandInRecord() {
    ElementDesc d;
    d.id = 950;
    d.parent = 65;
    d.type = ELEM_SUBVIEW;
    d.name = "messagebox";
    d.w = 300;
    d.h = 200;
    return d;
}

struct StandIns {
    std::vector<std::string> opened;
    ModalResultCallback callback;
    XSubView* dialog = nullptr;
    // The player's choice: the result goes to the opener, the window closes.
    void Answer(DataCont value, bool confirmed) {
        ModalResultCallback cb = callback;
        if (dialog) dialog->RequestClose(false);
        dialog = nullptr;
        if (cb) cb(value, confirmed);
    }
};

StandIns& Opened() {
    static StandIns s;
    return s;
}

class StandInDialog : public XSubView {
public:
    StandInDialog(XWindow* owner, Int_RECT area, ModalResultCallback cb)
        : XSubView(StandInRecord(), owner, area, true, true, true) {
        Opened().callback = std::move(cb);
        Opened().dialog = this;
        ClearOffsets();
        SetWindowRect(0, 0, 300, 200, true);
        rect = CenterOnce(area, 300, 200);
    }
};

void RegisterStandIn(const char* type) {
    RegisterModalType(type, [type](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        Opened().opened.push_back(type);
        return new StandInDialog(o, a, std::move(cb));
    });
}

class TabletFlight : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        Opened() = StandIns();
        std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\nreal_time_shedule=1\n";
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }

    XMissionTablet* Tablet() const {
        for (XWindow* w : WindowListSnapshot())
            if (auto* t = dynamic_cast<XMissionTablet*>(w)) return t;
        return nullptr;
    }
    // Frames with real time for the game's threads until done or timeout.
    bool Until(const std::function<bool()>& done, double seconds = 60.0) { return RunUntil(done, seconds); }
    void Click(XWindow* w, const char* element) {
        XElement* e = w->FindElement(element);
        ASSERT_NE(e, nullptr) << element;
        simhost::input::click((e->rect.left + e->rect.right) / 2, (e->rect.top + e->rect.bottom) / 2);
        simhost::advance_frames(2);
    }
    // Presses one button of the tablet's button bar.
    void ClickBarItem(XWindow* w, const char* item) {
        auto* bar = dynamic_cast<XButtonBar*>(w->FindElement("mission_contracts|map|notepad|mission_abort"));
        ASSERT_NE(bar, nullptr);
        XButtonBar::Item* it = bar->FindItem(item);
        ASSERT_NE(it, nullptr) << item;
        simhost::input::click((it->rect.left + it->rect.right) / 2, (it->rect.top + it->rect.bottom) / 2);
        simhost::advance_frames(2);
    }
    // A charter contract in the queue with its leg in the schedule.
    void QueueCharter(const std::string& from, const std::string& to) {
        const auto pos = [this](const std::string& icao) {
            return Query("world_12.zlt", "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = ?", {icao});
        };
        const auto a = pos(from), b = pos(to);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        const std::string plane = std::to_string(G_WRAPPER::GetActAirplane().plane_id);
        Exec("zoltair.zlt",
             "INSERT INTO tb_missions (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, "
             "miss_type_id, event_type, passangers, passangers_weight, cargo_weight, icao_from, lat_from, lon_from, "
             "wayp_name, wayp_lat, wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, flight_id, unit_idx, "
             "route_id, leg_id, route_idx, miss_gen_type, is_heli, dist_bracket, weight_bracket, fbo_id_to, "
             "icao_id_from, icao_id_to, is_vip) VALUES ((SELECT MAX(mission_id) + 1 FROM tb_missions), 0, 1, 0, 1, 1, "
             "datetime('now', '+1 day'), 1, 0, 1, 80, 20, ?, ?, ?, '', 0, 0, ?, ?, ?, 110, 2, 2400, 0, 0, 0, 1, 10001, 0, 0, 1, 1, 0, 0, 0, 0)",
             {from, a[0][0], a[0][1], to, b[0][0], b[0][1]});
        Exec("zoltair.zlt",
             "INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
             "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, leg_status, "
             "wp_name) VALUES (1, 1, ?, ?, ?, ?, ?, ?, 110, 0, 0, strftime('%s', 'now'), strftime('%s', 'now', "
             "'+2 hours'), 40, 0, 0, '')",
             {from, a[0][0], a[0][1], to, b[0][0], b[0][1]});
        (void)plane;
    }
    // Answers the notices that are shown (the player reads and closes them);
    // their titles and texts.
    std::vector<std::string> CloseNotices(XMissionTablet* tablet) {
        std::vector<std::string> seen;
        for (int i = 0; i < 10; ++i) {
            auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
            if (!box || box->MsgId() != 0) break;
            seen.push_back(box->Title() + ": " + box->Text());
            simhost::advance_frames(2);
            Click(box, "ok");
            Until([&] { return tablet->MessageBox() != box; }, 5.0);
        }
        return seen;
    }
    void Screenshot(const std::string& title, const std::string& file) {
        const fs::path png = dir_.path() / file;
        ASSERT_TRUE(simhost::screenshot::save_window(png, title));
        const simhost::screenshot::Image shot = simhost::screenshot::read_png(png);
        EXPECT_GT(shot.width, 0);
    }
};

TEST_F(TabletFlight, QueuedCharterStartsFromTheTabletAndIsAborted) {
    for (const char* type : {"ApAuswahl", "FlightSchedule"}) RegisterStandIn(type);
    Exec("zoltair.zlt", "UPDATE ts_planes SET lights_set = 1");
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    ASSERT_NO_FATAL_FAILURE(QueueCharter("LSZB", "LSGS"));

    // The game opens the tablet for the pending mission (the name "XTablet"
    // with a message: its rows carry the leg position).
    ShowTabletTab(56, true);
    ASSERT_TRUE(Until([&] { return Tablet() != nullptr; })) << ErrorLog();
    XMissionTablet* tablet = Tablet();
    auto boxText = [&] {
        auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
        return box ? std::string(box->Title() + ": " + box->Text()) : std::string("no box");
    };
    // Its load ran the checks up to the aircraft choice on the first leg; the
    // choice opens when the notices on show are answered.
    ASSERT_TRUE(Until([&] { return tablet->ChoicePending(); })) << boxText() << ErrorLog();
    EXPECT_TRUE(Opened().opened.empty()) << "the choice waits for the notices";
    const std::vector<std::string> notices = CloseNotices(tablet);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0], global_get_text(1559) + ": " + global_get_text(1560)) << "the pending mission's notice";
    ASSERT_TRUE(Until([&] { return !Opened().opened.empty(); })) << boxText() << ErrorLog();
    EXPECT_EQ(Opened().opened, std::vector<std::string>{"ApAuswahl"});
    EXPECT_TRUE(tablet->ChoicePending());
    EXPECT_EQ(tablet->LegPosId(), 1u);
    EXPECT_EQ(G_WRAPPER::GetGameState(), 0);

    // The player takes the chartered aircraft; the reload presses the
    // mission button and the flight starts.
    Opened().Answer(DataCont(), false);
    ASSERT_TRUE(Until([&] { return G_WRAPPER::GetGameState() == 5 || tablet->MessageBox(); })) << ErrorLog();
    ASSERT_EQ(G_WRAPPER::GetGameState(), 5) << boxText() << " route " << tablet->RouteInfo() << ErrorLog();
    EXPECT_TRUE(tablet->AircraftConfirmed());
    EXPECT_NE(tablet->FlightNumber(), 0u);
    EXPECT_EQ(tablet->RouteInfo(), global_get_text(30) + " " + global_get_text(318) + " LSZB " +
                                       global_get_text(319) + " LSGS");
    simhost::advance_frames(3);
    ASSERT_NO_FATAL_FAILURE(Screenshot("Tablet", "tablet-page1.png"));

    // "mission_abort", "ja": the game is aborted and the tablet reset.
    ASSERT_NO_FATAL_FAILURE(ClickBarItem(tablet, "mission_abort"));
    auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 100u);
    simhost::advance_frames(2);
    // The player reads the question: a press within the double-click time
    // of the opening press would not reach the box.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    ASSERT_NO_FATAL_FAILURE(Click(box, "ja"));
    ASSERT_TRUE(Until([&] { return tablet->MessageBox() == nullptr; }));
    EXPECT_LT(G_WRAPPER::GetGameState(), 5);
    EXPECT_EQ(tablet->FlightNumber(), 0u);
    EXPECT_EQ(tablet->RouteInfo(), global_get_text(1581));
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(540));
}

TEST_F(TabletFlight, FerryFlightWindowNamesWhereTheAircraftWasLeft) {
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    g_create_window("FerryFlight", 0, DataCont(), "");
    simhost::advance_frames(3);
    XWindow* ferry = nullptr;
    for (XWindow* w : WindowListSnapshot())
        if (w->windowName == "FerryFlight") ferry = w;
    ASSERT_NE(ferry, nullptr);
    const XString text = ferry->GetElementValue("shedule_text").GetString();
    EXPECT_EQ(text.front(), '"');
    EXPECT_EQ(text.back(), '"');
    EXPECT_NE(text.find(global_get_text(248).substr(0, 10)), XString::npos) << text;
    ASSERT_NO_FATAL_FAILURE(Screenshot(simhost::windows::info(ferry->handle).title, "ferry-flight.png"));
}

}  // namespace
}  // namespace e2e
