// A small world for the destination search and the charter builders: an
// origin airport and airports placed at known distances and bearings from
// it, with runways, helipads, ramp starts and the kind and requirement
// tables; a class record made to measure; and a statement counter.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/geo.h"
#include "database/statement_hook.h"
#include "game/aircraft_classes.h"
#include "game/missions/queries/destination_search.h"
#include "missions_env.h"

namespace chartertest {

// Counts the statements whose text holds the fragment while alive.
class StatementCounter {
public:
    explicit StatementCounter(std::string fragment) : fragment_(std::move(fragment)) {
        dbhook::SetStatementHook([this](const std::string& sql) {
            if (sql.find(fragment_) != std::string::npos) ++count_;
        });
    }
    ~StatementCounter() { dbhook::SetStatementHook({}); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    int Count() const { return count_.load(); }

private:
    std::string fragment_;
    std::atomic<int> count_{0};
};

inline constexpr double kOriginLat = 47.0;
inline constexpr double kOriginLon = 8.0;

class CharterEnv : public missionstest::MissionsEnv {
public:
    CharterEnv() {
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_runways);
            handler.CreateTable(loc, table_def::ts_icao_rampstarts);
            handler.CreateTable(loc, table_def::ts_citie_cities);
        }
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_ignore_icao_loc);
            handler.CreateTable(user, table_def::ts_pois);
        }
        {
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::ts_mission_type);
            handler.CreateTable(game, table_def::ts_req_miss_zuord);
            handler.CreateTable(game, table_def::ts_airport_cost);
            handler.CreateTable(game, table_def::ts_routes);
        }
        // miss_type_id = 100 + kind, so that ids and kinds never pass for each other.
        for (int kind = 1; kind <= 15; ++kind)
            Insert(GAME_DATA, "ts_mission_type",
                   {{"miss_type_id", std::to_string(100 + kind)}, {"miss_type", std::to_string(kind)}});
    }

    // An airport at the distance (km) and bearing from the origin (distance 0:
    // at the origin), with one runway of each type given.
    void Airport(int id, const std::string& icao, double distance, double bearing, int size,
                 std::vector<int> rwyTypes = {1}, int maxRwy = 2000, bool standard = false,
                 const std::string& ramp = "") const {
        double lat = kOriginLat;
        double lon = kOriginLon;
        if (distance > 0.0) global_get_destination(kOriginLat, kOriginLon, distance, bearing, lat, lon);
        AirportAt(id, icao, lat, lon, size, rwyTypes, maxRwy, standard, ramp);
    }

    void AirportAt(int id, const std::string& icao, double lat, double lon, int size,
                   std::vector<int> rwyTypes = {1}, int maxRwy = 2000, bool standard = false,
                   const std::string& ramp = "") const {
        Insert(LOC_DATA, "ts_icao_loc",
               {{"icao_id", std::to_string(id)},
                {"icao_nr", "'" + icao + "'"},
                {"icao_lat", Num(lat)},
                {"icao_lon", Num(lon)},
                {"apsz_size", std::to_string(size)},
                {"standard", standard ? "1" : "0"},
                {"max_rwy_lenght", std::to_string(maxRwy)}});
        for (int type : rwyTypes)
            Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", std::to_string(++next_row_)},
                    {"icao_id", std::to_string(id)},
                    {"rwy_type", std::to_string(type)},
                    {"rwy_lat_a", Num(lat)},
                    {"rwy_lon_a", Num(lon)},
                    {"rwy_lat_b", Num(lat + 0.01)},
                    {"rwy_lon_b", Num(lon)}});
        if (!ramp.empty())
            Insert(LOC_DATA, "ts_icao_rampstarts",
                   {{"rst_id", std::to_string(++next_row_)},
                    {"icao_id", std::to_string(id)},
                    {"rst_ap_type", "'" + ramp + "'"}});
    }

    static std::string Num(double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.10f", v);
        return text;
    }

    static FBOData Origin(const std::string& icao = "ORIG", uint32_t id = 1) {
        FBOData fbo;
        fbo.icao = icao;
        fbo.icao_id = id;
        fbo.fbo_id = id;
        fbo.lat = kOriginLat;
        fbo.lon = kOriginLon;
        fbo.kinds = {1, 2};
        return fbo;
    }

    // A class of the weight (kg) and cruise speed (kt).
    static AircraftData Class(double weight, double cruise, bool heli = false, int minRunwayFt = 0) {
        AircraftData cls;
        cls.Clear();
        cls.max_weight = static_cast<float>(weight);
        cls.cruise_speed = static_cast<float>(cruise);
        cls.is_heli = heli;
        cls.min_rwy_lenght = minRunwayFt;
        cls.pax = true;
        cls.cargo = true;
        aircraftclass::SetSeats(cls, 4, 8);
        aircraftclass::SetPayloads(cls, 400.0f, 1000.0f);
        aircraftclass::SetDistBracket(cls, 1);
        aircraftclass::SetWeightBracket(cls, 1);
        return cls;
    }

    static std::vector<std::string> Icaos(const std::vector<DestinationData>& list) {
        std::vector<std::string> out;
        for (const DestinationData& d : list) out.push_back(d.icao);
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    mutable int next_row_ = 0;
};

}  // namespace chartertest
