// The install data loader in build mode on small data files.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "game/import/install_data_loader.h"
#include "world_env.h"

namespace {

using worldtest::WorldEnv;
using Rows = std::vector<std::vector<std::string>>;

class InstallDataLoaderTest : public ::testing::Test {
protected:
    void Run()
    {
        InstallDataLoader loader(true);
        loader.InitInstallData();
    }
    WorldEnv env;
};

TEST_F(InstallDataLoaderTest, ReadsTheFilesAndLinksCountries)
{
    // A second line of a code: states and cities keep the first one.
    env.WriteData("country.data", "CH\tSwitzerland\n\n   \nAT\tAustria\nXX\tNowhere\nCH\tSchweiz\n");
    env.WriteData("states.data", "CH\t1\tZurich\nAT\t9\tVienna\nZZ\t1\tLost\nCH\n");
    env.WriteData("cities.data",
                  "CH\t1\tZH\tZurich\t47.36667\t8.55\r\n"
                  "\n"
                  "AT\t9\t09\tVienna\t48.20849\t16.37208\n"
                  "ZZ\t1\t01\tLost City\t1.5\t2.5\n"
                  "CH\t1\tZH\n");
    env.WriteData("Country.data", "FR\tFrance\n");
    Run();

    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT country_citie_id, country_kz, country_bez FROM ts_citie_country "
                                   "ORDER BY 1"),
              (Rows{{"1", "CH", "Switzerland"}, {"2", "AT", "Austria"}, {"3", "XX", "Nowhere"}, {"4", "CH", "Schweiz"}}));
    const std::string ch = env.One(INSTALL_DB, "SELECT country_id FROM ts_country WHERE country_bez = 'Switzerland'");
    const std::string at = env.One(INSTALL_DB, "SELECT country_id FROM ts_country WHERE country_bez = 'Austria'");
    EXPECT_EQ(env.One(INSTALL_DB, "SELECT country_kz || '/' || country_citie_id FROM ts_country WHERE country_id = " + ch),
              "CH/1");
    // A state of an unknown code gets 0, 0; a line with missing fields still
    // makes a record.
    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT state_id, country_kz, state_code_id, state_bez, country_citie_id, "
                                   "country_id FROM ts_citie_states ORDER BY 1"),
              (Rows{{"1", "CH", "1", "Zurich", "1", ch},
                    {"2", "AT", "9", "Vienna", "2", at},
                    {"3", "ZZ", "1", "Lost", "0", "0"},
                    {"4", "CH", "0", "", "1", ch}}));
    // Blank lines consume no id; the CR of a CR LF line is dropped.
    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT citie_id, country_id, country_kz, state_code_id, cities_bez, latitude, "
                                   "longitude FROM ts_citie_cities ORDER BY 1"),
              (Rows{{"1", ch, "CH", "1", "Zurich", "47.36667", "8.55"},
                    {"2", at, "AT", "9", "Vienna", "48.20849", "16.37208"},
                    {"3", "0", "ZZ", "1", "Lost City", "1.5", "2.5"},
                    {"4", ch, "CH", "1", "", "0.0", "0.0"}}));
    // A country of the file without a table name keeps 0.
    EXPECT_EQ(env.One(INSTALL_DB, "SELECT country_id FROM ts_citie_country WHERE country_kz = 'XX'"), "0");
    // The name differing in case only is reported and its lines ignored.
    EXPECT_NE(env.ErrorLog().find("Country.data"), std::string::npos);
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_citie_country WHERE country_kz = 'FR'"), 0);
}

TEST_F(InstallDataLoaderTest, WithoutFilesTheTableIsStillWrittenInListOrder)
{
    Run();
    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT continent_id, continent_bez, to_load FROM ts_continent ORDER BY 1"),
              (Rows{{"1", "Asia", "0"},
                    {"2", "Europe", "0"},
                    {"3", "Africa", "0"},
                    {"4", "North America", "0"},
                    {"5", "Antarctica", "0"},
                    {"6", "South America", "0"},
                    {"7", "Oceania", "0"}}));
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_subregion"), 23);
    EXPECT_EQ(env.One(INSTALL_DB, "SELECT subregion_bez FROM ts_subregion WHERE subregion_id = 23"), "Central Asia");
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_country WHERE country_kz = '' AND country_citie_id = 0"),
              245);
    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT country_id, country_bez, continent_id, subregion_id FROM ts_country "
                                   "WHERE country_id IN (1, 62, 245) ORDER BY 1"),
              (Rows{{"1", "Philippines", "1", "1"}, {"62", "Netherlands", "2", "14"}, {"245", "Ireland", "2", "7"}}));
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_country WHERE continent_id = 0 OR subregion_id = 0"), 0);
}

TEST_F(InstallDataLoaderTest, ARerunKeepsIdsAndWritesNothingTwice)
{
    env.WriteData("country.data", "CH\tSwitzerland\n");
    env.WriteData("cities.data", "CH\t1\tZH\tZurich\t47.36667\t8.55\n");
    Run();
    DataCont flag;
    ASSERT_TRUE(global_get_ini_value("INSTALL", "install_init_done", &flag));
    EXPECT_TRUE(flag.ConvertTo(DC_BOOL).GetBool());
    const Rows before = env.Rows(INSTALL_DB, "SELECT * FROM ts_country ORDER BY 1");
    // An existing name keeps its id; a missing one is added with MAX + 1.
    env.Exec(INSTALL_DB, "DELETE FROM ts_country WHERE country_bez = 'Spain'");
    Run();
    EXPECT_EQ(env.Rows(INSTALL_DB, "SELECT * FROM ts_country ORDER BY 1").size(), before.size());
    EXPECT_EQ(env.One(INSTALL_DB, "SELECT country_id FROM ts_country WHERE country_bez = 'Spain'"), "246");
    EXPECT_EQ(env.One(INSTALL_DB, "SELECT country_id FROM ts_country WHERE country_bez = 'Ireland'"), "245");
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_citie_cities"), 1);
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_citie_country"), 1);
}

TEST_F(InstallDataLoaderTest, PollRunsTheLoadOnAThreadOfItsOwn)
{
    InstallDataLoader loader(false);
    float result = loader.Poll();
    EXPECT_EQ(result, 2.0f);
    for (int i = 0; i < 20000 && result != 0.0f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = loader.Poll();
    }
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(env.Count(INSTALL_DB, "SELECT COUNT(*) FROM ts_country"), 245);
}

}  // namespace
