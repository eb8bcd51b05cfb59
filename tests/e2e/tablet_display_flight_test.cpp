// A staged leg from Bern to Sion flown by the stand-in simulator's flight
// model with the tablet open: its mission button follows the phases, its
// flight fields follow the simulator, and page 1 is saved in flight and
// after the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "XPLMPlanes.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "flight/recorded_leg_fixture.h"
#include "game/game_control.h"
#include "plugin/datarefs.h"
#include "plugin/flight_session.h"
#include "simhost/flight_host.h"
#include "simhost/screenshot_host.h"
#include "ui/reader.h"
#include "support/shell_stand_in.h"
#include "ui/widgets/button.h"
#include "views/dialog_fixture.h"
#include "views/tablet/mission_tablet.h"

namespace {

// The recorder's shell with the rated events and the catalogue, as the
// plug-in serves them.
struct RatedRecorderShell : flighttest::RecorderShell {
    std::vector<FlightEvent> GetFlightSessionList() override { return ::GetFlightSessionList(); }
    std::vector<RatingCatalogItem> GetRatingItems() override {
        std::vector<RatingCatalogItem> items;
        for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d)
            items.push_back({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id});
        return items;
    }
};

class TabletDisplayFlightTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(testsupport::source_dir() / "resources/sample-world", dir_.path() / "sim",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        FlightTest::SetUp();
        // The pages are captured when saved; en route the flight model runs
        // on longer frames.
        simhost::set_pixels(false);
        simhost::flight::set_cruise_frame_seconds(0.5);
        FindSimDataRefs();
        InstallShellStandIn(&recorder_shell_);
        G_WRAPPER::SetRealTimeSchedule(true);
        AircraftData& a = flighttest::LoadSampleSingle();
        global_game_aircraft() = a;
        insert_leg("'LSZB'", "46.9136", "7.499", "'LSGS'", "46.2193", "7.327");
        add_mission(30, 1, 2, 160, 40, 1);
        Seam<GameObjectFactory>::Install(&factory_);

        // The English texts and the toolkit's window services.
        fs::create_directories(std::string(global_get_64_path()));
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair/64/ZOLTENG.dll",
                      std::string(global_get_64_path()) + "ZOLTENG.dll", fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
        global_set_ini_value("MISC", "music_info", DataCont(true));
        ui::ResetToolkitState();
        shellSeam_.emplace(shell_);
        gameSeam_.emplace(game_services_);

        zclock::SetSteadyNsForTest(1000000000);
        clock_hook_ = simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        });
    }
    void TearDown() override {
        simhost::remove_frame_hook(clock_hook_);
        for (XWindow* w : dialogtest::Shell::Windows()) delete w;
        dialogtest::Shell::Windows().clear();
        // The closed tablet's readers still run on the reaper: they end
        // before the texts and the folders go.
        JoinRetiredReaders();
        ::StopFlightRecorder();
        ResetFlightRecorderState();
        G_WRAPPER::DestroyGameObject();
        Seam<GameObjectFactory>::Install(nullptr);
        global_sim_aircraft() = AircraftData();
        gameSeam_.reset();
        shellSeam_.reset();
        global_free_language_library();
        FlightTest::TearDown();
    }
    XMissionTablet* OpenTablet() {
        WindowDesc r;
        r.name = "XTablet";
        r.left = 50;
        r.top = 700;
        r.width = 255;
        r.height = 440;
        auto* t = new XMissionTablet(r);
        dialogtest::Shell::Windows().push_back(t);
        t->CreateXPLMWindow();
        simhost::step_frame();
        return t;
    }
    XButton& Button(const char* name) { return *dynamic_cast<XButton*>(tablet_->FindElement(name)); }
    int Field(const char* name) { return std::atoi(tablet_->GetElementValue(name).GetText(0).c_str()); }
    bool Shot(const std::string& file) {
        const auto path = dir_.path() / "shots" / file;
        return simhost::screenshot::write_png(simhost::screenshot::capture_window(tablet_->handle), path) &&
               std::filesystem::file_size(path) > 0;
    }

    RatedRecorderShell recorder_shell_;
    GameLogicFactory factory_;
    dialogtest::Shell shell_;
    dialogtest::Game game_services_;
    std::optional<ScopedSeam<ui::ShellPort>> shellSeam_;
    std::optional<ScopedSeam<ui::GamePort>> gameSeam_;
    XMissionTablet* tablet_ = nullptr;
    int clock_hook_ = 0;
};

TEST_F(TabletDisplayFlightTest, ThePhasesOfAFlownLegShowOnTheTablet) {
    ASSERT_TRUE(simhost::flight::place_at_airport("LSZB"));
    simhost::flight::run_until_idle(1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    ASSERT_EQ(G_WRAPPER::StartGame(ids, dep, dest), 1u);
    tablet_ = OpenTablet();
    tablet_->DepartureAirport() = dep;
    tablet_->ArrivalAirport() = dest;
    tablet_->AttachToFlight();

    flighttest::RunUntilState(8, 10);
    G_WRAPPER::TrySetGameState9();
    flighttest::RunUntilState(12, 30);
    G_WRAPPER::TrySetGameState13();
    flighttest::RunUntilState(11, 30);
    EXPECT_EQ(tablet_->LastLiveState(), 11);

    // In the cruise: the fields follow the simulator, the flown share of the
    // route fills the ferry button.
    bool seen = false, shot = false;
    std::string caption;
    double ferryFill = -1.0;
    int mslDiff = 0, aglDiff = 0;
    const int hook = simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
        if (seen || G_WRAPPER::GetGameState() != 14 || tablet_->LastLiveState() != 14) return;
        const double agl = global_m_to_ft(simhost::get_float("sim/flightmodel/position/y_agl"));
        if (agl < 2000.0) return;
        seen = true;
        mslDiff = std::abs(Field("act_height_msl") -
                           static_cast<int>(global_m_to_ft(simhost::get_double("sim/flightmodel/position/elevation"))));
        aglDiff = std::abs(Field("act_height") - static_cast<int>(agl));
        caption = tablet_->FindElement("ferry_butt")->caption;
        ferryFill = Button("ferry_butt").progress;
        shot = Shot("tablet_in_flight.png");
    });
    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error)) << error;
    ASSERT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    simhost::remove_frame_hook(hook);
    ASSERT_TRUE(seen);
    EXPECT_LT(mslDiff, 200);
    EXPECT_LT(aglDiff, 200);
    EXPECT_NE(caption.find(" km"), std::string::npos) << caption;
    EXPECT_GT(ferryFill, 0.0);
    EXPECT_LT(ferryFill, 100.0);
    EXPECT_TRUE(shot);

    simhost::advance_seconds(205);  // off the runway, then standing
    ASSERT_EQ(G_WRAPPER::GetGameState(), 506);
    simhost::step_frame();
    EXPECT_EQ(tablet_->FindElement("mission_butt")->caption, global_get_text(624));
    EXPECT_FALSE(tablet_->FindElement("mission_butt")->IsDisabled());
    EXPECT_TRUE(Shot("tablet_after_landing.png"));

    // The rating page lists the flight's events in the catalogue's order.
    std::vector<std::string> expected;
    const std::vector<FlightEvent> events = ::GetFlightSessionList();
    for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d) {
        for (const FlightEvent& e : events) {
            if (static_cast<uint32_t>(e.rating_type) != d->rating_type) continue;
            if (e.count <= 0) break;
            RatingCatalogItem item{d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id};
            // A caption wider than its line (210 px) goes on over the next.
            for (const XString& row : XMissionTablet::RatingRows(XMissionTablet::RatingCaption(item, e.count), 210))
                expected.push_back(row);
        }
    }
    ASSERT_FALSE(expected.empty());
    tablet_->SelectTabPage("sub_main_tab", 3);
    tablet_->OnTabChanged("sub_main_tab", 3, 1);
    simhost::advance_seconds(5.1);
    for (size_t i = 0; i < 16; ++i) {
        const std::string name = "rating_info_text" + std::to_string(i + 1);
        EXPECT_EQ(tablet_->GetElementValue(name).GetText(0), i < expected.size() ? expected[i] : "") << name;
    }
    EXPECT_TRUE(Shot("tablet_rating_after_landing.png"));
}

}  // namespace
