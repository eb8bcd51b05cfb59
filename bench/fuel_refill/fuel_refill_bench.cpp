// The fuel refill of 35 000 airports without a fuel row against a floor
// measured in the same run: the same number of rows inserted into
// ts_icao_fuel with one raw prepared, bound SQLite statement in one
// transaction. Bar: the refill takes at most 3 times the floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/economy/cost_logic.h"
#include "game/settings.h"

namespace {

constexpr int kAirports = 35000;

std::string LocPath()
{
    XString utf8;
    global_get_db_file_path(LOC_DATA, utf8);
    return utf8;
}

void Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s in %s\n", err ? err : "?", sql);
        std::abort();
    }
}

void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/zoltair-bench-XXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    const std::string root = std::string(dir) + "/sim/";
    std::filesystem::create_directories(root + "Resources/plugins/Zoltair/64/data");
    G_WRAPPER::SetSystemPath(root);
    G_WRAPPER::SetDirSeparator("/");
    error_log_set_folder(global_get_plugin_path());
    global_set_xp_version(12000);
    setenv("XDG_DATA_HOME", (std::string(dir) + "/xdg").c_str(), 1);
    global_reset_all_path_caches();
    global_clear_ini_cache();
    G_WRAPPER::SetAccountCache(2, 80, XString(), XString());
    global_random_seed(1);
    {
        LocalDBData game(GAME_DATA, true);
        game.DoSQL("CREATE TABLE IF NOT EXISTS ts_fbo (fbo_id INTEGER, account_id INTEGER, icao TEXT, main_fbo "
                   "INTEGER, lat REAL, lon REAL, icao_name TEXT, rand_missions INTEGER, domestic INTEGER, "
                   "multilegs_acive INTEGER, country_id INTEGER, sar_radius REAL, gesperrt INTEGER)");
    }
    {
        LocalDBData loc(LOC_DATA, true);
        loc.DoSQL("SELECT 1");
    }
    sqlite3* db = nullptr;
    sqlite3_open(LocPath().c_str(), &db);
    Exec(db, "CREATE TABLE IF NOT EXISTS ts_icao_loc (icao_id INTEGER PRIMARY KEY, icao_nr TEXT, apsz_size INTEGER)");
    Exec(db, "CREATE TABLE IF NOT EXISTS ts_icao_fuel (icao_id INTEGER PRIMARY KEY, fuel_update NUMERIC, "
             "price_update NUMERIC, avga_cost REAL, jeta_cost REAL, avga_vol REAL, jeta_vol REAL, add_avga_vol REAL, "
             "add_jeta_vol REAL, max_avga_vol REAL, max_jeta_vol REAL)");
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ts_icao_loc (icao_id, icao_nr, apsz_size) VALUES (?,?,?)", -1, &st, nullptr);
    for (int i = 1; i <= kAirports; ++i) {
        const std::string code = "X" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, 1 + i % 9);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void ClearFuel()
{
    sqlite3* db = nullptr;
    sqlite3_open(LocPath().c_str(), &db);
    Exec(db, "DELETE FROM ts_icao_fuel");
    sqlite3_close(db);
}

void BM_Refill(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        ClearFuel();
        state.ResumeTiming();
        try {
            CostLogic().CalcIcaoFuelCost();
        } catch (const ErrorList& e) {
            state.SkipWithError(e.GetErrorText().c_str());
            return;
        }
    }
    state.counters["airports"] = kAirports;
}

void BM_Floor_RawInsert(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        ClearFuel();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(LocPath().c_str(), &db);
        Exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO ts_icao_fuel (icao_id, fuel_update, price_update, avga_cost, jeta_cost, "
                           "avga_vol, jeta_vol, max_avga_vol, max_jeta_vol, add_avga_vol, add_jeta_vol) VALUES "
                           "(?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        for (int i = 1; i <= kAirports; ++i) {
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, "2026-03-15 12:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "2026-03-13 12:00:00", -1, SQLITE_STATIC);
            for (int c = 4; c <= 11; ++c) sqlite3_bind_double(st, c, i * 0.5 + c);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

}  // namespace

BENCHMARK(BM_Floor_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
