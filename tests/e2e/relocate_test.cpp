// The relocation offer in the stand-in simulator: an owned aircraft left at
// Bern is moved to the position the game stored for it at Sion.
#include <string>

#include "e2e/game_world.h"
#include "game/aircraft_records.h"
#include "plugin/sim_wrappers.h"
#include "plugin/window_registry.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "ui/registry.h"
#include "views/tablet/relocate_aircraft.h"

namespace e2e {
namespace {

class Relocate : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }
};

TEST_F(Relocate, TheOfferMovesAnOwnedAircraftToItsStoredPosition) {
    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    const std::string plane = std::to_string(G_WRAPPER::GetActAirplane().plane_id);
    Exec("zoltair.zlt", "DELETE FROM ts_planes_ownership WHERE plane_id = " + plane);
    Exec("zoltair.zlt",
         "INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, act_fuel, flighthours, act_lat, act_lon, "
         "act_bearing, act_icao, purch_date, last_maintenance, last_annual, tail_number, per_id, abrech_minutes, "
         "owner_status, buying_sum, livery_idx, gesperrt) VALUES (4, " + plane + ", 1, 100, 0, 46.2196, 7.3268, 70.0, "
         "'LSGS', 0, 0, 0, 'HB-ZLT', 0, 0, 0, 0, 0, 0)");
    global_game_aircraft().owner_id = 4;

    g_create_window("FerryFlight", 0, DataCont(), "");
    simhost::advance_frames(3);
    XWindow* owner = nullptr;
    for (XWindow* w : WindowListSnapshot())
        if (w->windowName == "FerryFlight") owner = w;
    ASSERT_NE(owner, nullptr);
    owner->OpenModalWindow("Relocate", nullptr, {}, DataCont(static_cast<uint32_t>(std::stoul(plane))));
    simhost::advance_frames(3);
    auto* dlg = dynamic_cast<XRelocateAircraft*>(owner->ActiveDialog());
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(dlg->GetElementValue("shedule_text").GetString().find("LSGS"), XString::npos);

    XElement* move = dlg->FindElement("shedule_teleport");
    ASSERT_NE(move, nullptr);
    simhost::input::click((move->rect.left + move->rect.right) / 2, (move->rect.top + move->rect.bottom) / 2);
    ASSERT_TRUE(RunUntil([&] { return owner->ActiveDialog() == nullptr; }, 10.0));
    simhost::advance_frames(3);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/latitude"), 46.2196, 1e-4);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/longitude"), 7.3268, 1e-4);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/psi"), 70.0, 0.5);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace e2e
