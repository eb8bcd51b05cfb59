// A start in the stand-in simulator imports the sample aircraft and runs the
// economy's refresh pass; a second start reads no unchanged aircraft file.
#include <string>
#include <vector>

#include "e2e/game_world.h"

namespace e2e {
namespace {

using AircraftMarket = GameWorld;

const char kPlanes[] =
    "SELECT folder_name, plane_name, engine_type, engine_cnt, is_heli, gesperrt, aircr_hash != '' FROM ts_planes "
    "ORDER BY folder_name";

TEST_F(AircraftMarket, StartImportsTheSampleAircraftAndRefreshesTheMarkets) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    EXPECT_TRUE(Logged("Start G_WRAPPER::AirplaneLoaderThread ... ")) << EventLog();
    EXPECT_TRUE(Logged("Start G_WRAPPER::InitAiportDataThread ... ")) << EventLog();
    const std::vector<Row> planes = Query("zoltair.zlt", kPlanes);
    EXPECT_EQ(planes, (std::vector<Row>{{"Dragonfly H2/DragonflyH2.acf", "Dragonfly H2", "11", "1", "1", "0", "1"},
                                        {"Heron 400/Heron400.acf", "Heron 400", "11", "2", "0", "0", "1"},
                                        {"Kestrel J5/KestrelJ5.acf", "Kestrel J5", "12", "2", "0", "0", "1"},
                                        {"Zephyr 180/Zephyr180.acf", "Zephyr 180", "10", "1", "0", "0", "1"}}))
        << ErrorLog();
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");

    // The refresh pass: fee and parking tables, the price table and a new
    // listing for every model.
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_airport_cost"), "778");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_hangar_cost"), "234");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tt_plane_prices"), "506");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(DISTINCT plane_id) FROM tt_planes_to_buy WHERE sale = 0"), "4");
    EXPECT_NE(One("zoltair.zlt", "SELECT COUNT(*) FROM tt_planes_to_buy WHERE sale = 1"), "0");
    const std::string listings = One("zoltair.zlt", "SELECT group_concat(price_id || ':' || buying_sum) FROM "
                                                    "tt_planes_to_buy");
    UnloadPlugin();

    // A second start: the same rows, the listings still current.
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_EQ(Query("zoltair.zlt", kPlanes), planes);
    EXPECT_EQ(One("zoltair.zlt", "SELECT group_concat(price_id || ':' || buying_sum) FROM tt_planes_to_buy"),
              listings);
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");
}

}  // namespace
}  // namespace e2e
