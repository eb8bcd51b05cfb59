// The world of a full staging pass over the real airports of the Alps
// sample: the imported location database, and a game and user database with
// an account at flight-hours bracket 4, three FBOs with a connection, one
// route, one custom mission and planes over weight classes 1 to 4 with two
// helicopters. Used by the real-data test and the pass benchmark.
#pragma once

#include <filesystem>
#include <string>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "game_import/apt_env.h"
#include "support/temp_dir.h"

namespace realpass {

namespace fs = std::filesystem;
using chartertest::CharterEnv;

inline fs::path SampleApt(const fs::path& sourceDir)
{
    return sourceDir / "../shared/data/xplane-alps/apt.dat";
}

// The location database imported from the sample once per process; empty
// when the sample or the built install database is missing.
inline const fs::path& ImportedLocation(const fs::path& sourceDir)
{
    static testsupport::TempDir dir;
    static const fs::path path = [&] {
        const fs::path out = dir.path() / "alps_location.zlt";
        if (!fs::exists(SampleApt(sourceDir))) return fs::path();
        apttest::AptEnv env;
        if (!env.HasInitData()) return fs::path();
        env.WritePack(env.GlobalPack(), "");
        fs::create_directories(env.CustomPack("Alps") + "Earth nav data");
        fs::copy_file(SampleApt(sourceDir), env.CustomPack("Alps") + "Earth nav data/apt.dat");
        env.Register();
        env.Import();
        fs::copy_file(env.DbFile(LOC_DATA), out, fs::copy_options::overwrite_existing);
        return out;
    }();
    return path;
}

// Fills the environment's databases; returns an empty text, or what is
// missing.
inline std::string BuildWorld(CharterEnv& env, const fs::path& location)
{
    fs::copy_file(location, env.DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
    {
        DatabaseHandler handler;
        LocalDBData user(USR_DATA, true);
        handler.CreateTable(user, table_def::ts_custom_missions);
    }
    G_WRAPPER::SetIgnoreSmallAirfields(false);
    G_WRAPPER::SetIgnoreGrassRunways(false);
    G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
    CharterEnv::SetIni("SETTINGS", "max_flighttime", "60");
    CharterEnv::SetIni("SETTINGS", "min_flighttime", "20");
    CharterEnv::SetIni("SETTINGS", "al_min_flighttime", "30");
    CharterEnv::SetIni("SETTINGS", "al_max_flighttime", "120");
    env.economy.plane_hours = 400.0;  // bracket 4
    env.economy.heli_hours = 400.0;
    G_WRAPPER::ResetAccountBalanceState();
    int id = 0;
    for (const char* icao : {"LSZB", "LSGG", "LOWI"}) {
        const auto row = env.Rows(LOC_DATA, std::string("SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE "
                                                        "icao_nr = '") +
                                                icao + "'");
        if (row.size() != 1u) return std::string("no single airport ") + icao;
        ++id;
        env.Insert(GAME_DATA, "ts_fbo",
                   {{"fbo_id", std::to_string(id)},
                    {"account_id", "1"},
                    {"icao", std::string("'") + icao + "'"},
                    {"main_fbo", id == 1 ? "1" : "0"},
                    {"rand_missions", "1"},
                    {"multilegs_acive", "1"},
                    {"lat", row[0][0]},
                    {"lon", row[0][1]}});
        for (int kind : {1, 2, 3, 5})
            env.Insert(GAME_DATA, "ts_fbo_type_zuord",
                       {{"fbo_id", std::to_string(id)}, {"miss_type_id", std::to_string(kind)}});
    }
    env.Insert(GAME_DATA, "ts_fbo_connection", {{"fbo_id", "1"}, {"fbo_id_to", "2"}});
    env.Insert(GAME_DATA, "ts_routes",
               {{"route_id", "1"},
                {"fbo_id", "1"},
                {"miss_type_id", "101"},
                {"icao_from", "'LSZB'"},
                {"icao_to", "'LSGG'"},
                {"active", "1"}});
    env.Insert(USR_DATA, "ts_custom_missions",
               {{"custom_id", "1"},
                {"account_id", "1"},
                {"custom_bez", "'Tour'"},
                {"icao_from", "'LSZB'"},
                {"icao_to", "'LOWI'"},
                {"pax_cnt", "2"},
                {"miss_type_id", "101"}});
    int plane = 0;
    for (double weight : {1200.0, 2500.0, 5000.0, 12000.0, 30000.0})
        for (int seats : {6, 9, 14})
            env.Plane(++plane, weight + seats, 160 + seats, seats, weight / 4, false,
                      {{"folder_name", "'Aircraft/General/'"}});
    env.Plane(++plane, 2800, 120, 5, 600, true);
    env.Plane(++plane, 3500, 130, 7, 800, true);
    G_WRAPPER::ClearFBOCache();
    G_WRAPPER::SetMissionGeneratorFlag();
    return {};
}

}  // namespace realpass
