#include <gtest/gtest.h>

#include <string>

#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "startup_env.h"

namespace {

using starttest::StartupEnv;

class GeoReferenceTest : public ::testing::Test {
protected:
    void SetUp() override { env.FreshInstall(); }

    void Refresh()
    {
        LocalDBData install(INSTALL_DB, true);
        LocalDBData loc(LOC_DATA, true);
        DatabaseHandler handler;
        handler.CheckLoadInitialCitieDataFromDB(&install, &loc);
    }

    StartupEnv env;
};

TEST_F(GeoReferenceTest, CopiedRowsKeepTheirIdsAndContinentsAreUnmarked)
{
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(country_citie_id || ':' || country_id) FROM (SELECT * FROM "
                                "ts_citie_country ORDER BY country_citie_id)"),
              "3:250,7:276,12:392");
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(to_load) FROM ts_continent"), "0,0,0");
    EXPECT_EQ(env.One(LOC_DATA, "SELECT subregion_bez FROM ts_subregion WHERE subregion_id = 11"), "Eastern Asia");
}

TEST_F(GeoReferenceTest, EqualCountsKeepTheLocationRows)
{
    env.Exec(LOC_DATA, "UPDATE ts_continent SET to_load = 1, continent_bez = 'mine' WHERE continent_id = 1");
    Refresh();
    EXPECT_EQ(env.One(LOC_DATA, "SELECT continent_bez || to_load FROM ts_continent WHERE continent_id = 1"), "mine1");
}

TEST_F(GeoReferenceTest, DifferentCountsRefillEachTableOnItsOwn)
{
    // ts_citie_country keeps equal counts; the others differ.
    StartupEnv::ExecFile(env.InstallFile(), "DELETE FROM ts_subregion; "
                                            "INSERT INTO ts_continent VALUES (4, 'Oceania', 1);");
    env.Exec(LOC_DATA, "UPDATE ts_citie_country SET country_bez = 'kept'; UPDATE ts_continent SET to_load = 1;");
    Refresh();
    EXPECT_EQ(env.One(LOC_DATA, "SELECT COUNT(*) FROM ts_citie_country WHERE country_bez = 'kept'"), "3");
    EXPECT_EQ(env.Count(LOC_DATA, "ts_subregion"), 0);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT COUNT(*) || '/' || SUM(to_load) FROM ts_continent"), "4/0");
}

TEST_F(GeoReferenceTest, RefillThatFailsOnItsLastRowKeepsTheOldRows)
{
    const std::string subregions = "SELECT group_concat(subregion_id || subregion_bez) FROM ts_subregion";
    env.Exec(LOC_DATA, "UPDATE ts_subregion SET subregion_bez = 'old'");
    const std::string before = env.One(LOC_DATA, subregions);
    // The install copy takes a row the location table refuses, after the others.
    StartupEnv::ExecFile(env.InstallFile(),
                         "CREATE TABLE s AS SELECT * FROM ts_subregion; DROP TABLE ts_subregion; "
                         "CREATE TABLE ts_subregion (subregion_id INTEGER, subregion_bez TEXT); "
                         "INSERT INTO ts_subregion SELECT * FROM s ORDER BY subregion_id; DROP TABLE s; "
                         "INSERT INTO ts_subregion VALUES (99, NULL);");
    EXPECT_THROW(Refresh(), ErrorList);
    EXPECT_EQ(env.One(LOC_DATA, subregions), before);
}

TEST_F(GeoReferenceTest, FailureStopsTheLaterTables)
{
    StartupEnv::ExecFile(env.InstallFile(), "INSERT INTO ts_continent VALUES (4, 'Oceania', 1); "
                                            "INSERT INTO ts_country VALUES (1, 4, 0, 0, 'X', 'Nowhere');");
    env.Exec(LOC_DATA, "DROP TABLE ts_continent; CREATE TABLE ts_continent (continent_id INTEGER);");
    EXPECT_THROW(Refresh(), ErrorList);
    EXPECT_EQ(env.Count(LOC_DATA, "ts_country"), 3);
}

}  // namespace
