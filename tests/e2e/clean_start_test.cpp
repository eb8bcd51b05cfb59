// A first start on the sample world as it is shipped: the installation holds
// everything the game looks for, so nothing is logged as an error.
#include "e2e/game_world.h"

namespace e2e {
namespace {

using CleanStart = GameWorld;

TEST_F(CleanStart, SampleWorldStartsWithoutAnErrorLine) {
    AddInstallData();
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(EventLogHas("Zoltair is ready ... ")) << EventLog();
    // The workers started at the end of the start get their time too.
    simhost::advance_seconds(5);
    EXPECT_EQ(ErrorLog(), "");
    // The custom pack's airport data was found.
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE scenery_bez = 'LSZP Biel-Kappelen'"),
              "1");
}

}  // namespace
}  // namespace e2e
