// An aircraft folder the player linked into the simulator's "Aircraft"
// folder: the start imports its model by the link's path, the game loads it
// in the stand-in simulator and finds its picture.
#include <string>

#include "e2e/game_world.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "plugin/sim_wrappers.h"
#include "simhost/aircraft_host.h"
#include "views/dialogs/buy_airplane_view.h"

namespace e2e {
namespace {

class LinkedAircraft : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
        AddInstallData();
        fs::create_directories(root_ / "Addons");
        fs::rename(root_ / "Aircraft/Kestrel J5", root_ / "Addons/Kestrel J5");
        fs::create_directory_symlink(root_ / "Addons", root_ / "Aircraft/Linked");
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }
};

TEST_F(LinkedAircraft, ItsModelLoadsAndShowsItsPicture) {
    const std::vector<Row> rows =
        Query("zoltair.zlt", "SELECT plane_id, pic_file, gesperrt FROM ts_planes WHERE folder_name = ?",
              {"Linked/Kestrel J5/KestrelJ5.acf"});
    ASSERT_EQ(rows.size(), 1u) << ErrorLog();
    const uint32_t planeId = static_cast<uint32_t>(std::stoul(rows[0][0]));
    EXPECT_EQ(rows[0][1], "Linked/Kestrel J5/KestrelJ5_icon11_thumb.png");
    EXPECT_EQ(rows[0][2], "0");

    ASSERT_NO_FATAL_FAILURE(AircraftAt("LSZB"));
    G_WRAPPER::LoadAirplane(planeId);
    EXPECT_EQ(simhost::aircraft::current().path, (root_ / "Aircraft/Linked/Kestrel J5/KestrelJ5.acf").string());
    // The game knows the loaded model as the one it stored.
    EXPECT_TRUE(RunUntil([&] { return G_WRAPPER::GetActAirplane().plane_id == static_cast<int32_t>(planeId); },
                         60.0))
        << G_WRAPPER::GetActAirplane().plane_id;

    const std::string thumb = buy_airplane::PicturePath(rows[0][1], false);
    const std::string full = buy_airplane::PicturePath(rows[0][1], true);
    EXPECT_EQ(thumb, (root_ / "Aircraft/Linked/Kestrel J5/KestrelJ5_icon11_thumb.png").string());
    EXPECT_TRUE(fs::exists(thumb));
    EXPECT_TRUE(fs::exists(full)) << full;
    // No name was refused on its way: neither the load nor a picture. (A
    // loaded machine may log a busy database elsewhere; that is no refusal.)
    const std::string errors = ErrorLog();
    EXPECT_EQ(errors.find("[2412140101]"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("[2612151020]"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("outside the Aircraft folder"), std::string::npos) << errors;
}

}  // namespace
}  // namespace e2e
