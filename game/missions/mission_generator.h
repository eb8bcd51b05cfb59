// The mission generator: one object per generation pass.
//
// Three uses:
// - the poller: the game driver's worker callbacks make it through the
//   worker factory (no owner; staging flag set by the staging callback) and
//   call Poll every 5 s. Its first Poll starts the worker thread.
// - the worker: built inside the thread with the poller as owner and the
//   poller's mode; it runs one pass (LoadMissions -> CreateMission) and sets
//   the owner's done, stop-honouring and new-missions flags.
// - threadless: a view builds one with the default constructor (direct
//   mode, no owner) and calls one entry on the simulator thread.
//
// Modes. Every statement takes its tables from the fixed pair of lists
// (MissionTable() and friends): tt_missions, tt_missions_req, tt_airline,
// tt_airline_route in staging mode; tb_missions, tb_missions_req, ts_airline,
// ts_airline_route in direct mode. No other table name is ever spliced.
//
// Per-pass caches. Every result that may be asked for again in the same pass
// stays in the members below and ends with the object; LoadMissions empties
// the fee, position and query caches at the start of the pass. A builder or
// query that adds a cache keeps it here, documented with its owner.
//
// Threads. The worker object is used by its thread alone. The poller and the
// worker share only the poller's stop, done and new_missions flags
// (atomic). Status and progress go through the driver's guarded setters.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"
#include "game/worker_types.h"

class LocalDBData;

// One finished airport search of the pass (the destination search's cache).
struct RunwayQueryCache {
    int32_t rwy_type = 0;
    double lat_min = 0.0;
    double lat_max = 0.0;
    double lon_min = 0.0;
    double lon_max = 0.0;
    double max_distance = 0.0;
    double min_distance = 0.0;
    std::vector<DestinationData> far_list;
    std::vector<DestinationData> near_list;
    bool is_heli = false;
    float weight = 0.0f;
    int32_t min_runway = 0;
};

// The route-index ranges of GetMaxRouteIDX.
enum class RouteRange {
    Connect,  // 3000 to 5999: FBO connection offers
    Cascade,  // 6000 to 9999: cascaded charter offers
    Single,   // above 10000: single-leg charter offers
};

class MissionGenerator : public PolledWorker {
public:
    // Direct mode, no owner (the direct callback and threadless use).
    MissionGenerator();
    // Reads the settings (ReadSettings).
    MissionGenerator(MissionGenerator* owner, bool staging);
    // The poller of the worker callbacks: reads no settings (its worker
    // does), so the simulator thread touches no database.
    struct PollerTag {};
    MissionGenerator(PollerTag, bool staging);
    MissionGenerator(const MissionGenerator&) = delete;
    MissionGenerator& operator=(const MissionGenerator&) = delete;
    // A running worker thread is asked to stop and joined.
    ~MissionGenerator() override;

    // ---- tables of the mode ----
    const char* MissionTable() const { return staging ? "tt_missions" : "tb_missions"; }
    const char* RequirementTable() const { return staging ? "tt_missions_req" : "tb_missions_req"; }
    const char* AirlineTable() const { return staging ? "tt_airline" : "ts_airline"; }
    const char* AirlineRouteTable() const { return staging ? "tt_airline_route" : "ts_airline_route"; }

    // ---- settings and status ----
    void ReadSettings();
    // Lets staging-mode generators publish status and progress (the stage
    // machine: once the game is ready). The flag lives for the plug-in's run.
    static void SetStagingStatusEnabled(bool on);
    // False for a staging generator until SetStagingStatusEnabled(true).
    bool MayPublish() const;
    void ShowStatus(const XString& text) const;
    void ShowProgress(uint32_t current, uint32_t maximum) const;
    // ShowStatus with the status prefix in front.
    void ShowStage(const XString& text) const;
    static bool ContainsKind(const std::vector<uint32_t>& list, uint32_t value);
    static void JoinJobLists(JobList& out, const std::vector<JobList>& lists);

    // ---- owner flags ----
    // True when the generator has an owner whose stop flag is set.
    bool StopRequested() const { return owner != nullptr && owner->stop.load(); }
    // Sets the owner's new_missions flag (nothing without an owner).
    void MarkNewMissions();
    bool IsDone() const { return done.load(); }
    bool HasNewMissions() const { return new_missions.load(); }
    // Asks a running pass to end at its next stop test.
    void RequestStop() { stop = true; }

    // ---- worker life cycle ----
    // Simulator thread: starts the pass, watches it, ends it. 5.0 while the
    // pass runs, 0.0 once it has ended.
    float Poll() override;
    // Worker thread: one pass with a worker of the owner's mode. clearAll is
    // the flag of the last mission re-initialisation request, read on the
    // simulator thread when the thread starts.
    static void ThreadMain(MissionGenerator* owner, bool staging, bool clearAll);
    // One pass; never throws.
    void LoadMissions(bool clearAll);
    // Staging mode: empties the four staging tables and copies the account's
    // open offers and its airlines into them. Throws ErrorList.
    void DeleteOldData();

    // ---- pipeline ----
    // The body of a pass. Throws ErrorList.
    void CreateMission();
    bool HasEnoughDestinations(const AircraftData& cls, const FBOData& fbo);

    // ---- storing and counting ----
    // Prices, dates, numbers and writes the jobs (the list is emptied);
    // returns the last mission id given. Throws ErrorList.
    int32_t AddMissions(const AircraftData& cls, JobList& jobs);
    // Sets the owner's new_missions flag and stores a non-empty list; 0 for
    // an empty one.
    int32_t InsertJobs(const AircraftData& cls, JobList& jobs);
    // Open offers matching the query (cached for the pass); also written
    // into query.count. Throws ErrorList.
    int32_t CountOpenMissions(CountQuery& query);
    // The per-class form.
    int32_t CountOpenMissions(uint32_t fboId, const AircraftData& cls, uint32_t routeFrom, int32_t kind);
    // Distinct unfinished FBO connection offers between the two FBOs for the
    // class. Throws ErrorList.
    int32_t CountOpenFBORoutes(const AircraftData& cls, uint32_t fboFrom, uint32_t fboTo);

    // ---- pay ----
    double CalcMissionAmount(const MissionData& job, const AircraftData& cls);
    double CalcFlightTimePay(const AircraftData& plane, double minutes) const;

    // ---- queries ----
    // The aircraft classes the pilot may fly. Throws ErrorList.
    void GetIcaoPlanes2(std::vector<AircraftData>& out);
    // Every usable FBO of the active account with its kinds (null: nothing).
    void GetFBOIcaos(std::vector<FBOData>* out);
    // The account's unlocked FBO at the airport, without kinds; empty when none.
    FBOData GetFBOIcaos(const XString& icao);
    void GetFBOTypeList(uint32_t fboId, std::vector<uint32_t>& out);
    std::vector<FBOData>& GetConnectedFBOs(std::vector<FBOData>& out, uint32_t fboId);
    // The largest open route index of the range in the mode's mission table; 0 when none.
    uint32_t GetMaxRouteIDX(RouteRange range);
    std::vector<DestinationData>& GetOpenMissions(std::vector<DestinationData>& out, const FBOData& origin,
                                                  const AircraftData& cls, uint32_t genType, bool cascadeRange);

    // ---- state of the pass (builders and queries read and write it) ----
    MissionGenerator* owner = nullptr;
    int32_t max_legs = 0;
    std::atomic<bool> stop{false};
    bool thread_started = false;
    std::thread thread;
    uint32_t progress_max = 0;
    uint32_t progress_cur = 0;
    uint32_t route_idx_cascade = 0;
    uint32_t route_idx_connect = 0;
    uint32_t route_idx_single = 0;
    double max_flighttime = 0.0;  // minutes
    double min_flighttime = 0.0;
    double saved_min_flighttime = 0.0;
    double saved_max_flighttime = 0.0;
    DataCont al_max_flighttime;
    DataCont al_min_flighttime;
    DataCont only_water_runways;
    DataCont ignore_laminar;
    bool vip_done = false;
    bool prime_done = false;
    bool pharma_done = false;
    bool staging = false;
    std::atomic<bool> new_missions{false};
    XString status_prefix;
    std::atomic<bool> done{false};

    // ---- per-pass caches ----
    std::vector<XString> ignore_list;                      // destination search: ICAOs to leave out (upper case)
    std::vector<std::pair<uint32_t, bool>> ramp_cache;     // destination search: icao_id, has a fitting ramp
    std::vector<std::pair<uint32_t, int32_t>> runway_cache;  // destination search: icao_id, longest runway (m)
    std::vector<CountQuery> count_cache;                   // CountOpenMissions
    std::vector<uint64_t> value_cache;                     // further list of the queries
    std::vector<JobList> job_list_cache;                   // further list of the queries
    std::vector<FBOData> fbo_cache;                        // further list of the queries
    std::vector<DestinationData> destination_cache;        // further list of the queries
    double pilot_rating = 0.0;                             // read once per pass on first use
    double contract_rating = 0.0;
    bool ratings_loaded = false;
    XDateTime run_time;                                    // every date_to counts from it
    std::vector<std::pair<double, XString>> fee_cache;     // GetAirportFees: fee, ICAO; emptied per pass
    std::vector<DestinationData> position_cache;           // airport positions; emptied per pass
    int64_t thread_start_ns = 0;                           // the poller's watchdog
    std::vector<RunwayQueryCache> query_cache;             // airport searches; emptied per pass
    std::vector<AircraftData> aircraft_cache_1;            // aircraft queries
    std::vector<AircraftData> aircraft_cache_2;
    std::vector<std::pair<int32_t, int32_t>> kind_cache;   // job attributes: kind code, miss_type_id
    std::vector<MissionRequirement> requirement_cache;    // job attributes: requirement rows by miss_type_id

private:
    // Writes one row and its requirement rows.
    void WriteJob(LocalDBData& db, const MissionData& job, const AircraftData& cls, uint32_t missionId,
                  uint32_t& reqId, int32_t accountId, const XDateTime& dateTo);
};

// The generator's module state (count tables) back to the state at load.
void ResetMissionGeneratorState();

// The worker factory's mission generator for the driver's callbacks.
std::unique_ptr<PolledWorker> MakeMissionGeneratorWorker(bool staging);
