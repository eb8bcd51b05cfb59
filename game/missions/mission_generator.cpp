#include "game/missions/mission_generator.h"

#include <ctime>
#include <exception>
#include <memory>

#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/worker_thread.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/mission_maintenance.h"
#include "game/mission_queries.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_builders.h"
#include "game/missions/queries/water_queue.h"
#include "game/pilot_levels.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kErrLoadMissions = 1912201829u;
constexpr uint32_t kErrDeleteOldData = 2002031243u;
constexpr uint32_t kErrNoFbo = 2002111755u;
constexpr uint32_t kErrNoAircraft = 2110030003u;
constexpr uint32_t kErrCreateMission = 2001092053u;
constexpr uint32_t kErrEndlessLoop = 200261526u;

constexpr float kPollInterval = 5.0f;
constexpr double kWatchdogSeconds = 600.0;

double IniDouble(const char* key)
{
    DataCont value;
    if (!global_get_ini_value("SETTINGS", key, &value)) return 0.0;
    return value.AsDouble();
}

DataCont IniValue(const char* key)
{
    DataCont value;
    global_get_ini_value("SETTINGS", key, &value);
    return value;
}

// Four hours before now: the local hour taken back one at a time, each step
// normalised through the calendar with the daylight-saving state of the
// value it starts from.
XDateTime FourHoursBack()
{
    std::time_t t = static_cast<std::time_t>(XDateTime().GetSeconds());
    for (int i = 0; i < 4; ++i) {
        std::tm local{};
        localtime_r(&t, &local);
        local.tm_hour -= 1;
        t = std::mktime(&local);
    }
    return XDateTime::FromSeconds(static_cast<int64_t>(t));
}

void RollbackQuietly(LocalDBData& db)
{
    try {
        if (db.InTransaction()) db.Rollback();
    } catch (...) {
    }
}

}  // namespace

// ---- construction ----

MissionGenerator::MissionGenerator() : MissionGenerator(nullptr, false) {}

MissionGenerator::MissionGenerator(MissionGenerator* ownerIn, bool stagingIn) : owner(ownerIn), staging(stagingIn)
{
    ReadSettings();
}

MissionGenerator::MissionGenerator(PollerTag, bool stagingIn) : staging(stagingIn) {}

MissionGenerator::~MissionGenerator()
{
    if (thread.joinable()) {
        stop = true;
        thread.join();
        waterqueue::Stop();
    }
}

void MissionGenerator::ReadSettings()
{
    max_flighttime = IniDouble("max_flighttime");
    if (!(max_flighttime > 0.0)) max_flighttime = 20.0;
    min_flighttime = IniDouble("min_flighttime");
    if (!(min_flighttime > 0.0)) min_flighttime = 5.0;
    saved_max_flighttime = max_flighttime;
    saved_min_flighttime = min_flighttime;
    al_max_flighttime = IniValue("al_max_flighttime");
    if (!(al_max_flighttime.AsDouble() > 0.0)) al_max_flighttime = DataCont(45);
    al_min_flighttime = IniValue("al_min_flighttime");
    if (!(al_min_flighttime.AsDouble() > 0.0)) al_min_flighttime = DataCont(20);
    only_water_runways = IniValue("only_water_runways");
    ignore_laminar = IniValue("ignore_laminar");
    Builders().GetIcaosToIgnore(*this);
}

// ---- status ----

void MissionGenerator::SetStagingStatusEnabled(bool on) { G_WRAPPER::SetMissionGeneratorStatusEnabled(on); }

bool MissionGenerator::MayPublish() const { return !staging || G_WRAPPER::IsMissionGeneratorStatusEnabled(); }

void MissionGenerator::ShowStatus(const XString& text) const
{
    if (MayPublish()) G_WRAPPER::SetStatusText(text);
}

void MissionGenerator::ShowProgress(uint32_t current, uint32_t maximum) const
{
    if (MayPublish()) G_WRAPPER::SetLoadProgress(current, maximum);
}

void MissionGenerator::ShowStage(const XString& text) const { ShowStatus(status_prefix + text); }

bool MissionGenerator::ContainsKind(const std::vector<uint32_t>& list, uint32_t value)
{
    for (uint32_t v : list)
        if (v == value) return true;
    return false;
}

void MissionGenerator::JoinJobLists(JobList& out, const std::vector<JobList>& lists)
{
    out.clear();
    for (const JobList& list : lists) out.insert(out.end(), list.begin(), list.end());
}

void MissionGenerator::MarkNewMissions()
{
    if (owner) owner->new_missions = true;
}

// ---- worker life cycle ----

float MissionGenerator::Poll()
{
    if (!done) {
        if (!thread_started) {
            thread_start_ns = zclock::SteadyNs();
            thread_started = true;
            // Read here: the stage machine's flag belongs to this thread.
            const bool clearAll = Seam<ShellStages>::Get().GetClearMissionsFlag();
            waterqueue::Start();  // the pass's water tests are probed here
            thread =
                StartWorkerThread(&MissionGenerator::ThreadMain, this, static_cast<bool>(staging), clearAll);
            return kPollInterval;
        }
        const double seconds = static_cast<double>(zclock::SteadyNs() - thread_start_ns) / 1e9;
        if (seconds >= kWatchdogSeconds) {
            // The setting is written once, so that later polls on the simulator
            // thread do not rewrite the file; the log line repeats each poll.
            if (!stop) global_set_ini_value("MISC", "endless_loop", DataCont(true));
            stop = true;
            error_log_write(kErrEndlessLoop, "10 Minutes in loop ...");
        }
        return kPollInterval;
    }

    ShowStatus("Insert special jobs ...");
    if (staging && new_missions) G_WRAPPER::SetStagingPassComplete();
    if (thread.joinable()) thread.join();
    waterqueue::Stop();
    thread_started = false;
    return 0.0f;
}

void MissionGenerator::ThreadMain(MissionGenerator* ownerIn, bool stagingIn, bool clearAll)
{
    // Its reads and writes give up once told to stop (a stop of all
    // workers, the watchdog): the owner joins it.
    const ThreadDbStop dbStop(&ownerIn->stop);
    try {
        auto worker = std::make_unique<MissionGenerator>(ownerIn, stagingIn);
        worker->LoadMissions(clearAll);
    } catch (const ErrorList&) {
        // Logged when made (reading the settings failed).
    } catch (...) {
        ErrorList logged(error_code::kMissionGeneratorThread, global_get_text(1) + "MissionGenerator::ThreadMain(...)");
    }
    G_WRAPPER::SetLoadProgress(10.0, 10.0);
    // Written here, off the simulator thread, before the pass counts as done.
    if (!stagingIn) global_set_ini_value("MISC", "next_load_data", DataCont(FourHoursBack()));
    ownerIn->done = true;
}

void MissionGenerator::LoadMissions(bool clearAll)
{
    try {
        if (staging) G_WRAPPER::SetStagedDataReady(false);
        fee_cache.clear();
        position_cache.clear();
        query_cache.clear();
        run_time = XDateTime();

        G_WRAPPER::ClearExpiredMissions(clearAll);
        DeleteOldData();

        const int32_t bracket = G_WRAPPER::GetFlighthoursBracket();
        max_legs = bracket <= 2 ? 2 : bracket <= 5 ? 3 : 4;
        const int32_t maxLegsDest = G_WRAPPER::GetMaxLegsDest();
        if (maxLegsDest != 0 && maxLegsDest / 2 >= 1 && maxLegsDest / 2 < max_legs) max_legs = maxLegsDest / 2;
        missiontables::Recompute(bracket);

        CreateMission();
        if (staging) G_WRAPPER::SetStagedDataReady(true);
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        const XString text = global_get_text(1) + "LoadMissions(...)";
        G_WRAPPER::DebugMessage(text);
        ErrorList logged(kErrLoadMissions, text);
    }
}

void MissionGenerator::DeleteOldData()
{
    if (!staging) return;
    LocalDBData db(GAME_DATA, true);
    try {
        db.BeginTrans();
        mission_queries::DeleteStagedRequirements(db);
        mission_queries::DeleteStagedMissions(db);
        db.DoSQL("DELETE FROM tt_airline_route ", nullptr, false);
        db.DoSQL("DELETE FROM tt_airline ", nullptr, false);
        db.CommitTrans();

        const DataCont account(G_WRAPPER::GetActAccount());
        db.BeginTrans();
        DataContList open = MakeParamList({account, DataCont(2)});
        mission_queries::StageOpenRequirements(db, &open);
        open = MakeParamList({account, DataCont(2)});
        mission_queries::StageOpenMissions(db, &open);
        DataContList byAccount = MakeParamList({account});
        db.DoSQL("INSERT INTO tt_airline_route SELECT * FROM ts_airline_route WHERE airline_id IN (SELECT airline_id "
                 "FROM ts_airline WHERE account_id = ?) ",
                 &byAccount, false);
        byAccount = MakeParamList({account});
        db.DoSQL("INSERT INTO tt_airline SELECT * FROM ts_airline WHERE account_id = ? ", &byAccount, false);
        db.CommitTrans();
    } catch (const ErrorList&) {
        RollbackQuietly(db);
        throw;
    } catch (...) {
        RollbackQuietly(db);
        throw ErrorList(kErrDeleteOldData, global_get_text(1) + "DeleteOldData(...)");
    }
}

// ---- pipeline ----

void MissionGenerator::CreateMission()
{
    try {
        MissionBuilders& builders = Builders();
        const auto advance = [this] {
            ++progress_cur;
            ShowProgress(progress_cur, progress_max);
        };

        progress_max = 0;
        const uint32_t maxConnect = GetMaxRouteIDX(RouteRange::Connect);
        const uint32_t maxCascade = GetMaxRouteIDX(RouteRange::Cascade);
        const uint32_t maxSingle = GetMaxRouteIDX(RouteRange::Single);
        route_idx_connect = maxConnect != 0 ? maxConnect + 1 : 3001;
        route_idx_cascade = maxCascade != 0 ? maxCascade + 1 : 6001;
        route_idx_single = maxSingle != 0 ? maxSingle + 1 : 10001;

        std::vector<FBOData> fbos;
        GetFBOIcaos(&fbos);
        if (fbos.empty()) throw ErrorList(kErrNoFbo, "No FBO's found!");

        std::vector<AircraftData> classes;
        GetIcaoPlanes2(classes);
        if (classes.empty()) error_log_write(kErrNoAircraft, "No aircraft found!");

        const bool onlyOwnRoutes = G_WRAPPER::GetOnlyOwnRoutes();
        const bool heliParachute = G_WRAPPER::GetHeliParachute();
        const auto randomJobs = [onlyOwnRoutes](const FBOData& fbo) {
            return !onlyOwnRoutes && fbo.rand_missions && !fbo.kinds.empty();
        };

        progress_max = 2 + static_cast<uint32_t>(fbos.size());
        for (size_t c = 0; c < classes.size(); ++c) {
            for (const FBOData& fbo : fbos) {
                progress_max += 2;
                if (onlyOwnRoutes) continue;
                if (fbo.rand_missions && !fbo.kinds.empty()) progress_max += fbo.multilegs_acive ? 4 : 3;
                if (fbo.fbo_connections) progress_max += 1;
            }
        }
        progress_cur = 0;
        ShowProgress(0, progress_max);

        const AircraftData noClass = aircraftclass::EmptyClass();
        ShowStage("Create ferry jobs ...");
        for (const FBOData& fbo : fbos) {
            JobList ferry = builders.CreateFerryJobs(*this, fbo);
            InsertJobs(noClass, ferry);
            advance();
        }
        ShowStage("Set airline jobs ...");
        builders.GenerateAirlineJobs(*this);
        advance();
        ShowStage("Set SAR jobs ...");
        builders.CreateSARMissions(*this);
        advance();
        saved_min_flighttime = min_flighttime;
        saved_max_flighttime = max_flighttime;

        const XString classCount = std::to_string(classes.size());
        for (size_t c = 0; c < classes.size(); ++c) {
            if (StopRequested()) return;
            const AircraftData& cls = classes[c];
            const XString classPrefix = std::to_string(c + 1) + " / " + classCount + " ";
            status_prefix = classPrefix;
            vip_done = prime_done = pharma_done = false;
            min_flighttime = saved_min_flighttime;
            max_flighttime = saved_max_flighttime;

            builders.GenerateCustomMission(*this, cls);
            builders.CreateFBORouteMissions(*this, cls);
            ShowStage("Calc. FBO connect ...");
            JobList connections = builders.CreateFBOConnectionMissions(*this, cls, fbos);
            InsertJobs(cls, connections);

            for (const FBOData& fbo : fbos) {
                if (StopRequested()) return;
                min_flighttime = saved_min_flighttime;
                max_flighttime = saved_max_flighttime;
                status_prefix = classPrefix + " FBO: " + fbo.icao + " ";
                ShowStage("Count current jobs ...");

                std::vector<JobList> lists;
                if (randomJobs(fbo)) {
                    advance();
                    if (aircraftclass::DistBracket(cls) == 1 && !HasEnoughDestinations(cls, fbo)) {
                        min_flighttime = 5.0;
                        if (!HasEnoughDestinations(cls, fbo)) continue;
                    }
                    if (fbo.multilegs_acive) {
                        lists.push_back(builders.CreateKaskadedCharterMissions(*this, cls, fbo, 0, max_legs));
                        advance();
                    }
                    ShowStage("Create single leg jobs ...");
                    lists.push_back(builders.CreateCharterMissions(*this, cls, fbo));
                    advance();
                    if (aircraftclass::WeightBracket(cls) != 4) {
                        if (ContainsKind(fbo.kinds, mission_type::SKYDIVE) && (!cls.is_heli || heliParachute))
                            lists.push_back(builders.CreateParachuteMissions(*this, cls, fbo));
                        if (ContainsKind(fbo.kinds, mission_type::ROUNDTRIP))
                            lists.push_back(builders.CreateRoundtripMissions(*this, cls, fbo));
                    }
                    advance();
                }
                JobList joined;
                JoinJobLists(joined, lists);
                ShowStage("Insert jobs ...");
                advance();
                InsertJobs(cls, joined);
                advance();
                if (StopRequested()) return;
            }
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(kErrCreateMission, global_get_text(1) + "CreateMission(...)");
    }
}

bool MissionGenerator::HasEnoughDestinations(const AircraftData& cls, const FBOData& fbo)
{
    double widening = 0.0;
    size_t found = 0;
    std::vector<DestinationData> nearList;
    for (int call = 0; call < 6; ++call) {
        found = Builders().GetDestinations(*this, fbo, cls, widening, nearList, false).size();
        widening += max_flighttime / 4.0;
        if (found >= 6) break;
    }
    return found >= 2 || nearList.size() > 3;
}

// ---- factory ----

std::unique_ptr<PolledWorker> MakeMissionGeneratorWorker(bool staging)
{
    return std::make_unique<MissionGenerator>(MissionGenerator::PollerTag{}, staging);
}

void ResetMissionGeneratorState()
{
    missiontables::Reset();
    waterqueue::Reset();
}
