// A first start on the sample world as it is shipped: the installation holds
// everything the game looks for, so nothing is logged as an error but that
// no continent is marked for the airport import yet.
#include <algorithm>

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
    // Only the airport import's note that no continent is marked yet.
    const std::string errors = ErrorLog();
    EXPECT_NE(errors.find("[2002061813]"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // The custom pack's airport data was found.
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE scenery_bez = 'LSZP Biel-Kappelen'"),
              "1");
}

}  // namespace
}  // namespace e2e
