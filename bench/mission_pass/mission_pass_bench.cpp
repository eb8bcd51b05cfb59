// One full staging pass of the mission generator with every builder, over a
// location database imported from the 230 airports of the Alps sample, with
// the batch pause at 0 (pinned steady clock), the water test answering
// "land" and the random module seeded. Every iteration starts from fresh
// copies of the databases.
//
// Floor, in the same run: the statements of that pass, captured once with
// their bound values through the bound statement hook, replayed in the same
// order, on the same connections (so in the same transactions), on other
// fresh copies with raw sqlite3_prepare_v2 / bind / step, every row stepped.
// Bar: the pass within 4 times the floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "database/statement_hook.h"
#include "game/missions/builders/place_builders.h"
#include "real_pass_env.h"

namespace {

namespace fs = std::filesystem;
using chartertest::CharterEnv;

const fs::path kSource = fs::path(ZOLTAIR_SOURCE_DIR);
constexpr int kKinds[] = {GAME_DATA, LOC_DATA, USR_DATA};

// The real builders, with a water test that answers "land".
struct LandBuilders : MissionBuilders {
    void CreateSARMissions(MissionGenerator& gen) override
    {
        missionbuild::CreateSARMissions(gen, [](double, double) { return false; });
    }
};

struct Captured {
    int kind;  // database kind, -1 when the file is none of the three
    const void* connection;
    std::string sql;
    std::vector<SqlValue> values;
};

std::string Canonical(const std::string& file)
{
    std::error_code ec;
    return fs::weakly_canonical(fs::path(file), ec).string();
}

// One prepared world: the environment, and pristine copies of its three
// databases taken before the pass.
struct World {
    std::unique_ptr<CharterEnv> env;
    std::unique_ptr<LandBuilders> builders;
    std::unique_ptr<ScopedSeam<MissionBuilders>> seam;
    testsupport::TempDir copies;
    std::map<int, fs::path> pristine;

    std::string Build()
    {
        env = std::make_unique<CharterEnv>();
        const std::string missing = realpass::BuildWorld(*env, realpass::ImportedLocation(kSource));
        if (!missing.empty()) return missing;
        builders = std::make_unique<LandBuilders>();
        seam = std::make_unique<ScopedSeam<MissionBuilders>>(*builders);
        for (int kind : kKinds) {
            const fs::path out = copies.path() / ("pristine" + std::to_string(kind) + ".db");
            sqlite3* db = nullptr;
            sqlite3_open_v2(CharterEnv::DbFile(kind).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            const std::string sql = "VACUUM INTO '" + out.string() + "'";
            const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
            if (rc != SQLITE_OK) return "cannot copy " + CharterEnv::DbFile(kind);
            pristine[kind] = out;
        }
        global_random_seed(4711);
        zclock::SetSteadyNsForTest(1);  // the batch pause passes at once
        return {};
    }
    ~World()
    {
        seam.reset();
        env.reset();
        zclock::UseSystemClocks();
    }
};

void RunPass()
{
    MissionGenerator worker(nullptr, true);
    worker.LoadMissions(false);
}

struct ReplayCounts {
    int64_t statements = 0;
    int64_t location_rows = 0;
    int64_t failures = 0;
};

// Replays the captured statements on fresh copies of the pristine files.
ReplayCounts Replay(const std::vector<Captured>& captured, const std::map<int, fs::path>& files)
{
    ReplayCounts counts;
    // A closed connection's id may come back for another file.
    std::map<std::pair<const void*, int>, sqlite3*> connections;
    for (const Captured& c : captured) {
        if (c.kind < 0) continue;
        sqlite3*& db = connections[{c.connection, c.kind}];
        if (!db) {
            sqlite3_open_v2(files.at(c.kind).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, 5000);
        }
        const char* p = c.sql.c_str();
        const char* end = p + c.sql.size();
        size_t next = 0;
        while (p < end) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = end;
            if (sqlite3_prepare_v2(db, p, static_cast<int>(end - p), &stmt, &tail) != SQLITE_OK) {
                if (counts.failures++ == 0)
                    std::fprintf(stderr, "replay: %s: %s\n", sqlite3_errmsg(db), p);
                break;
            }
            if (stmt) {
                const int params = sqlite3_bind_parameter_count(stmt);
                for (int i = 1; i <= params && next < c.values.size(); ++i) {
                    const SqlValue& v = c.values[next++];
                    switch (v.kind) {
                    case SqlValue::Null: sqlite3_bind_null(stmt, i); break;
                    case SqlValue::Int: sqlite3_bind_int64(stmt, i, v.i); break;
                    case SqlValue::Double: sqlite3_bind_double(stmt, i, v.d); break;
                    case SqlValue::Text:
                        sqlite3_bind_text(stmt, i, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                        break;
                    }
                }
                int rc;
                while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                    if (c.kind == LOC_DATA) ++counts.location_rows;
                if (rc != SQLITE_DONE) {
                    if (counts.failures++ == 0)
                        std::fprintf(stderr, "replay: %s: %s\n", sqlite3_errmsg(db), sqlite3_sql(stmt));
                }
                sqlite3_finalize(stmt);
                ++counts.statements;
            }
            if (tail <= p) break;
            p = tail;
        }
    }
    for (auto& [id, db] : connections) sqlite3_close(db);
    return counts;
}

void BM_StagingPass(benchmark::State& state)
{
    if (!fs::exists(realpass::SampleApt(kSource))) {
        state.SkipWithError(("no " + realpass::SampleApt(kSource).string() +
                             ": the mission pass benchmark needs the Alps sample")
                                .c_str());
        return;
    }
    if (realpass::ImportedLocation(kSource).empty()) {
        state.SkipWithError("the built install database is missing: build the install data first");
        return;
    }

    // The capture: one pass on its own world, the hook on.
    std::vector<Captured> captured;
    {
        World world;
        const std::string missing = world.Build();
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        std::map<std::string, int> kinds;
        for (int kind : kKinds) kinds[Canonical(CharterEnv::DbFile(kind))] = kind;
        std::map<std::string, int> seen;
        dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
            const std::string file = s.file ? s.file : "";
            auto known = seen.find(file);
            if (known == seen.end()) {
                auto k = kinds.find(Canonical(file));
                known = seen.emplace(file, k == kinds.end() ? -1 : k->second).first;
            }
            captured.push_back(
                {known->second, s.connection, s.sql, std::vector<SqlValue>(s.values, s.values + s.count)});
        });
        RunPass();
        dbhook::SetBoundStatementHook({});
    }
    int64_t unmapped = 0;
    for (const Captured& c : captured)
        if (c.kind < 0) ++unmapped;

    double passSeconds = 0.0;
    double floorSeconds = 0.0;
    int64_t jobs = 0;
    ReplayCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        const std::string missing = world.Build();
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        RunPass();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        jobs = std::stoll(world.env->One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions"));
        std::map<int, fs::path> fresh;
        for (const auto& [kind, file] : world.pristine) {
            fresh[kind] = world.copies.path() / ("replay" + std::to_string(kind) + ".db");
            fs::copy_file(file, fresh[kind], fs::copy_options::overwrite_existing);
        }
        const auto t2 = std::chrono::steady_clock::now();
        counts = Replay(captured, fresh);
        const auto t3 = std::chrono::steady_clock::now();
        passSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pass_ms"] = passSeconds / n * 1000.0;
    state.counters["floor_ms"] = floorSeconds / n * 1000.0;
    state.counters["ratio"] = floorSeconds > 0.0 ? passSeconds / floorSeconds : 0.0;
    state.counters["jobs_stored"] = static_cast<double>(jobs);
    state.counters["statements_run"] = static_cast<double>(captured.size());
    state.counters["location_rows_read"] = static_cast<double>(counts.location_rows);
    state.counters["replay_failures"] = static_cast<double>(counts.failures);
    state.counters["unmapped_statements"] = static_cast<double>(unmapped);
    if (floorSeconds > 0.0 && passSeconds > 4.0 * floorSeconds)
        state.SetLabel("over the bar: pass above 4x the floor");
    else
        state.SetLabel("within the bar (4x)");
}

BENCHMARK(BM_StagingPass)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
