// The mission tables of the game, user and location databases (account 1
// active), the account's flight hours through a fake economy, and recording
// builders that tell which stage of a pass ran with which status text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/ini.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/economy_port.h"
#include "game/mission_maintenance.h"
#include "game/account_balance.h"
#include "game/session_state.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_builders.h"
#include "game/missions/mission_generator.h"
#include "game/worker_callbacks.h"
#include "game/mission_tables_env.h"
#include "support/game_threads.h"
#include "support/seams.h"
#include "support/time_zone.h"

namespace missionstest {

// The account's flight hours (airplane, helicopter).
struct HoursEconomy : EconomyPort {
    double plane_hours = 0.0;
    double heli_hours = 0.0;
    double GetFlighthours(bool heli) override { return heli ? heli_hours : plane_hours; }
};

// Records every stage with the status text shown when it was called, and
// hands out the jobs and destinations a test gives it.
class RecordingBuilders : public MissionBuilders {
public:
    std::vector<std::string> calls;
    // Jobs per stage name ("ferry", "connect", "cascade", "single",
    // "parachute", "roundtrip"), handed out once each.
    std::map<std::string, JobList> jobs;
    // Far and near destinations of every search.
    size_t far_count = 10;
    size_t near_count = 0;
    double fees = 0.0;
    int32_t seen_max_legs = -1;
    std::function<void(MissionGenerator&)> on_single;

    void GetIcaosToIgnore(MissionGenerator&) override {}
    std::vector<DestinationData> GetDestinations(MissionGenerator& gen, const FBOData& fbo, const AircraftData&,
                                                 double addMinutes, std::vector<DestinationData>& nearList,
                                                 bool) override
    {
        Record("search " + fbo.icao + " +" + std::to_string(static_cast<int>(addMinutes)) + " min " +
               std::to_string(static_cast<int>(gen.min_flighttime)));
        nearList.assign(near_count, DestinationData());
        return std::vector<DestinationData>(far_count);
    }
    double GetAirportFees(MissionGenerator&, const MissionData&, const AircraftData&) override { return fees; }
    JobList CreateFerryJobs(MissionGenerator&, const FBOData& fbo) override { return Stage("ferry " + fbo.icao, "ferry"); }
    void GenerateAirlineJobs(MissionGenerator&) override { Record("airline"); }
    void CreateSARMissions(MissionGenerator&) override { Record("sar"); }
    void GenerateCustomMission(MissionGenerator&, const AircraftData& cls) override { Record("custom " + Cls(cls)); }
    void CreateFBORouteMissions(MissionGenerator&, const AircraftData& cls) override
    {
        Record("fboroute " + Cls(cls));
    }
    JobList CreateFBOConnectionMissions(MissionGenerator&, const AircraftData& cls,
                                        const std::vector<FBOData>& fbos) override
    {
        return Stage("connect " + Cls(cls) + " x" + std::to_string(fbos.size()), "connect");
    }
    JobList CreateKaskadedCharterMissions(MissionGenerator&, const AircraftData& cls, const FBOData& fbo,
                                          int32_t legCounter, int32_t maxLegs) override
    {
        seen_max_legs = maxLegs;
        return Stage("cascade " + Cls(cls) + " " + fbo.icao + " from " + std::to_string(legCounter), "cascade");
    }
    JobList CreateCharterMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo) override
    {
        if (on_single) on_single(gen);
        return Stage("single " + Cls(cls) + " " + fbo.icao, "single");
    }
    JobList CreateParachuteMissions(MissionGenerator&, const AircraftData& cls, const FBOData& fbo) override
    {
        return Stage("parachute " + Cls(cls) + " " + fbo.icao, "parachute");
    }
    JobList CreateRoundtripMissions(MissionGenerator&, const AircraftData& cls, const FBOData& fbo) override
    {
        return Stage("roundtrip " + Cls(cls) + " " + fbo.icao, "roundtrip");
    }

    // The calls with the status text each saw, as "call | status".
    std::vector<std::string> stages;

    // The calls alone that start with the prefix.
    std::vector<std::string> CallsStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    static std::string Cls(const AircraftData& cls)
    {
        return "w" + std::to_string(aircraftclass::WeightBracket(cls)) + "s" +
               std::to_string(aircraftclass::DistBracket(cls)) + (cls.is_heli ? "h" : "") +
               (aircraftclass::IsVip(cls) ? "v" : "");
    }
    void Record(const std::string& call)
    {
        calls.push_back(call);
        stages.push_back(call + " | " + G_WRAPPER::GetStatusText());
    }
    JobList Stage(const std::string& call, const std::string& key)
    {
        Record(call);
        JobList out;
        auto it = jobs.find(key);
        if (it != jobs.end()) {
            out = std::move(it->second);
            jobs.erase(it);
        }
        return out;
    }
};

// A job of the kind from EDDF to EDDM with the counts given.
inline MissionData Job(uint32_t kind, int32_t passengers = 0, int32_t cargo = 0)
{
    MissionData job;
    job.kind = kind;
    job.miss_type_id = static_cast<int32_t>(kind);
    job.miss_gen_type = 1;
    job.icao_from = "EDDF";
    job.icao_to = "EDDM";
    job.lat_from = 50.03f;
    job.lon_from = 8.57f;
    job.lat_to = 48.35f;
    job.lon_to = 11.78f;
    job.passangers = passengers;
    job.cargo_weight = cargo;
    job.fbo_id = 1;
    return job;
}

class MissionsEnv : public missiontest::MissionTablesEnv {
public:
    MissionsEnv()
    {
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::ts_fbo_connection);
        }
        ResetMissionGeneratorState();
        global_random_seed(4711);
    }
    ~MissionsEnv()
    {
        // Before the zone is restored.
        testsupport::end_game_threads();
        global_random_unseed();
        ResetMissionGeneratorState();
    }

    static void SetIni(const char* section, const char* key, const char* value)
    {
        global_set_ini_value(section, key, DataCont(value));
    }

    // A plane row of ts_planes: usable unless the extra columns say otherwise.
    void Plane(int id, double maxWeight, double cruise, int seats, double payload, bool heli = false,
               std::map<std::string, std::string> extra = {}) const
    {
        extra["plane_id"] = std::to_string(id);
        extra["max_weight"] = std::to_string(maxWeight);
        extra["cruise_speed"] = std::to_string(cruise);
        extra["max_seats"] = std::to_string(seats);
        extra["max_payload"] = std::to_string(payload);
        extra["is_heli"] = heli ? "1" : "0";
        if (extra.find("max_fuel") == extra.end()) extra["max_fuel"] = "100";
        if (extra.find("ap_type") == extra.end()) extra["ap_type"] = "1";
        Insert(GAME_DATA, "ts_planes", extra);
    }

    testsupport::ScopedTimeZone zone{"Europe/Berlin"};
    HoursEconomy economy;
    ScopedSeam<EconomyPort> economy_seam{economy};
    RecordingBuilders builders;
    ScopedSeam<MissionBuilders> builders_seam{builders};
};

}  // namespace missionstest
