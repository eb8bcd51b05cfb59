// The map element on fixture location, game and sync databases: the tables
// its threads read, a window that records what the element tells it, and
// waits for a load or a route build to be handed over and joined.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/geo.h"
#include "core/records.h"
#include "game/aircraft_position.h"
#include "game/mission_tables_env.h"
#include "game/settings.h"
#include "support/wait_until.h"
#include "ui/window.h"
#include "views/map/map_element.h"

namespace maptest {

// A window that records the element's notices and answers a centre.
class RecordingWindow : public XWindow {
public:
    RecordingWindow() = default;
    explicit RecordingWindow(WindowDesc rec) : XWindow(rec, true, true, true, false, true, true, false) {}
    void OnMapPosition(uint32_t rangeKm, double lat, double lon) override {
        positions.push_back({rangeKm, lat, lon});
    }
    void OnGetMapCenter(double& lat, double& lon) override {
        lat = center_lat;
        lon = center_lon;
    }
    void OnShowMapContrView(Int_RECT anchor, route* r) override {
        clicks.push_back({anchor, r ? *r : route()});
    }
    struct Position {
        uint32_t range;
        double lat, lon;
    };
    struct Click {
        Int_RECT anchor;
        route clicked;
    };
    std::vector<Position> positions;
    std::vector<Click> clicks;
    double center_lat = 0.0;
    double center_lon = 0.0;
};

inline ElementDesc MapRec(int32_t type = ELEM_MAP) {
    ElementDesc d;
    d.id = 1;
    d.type = type;
    d.name = "map";
    d.w = 400;
    d.h = 300;
    return d;
}

// Until the element's threads have handed over, then joins them as the
// draw pass does; false when nothing came (the real-time limit only keeps a
// broken build from hanging the run).
inline bool Settle(XMap& map) {
    if (!testsupport::RunUntilReal([&map] { return map.map_data_ready.load() && map.routes_ready.load(); },
                                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }))
        return false;
    map.JoinFinishedThreads();
    return !map.data_thread_running.load() && !map.route_thread_running.load();
}

inline std::string Num(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", v);
    return text;
}

// Account 1 with the tables of the map's threads; the centre of the
// fixture's loads is (47.0, 11.0).
class MapEnv : public missiontest::MissionTablesEnv {
public:
    static constexpr double kLat = 47.0;
    static constexpr double kLon = 11.0;

    MapEnv() {
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_icao_fuel, table_def::ts_icao_runways, table_def::tt_icao_ref_loc,
                  table_def::ts_borders, table_def::ts_citie_cities, table_def::ts_continent}) {
                handler.CreateTable(loc, defs);
            }
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::ts_mission_type);
            LocalDBData sync(SYNC_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::tb_mpl_fbos, table_def::tb_mpl_user, table_def::tb_usr_img_data}) {
                handler.CreateTable(sync, defs);
            }
        }
        G_WRAPPER::SetActiveAccountId(1);
        for (int type : {1, 2, 13}) {
            Insert(GAME_DATA, "ts_mission_type", {{"miss_type_id", std::to_string(type)},
                                                  {"miss_type", std::to_string(type)}});
        }
        Insert(LOC_DATA, "ts_continent", {{"continent_id", "1"}});
        Insert(LOC_DATA, "ts_country", {{"country_id", "1"}, {"continent_id", "1"}});
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
    }
    ~MapEnv() {
        global_game_aircraft() = AircraftData();
        G_WRAPPER::ResetAircraftPositionState();
    }

    // An airport at (lat, lon) with one runway per kind given.
    void Airport(int id, const std::string& icao, double lat, double lon, int size, std::vector<int> kinds,
                 bool standard = true, const std::string& name = "'Field'", const std::string& city = "'Town'") {
        Insert(LOC_DATA, "ts_icao_loc",
               {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"}, {"icao_lat", Num(lat)},
                {"icao_lon", Num(lon)}, {"apsz_size", std::to_string(size)}, {"standard", standard ? "1" : "0"},
                {"icao_name", name}, {"icao_city", city}});
        for (int kind : kinds) {
            Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", std::to_string(++runway_id_)}, {"icao_id", std::to_string(id)},
                    {"rwy_type", std::to_string(kind)}, {"rwy_lat_a", Num(lat)}, {"rwy_lon_a", Num(lon)},
                    {"rwy_lat_b", Num(lat + 0.01)}, {"rwy_lon_b", Num(lon)}, {"rwy_bez", "'09'"}});
        }
    }
    void Fuel(int id, double avgaVol, double jetaVol, double addAvga = 0.0) {
        Insert(LOC_DATA, "ts_icao_fuel",
               {{"icao_id", std::to_string(id)}, {"avga_vol", Num(avgaVol)}, {"jeta_vol", Num(jetaVol)},
                {"add_avga_vol", Num(addAvga)}, {"avga_cost", "1.5"}, {"jeta_cost", "1.2"}});
    }
    // A point north-east of the centre at the distance in km.
    static void Offset(double km, double bearing, double& lat, double& lon) {
        global_get_destination(kLat, kLon, km, bearing, lat, lon);
    }

    // The current aircraft (plane id, owner id) at a position.
    static void Current(int planeId, uint32_t ownerId, double lat, double lon) {
        AircraftData a;
        a.plane_id = planeId;
        a.owner_id = ownerId;
        global_game_aircraft() = a;
        G_WRAPPER::SetAircraftPosition({lat, lon, 0.0});
    }

private:
    int runway_id_ = 0;
};

// A request around the fixture's centre with the reach and switches given.
inline thread_data Request(int radiusKm, bool land = true, bool water = false, bool heli = false,
                           bool cities = false, bool runways = false) {
    thread_data r;
    r.radius_km = radiusKm;
    r.center_lat = MapEnv::kLat;
    r.center_lon = MapEnv::kLon;
    r.show_land = land;
    r.show_waterways = water;
    r.show_helipads = heli;
    r.show_cities = cities;
    r.show_runways = runways;
    return r;
}

}  // namespace maptest
