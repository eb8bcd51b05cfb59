// The city loader and the border copy between the install and the location
// database, on three small continents.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/import/citie_loader.h"
#include "game/import/country_borders.h"
#include "game/worker_callbacks.h"
#include "world_env.h"

namespace {

using worldtest::WorldEnv;
using Rows = std::vector<std::vector<std::string>>;

// Continents 1, 2, 3 with one country each (10, 20, 30); 2, 3 and 1 cities
// and 1, 2 and 1 states.
class WorldCopyTest : public ::testing::Test {
protected:
    WorldCopyTest()
    {
        for (int kind : {INSTALL_DB, LOC_DATA}) {
            env.Exec(kind,
                     "INSERT INTO ts_continent VALUES (1,'Asia',0),(2,'Europe',0),(3,'Africa',0);"
                     "INSERT INTO ts_country (country_id, continent_id, country_citie_id, subregion_id, country_kz, "
                     "country_bez) VALUES (10,1,1,1,'JP','Japan'),(20,2,2,2,'CH','Switzerland'),"
                     "(30,3,3,3,'KE','Kenya');");
        }
        env.Exec(INSTALL_DB,
                 "INSERT INTO ts_citie_states VALUES (1,'JP',10,1,1,'Tokyo'),(2,'CH',20,2,1,'Bern'),"
                 "(3,'CH',20,2,2,'Zurich'),(4,'KE',30,3,1,'Nairobi');"
                 "INSERT INTO ts_citie_cities VALUES (1,10,1,'JP',1,'Tokyo',35.6,139.7),(2,10,1,'JP',1,'Hachioji',35.6,"
                 "139.3),(3,20,2,'CH',1,'Bern',46.9,7.4),(4,20,2,'CH',2,'Zurich',47.3,8.5),(5,20,2,'CH',2,'Winterthur',"
                 "47.5,8.7),(6,30,3,'KE',1,'Nairobi',-1.3,36.8);");
    }
    void Mark(const std::string& ids)
    {
        env.Exec(LOC_DATA, "UPDATE ts_continent SET to_load = CASE WHEN continent_id IN (" + ids +
                               ") THEN 1 ELSE 0 END");
    }
    void Load()
    {
        CitieLoader loader;
        loader.LoadCitiesFromFile();
    }
    std::string Cities() const
    {
        std::string ids;
        for (const auto& row : env.Rows(LOC_DATA, "SELECT citie_id FROM ts_citie_cities ORDER BY 1")) ids += row[0];
        return ids;
    }
    std::string States() const
    {
        std::string ids;
        for (const auto& row : env.Rows(LOC_DATA, "SELECT state_id FROM ts_citie_states ORDER BY 1")) ids += row[0];
        return ids;
    }
    WorldEnv env{{INSTALL_DB, LOC_DATA}};
};

TEST_F(WorldCopyTest, NothingMarkedCopiesNothing)
{
    env.Exec(LOC_DATA, "INSERT INTO ts_citie_cities VALUES (9,20,2,'CH',1,'Old',1,1)");
    Load();
    EXPECT_EQ(Cities(), "9");
    EXPECT_EQ(States(), "");
}

TEST_F(WorldCopyTest, MarkingAndUnmarkingContinents)
{
    Mark("1,2");
    Load();
    EXPECT_EQ(Cities(), "12345");
    EXPECT_EQ(States(), "123");
    EXPECT_EQ(env.Rows(LOC_DATA, "SELECT * FROM ts_citie_cities WHERE citie_id = 4"),
              (Rows{{"4", "20", "2", "CH", "2", "Zurich", "47.3", "8.5"}}));
    EXPECT_EQ(env.Rows(LOC_DATA, "SELECT * FROM ts_citie_states WHERE state_id = 3"),
              (Rows{{"3", "CH", "20", "2", "2", "Zurich"}}));

    // One more continent: the whole table is copied again.
    env.Exec(LOC_DATA, "UPDATE ts_citie_cities SET cities_bez = 'stale'");
    Mark("1,2,3");
    Load();
    EXPECT_EQ(Cities(), "123456");
    EXPECT_EQ(env.Count(LOC_DATA, "SELECT COUNT(*) FROM ts_citie_cities WHERE cities_bez = 'stale'"), 0);

    // Unmarked: the remaining counts match, so the rows of continent 2 stay.
    Mark("1,3");
    Load();
    EXPECT_EQ(Cities(), "123456");
    EXPECT_EQ(States(), "1234");

    // Equal counts with other content copy nothing.
    env.Exec(INSTALL_DB, "UPDATE ts_citie_cities SET cities_bez = 'Renamed'");
    Load();
    EXPECT_EQ(env.Count(LOC_DATA, "SELECT COUNT(*) FROM ts_citie_cities WHERE cities_bez = 'Renamed'"), 0);
}

TEST_F(WorldCopyTest, AFailureInTheThirdContinentKeepsTheFirstTwo)
{
    Mark("1,2,3");
    env.Exec(LOC_DATA,
             "CREATE TRIGGER fail_kenya BEFORE INSERT ON ts_citie_cities WHEN NEW.country_id = 30 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Load();
    EXPECT_EQ(States(), "1234");
    EXPECT_EQ(Cities(), "12345");
    // The next run copies the table again.
    env.Exec(LOC_DATA, "DROP TRIGGER fail_kenya");
    Load();
    EXPECT_EQ(Cities(), "123456");
}

TEST_F(WorldCopyTest, PollReturnsTwoWhileRunningAndZeroOnceJoined)
{
    Mark("2");
    CitieLoader loader;
    float result = loader.Poll();
    EXPECT_EQ(result, 2.0f);
    for (int i = 0; i < 20000 && result != 0.0f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = loader.Poll();
        EXPECT_TRUE(result == 2.0f || result == 0.0f) << result;
    }
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(Cities(), "345");
}

class BordersTest : public WorldCopyTest {
protected:
    BordersTest()
    {
        env.Exec(INSTALL_DB,
                 "INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, border_lat, "
                 "border_lon, border_country_kz, border_country_bez) VALUES "
                 "(1,10,1,1,35.0,139.0,'JP','Japan'),(2,10,1,2,36.0,139.0,'JP','Japan'),(3,10,1,3,36.0,140.0,'JP',"
                 "'Japan'),(1,20,2,4,46.0,6.0,'CH','Switzerland'),(2,20,2,5,47.0,0.0,'CH','Switzerland'),"
                 "(3,20,2,6,47.5,9.0,'CH','Switzerland'),(1,30,3,7,0.0,36.0,'KE','Kenya'),(2,30,3,8,-1.0,37.0,'KE',"
                 "'Kenya'),(3,30,3,9,-2.0,36.0,'KE','Kenya');");
        env.Exec(LOC_DATA,
                 "INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, border_lat, "
                 "border_lon, border_country_kz, border_country_bez) VALUES (1,99,1,1,1.0,1.0,'XX','Gone')");
    }
    std::string Points() const
    {
        std::string out;
        for (const auto& row :
             env.Rows(LOC_DATA, "SELECT country_id, border_lat_lon_id FROM ts_borders ORDER BY 2"))
            out += row[0] + ":" + row[1] + " ";
        return out;
    }
};

TEST_F(BordersTest, CopiesOnlyTheAllowedCountriesWithoutZeroCoordinates)
{
    SetBorders({10, 20, 40});  // 40 has no points: no status text of its own
    EXPECT_EQ(Points(), "10:1 10:2 10:3 20:4 20:6 ");
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Switzerland -  Load country data.");
    double current = 0, maximum = 0;
    G_WRAPPER::GetLoadProgress(&current, &maximum);
    EXPECT_EQ(current, 2.0);
    EXPECT_EQ(maximum, 3.0);
    EXPECT_EQ(env.Rows(LOC_DATA, "SELECT * FROM ts_borders WHERE border_lat_lon_id = 6"),
              (Rows{{"3", "2", "6", "20", "47.5", "9.0", "CH", "Switzerland"}}));
    SetBorders({30});
    EXPECT_EQ(Points(), "30:8 30:9 ");
    EXPECT_EQ(env.ErrorLog(), "");
}

// A copy that holds the points of exactly the allowed countries, as the
// source has them, is not made again; another choice of countries, a copy
// short of points, or a point changed on either side with the counts the
// same, is.
TEST_F(BordersTest, CopiedAgainOnlyWhenThePointsChanged)
{
    SetBorders({10, 20});
    G_WRAPPER::SetStatusText("");
    SetBorders({20, 10});
    EXPECT_EQ(Points(), "10:1 10:2 10:3 20:4 20:6 ");
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "");

    const std::string latOfOne = "SELECT border_lat FROM ts_borders WHERE border_lat_lon_id = 1";
    env.Exec(INSTALL_DB, "UPDATE ts_borders SET border_lat = 35.5 WHERE border_lat_lon_id = 1");
    SetBorders({10, 20});
    EXPECT_EQ(env.Rows(LOC_DATA, latOfOne), (Rows{{"35.5"}}));
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Switzerland -  Load country data.");

    env.Exec(LOC_DATA, "UPDATE ts_borders SET border_country_bez = 'Edited' WHERE border_lat_lon_id = 1");
    SetBorders({10, 20});
    EXPECT_EQ(env.Rows(LOC_DATA, "SELECT border_country_bez FROM ts_borders WHERE border_lat_lon_id = 1"),
              (Rows{{"Japan"}}));

    env.Exec(LOC_DATA, "DELETE FROM ts_borders WHERE border_lat_lon_id = 2");
    SetBorders({10, 20});
    EXPECT_EQ(Points(), "10:1 10:2 10:3 20:4 20:6 ");
    SetBorders({10, 30});
    EXPECT_EQ(Points(), "10:1 10:2 10:3 30:8 30:9 ");
    EXPECT_EQ(env.ErrorLog(), "");
}

// The copy is all or nothing: a failure in the third country leaves the
// points of the run before.
TEST_F(BordersTest, AFailureInTheThirdCountryKeepsTheFormerPoints)
{
    SetBorders({10});
    env.Exec(LOC_DATA,
             "CREATE TRIGGER fail_kenya BEFORE INSERT ON ts_borders WHEN NEW.country_id = 30 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SetBorders({20, 10, 30});
    EXPECT_EQ(Points(), "10:1 10:2 10:3 ");
    EXPECT_NE(env.ErrorLog().find("refused"), std::string::npos) << env.ErrorLog();
    SetBorders({20, 10});
    EXPECT_EQ(Points(), "10:1 10:2 10:3 20:4 20:6 ");
}

}  // namespace
