// The simulator thread's share of the tablet's mission button before a
// flight: the checks' reads and the schedule's build run on the caller, as
// the press and the schedule's first draw did, against taking the inputs,
// starting each on its own thread and taking the built schedule over, as the
// tablet does now (the waits for the threads are not timed: the tablet takes
// their results in later frames). Each iteration plans the given number of
// contracts between two airports. Times are the calling thread's CPU time,
// as the stand-in's frame figures are.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/job.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "mission_tables_env.h"
#include "support/thread_cpu.h"
#include "views/tablet/flight_shedule_core.h"
#include "views/tablet/mission_press.h"

namespace {

using missiontest::MissionTablesEnv;

struct Place {
    const char* icao;
    double lat;
    double lon;
};
constexpr Place kBern{"LSZB", 46.9141, 7.4972};
constexpr Place kSion{"LSGS", 46.2196, 7.3267};

void Prepare(const MissionTablesEnv& env, int contracts) {
    DatabaseHandler handler;
    {
        LocalDBData game(GAME_DATA, true);
        for (const TableFieldDef* t : {table_def::ts_mission_type, table_def::tt_miss_legs_parking})
            handler.CreateTable(game, t);
        LocalDBData loc(LOC_DATA, true);
        handler.CreateTable(loc, table_def::ts_icao_runways);
    }
    env.Insert(GAME_DATA, "ts_mission_type", {{"miss_type_id", "1"}, {"miss_type", "1"}});
    int id = 0;
    for (const Place& p : {kBern, kSion}) {
        ++id;
        env.Insert(LOC_DATA, "ts_icao_loc",
                   {{"icao_id", std::to_string(id)}, {"icao_nr", std::string("'") + p.icao + "'"},
                    {"icao_lat", std::to_string(p.lat)}, {"icao_lon", std::to_string(p.lon)}});
        env.Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", std::to_string(id)}, {"icao_id", std::to_string(id)}, {"rwy_type", "1"}, {"rwy_bez", "'09'"},
                    {"has_lights", "1"}});
    }
    for (int m = 1; m <= contracts; ++m) {
        env.Mission("tb_missions", m,
                    {{"status", "2"}, {"miss_type_id", "1"}, {"miss_gen_type", "1"}, {"passangers", "1"},
                     {"icao_from", "'LSZB'"}, {"lat_from", std::to_string(kBern.lat)},
                     {"lon_from", std::to_string(kBern.lon)}, {"icao_to", "'LSGS'"},
                     {"lat_to", std::to_string(kSion.lat)}, {"lon_to", std::to_string(kSion.lon)},
                     {"departure_time", "NULL"}, {"arrival_time", "NULL"}});
    }
    AircraftData& ac = global_game_aircraft();
    ac = AircraftData();
    ac.plane_id = 7;
    ac.cruise_speed = 140.0;
    ac.max_weight = 2000.0f;
    ac.max_seats = 4;
    G_WRAPPER::SetAircraftPosition({kBern.lat, kBern.lon, 0.0});
    G_WRAPPER::SetRealTimeSchedule(false);
}

// What the press takes on the simulator thread before its reads start.
PressInputs TakePressInputs() {
    PressInputs in;
    in.account = G_WRAPPER::GetActAccount();
    in.aircraft = G_WRAPPER::GetActAirplane();
    in.here = G_WRAPPER::CurrentAircraftPosition();
    G_WRAPPER::GetLocationsNear(&in.here.latitude, &in.here.longitude, in.near, 10.0);
    in.maintenance = G_WRAPPER::IsMaintenanceEnabled(false) && in.aircraft.owner_id != 0;
    in.inspections = true;
    return in;
}

// Starts the job on its own thread (timed) and waits for it (not timed).
void RunOnThread(const std::shared_ptr<PressJob>& job, double& cpu) {
    Job<bool> run;
    const double t0 = testsupport::ThreadCpuSeconds();
    run.Start([job](const JobStop&) {
        mission_press::Run(*job);
        return true;
    });
    cpu += testsupport::ThreadCpuSeconds() - t0;
    while (run.Running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    run.Take();
}

void BM_PressOnCaller(benchmark::State& state) {
    MissionTablesEnv env;
    Prepare(env, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double t0 = testsupport::ThreadCpuSeconds();
        PressJob checks;
        checks.in = TakePressInputs();
        mission_press::Run(checks);
        auto shown = std::make_unique<FlightSheduleCore>();
        shown->BuildShedule(false);
        state.SetIterationTime(testsupport::ThreadCpuSeconds() - t0);
        if (!checks.facts.hasMission) state.SkipWithError("no contract");
        if (shown->Variants().size() != 6) state.SkipWithError("no schedule");
        shown.reset();
    }
}

void BM_PressStarted(benchmark::State& state) {
    MissionTablesEnv env;
    Prepare(env, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double cpu = 0.0;
        double t0 = testsupport::ThreadCpuSeconds();
        auto checks = std::make_shared<PressJob>();
        checks->in = TakePressInputs();
        cpu += testsupport::ThreadCpuSeconds() - t0;
        RunOnThread(checks, cpu);
        t0 = testsupport::ThreadCpuSeconds();
        auto build = std::make_shared<PressJob>();
        build->kind = PressJob::kShedule;
        build->sheduleIn = SheduleInputs::Take();
        cpu += testsupport::ThreadCpuSeconds() - t0;
        RunOnThread(build, cpu);
        t0 = testsupport::ThreadCpuSeconds();
        auto shown = std::make_unique<FlightSheduleCore>();
        shown->AdoptBuilt(*build->shedule);
        cpu += testsupport::ThreadCpuSeconds() - t0;
        state.SetIterationTime(cpu);
        if (!checks->facts.hasMission) state.SkipWithError("no contract");
        if (shown->Variants().size() != 6) state.SkipWithError("no schedule");
        build.reset();
        shown.reset();
    }
}

}  // namespace

BENCHMARK(BM_PressOnCaller)->Arg(1)->Arg(8)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressStarted)->Arg(1)->Arg(8)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
