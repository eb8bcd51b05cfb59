// Payload steps, the flight's row in tb_flight, the mission-type lookup,
// the split of airport fees, low overflights, and whether a position lies
// near or on an airport.
#include <cmath>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/geometry.h"
#include "core/language.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_position.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/flight_state.h"
#include "game/mission_queries.h"
#include "game/nearby_locations.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr double kNearKm = 4.0;
constexpr double kNeighbourKm = 8.0;
constexpr double kHelipadKm = 0.025;

// A text holding a single NUL counts as empty and is cleared.
bool is_empty_icao(XString& icao) {
    if (icao.size() == 1 && icao[0] == '\0') icao.clear();
    return icao.empty();
}

bool near_runway_end(const airport_location& airport, double lat, double lon) {
    for (const RunwayData& r : airport.runways) {
        if (global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a) <= kNearKm) return true;
        if (global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b) <= kNearKm) return true;
    }
    return false;
}

bool quad_holds(const RunwayData& r, size_t first, const Int_fPOINT& p) {
    return global_point_in_quad(r.outline[first], r.outline[first + 1], r.outline[first + 2],
                                r.outline[first + 3], p);
}

}  // namespace

void GameLogic::LoadPayloadStep(bool unloading, bool drop, bool all) {
    bool earlierDone = false;
    for (const PayloadStep& s : payload_steps) earlierDone = earlierDone || s.done;
    // The value the simulator gave back equals the last one read: the write was ignored.
    auto ignored = [&](double returned) {
        return earlierDone && returned != 0.0 &&
               std::fabs(returned - last_read_payload) < static_cast<double>(0.01f);
    };
    auto exchange = [&](double kg) {
        double previous = 0.0;
        Seam<ShellAircraftSystems>::Get().ExchangePayloadWeight(kg, previous);
        return previous;
    };

    if (unloading && drop) {
        for (PayloadStep& step : payload_steps) {
            if (step.done) continue;
            current_payload -= step.weight;
            const double returned = exchange(current_payload < 0.0 ? 0.0 : current_payload);
            if (!ignored(returned)) {
                step.done = true;
                last_read_payload = returned;
                return;
            }
            if (aircraft.weight_working) G_WRAPPER::SetApWeightNotWorking(aircraft);
            payload_drop_done = true;
            payload_sequence_done = true;
            return;
        }
        payload_drop_done = true;
        payload_sequence_done = true;
        return;
    }

    const double objectsPerStep =
        step_count > 0 ? static_cast<double>(pax_objects.size()) / static_cast<double>(step_count) : 0.0;
    bool didStep = false;
    for (PayloadStep& step : payload_steps) {
        if (step.done) continue;
        if (unloading) {
            current_payload -= step.weight;
        } else {
            current_payload += step.weight;
            pax_object_accumulator += objectsPerStep;
            const double whole = std::floor(pax_object_accumulator);
            if (whole >= 1.0) {
                pax_object_accumulator -= whole;
                if (object_handler) object_handler->HidePaxAndCargo(static_cast<int32_t>(whole));
            }
        }
        const double written = unloading && current_payload < 0.0 ? 0.0 : current_payload;
        const double returned = exchange(written);
        if (ignored(returned)) {
            if (aircraft.weight_working) G_WRAPPER::SetApWeightNotWorking(aircraft);
            state = unloading ? flight_state::kUnloadByHand : flight_state::kPayloadByHand;
            if (!didStep) payload_sequence_done = true;
            return;
        }
        step.done = true;
        last_read_payload = returned;
        didStep = true;
        if (!all) return;
    }
    if (!didStep) payload_sequence_done = true;
}

bool GameLogic::CheckIfPax() {
    return SwallowStyle(2001291947u, "CheckIfPax(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        for (uint32_t id : mission_ids) {
            DataContList p;
            p.Add(DataCont(id));
            mission_queries::MissionLoad(db, &p);
            if (db.HasRow(0) && db.GetValue(0u, 0).GetInt() > 0) return true;
        }
        return false;
    });
}

uint32_t GameLogic::CreateFlightData() {
    return RethrowStyle(2001292109u, "CreateFlightData(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT MAX(flight_id) FROM tb_flight ");
        const uint32_t id = db.GetValue(0u, 0).GetUInt() + 1;
        DataContList p;
        p.Add(DataCont(id));
        p.Add(DataCont(aircraft.plane_id));
        p.Add(DataCont(aircraft.owner_id));
        p.Add(DataCont(XDateTime()));
        p.Add(DataCont(XDateTime()));
        for (int i = 0; i < 3; ++i) p.Add(DataCont(0.0));
        p.Add(DataCont(5));
        for (int i = 0; i < 4; ++i) p.Add(DataCont(0));
        p.Add(DataCont(XString()));
        p.Add(DataCont(XString()));
        for (int i = 0; i < 4; ++i) p.Add(DataCont(0.0));
        p.Add(DataCont(G_WRAPPER::GetActAccount()));
        p.Add(DataCont(0.0));
        db.DoSQL(
            "INSERT INTO tb_flight (flight_id,plane_id,owner_id,flight_start,flight_end,max_height,max_speed,"
            "touchdown_vspeed,flight_status,pilotpnts,pilotpnts_from,contrpts,contrpts_from,icao_from,icao_"
            "to,"
            "income,costs,rating,distance, account_id, "
            "sum_brut)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            &p);
        return id;
    });
}

int32_t GameLogic::GetMissionType(uint32_t missTypeId) {
    return RethrowStyle(2001082013u, "GetMissionType(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p;
        p.Add(DataCont(missTypeId));
        mission_queries::MissionTypeClass(db, &p);
        return db.HasRow(0) ? db.GetValue(0u, 0).GetInt() : 0;
    });
}

void GameLogic::GetAirportFees(const std::vector<FeeRow>& fees, double& a, double& b) {
    RethrowStyle(2006212238u, "GetAirportFees(...)", [&] {
        a = 0.0;
        b = 0.0;
        for (const FeeRow& fee : fees) {
            if (fee.cost_type == 1 || fee.cost_type == 2) a += fee.fee;
            if (fee.cost_type == 3) b += fee.fee;
        }
        return 0;
    });
}

void GameLogic::RecordLowOverflight(double& latitude, double& longitude) {
    if (global_get_distance(latitude, longitude, leg.lat_to, leg.lon_to) <= 5.0 ||
        global_get_distance(latitude, longitude, leg.lat_from, leg.lon_from) <= 5.0) {
        return;
    }
    std::vector<airport_location> cities;
    G_WRAPPER::TryCopyNearbyCities(cities);
    const airport_location* city = nullptr;
    for (const airport_location& c : cities) {
        if (global_get_distance(latitude, longitude, c.latitude, c.longitude) <= 3.0) {
            city = &c;
            break;
        }
    }
    if (!city) return;
    std::vector<airport_location> airports;
    G_WRAPPER::GetLocationsNear(&latitude, &longitude, airports, 10.0);
    for (const airport_location& a : airports) {
        if (global_get_distance(latitude, longitude, a.latitude, a.longitude) < 5.0) return;
    }
    low_overflights.push_back(*city);
}

// The position comes from the one live record (refreshed on every sample),
// not from the session's copy.
bool GameLogic::IsNearAircraftPosition() {
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    return IsNearAirport(here.latitude, here.longitude);
}

bool GameLogic::IsNearAirport(double latitude, double longitude) {
    if (no_ground_phases) return true;
    if (global_get_distance(latitude, longitude, leg.lat_to, leg.lon_to) <= kNearKm) return true;
    if (near_runway_end(destination, latitude, longitude)) return true;
    if (is_empty_icao(leg.icao_to)) return false;
    std::vector<airport_location> airports;
    G_WRAPPER::GetLocationsNear(&leg.lat_to, &leg.lon_to, airports, kNeighbourKm);
    for (const airport_location& a : airports) {
        if (global_get_distance(latitude, longitude, a.latitude, a.longitude) <= kNearKm) return true;
        if (near_runway_end(a, latitude, longitude)) return true;
    }
    return false;
}

bool GameLogic::IsOnAirportArea(const airport_location& location, double latitude, double longitude,
                                bool& inInner, bool& hasArea, bool& nearHelipad) {
    for (const RunwayData& r : location.runways) {
        if (r.rwy_type == 3 && aircraft.is_heli) {
            if (global_get_distance(latitude, longitude, r.rwy_lat_a, r.rwy_lon_a) < kHelipadKm) {
                nearHelipad = true;
                return false;
            }
        }
        if (r.outline[4].x != 0.0f && r.outline[5].x != 0.0f && r.outline[6].x != 0.0f &&
            r.outline[7].x != 0.0f) {
            hasArea = true;
            DOUBLE3_POINT local;
            G_WRAPPER::WorldToLocalPoint(latitude, longitude, local);
            const Int_fPOINT p(static_cast<float>(local.x), static_cast<float>(local.z));
            if (quad_holds(r, 4, p)) {
                if (quad_holds(r, 0, p)) inInner = true;
                return true;
            }
        }
    }
    return false;
}

bool GameLogic::IsOnMissionAirport(double latitude, double longitude, bool& inInner, bool& hasArea,
                                   bool& nearHelipad) {
    inInner = false;
    hasArea = false;
    if (global_get_distance(latitude, longitude, destination.latitude, destination.longitude) <=
        kNeighbourKm) {
        if (IsOnAirportArea(destination, latitude, longitude, inInner, hasArea, nearHelipad)) return true;
    } else if (global_get_distance(latitude, longitude, departure.latitude, departure.longitude) <=
               kNeighbourKm) {
        if (IsOnAirportArea(departure, latitude, longitude, inInner, hasArea, nearHelipad)) return true;
    }
    std::vector<airport_location> airports;
    G_WRAPPER::GetLocationsNear(&latitude, &longitude, airports, kNeighbourKm);
    for (const airport_location& a : airports) {
        if (IsOnAirportArea(a, latitude, longitude, inInner, hasArea, nearHelipad)) return true;
    }
    return false;
}

bool GameLogic::IsOnAirportNear(double latitude, double longitude) {
    bool inner = false, area = false, helipad = false;
    return IsOnMissionAirport(latitude, longitude, inner, area, helipad);
}

bool GameLogic::IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c) {
    bool inner = false, area = false, helipad = c && *c != 0;
    const bool result = IsOnMissionAirport(lat, lon, inner, area, helipad);
    if (a) *a = inner ? 1 : 0;
    if (b) *b = area ? 1 : 0;
    if (c) *c = helipad ? 1 : 0;
    return result;
}

bool GameLogic::CheckLocationIcao(double latitude, double longitude) {
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    auto ramps_of = [](airport_location& airport) {
        G_WRAPPER::SetIcaoData(airport, false, true);
        return !airport.ramp_starts.empty();
    };
    if (global_get_distance(latitude, longitude, here.latitude, here.longitude) <= kNeighbourKm)
        return ramps_of(here);
    for (const airport_location* end : {&destination, &departure}) {
        if (global_get_distance(latitude, longitude, end->latitude, end->longitude) <= kNeighbourKm) {
            here.icao_nr = end->icao_nr;
            return ramps_of(here);
        }
    }
    return true;
}

bool GameLogic::GetRandomPointNear(double latitude, double longitude, double& outLat, double& outLon,
                                   double minKm, double maxKm) {
    outLat = 0.0;
    outLon = 0.0;
    int draws = 0;
    while (true) {
        const double bearing = global_get_random_double(0.0, 360.0);
        const double distance = global_get_random_double(minKm, maxKm);
        global_get_destination(latitude, longitude, distance, bearing, outLat, outLon);
        ++draws;
        if (draws >= 1000) {
            ErrorList logged(2106011749u, "Loop error");
            outLat = 0.0;
            outLon = 0.0;
            return false;
        }
        if (!G_WRAPPER::IsWaterAt(outLat, outLon)) break;
    }
    if (outLat == 0.0 && outLon == 0.0) {
        outLat = latitude;
        outLon = longitude;
    }
    return true;
}

void GameLogic::FindRelocationTarget(const G_WRAPPER::AircraftPosition& at, FBOListEntry& out) {
    if (!is_empty_icao(departure.icao_nr)) {
        out.icao = departure.icao_nr;
        out.lat = departure.latitude;
        out.lon = departure.longitude;
        return;
    }
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, true);
    double best = -1.0;
    for (const FBOListEntry& fbo : fbos) {
        const double d = global_get_distance(at.latitude, at.longitude, fbo.lat, fbo.lon);
        if (best < 0.0 || d < best || best == 0.0) {
            best = d;
            out = fbo;
        }
    }
}
