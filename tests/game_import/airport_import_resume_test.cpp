// The airport import pack by pack: resuming, replacing stored airports,
// failed batches, stops and files that do not open, in both layouts.
#include <string>
#include <vector>

#include "apt_env.h"
#include "support/seams.h"

namespace {

using apttest::AptEnv;
using apttest::CountingOpen;
using apttest::Rows;
using apttest::WatchedOpen;

// An airport in Switzerland with a runway and `nodes` taxi nodes.
std::string Ap(const std::string& code, const std::string& name, int nodes = 0, const std::string& lat = "46.9",
               bool metadata = true)
{
    std::string body = "1 1500 0 0 " + code + " " + name + "\n";
    if (metadata) {
        body += "1302 country Switzerland\n1302 datum_lat " + lat + "\n1302 datum_lon 7.5\n";
    }
    body += "100 30 1 0 0.25 0 0 0 09 " + lat + " 7.49 0 0 2 0 0 0 27 " + lat + " 7.51 0 0 2 0 0 0\n";
    for (int i = 0; i < nodes; ++i) {
        body += "1201 " + lat + " 7.5" + std::to_string(i) + " both " + std::to_string(i) + " n\n";
    }
    return body + "\n";
}

// Every row the import writes, as one text.
std::string Snapshot(const AptEnv& env)
{
    std::string all;
    for (const char* table : {"ts_icao_loc", "ts_icao_runways", "ts_icao_rampstarts", "ts_icao_taxi_nodes",
                              "ts_icao_taxi_nodes_zuord", "ts_icao_scenery"}) {
        for (const auto& row : env.Query(std::string("SELECT * FROM ") + table + " ORDER BY 1")) {
            for (const std::string& cell : row) {
                all += cell + "|";
            }
            all += "\n";
        }
    }
    return all;
}

std::string Name(const AptEnv& env, const std::string& code)
{
    return env.One("SELECT icao_name FROM ts_icao_loc WHERE icao_nr = '" + code + "'");
}

TEST(AirportImportResume, SecondRunOpensNoFileAndChangesNothing)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern", 3) + Ap("LSGS", "Sion", 0, "46.2"));
    env.WritePack(env.CustomPack("Pack A"), Ap("LSZP", "Biel"));
    env.WritePack(env.CustomPack("Pack B"), Ap("LSZG", "Grenchen", 0, "47.18"));
    CountingOpen counter;
    {
        ScopedSeam<FileOpenPort> seam(counter);
        env.Import();
    }
    // Each file is opened once: its lines are checked as they are read.
    EXPECT_EQ(counter.opens, 3);
    EXPECT_EQ(env.Codes(), "LSGS LSZB LSZG LSZP");
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_scenery WHERE fully_loaded = 1"), 3);
    const std::string before = Snapshot(env);

    counter.opens = 0;
    {
        ScopedSeam<FileOpenPort> seam(counter);
        env.Import();
    }
    EXPECT_EQ(counter.opens, 0);
    EXPECT_EQ(Snapshot(env), before);
}

TEST(AirportImportResume, PackLeftUnfinishedIsClearedAndReadAgain)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern", 2));
    env.WritePack(env.CustomPack("Pack A"), Ap("LSZP", "Biel", 1) + Ap("LSPA", "Amlikon", 0, "47.5"));
    env.Import();
    ASSERT_EQ(env.Codes(), "LSPA LSZB LSZP");
    const std::string lszp = env.One("SELECT icao_id FROM ts_icao_loc WHERE icao_nr = 'LSZP'");
    env.Exec("INSERT INTO ts_icao_fuel (icao_id, fuel_update, price_update, avga_cost, jeta_cost, avga_vol, jeta_vol, "
             "add_avga_vol, add_jeta_vol, max_avga_vol, max_jeta_vol) VALUES (" + lszp + ",0,0,0,0,0,0,0,0,0,0);"
             "UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scenery_bez = 'Pack A'");
    // The pack changed while it was unfinished: one airport renamed, one gone.
    env.WritePack(env.CustomPack("Pack A"), Ap("LSZP", "Biel-Kappelen", 1));

    CountingOpen counter;
    {
        ScopedSeam<FileOpenPort> seam(counter);
        env.Import();
    }
    EXPECT_EQ(counter.opens, 1);
    EXPECT_EQ(env.Codes(), "LSZB LSZP");
    EXPECT_EQ(Name(env, "LSZP"), "Biel-Kappelen");
    EXPECT_EQ(env.Loaded("Pack A"), "1");
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_fuel"), 0);
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_taxi_nodes"), 3);
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_runways"), 2);
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_runways WHERE icao_id NOT IN (SELECT icao_id FROM "
                        "ts_icao_loc)"),
              0);
}

TEST(AirportImportReplace, CustomPackReplacesAStoredAirport)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern Global", 4));
    env.Import();
    const std::string oldId = env.One("SELECT icao_id FROM ts_icao_loc WHERE icao_nr = 'LSZB'");
    env.Exec("INSERT INTO ts_icao_fuel (icao_id, fuel_update, price_update, avga_cost, jeta_cost, avga_vol, jeta_vol, "
             "add_avga_vol, add_jeta_vol, max_avga_vol, max_jeta_vol) VALUES (" + oldId + ",0,0,0,0,0,0,0,0,0,0)");

    env.WritePack(env.CustomPack("Bern Custom"), Ap("LSZB", "Bern Custom", 0));
    env.Import();
    EXPECT_EQ(env.Query("SELECT icao_name, standard, scenery_bez FROM ts_icao_loc INNER JOIN ts_icao_scenery ON "
                        "ts_icao_loc.scene_id = ts_icao_scenery.scene_id"),
              (Rows{{"Bern Custom", "0", "Bern Custom"}}));
    EXPECT_NE(env.One("SELECT icao_id FROM ts_icao_loc"), oldId);
    for (const char* table : {"ts_icao_runways", "ts_icao_taxi_nodes", "ts_icao_fuel"}) {
        EXPECT_EQ(env.Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE icao_id = " + oldId), 0) << table;
    }
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_runways"), 1);
}

TEST(AirportImportReplace, GlobalPackReplacesOnlyWithAtLeastAsManyNodes)
{
    struct Case {
        int storedNodes;
        int globalNodes;
        bool globalMetadata;
        const char* name;
        const char* pack;
    };
    const std::vector<Case> cases = {
        {0, 5, true, "Stored", "Custom"},
        {2, 1, true, "Stored", "Custom"},
        {2, 2, true, "Global", "Global Airports"},
        {2, 3, true, "Global", "Global Airports"},
        // Without metadata rows the stored airport moves to the global pack.
        {2, 1, false, "Stored", "Global Airports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedNodes) + " stored, " + std::to_string(c.globalNodes) + " global nodes");
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        env.WritePack(env.GlobalPack(), "");
        env.WritePack(env.CustomPack("Custom"), Ap("LSZB", "Stored", c.storedNodes));
        env.Import();
        env.WritePack(env.GlobalPack(), Ap("LSZB", "Global", c.globalNodes, "46.9", c.globalMetadata));
        env.Exec("UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scenery_bez = 'Global Airports'");
        env.Import();
        EXPECT_EQ(env.Query("SELECT icao_name, scenery_bez FROM ts_icao_loc INNER JOIN ts_icao_scenery ON "
                            "ts_icao_loc.scene_id = ts_icao_scenery.scene_id"),
                  (Rows{{c.name, c.pack}}));
        EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_taxi_nodes"),
                  std::string(c.name) == "Global" ? c.globalNodes : c.storedNodes);
    }
}

TEST(AirportImportLayout, GlobalAirportsAreReadFirstInBothLayouts)
{
    for (int version : {12000, 11999}) {
        SCOPED_TRACE(version);
        AptEnv env(version);
        REQUIRE_INIT_DATA(env);
        // "AAA" sorts before "Global Airports" in the custom scenery folder.
        env.WritePack(env.GlobalPack(), Ap("LSZB", "Global Bern", 3) + Ap("LSGS", "Global Only", 0, "46.2"));
        env.WritePack(env.CustomPack("AAA Pack"), Ap("LSZB", "Custom Bern") + Ap("LSPA", "Custom Only", 0, "47.5"));
        env.Import();
        EXPECT_EQ(env.Query("SELECT icao_nr, icao_name, standard FROM ts_icao_loc ORDER BY icao_id"),
                  (Rows{{"LSGS", "Global Only", "1"}, {"LSZB", "Custom Bern", "0"}, {"LSPA", "Custom Only", "0"}}));
        EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_scenery WHERE fully_loaded = 1"), 2);
    }
}

TEST(AirportImportFailure, FailedBatchLeavesItsPackUnfinishedAndTheRunGoesOn)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern", 1));
    env.WritePack(env.CustomPack("Pack A"),
                  Ap("LSPA", "Amlikon", 0, "47.5") +
                      "1 1500 0 0 LSZF Failing\n1302 country Switzerland\n1302 datum_lat 46.5\n1302 datum_lon 7.5\n"
                      "1201 46.5 7.5 both 1 n\n"
                      "100 30 1 0 0.25 0 0 0 FA 46.5 7.49 0 0 2 0 0 0 IL 46.5 7.51 0 0 2 0 0 0\n\n");
    env.WritePack(env.CustomPack("Pack B"), Ap("LSZG", "Grenchen", 0, "47.18"));
    env.Exec("CREATE TRIGGER fixture_fail BEFORE INSERT ON ts_icao_runways WHEN NEW.rwy_bez = 'FA/IL' "
             "BEGIN SELECT RAISE(ABORT, 'fixture trigger'); END;");
    env.Import();
    // Pack A's batch went as a whole, with the rows written before the failure.
    EXPECT_EQ(env.Codes(), "LSZB LSZG");
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_taxi_nodes"), 1);
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_runways"), 2);
    EXPECT_EQ(env.Loaded("Pack A"), "0");
    EXPECT_EQ(env.Loaded("Pack B"), "1");
    EXPECT_NE(env.ErrorLog().find("fixture trigger"), std::string::npos) << env.ErrorLog();

    env.Exec("DROP TRIGGER fixture_fail");
    env.Import();
    EXPECT_EQ(env.Codes(), "LSPA LSZB LSZF LSZG");
    EXPECT_EQ(env.Loaded("Pack A"), "1");
}

TEST(AirportImportFailure, StopInMidFileLeavesThePackUnfinished)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern", 1));
    std::string body;
    for (int i = 0; i < 20; ++i) {
        body += Ap("LSX" + std::to_string(i), "Field", 0, "47." + std::to_string(i + 10));
    }
    env.WritePack(env.CustomPack("Pack A"), body);
    env.WritePack(env.CustomPack("Pack B"), Ap("LSZG", "Grenchen", 0, "47.18"));

    AirportLoader loader;
    WatchedOpen watched;
    watched.part = "Pack A";
    watched.onLine = [&loader](size_t line) {
        if (line == 40) {
            loader.Stop();
        }
    };
    {
        ScopedSeam<FileOpenPort> seam(watched);
        loader.LoadAirports();
    }
    EXPECT_EQ(env.Loaded("Global Airports"), "1");
    EXPECT_EQ(env.Loaded("Pack A"), "0");
    EXPECT_EQ(env.Loaded("Pack B"), "0");
    EXPECT_EQ(env.Codes(), "LSZB");

    env.Import();
    EXPECT_EQ(env.Loaded("Pack A"), "1");
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_loc"), 22);
}

TEST(AirportImportFailure, FileThatDoesNotOpenIsPassedOver)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Ap("LSZB", "Bern", 1));
    env.WritePack(env.CustomPack("Pack A"), Ap("LSPA", "Amlikon", 0, "47.5"));
    env.WritePack(env.CustomPack("Pack B"), Ap("LSZG", "Grenchen", 0, "47.18"));
    CountingOpen counter;
    counter.failPart = "Pack A";
    {
        ScopedSeam<FileOpenPort> seam(counter);
        env.Import();
    }
    EXPECT_EQ(env.Codes(), "LSZB LSZG");
    EXPECT_EQ(env.Loaded("Pack A"), "0");
    const std::string log = env.ErrorLog();
    EXPECT_NE(log.find("[1911260841] - Error: File: \"" + env.CustomPack("Pack A") + "Earth nav data/apt.dat\" not found!"),
              std::string::npos)
        << log;
}

}  // namespace
