// How the airport import places airports by their country texts, lists the
// scenery folders, and fills the FBO names of an older database.
#include <string>

#include "apt_env.h"

namespace {

using apttest::AptEnv;
using apttest::Rows;
namespace fs = std::filesystem;

std::string At(const std::string& code, const std::string& country, const std::string& lat,
               const std::string& lon)
{
    return "1 1500 0 0 " + code + " Field\n" + (country.empty() ? "" : "1302 country " + country + "\n") +
           "1302 datum_lat " + lat + "\n1302 datum_lon " + lon + "\n\n";
}

TEST(AirportImportCountries, TextsAliasesAndNearestCities)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(),
                  At("EDAA", "DEU Germany", "52.5", "13.4") + At("EDAB", "Germany", "48.1", "11.6") +
                      At("LSAA", "Atlantis", "46.9", "7.5") + At("LSAB", "Atlantis", "47.4", "8.5") +
                      At("RJAA", "Japan", "35.7", "139.8") + At("LSAC", "Japan", "46.9", "7.5") +
                      At("LSXB", "", "47.066", "9.500") + At("KXXX", "Atlantis", "30.2", "-92.8"));
    env.Import();
    EXPECT_EQ(env.Query("SELECT icao_nr, country_bez FROM ts_icao_loc INNER JOIN ts_country ON "
                        "ts_icao_loc.country_id = ts_country.country_id ORDER BY icao_nr"),
              (Rows{{"EDAA", "Germany"},
                    {"EDAB", "Germany"},
                    {"LSAA", "Switzerland"},
                    {"LSAB", "Switzerland"},
                    {"LSXB", "Liechtenstein"}}));
    const std::string log = env.ErrorLog();
    const std::string line = "Country: \"atlantis\" not found. Try via distance.";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << log;
}

// Country texts outside ASCII, in Windows-1252 or in UTF-8, find their alias
// rows: the Aland airports lie nearer to Swedish cities than to any of Aland.
TEST(AirportImportCountries, AliasesOutsideAscii)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), At("ESAA", "\xC5land Islands", "59.33", "18.07") +
                                        At("ESAB", "\xC3\x85land Islands", "59.34", "18.06") +
                                        At("ESAC", "\xC3\x85LAND ISLANDS", "59.35", "18.05"));
    env.Import();
    EXPECT_EQ(env.Query("SELECT icao_nr, country_bez FROM ts_icao_loc INNER JOIN ts_country ON "
                        "ts_icao_loc.country_id = ts_country.country_id ORDER BY icao_nr"),
              (Rows{{"ESAA", "Aland Islands"}, {"ESAB", "Aland Islands"}, {"ESAC", "Aland Islands"}}))
        << env.ErrorLog();
    EXPECT_EQ(env.ErrorLog().find("Try via distance."), std::string::npos) << env.ErrorLog();
}

TEST(AirportImportListing, AnEmptyCustomSceneryFolderIsNoError)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), At("LSZB", "Switzerland", "46.9", "7.5"));
    env.Import();
    EXPECT_EQ(env.Codes(), "LSZB");
    EXPECT_EQ(env.ErrorLog().find("1911281118"), std::string::npos) << env.ErrorLog();
}

TEST(AirportImportListing, FoldersThatCannotBeReadEndTheImport)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.CustomPack("Pack A"), At("LSZP", "Switzerland", "47.1", "7.3"));
    // No global airports folder at version 12000.
    env.Import();
    EXPECT_EQ(env.Codes(), "");
    EXPECT_NE(env.ErrorLog().find("[2202042205] - " + env.GlobalPack() + "Earth nav data/Fehler: Beim lesen des "
                                  "Scnenery Paths"),
              std::string::npos)
        << env.ErrorLog();

    env.WritePack(env.GlobalPack(), "");
    fs::remove_all(env.root + "Custom Scenery");
    env.Import();
    EXPECT_EQ(env.Codes(), "");
    EXPECT_NE(env.ErrorLog().find("[1911281118]"), std::string::npos) << env.ErrorLog();
}

TEST(AirportImportFboNames, FilledBelowVersion1180)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), At("LSZB", "Switzerland", "46.9", "7.5"));
    const std::string game = env.DbFile(GAME_DATA);
    const char kFbos[] =
        "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, country_id, "
        "abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, multilegs_acive, sar_radius, anl_dat) "
        "VALUES (1,1,0,'LSZB','',0,0,1,0,0,0,0,0,0,0,0,0),(2,1,0,'XXXX','',0,0,0,0,0,0,0,0,0,0,0,0),"
        "(3,2,0,'LSZB','Kept',0,0,0,0,0,0,0,0,0,0,0,0);";
    testsupport::ExecSqlFile(game, std::string(kFbos) + "INSERT INTO tx_version VALUES (1,'V1.181',0)");
    env.Import();
    const char kNames[] = "SELECT fbo_id, icao_name FROM ts_fbo ORDER BY fbo_id";
    EXPECT_EQ(schematest::Inspector(game).Rows(kNames), (Rows{{"1", ""}, {"2", ""}, {"3", "Kept"}}));

    // An older database: the names come from the location database.
    testsupport::ExecSqlFile(game, "UPDATE tx_version SET db_vers = 'V1.170'");
    G_WRAPPER::ResetDBVersionCache();
    env.Import();
    EXPECT_EQ(schematest::Inspector(game).Rows(kNames), (Rows{{"1", "Field"}, {"2", ""}, {"3", "Kept"}}));
}

}  // namespace
