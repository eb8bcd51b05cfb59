// A first start on the sample world as it is shipped, through the region
// question to ready: the installation holds everything the game looks for,
// so nothing is logged as an error on the whole road.
#include "e2e/game_world.h"

namespace e2e {
namespace {

using CleanStart = GameWorld;

TEST_F(CleanStart, SampleWorldStartsWithoutAnErrorLine) {
    AddInstallData();
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog();
    // The next start deletes the logs: read them before.
    simhost::advance_seconds(5);
    EXPECT_EQ(ErrorLog(), "");
    UnloadPlugin();

    MarkContinent("Europe");
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("Zoltair is ready ... ")) << EventLog();
    ASSERT_TRUE(WaitForAirportImport()) << ErrorLog();
    // The workers started at the end of the start get their time too.
    simhost::advance_seconds(5);
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");
    // The custom pack's airport data was found and read.
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE scenery_bez = 'LSZP Biel-Kappelen'"),
              "1");
    EXPECT_EQ(One("world_12.zlt", "SELECT icao_name FROM ts_icao_loc WHERE icao_nr = 'LSZP'"), "Biel-Kappelen");
}

}  // namespace
}  // namespace e2e
