// A start with Europe marked for loading fills the location database's
// countries, states and cities of Europe from the built install database.
#include "e2e/game_world.h"

namespace e2e {
namespace {

using WorldData = GameWorld;

const char kEuropeCities[] =
    "SELECT COUNT(*) FROM ts_citie_cities INNER JOIN ts_country ON ts_citie_cities.country_id = "
    "ts_country.country_id INNER JOIN ts_continent ON ts_country.continent_id = ts_continent.continent_id "
    "WHERE continent_bez = 'Europe'";
const char kEuropeStates[] =
    "SELECT COUNT(*) FROM ts_citie_states INNER JOIN ts_country ON ts_citie_states.country_id = "
    "ts_country.country_id INNER JOIN ts_continent ON ts_country.continent_id = ts_continent.continent_id "
    "WHERE continent_bez = 'Europe'";

std::string InstallOne(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_open_v2(GameWorld::BuiltInstallData().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

TEST_F(WorldData, StartWithEuropeMarkedCopiesItsStatesAndCities) {
    const std::string cities = InstallOne(kEuropeCities);
    ASSERT_FALSE(cities.empty() || cities == "0") << "the built install database holds no European cities";
    AddInstallData();
    LoadPlugin();
    // The first start asks for the region and loads no city yet.
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(EventLogHas("CheckIfMarkedCountry failed ... ")) << EventLog();
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_country"), "245");
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_citie_cities"), "0");

    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    EXPECT_EQ(One("world_12.zlt", kEuropeCities), cities);
    EXPECT_EQ(One("world_12.zlt", kEuropeStates), InstallOne(kEuropeStates));
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_citie_cities"), cities);
    EXPECT_EQ(One("world_12.zlt",
                  "SELECT country_bez FROM ts_citie_cities INNER JOIN ts_country ON ts_citie_cities.country_id = "
                  "ts_country.country_id WHERE cities_bez = 'Vaduz'"),
              "Liechtenstein");
}

}  // namespace
}  // namespace e2e
