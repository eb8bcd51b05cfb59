// A game object on a fixture game database with the airports of the
// sample world (Bern-Belp LSZB, Altlichtenwarth LOAR), a shell that stands
// in for the simulator's payload, session record and doors, the clocks
// pinned in Central European time, and the tablet's callback recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../game/location_fixture.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/seam.h"
#include "core/zone.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/flight/game_logic.h"
#include "game/settings.h"
#include "support/shell_stand_in.h"

namespace flighttest {

constexpr double kBernLat = 46.9135, kBernLon = 7.4990;
constexpr double kLoarLat = 48.6662, kLoarLon = 16.8252;  // exact in six decimals

// How the stand-in's payload answers a write.
enum class Payload { Takes, KeepsValue, StaysZero };

struct FlightShell : gametest::RecordingShell {
    Payload mode = Payload::Takes;
    double payload = 0.0;
    bool throw_on_payload_read = false;
    bool door_open = false;
    bool loop_running = false;
    float agl = 0.0f;
    FlightSessionData session;

    double GetPayloadWeight() override {
        if (throw_on_payload_read) throw std::runtime_error("payload sensor");
        return payload;
    }
    void ExchangePayloadWeight(double kg, double& previous) override {
        previous = payload;
        if (mode == Payload::Takes) payload = kg;
        calls.push_back("ExchangePayload " + std::to_string(static_cast<int>(kg)));
    }
    void GetFlightSessionData(FlightSessionData& out) override { out = session; }
    bool IsGameLoopRunning() override { return loop_running; }
    void StartGameLoop() override {
        loop_running = true;
        calls.push_back("StartGameLoop");
    }
    float GetStartYAgl() override { return agl; }
    bool IsAnyDoorOpen() override { return door_open; }
};

struct Reported {
    double value, maximum, third, agl_ft;
    int32_t state;
};

class FlightTest : public gametest::LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::tt_missions_legs, table_def::tb_missions, table_def::tb_missions_req,
                  table_def::tb_flight, table_def::ts_mission_type, table_def::ts_mission_type_bez,
                  table_def::tt_ferry, table_def::ts_planes_ownership, table_def::tt_planes_weights}) {
                handler.CreateTable(game, defs);
            }
        }
        // The rest of the game database, so that a leg's end can be written.
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableDefInfo& t : AllTableDefs()) {
                if (t.db != GAME_DATA) continue;
                game.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + std::string(t.table) + "'");
                if (game.GetValue(0u, 0).GetInt() == 0) handler.CreateTable(game, t.fields);
            }
        }
        std::string sql;
        for (int t : {1, 2, 3, 4, 5, 13, 14, 15}) {
            sql += "INSERT INTO ts_mission_type (miss_type_id, miss_type, miss_type_kz, special) VALUES (" +
                   std::to_string(t) + ", " + std::to_string(t) + ", 'K" + std::to_string(t) + "', 0);";
            for (int lang = 0; lang <= 2; ++lang) {
                sql += "INSERT INTO ts_mission_type_bez (miss_type_id, sprach_id, miss_type_bez) VALUES (" +
                       std::to_string(t) + ", " + std::to_string(lang) + ", 'type');";
            }
        }
        exec(GAME_DATA, sql);
        insert_row(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"weight_working", "1"}});
        InstallShellStandIn(&fshell_);
        G_WRAPPER::SetAutoSetPayload(true);
        global_game_aircraft() = AircraftData();
        global_game_aircraft().plane_id = 7;
        global_game_aircraft().max_weight = 2500.0f;
        global_game_aircraft().weight_working = true;
        game_ = std::make_unique<GameLogic>(false);
        game_->flight_callback = [this](const LiveFlightData& d) {
            reports_.push_back({d.progress, d.progress_max, d.requirement_value, d.height_agl_ft, d.state});
        };
    }
    void TearDown() override {
        game_.reset();
        global_game_aircraft() = AircraftData();
        LocationTest::TearDown();
    }

    // Inserts one row: the given columns as SQL literals, every other column
    // 0 or the empty text by its declared type.
    static void insert_row(uint32_t kind, const std::string& table,
                           const std::map<std::string, std::string>& values) {
        std::string names, literals;
        {
            LocalDBData db(kind, true);
            db.DoSQL("SELECT name, type FROM pragma_table_info('" + table + "')");
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const std::string name = db.GetValue(0u, static_cast<int32_t>(r)).GetString();
                const std::string type = db.GetValue(1u, static_cast<int32_t>(r)).GetString();
                const auto given = values.find(name);
                names += (names.empty() ? "" : ",") + name;
                literals += (literals.empty() ? "" : ",") + (given != values.end() ? given->second
                                                             : type == "TEXT"      ? std::string("''")
                                                                                   : "0");
            }
        }
        exec(kind, "INSERT INTO " + table + " (" + names + ") VALUES (" + literals + ")");
    }

    // The one planned leg of a flown test leg; ICAOs as SQL literals.
    static void insert_leg(const char* from, const char* latFrom, const char* lonFrom, const char* to,
                           const char* latTo, const char* lonTo) {
        insert_row(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", "1"},
                    {"leg_pos_id", "1"},
                    {"icao_from", from},
                    {"lat_from", latFrom},
                    {"lon_from", lonFrom},
                    {"icao_to", to},
                    {"lat_to", latTo},
                    {"lon_to", lonTo}});
    }

    // A staged leg from Bern to Altlichtenwarth departing at the given time, 90 minutes long.
    void add_leg(uint32_t id, int64_t departure, bool ferry = false, int status = 0) {
        const std::string n = std::to_string(id);
        insert_row(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", n},
                    {"leg_pos_id", "1"},
                    {"icao_from", "'LSZB'"},
                    {"lat_from", std::to_string(kBernLat)},
                    {"lon_from", std::to_string(kBernLon)},
                    {"icao_to", "'LOAR'"},
                    {"lat_to", std::to_string(kLoarLat)},
                    {"lon_to", std::to_string(kLoarLon)},
                    {"is_ferry", ferry ? "1" : "0"},
                    {"leg_status", std::to_string(status)}});
        LocalDBData db(GAME_DATA, true);
        DataContList p;
        p.Add(DataCont(XDateTime::FromSeconds(departure)));
        p.Add(DataCont(XDateTime::FromSeconds(departure + 5400)));
        p.Add(DataCont(id));
        db.DoSQL("UPDATE tt_missions_legs SET time_from = ?, time_to = ? WHERE leg_id = ?", &p);
    }
    void add_mission(uint32_t id, uint32_t legId, int pax, int paxWeight, int cargo, int type,
                     int genType = 1) {
        insert_row(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(id)},
                    {"account_id", "1"},
                    {"leg_id", std::to_string(legId)},
                    {"passangers", std::to_string(pax)},
                    {"passangers_weight", std::to_string(paxWeight)},
                    {"cargo_weight", std::to_string(cargo)},
                    {"miss_type_id", std::to_string(type)},
                    {"miss_gen_type", std::to_string(genType)},
                    {"status", "3"}});
    }
    // One call of the update loop.
    float tick() { return game_->GameUpdateLoop(0, 0, 0, nullptr); }
    // Starts (or polls) the car's route search as the waiting states do and
    // waits for its result, which the next call of the loop reads.
    void start_route() {
        game_->CalcWayToDrive("", "", false);
        while (GameLogic::IsRouteCalcPending()) std::this_thread::yield();
    }
    int32_t last_reported_state() const { return reports_.empty() ? -1 : reports_.back().state; }

    coretest::CentralEuropeanZone zone_{coretest::kWinterNoon};  // 13:00 local
    FlightShell fshell_;
    std::unique_ptr<GameLogic> game_;
    std::vector<Reported> reports_;
};

// A staged leg of one mission at Bern, with the real game object's class.
class StagedLegTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        G_WRAPPER::SetRealTimeSchedule(true);
        add_leg(3, zclock::WallSeconds());
        add_mission(30, 3, 2, 160, 40, 1);
        Seam<GameObjectFactory>::Install(&factory_);
    }
    void TearDown() override {
        Seam<GameObjectFactory>::Install(nullptr);
        FlightTest::TearDown();
    }

    GameLogicFactory factory_;
};

}  // namespace flighttest
