// The database layer against raw SQLite calls, side by side:
// inserting 100 000 rows in one transaction, reading them back, and one
// complete use (open, a one-row query, close). One use of a database with the
// game's whole schema, with the thread's idle connection taken up or opened
// anew. Then the simulator thread writing while a worker writes: its longest
// wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/idle_connections.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/settings.h"

namespace {

constexpr int kRows = 100000;

const char kInsert[] = "INSERT INTO bench (id, name, price, qty, note) VALUES (?, ?, ?, ?, ?)";
const char kSelectAll[] = "SELECT id, name, price, qty, note FROM bench";
const char kSelectOne[] = "SELECT name FROM bench WHERE id = ?";

std::string g_root;

void Setup()
{
    if (!g_root.empty())
        return;
    char pattern[] = "/tmp/zoltair-bench-XXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir)
        std::abort();
    g_root = std::string(dir) + "/sim/";
    std::filesystem::create_directories(g_root + "Resources/plugins/Zoltair/64/data");
    G_WRAPPER::SetSystemPath(g_root);
    G_WRAPPER::SetDirSeparator("/");
    error_log_set_folder(global_get_plugin_path());
    global_set_xp_version(12000);
    setenv("XDG_DATA_HOME", (std::string(dir) + "/xdg").c_str(), 1);
    global_reset_all_path_caches();
    global_clear_ini_cache();
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("CREATE TABLE IF NOT EXISTS bench (id INTEGER PRIMARY KEY, name TEXT, price REAL, qty INTEGER, note TEXT)");
}

std::string DbPath()
{
    XString utf8;
    global_get_db_file_path(GAME_DATA, utf8);
    return utf8;
}

std::string Name(int i) { return "airport " + std::to_string(i); }

// The insert's values of row i.
DataContList RowParams(int i)
{
    DataContList p;
    p.Add(DataCont(i));
    p.Add(DataCont(XString(Name(i))));
    p.Add(DataCont(i * 0.5));
    p.Add(DataCont(i % 17));
    p.Add(DataCont(XString("note")));
    return p;
}

void ClearTable()
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("DELETE FROM bench");
}

void FillTable()
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT COUNT(*) FROM bench");
    if (db.GetValue(0, 0).GetInt() == kRows)
        return;
    db.DoSQL("DELETE FROM bench");
    db.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        DataContList p = RowParams(i);
        db.DoSQL(kInsert, &p);
    }
    db.CommitTrans();
}

void BM_Insert_DoSQL(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        ClearTable();
        state.ResumeTiming();
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        // One parameter list, its values set for each row.
        DataContList p;
        for (int k = 0; k < 5; ++k)
            p.Add(DataCont());
        for (int i = 0; i < kRows; ++i) {
            p.SetValue(0, DataCont(i));
            p.SetValue(1, DataCont(XString(Name(i))));
            p.SetValue(2, DataCont(i * 0.5));
            p.SetValue(3, DataCont(i % 17));
            p.SetValue(4, DataCont(XString("note")));
            db.DoSQL(kInsert, &p);
        }
        db.CommitTrans();
    }
}

// The same with a new parameter list for every row.
void BM_Insert_DoSQL_NewLists(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        ClearTable();
        state.ResumeTiming();
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        for (int i = 0; i < kRows; ++i) {
            DataContList p = RowParams(i);
            db.DoSQL(kInsert, &p);
        }
        db.CommitTrans();
    }
}

void BM_Insert_Raw(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        ClearTable();
        state.ResumeTiming();
        sqlite3* h = nullptr;
        sqlite3_open(DbPath().c_str(), &h);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_exec(h, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, kInsert, -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::string name = Name(i);
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 0.5);
            sqlite3_bind_int64(st, 4, i % 17);
            sqlite3_bind_text(st, 5, "note", 4, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
}

void BM_Read_DoSQL(benchmark::State& state)
{
    Setup();
    FillTable();
    LocalDBData db(GAME_DATA, true);
    for (auto _ : state) {
        int n = db.DoSQL(kSelectAll);
        if (n != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(db.GetValue(1, n - 1));
    }
}

// The same reading on a new object each time (its rows built from scratch).
void BM_Read_DoSQL_NewObject(benchmark::State& state)
{
    Setup();
    FillTable();
    for (auto _ : state) {
        LocalDBData db(GAME_DATA, true);
        int n = db.DoSQL(kSelectAll);
        if (n != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(db.GetValue(1, n - 1));
    }
}

void BM_Read_Raw(benchmark::State& state)
{
    Setup();
    FillTable();
    sqlite3* h = nullptr;
    sqlite3_open(DbPath().c_str(), &h);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, kSelectAll, -1, &st, nullptr);
        int n = 0;
        int64_t sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int64(st, 0);
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
            sum += sqlite3_column_int64(st, 3);
            benchmark::DoNotOptimize(sqlite3_column_text(st, 4));
            ++n;
        }
        sqlite3_finalize(st);
        if (n != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(h);
}

void BM_OneUse_DoSQL(benchmark::State& state)
{
    Setup();
    FillTable();
    int i = 0;
    for (auto _ : state) {
        LocalDBData db(GAME_DATA, true);
        DataContList p;
        p.Add(DataCont(i++ % kRows));
        db.DoSQL(kSelectOne, &p);
        benchmark::DoNotOptimize(db.GetValue(0, 0));
    }
}

void BM_OneUse_Raw(benchmark::State& state)
{
    Setup();
    FillTable();
    std::string path = DbPath();
    int i = 0;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open(path.c_str(), &h);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, kSelectOne, -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, i++ % kRows);
        if (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
}

// A one-row query on a fresh LocalDBData of a database holding the tables and
// indexes of all the game's databases (89 tables), as the windows and timers
// run them on the simulator thread. Arg 1: the thread's idle connection is taken up, as the game runs;
// arg 0: it is closed before each use, so each use opens the file and reads
// the schema, as every use did before connections were kept.
void BM_OneUse_GameSchema(benchmark::State& state)
{
    Setup();
    FillTable();
    static bool schema = false;
    if (!schema) {
        DatabaseHandler handler;
        LocalDBData game(GAME_DATA, true);
        for (const TableDefInfo& info : AllTableDefs()) {
            if (!game.TableExists(info.table))
                handler.CreateTable(game, info.fields);
        }
        schema = true;
    }
    const bool kept = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        if (!kept)
            idle_connections::CloseAll();
        LocalDBData db(GAME_DATA, true);
        DataContList p;
        p.Add(DataCont(i++ % kRows));
        db.DoSQL(kSelectOne, &p);
        benchmark::DoNotOptimize(db.GetValue(0, 0));
    }
    idle_connections::CloseAll();
}

// One transaction as game code writes: a read, then writes depending on it.
// Returns false when the layer raised.
bool WriteTransaction(int who, int rows)
{
    try {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        DataContList p;
        p.Add(DataCont(who));
        db.DoSQL("SELECT COUNT(*) FROM contention WHERE who = ?", &p);
        const int seen = db.GetValue(0, 0).GetInt();
        for (int i = 0; i < rows; ++i) {
            DataContList q;
            q.Add(DataCont(who));
            q.Add(DataCont(seen + i));
            db.DoSQL("INSERT INTO contention (who, n) VALUES (?, ?)", &q);
        }
        db.CommitTrans();
        return true;
    } catch (const ErrorList&) {
        return false;
    }
}

// The simulator thread (this one) writes a short transaction each frame
// while a worker writes transactions of 200 rows back to back. Reported:
// the simulator thread's longest and 99th-percentile write time, and the
// transactions that failed on either side (busy, locked, deadlock).
void BM_SimulatorWritesWhileWorkerWrites(benchmark::State& state)
{
    Setup();
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE IF NOT EXISTS contention (id INTEGER PRIMARY KEY, who INTEGER, n INTEGER)");
        db.DoSQL("DELETE FROM contention");
    }
    constexpr int kFrames = 300;
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    std::vector<double> waits;
    int mainFailed = 0;
    std::atomic<int> workerFailed{0};
    std::atomic<int> workerDone{0};
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            while (!stop.load()) {
                if (WriteTransaction(2, 200))
                    ++workerDone;
                else
                    ++workerFailed;
            }
        });
        for (int f = 0; f < kFrames; ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto t0 = std::chrono::steady_clock::now();
            if (!WriteTransaction(1, 2))
                ++mainFailed;
            waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        stop = true;
        worker.join();
    }
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
    std::sort(waits.begin(), waits.end());
    state.counters["main_max_ms"] = waits.back();
    state.counters["main_p99_ms"] = waits[waits.size() * 99 / 100];
    state.counters["main_median_ms"] = waits[waits.size() / 2];
    state.counters["main_failed"] = mainFailed;
    state.counters["worker_failed"] = workerFailed.load();
    state.counters["worker_commits"] = workerDone.load();
}

}  // namespace

BENCHMARK(BM_Insert_DoSQL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Insert_DoSQL_NewLists)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Read_DoSQL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Read_DoSQL_NewObject)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Read_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OneUse_DoSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneUse_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneUse_GameSchema)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulatorWritesWhileWorkerWrites)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
