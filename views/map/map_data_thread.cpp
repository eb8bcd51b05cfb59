// The map element's data thread: the account's FBO codes, other players'
// FBOs, country borders, airports, mission airports, cities, runways and
// aircraft around the request's centre, handed over to the element.
#include <algorithm>
#include <mutex>

#include "core/catch_all.h"
#include "database/cppsqlite3.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "views/map/map_element.h"

namespace {

// Two elements loading at once would mix their rows of tt_icao_ref_loc.
std::mutex& MissionAirportStepsMutex() {
    static std::mutex m;
    return m;
}

struct Box {
    double lat_lo = 0.0, lat_hi = 0.0, lon_lo = 0.0, lon_hi = 0.0;
};

Box QueryBox(const thread_data& req) {
    double north = 0.0, east = 0.0, south = 0.0, west = 0.0;
    global_get_bounding_box(req.center_lat, req.center_lon, static_cast<double>(req.radius_km), north, east, south,
                            west);
    Box b;
    b.lat_lo = std::min(north, south);
    b.lat_hi = std::max(north, south);
    b.lon_lo = std::min(east, west);
    b.lon_hi = std::max(east, west);
    return b;
}

DataContList BoxParams(const Box& b) {
    return MakeParamList({DataCont(b.lat_lo), DataCont(b.lat_hi), DataCont(b.lon_lo), DataCont(b.lon_hi)});
}

XString Text(LocalDBData& db, uint32_t col, uint32_t row) {
    XString t = db.GetValue(col, static_cast<int32_t>(row)).GetText(0);
    EmptyNulText(t);
    return t;
}
double Num(LocalDBData& db, uint32_t col, uint32_t row) {
    return db.GetValue(col, static_cast<int32_t>(row)).AsDouble();
}
uint32_t UInt(LocalDBData& db, uint32_t col, uint32_t row) {
    return static_cast<uint32_t>(db.GetValue(col, static_cast<int32_t>(row)).AsDouble());
}
bool Flag(LocalDBData& db, uint32_t col, uint32_t row) { return Num(db, col, row) != 0.0; }

void NameFromCity(map_location& e) {
    if (e.name.empty() && !e.city.empty()) e.name = e.city;
}

// The draw pass reads fuel without touching the database: an airport with
// fuel data whose two volumes read 0 gets its stock with what is on order.
void CompleteFuel(map_location& e, bool hasFuelRow) {
    if (!hasFuelRow || e.avga_vol != 0.0 || e.jeta_vol != 0.0) return;
    G_WRAPPER::GetIcaoFuelData(e.icao, &e.avga_cost, &e.jeta_cost, &e.avga_vol, &e.jeta_vol, &e.max_avga_vol,
                               &e.max_jeta_vol);
}

// A row of the airport statement, except the columns runway and size.
map_location AirportRow(LocalDBData& db, uint32_t row) {
    map_location e;
    e.icao = Text(db, 0, row);
    e.lat = Num(db, 1, row);
    e.lon = Num(db, 2, row);
    e.land = Flag(db, 3, row);
    e.water = Flag(db, 4, row);
    e.heli = Flag(db, 5, row);
    e.avga_vol = Num(db, 8, row);
    e.jeta_vol = Num(db, 9, row);
    e.avga_cost = Num(db, 10, row);
    e.jeta_cost = Num(db, 11, row);
    e.max_avga_vol = Num(db, 12, row);
    e.max_jeta_vol = Num(db, 13, row);
    e.name = Text(db, 14, row);
    e.city = Text(db, 15, row);
    e.is_addon = !Flag(db, 16, row);
    e.icao_id = UInt(db, 17, row);
    NameFromCity(e);
    CompleteFuel(e, !db.GetValue(8u, static_cast<int32_t>(row)).IsNull());
    return e;
}

bool Contains(const std::vector<XString>& list, const XString& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// One load; the lists gathered so far stay with the caller on every path.
class MapLoad {
public:
    MapLoad(XMap* map, const thread_data& req, const MapLoadSnapshot& snap) : map_(map), req_(req), snap_(snap) {}

    std::vector<map_location> cities, planes, mission_airports, player_fbos;
    std::vector<RunwayData> runways;

    void Run() {
        LocalDBData loc1(LOC_DATA, true);
        LocalDBData loc2(LOC_DATA, true);
        LocalDBData game1(GAME_DATA, true);
        LocalDBData game2(GAME_DATA, true);
        LocalDBData sync(SYNC_DATA, true);
        account_ = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        try {
            Steps(loc1, loc2, game1, game2, sync);
        } catch (const ErrorList&) {
            // Logged where it was raised; the lists gathered so far are handed over.
        } catch (...) {
            ErrorList logged(2004251651u, global_get_text(1) + "ReadMapDataThread(...)");
        }
    }

private:
    bool Stopped() const { return map_->stop_data_thread.load(std::memory_order_acquire); }

    void Steps(LocalDBData& loc1, LocalDBData& loc2, LocalDBData& game1, LocalDBData& game2, LocalDBData& sync) {
        // 1: the account's FBO codes
        {
            DataContList p = MakeParamList({DataCont(account_)});
            location_queries::AccountFboIcaos(game1, &p);
            for (uint32_t r = 0; game1.HasRow(r); ++r) fbos_.push_back(Text(game1, 0, r));
        }
        // 2: the query box
        box_ = QueryBox(req_);
        // 3: other players' FBOs
        {
            DataContList p = BoxParams(box_);
            location_queries::PlayerFbosInBox(sync, &p);
            for (uint32_t r = 0; sync.HasRow(r); ++r) {
                map_location e;
                e.name = Text(sync, 0, r);
                e.icao = Text(sync, 1, r);
                e.lat = Num(sync, 2, r);
                e.lon = Num(sync, 3, r);
                e.extra_text = Text(sync, 4, r);
                e.is_airport = e.is_fbo = true;
                player_fbos.push_back(e);
            }
        }
        // 4: country borders
        Borders(loc1, loc2);
        // 5: settings
        const bool ignoreSmall = G_WRAPPER::GetIgnoreSmallAirfields();
        const bool ignoreNoFeatures = G_WRAPPER::GetIgnoreNoFeaturesAirfields();
        const bool ignoreGrass = G_WRAPPER::GetIgnoreGrassRunways();
        // 6 to 8: mission airports, one element at a time
        {
            std::lock_guard<std::mutex> steps(MissionAirportStepsMutex());
            if (!FillMissionAirportRefs(loc1, game1) || Stopped()) return;
            minSize_ = MinAirportSize(req_.radius_km);
            if (!ReadMissionAirports(loc1, mission_airports)) return;
        }
        if (Stopped()) return;
        // 9: the account's FBO airports, wherever they are
        box_ = QueryBox(req_);
        std::vector<map_location> airportList;
        for (const XString& code : fbos_) {
            DataContList p = MakeParamList({DataCont(code)});
            location_queries::MapAirport(loc1, &p);
            for (uint32_t r = 0; loc1.HasRow(r); ++r) {
                if (Stopped()) break;
                map_location e = AirportRow(loc1, r);
                e.is_airport = e.is_fbo = true;
                airportList.push_back(e);
            }
        }
        if (Stopped()) return;
        // 10: airports in the box
        if (req_.show_waterways || req_.show_helipads || req_.show_land) {
            DataContList p = BoxParams(box_);
            p.Add(DataCont(minSize_));
            location_queries::MapAirportsInBox(loc1, req_.show_land, req_.show_waterways, req_.show_helipads, &p);
            for (uint32_t r = 0; loc1.HasRow(r); ++r) {
                if (Stopped()) break;
                map_location e = AirportRow(loc1, r);
                e.is_airport = true;
                if (Num(loc1, 6, r) == 0.0) e.land = true;
                const int size = static_cast<int>(Num(loc1, 7, r));
                const bool drop = (e.water && !req_.show_waterways) || (e.heli && !req_.show_helipads) ||
                                  (e.land && !req_.show_land) || (ignoreGrass && size == 1) ||
                                  (ignoreSmall && size == 8) || (ignoreNoFeatures && size == 9) ||
                                  Contains(fbos_, e.icao);
                if (!drop) airportList.push_back(e);
            }
            if (Stopped()) return;
        }
        // 11
        map_->SetIcaoData(airportList);
        // 12: cities within the circle
        if (req_.show_cities && req_.radius_km <= 100) {
            DataContList p = BoxParams(box_);
            location_queries::CitiesInBox(loc1, &p);
            for (uint32_t r = 0; loc1.HasRow(r); ++r) {
                if (Stopped()) return;
                map_location e;
                e.extra_text = Text(loc1, 0, r);
                e.lat = Num(loc1, 1, r);
                e.lon = Num(loc1, 2, r);
                if (global_get_distance(req_.center_lat, req_.center_lon, e.lat, e.lon) <= req_.radius_km) {
                    cities.push_back(e);
                }
            }
        }
        // 13: runways
        if (Stopped()) return;
        if (req_.show_runways && req_.radius_km <= 60) {
            DataContList p = BoxParams(box_);
            p.Add(DataCont(minSize_));
            location_queries::MapRunwaysInBox(loc1, &p);
            for (uint32_t r = 0; loc1.HasRow(r); ++r) {
                if (Stopped()) return;
                RunwayData w;
                w.rwy_lat_a = Num(loc1, 0, r);
                w.rwy_lon_a = Num(loc1, 1, r);
                w.rwy_lat_b = Num(loc1, 2, r);
                w.rwy_lon_b = Num(loc1, 3, r);
                w.rwy_bearing_a_b = Num(loc1, 4, r);
                w.rwy_bearing_b_a = Num(loc1, 5, r);
                w.rwy_bez = Text(loc1, 7, r);
                w.rwy_width = Num(loc1, 8, r);
                w.icao = Text(loc1, 9, r);
                w.has_lights = Flag(loc1, 10, r);
                if (w.rwy_lat_b == 0.0 && w.rwy_lon_b == 0.0) continue;
                runways.push_back(w);
            }
        }
        // 14: aircraft
        if (Stopped()) return;
        Aircraft(game1, game2);
    }

    void Borders(LocalDBData& loc1, LocalDBData& loc2) {
        std::vector<border_line> lines;
        DataContList p = BoxParams(box_);
        location_queries::BorderPiecesInBox(loc1, &p);
        for (uint32_t r = 0; loc1.HasRow(r); ++r) {
            border_line line;
            if (!Stopped()) {
                DataContList ids = MakeParamList({DataCont(UInt(loc1, 0, r)), DataCont(UInt(loc1, 1, r))});
                location_queries::BorderPiecePoints(loc2, &ids);
                for (uint32_t q = 0; loc2.HasRow(q); ++q) {
                    if (Stopped()) break;
                    border_point pt;
                    pt.lat = Num(loc2, 0, q);
                    pt.lon = Num(loc2, 1, q);
                    line.points.push_back(pt);
                }
            }
            lines.push_back(std::move(line));
        }
        map_->SetCountryBorders(lines);
    }

    // Step 6; false when the stop flag ended it.
    bool FillMissionAirportRefs(LocalDBData& loc1, LocalDBData& game1) {
        location_queries::ClearMissionAirportRefs(loc1);
        DataContList p;
        for (int half = 0; half < 2; ++half) {
            p.Add(DataCont(20));
            p.Add(DataCont(account_));
            p.Add(DataCont(13));
            for (int twice = 0; twice < 2; ++twice) {
                p.Add(DataCont(box_.lat_lo));
                p.Add(DataCont(box_.lat_hi));
                p.Add(DataCont(box_.lon_lo));
                p.Add(DataCont(box_.lon_hi));
            }
        }
        mission_queries::MissionAirportIdsInBox(game1, &p);
        for (uint32_t r = 0; game1.HasRow(r); ++r) {
            if (Stopped()) return false;
            DataContList id = MakeParamList({DataCont(UInt(game1, 0, r))});
            location_queries::InsertMissionAirportRef(loc1, &id);
        }
        return true;
    }

    // Step 8; false when the stop flag ended it.
    bool ReadMissionAirports(LocalDBData& loc1, std::vector<map_location>& out) {
        location_queries::MissionAirportsWithFuel(loc1);
        for (uint32_t r = 0; loc1.HasRow(r); ++r) {
            if (Stopped()) return false;
            map_location e;
            e.icao = Text(loc1, 0, r);
            e.avga_vol = Num(loc1, 1, r);
            e.jeta_vol = Num(loc1, 2, r);
            e.avga_cost = Num(loc1, 3, r);
            e.jeta_cost = Num(loc1, 4, r);
            e.max_avga_vol = Num(loc1, 5, r);
            e.max_jeta_vol = Num(loc1, 6, r);
            e.name = Text(loc1, 7, r);
            e.city = Text(loc1, 8, r);
            e.is_addon = !Flag(loc1, 9, r);
            e.icao_id = UInt(loc1, 10, r);
            NameFromCity(e);
            CompleteFuel(e, true);
            out.push_back(e);
        }
        return true;
    }

    bool IsCurrent(uint32_t planeId, bool owned, uint32_t ownerId) const {
        if (planeId != static_cast<uint32_t>(snap_.aircraft.plane_id)) return false;
        return owned ? snap_.aircraft.owner_id == ownerId : snap_.aircraft.owner_id == 0;
    }

    void Aircraft(LocalDBData& game1, LocalDBData& game2) {
        // A: aircraft at airports
        DataContList p = MakeParamList({DataCont(account_), DataCont(account_)});
        aircraft_queries::AccountPlaneAirports(game1, &p);
        for (uint32_t r = 0; game1.HasRow(r); ++r) {
            map_location entry;
            if (Stopped()) break;
            const XString icao = Text(game1, 0, r);
            if (icao.empty()) continue;
            DataContList at = MakeParamList({DataCont(icao), DataCont(account_)});
            aircraft_queries::ChartersAwayFromHomeAt(game2, &at);
            const bool atOwnFbo = Contains(fbos_, icao);
            for (uint32_t q = 0; game2.HasRow(q); ++q) {
                const uint32_t planeId = UInt(game2, 0, q);
                entry.lat = Num(game2, 1, q);
                entry.lon = Num(game2, 2, q);
                if (IsCurrent(planeId, false, 0) || atOwnFbo) continue;
                entry.plane_names.push_back(Text(game2, 3, q));
                entry.has_planes = true;
                entry.is_charter = true;
                planes.push_back(entry);
            }
            entry.Clear();
            DataContList owned = MakeParamList({DataCont(icao), DataCont(account_)});
            aircraft_queries::OwnedPlanesAt(game2, &owned);
            for (uint32_t q = 0; game2.HasRow(q); ++q) {
                if (Stopped()) break;
                const uint32_t planeId = UInt(game2, 0, q);
                const uint32_t ownerId = UInt(game2, 1, q);
                entry.lat = Num(game2, 2, q);
                entry.lon = Num(game2, 3, q);
                if (IsCurrent(planeId, true, ownerId)) continue;
                entry.has_planes = true;
                entry.plane_names.push_back(Text(game2, 4, q));
                entry.is_charter = false;
                entry.owner_id = ownerId;
                planes.push_back(entry);
            }
        }
        // B: aircraft at no airport
        AtNoAirport(game2, aircraft_queries::ChartersAt, false, true);
        AtNoAirport(game2, mission_queries::FerryPlanesAt, false, true);
        AtNoAirport(game2, aircraft_queries::OwnedPlanesAt, true, false);
    }

    void AtNoAirport(LocalDBData& game2, int32_t (*query)(LocalDBData&, DataContList*, bool), bool owned,
                     bool charter) {
        DataContList p = MakeParamList({DataCont(XString()), DataCont(account_)});
        query(game2, &p, false);
        if (!game2.HasRow(0)) return;
        map_location entry;
        const uint32_t first = owned ? 1 : 0;
        for (uint32_t q = 0; game2.HasRow(q); ++q) {
            if (Stopped()) break;
            const uint32_t planeId = UInt(game2, 0, q);
            const uint32_t ownerId = owned ? UInt(game2, 1, q) : 0;
            entry.lat = Num(game2, first + 1, q);
            entry.lon = Num(game2, first + 2, q);
            if (owned) {
                entry.owner_id = ownerId;
                entry.has_planes = true;
            }
            if (IsCurrent(planeId, owned, ownerId) &&
                global_get_distance(snap_.aircraft_lat, snap_.aircraft_lon, entry.lat, entry.lon) > 10.0) {
                continue;
            }
            entry.plane_names.push_back(Text(game2, first + 3, q));
        }
        entry.has_planes = true;
        entry.is_charter = charter;
        if (!entry.plane_names.empty()) planes.push_back(entry);
    }

    XMap* map_;
    thread_data req_;
    MapLoadSnapshot snap_;
    uint32_t account_ = 0;
    std::vector<XString> fbos_;
    Box box_;
    int32_t minSize_ = 6;
};

}  // namespace

int32_t MinAirportSize(int32_t radiusKm) {
    if (radiusKm >= 1 && radiusKm <= 400) return 1;
    if (radiusKm >= 401 && radiusKm <= 600) return 2;
    if (radiusKm >= 601 && radiusKm <= 800) return 3;
    if (radiusKm >= 801 && radiusKm <= 1000) return 4;
    if (radiusKm >= 1001 && radiusKm <= 2500) return 5;
    return 6;
}

void ReadMapDataThread(XMap* map, thread_data request, MapLoadSnapshot snapshot) {
    // Its reads give up once told to stop: the window's close joins it.
    const ThreadDbStop dbStop(&map->stop_data_thread);
    MapLoad load(map, request, snapshot);
    try {
        load.Run();
    } catch (...) {
        // Opening a connection logs its own failure; the hand-over still runs.
    }
    while (!map->MapDataHandOver(load.cities, load.runways, load.planes, load.mission_airports, load.player_fbos)) {
    }
}

bool XMap::MapDataHandOver(std::vector<map_location>& newCities, std::vector<RunwayData>& newRunways,
                           std::vector<map_location>& newPlanes, std::vector<map_location>& newMissionAirports,
                           std::vector<map_location>& newPlayerFbos) {
    {
        std::lock_guard<std::mutex> rebuild(rebuild_mutex);
        cities = newCities;
        runways = newRunways;
        plane_locations = newPlanes;
        mission_airports = newMissionAirports;
        player_fbos = newPlayerFbos;
        map_data_loading.store(false, std::memory_order_release);
        map_data_ready.store(true, std::memory_order_release);
        rebuild_needed.store(true, std::memory_order_release);
    }
    Signal();
    return true;
}

void XMap::SetIcaoData(const std::vector<map_location>& list) {
    SwallowStyle(2303252208u, "XMap::SetIcaoData(...)", 0, [&] {
        std::lock_guard<std::mutex> lock(airport_mutex);
        ApplyPendingRouteAirportClear();
        airports = list;
        airports.erase(std::remove_if(airports.begin(), airports.end(),
                                      [&](const map_location& a) {
                                          return std::any_of(route_airports.begin(), route_airports.end(),
                                                             [&](const map_location& r) { return r.icao == a.icao; });
                                      }),
                       airports.end());
        return 0;
    });
}

void XMap::SetCountryBorders(const std::vector<border_line>& list) {
    SwallowStyle(2303252212u, "XMap::SetCountryBorders(...)", 0, [&] {
        {
            std::lock_guard<std::mutex> lock(border_mutex);
            country_borders = list;
        }
        rebuild_needed.store(true, std::memory_order_release);
        return 0;
    });
}
