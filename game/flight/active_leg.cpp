// The active leg: which staged leg is next, its airports and times, its
// missions, the payload steps, and the status of the flight row.
#include <cmath>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/driver_links.h"
#include "game/flight/game_logic.h"
#include "game/mission_queries.h"
#include "game/nearby_locations.h"
#include "game/settings.h"

namespace {

constexpr float kHeavyAircraftKg = 18597.0f;

DataContList params(std::initializer_list<DataCont> values) {
    DataContList list;
    for (const DataCont& v : values) list.Add(v);
    return list;
}

// The runway outlines in the simulator's local frame (main thread).
void place_runways(airport_location& airport) {
    for (RunwayData& runway : airport.runways) G_WRAPPER::CalcRunwayRect(runway);
}

// Loads the airport of the leg's end, with its runway outlines unless a
// worker loads it; the leg's own position wins over the airport's
// reference point.
void load_leg_airport(airport_location& airport, const XString& icao, double lat, double lon, bool outlines) {
    airport.Clear();
    airport.icao_nr = icao;
    G_WRAPPER::SetIcaoData(airport, true, true);
    airport.latitude = lat;
    airport.longitude = lon;
    if (outlines) place_runways(airport);
}

}  // namespace

uint32_t GameLogic::Load(std::vector<uint32_t>& missionIdsOut, airport_location& departureOut,
                         airport_location& destinationOut) {
    try {
        if (!mission_ids.empty() && state >= flight_state::kStarted) return 1;
        // A copy's aircraft was read when it was made.
        if (!load_copy) aircraft = G_WRAPPER::GetActAirplane();
        XString icaoFrom, icaoTo;
        double latFrom = 0, lonFrom = 0, latTo = 0, lonTo = 0;
        GetActiveLeg(icaoFrom, latFrom, lonFrom, icaoTo, latTo, lonTo);
        if (!SetDepartureArrivalTimes()) return 0;
        flight_id = CreateFlightData();
        SetMissionList();
        missionIdsOut = mission_ids;
        SetFlightStatus(5, 0, 0, 0, 0);
        SetRequirements();
        departureOut = departure;
        destinationOut = destination;
        if (!GetMaxWeight()) return 0;
        if (!load_copy) {
            EnsureObjectHandler()->SetPaxData(mission_type, passenger_count,
                                              static_cast<int32_t>(target_payload));
        }
        return flight_id;
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        ErrorList logged(2001292107u, global_get_text(1) + "Load(...)");
    }
    // A load that failed part-way is no loaded flight.
    return 0;
}

std::unique_ptr<GameObject> GameLogic::MakeLoadCopy() {
    // A started flight answers at once, as Load does.
    if (!mission_ids.empty() && state >= flight_state::kStarted) return nullptr;
    auto copy = std::make_unique<GameLogic>(true);
    copy->load_copy = true;
    copy->CopyLoadedLeg(*this);
    copy->state = state;
    copy->aircraft = G_WRAPPER::GetActAirplane();
    return copy;
}

uint32_t GameLogic::AdoptLoad(GameObject& loaded, uint32_t result, airport_location& departureOut,
                              airport_location& destinationOut) {
    auto* from = dynamic_cast<GameLogic*>(&loaded);
    if (!from) return 0;
    CopyLoadedLeg(*from);
    // The outlines Load would have placed, on the object and the outputs.
    place_runways(departure);
    place_runways(destination);
    place_runways(departureOut);
    place_runways(destinationOut);
    if (result != 0) {
        EnsureObjectHandler()->SetPaxData(mission_type, passenger_count, static_cast<int32_t>(target_payload));
    }
    return result;
}

void GameLogic::CopyLoadedLeg(const GameLogic& other) {
    aircraft = other.aircraft;
    active_leg_id = other.active_leg_id;
    no_ground_phases = other.no_ground_phases;
    leg = other.leg;
    departure = other.departure;
    destination = other.destination;
    flight_id = other.flight_id;
    mission_ids = other.mission_ids;
    miss_gen_type = other.miss_gen_type;
    boarding_lead_time = other.boarding_lead_time;
    requirements = other.requirements;
    payload_steps = other.payload_steps;
    step_count = other.step_count;
    target_payload = other.target_payload;
    mission_type = other.mission_type;
    passenger_count = other.passenger_count;
}

bool GameLogic::StartLeg(const FlightCallback& callback, XString& icaoFrom, double& latFrom, double& lonFrom,
                         XString& icaoTo, double& latTo, double& lonTo) {
    flight_callback = callback;
    if (state != flight_state::kNone) return false;
    // Reading the leg again sets the flag from is_ferry only; a leg that Load
    // found without payload keeps skipping the ground phases.
    const bool withoutPayload = no_ground_phases;
    GetActiveLeg(icaoFrom, latFrom, lonFrom, icaoTo, latTo, lonTo);
    no_ground_phases = no_ground_phases || withoutPayload;
    state = flight_state::kStarted;
    return true;
}

bool GameLogic::StartLeg(const FlightCallback& callback, ActiveLegInfo& out) {
    return StartLeg(callback, out.icao_from, out.lat_from, out.lon_from, out.icao_to, out.lat_to, out.lon_to);
}

uint32_t GameLogic::GetActiveLeg(XString& icaoFrom, double& latFrom, double& lonFrom, XString& icaoTo,
                                 double& latTo, double& lonTo) {
    return RethrowStyle(2005032149u, "GetActiveLeg(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = params({DataCont(20)});
        mission_queries::FirstLegNotInStatus(db, &p);
        active_leg_id = db.GetValue(0u, 0).GetUInt();
        icaoFrom.clear();
        icaoTo.clear();
        latFrom = lonFrom = latTo = lonTo = 0.0;
        no_ground_phases = false;
        DataContList q = params({DataCont(active_leg_id)});
        mission_queries::LegRouteAndFerryFlag(db, &q);
        if (db.HasRow(0)) {
            icaoFrom = db.GetValue(0u, 0).GetString();
            latFrom = db.GetValue(1u, 0).AsDouble();
            lonFrom = db.GetValue(2u, 0).AsDouble();
            icaoTo = db.GetValue(3u, 0).GetString();
            latTo = db.GetValue(4u, 0).AsDouble();
            lonTo = db.GetValue(5u, 0).AsDouble();
            no_ground_phases = db.GetValue(6u, 0).GetInt() != 0;
        }
        return active_leg_id;
    });
}

bool GameLogic::SetDepartureArrivalTimes() {
    return RethrowStyle(2004211735u, "SetDepartureArrivalTimes(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = params({DataCont(active_leg_id)});
        mission_queries::LegRouteAndTimes(db, &p);
        if (!db.HasRow(0)) return false;
        leg.icao_from = db.GetValue(0u, 0).GetString();
        leg.lat_from = db.GetValue(1u, 0).AsDouble();
        leg.lon_from = db.GetValue(2u, 0).AsDouble();
        leg.icao_to = db.GetValue(3u, 0).GetString();
        leg.lat_to = db.GetValue(4u, 0).AsDouble();
        leg.lon_to = db.GetValue(5u, 0).AsDouble();
        leg.time_from = db.GetValue(6u, 0).GetXDateTime();
        leg.time_to = db.GetValue(7u, 0).GetXDateTime();
        leg.planned_minutes =
            static_cast<double>(leg.time_to.GetSeconds() - leg.time_from.GetSeconds()) / 60.0;
        load_leg_airport(departure, leg.icao_from, leg.lat_from, leg.lon_from, !load_copy);
        load_leg_airport(destination, leg.icao_to, leg.lat_to, leg.lon_to, !load_copy);
        return true;
    });
}

void GameLogic::SetMissionList() {
    SwallowStyle(2001232319u, "SetMissionList(...)", 0, [&] {
        mission_ids.clear();
        if (active_leg_id == 0) return 0;
        LocalDBData db(GAME_DATA, true);
        DataContList p = params({DataCont(G_WRAPPER::GetActAccount()), DataCont(active_leg_id)});
        mission_queries::AccountMissionsOnLeg(db, &p);
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            miss_gen_type = db.GetValue(3u, static_cast<int32_t>(row)).GetInt();
            if (aircraft.max_weight > kHeavyAircraftKg) boarding_lead_time = 2100;
            mission_ids.push_back(db.GetValue(0u, static_cast<int32_t>(row)).GetUInt());
        }
        return 0;
    });
}

bool GameLogic::GetMaxWeight() {
    if (mission_ids.empty()) {
        error_log_write(2212131643u, "No jobs found ...");
        return false;
    }
    return SwallowStyle(2001242359u, "GetMaxWeight(...)", true, [&] {
        payload_steps.clear();
        step_count = 0;
        target_payload = 0.0;
        mission_type = 0;
        passenger_count = 0;
        double passengerWeight = static_cast<double>(G_WRAPPER::GetPilotWeight());
        double cargoWeight = 0.0;
        LocalDBData db(GAME_DATA, true);
        for (uint32_t id : mission_ids) {
            DataContList p = params({DataCont(id)});
            mission_queries::MissionLoad(db, &p);
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
                passenger_count += db.GetValue(0u, row).GetInt();
                mission_type = GetMissionType(db.GetValue(3u, row).GetUInt());
                if (mission_type == mission_type::FERRY_FLIGHT) {
                    target_payload = 0.0;
                    step_count = 0;
                    no_ground_phases = true;
                    return true;
                }
                passengerWeight += db.GetValue(1u, row).AsDouble();
                cargoWeight += db.GetValue(2u, row).AsDouble();
            }
        }
        if (passenger_count >= 1 && mission_type == mission_type::CHARTER_CARGO)
            mission_type = mission_type::CHARTER_AD_HOC;
        const double total = cargoWeight + passengerWeight;
        if (total <= 0.0) {
            target_payload = 0.0;
            step_count = 0;
            no_ground_phases = true;
            return true;
        }
        const double divisor = total < 1000.0    ? 50.0
                               : total < 5000.0  ? 150.0
                               : total < 15000.0 ? 200.0
                                                 : 250.0;
        int32_t n = static_cast<int32_t>(std::trunc(total / divisor));
        if (n < 1) n = 1;
        if (passenger_count >= 1 && passenger_count <= 14 && n < passenger_count) n = passenger_count;
        const double step = total / n;
        double sum = 0.0;
        while (static_cast<int32_t>(payload_steps.size()) < n) {
            payload_steps.push_back({step, false});
            sum += step;
            if (sum >= total) break;
        }
        if (sum != total) payload_steps.push_back({total - sum, false});
        target_payload = total;
        step_count = static_cast<int32_t>(payload_steps.size());
        return true;
    });
}

void GameLogic::SetFlightStatus(int32_t status, double income, double costs, double sumBrut, double rating) {
    const char* const kFlightStatus =
        "UPDATE tb_flight SET flight_status = ? WHERE flight_id = ? AND account_id = ? ";
    const char* const kFlightClose =
        "UPDATE tb_flight SET flight_status = ?, income = ?, costs = ?, sum_brut = ?, rating = ? WHERE "
        "flight_id = ? "
        "AND account_id = ? ";
    RethrowStyle(2001291947u, "SetFlightStatus(...)", [&] {
        const int account = G_WRAPPER::GetActAccount();
        auto missions = [&](LocalDBData& db, int32_t s) {
            for (uint32_t m : mission_ids) {
                DataContList p = params({DataCont(s), DataCont(flight_id), DataCont(m)});
                mission_queries::SetStatusOfMissionOnFlight(db, &p);
            }
        };
        auto close_flight = [&](LocalDBData& db) {
            DataContList p = params({DataCont(20), DataCont(income), DataCont(costs), DataCont(sumBrut),
                                     DataCont(rating), DataCont(flight_id), DataCont(account)});
            db.DoSQL(kFlightClose, &p);
        };
        auto flight_status = [&](LocalDBData& db, int32_t s) {
            DataContList p = params({DataCont(s), DataCont(flight_id), DataCont(account)});
            db.DoSQL(kFlightStatus, &p);
        };
        if (status == 2) {
            if (income > 0 || costs > 0) {
                LocalDBData db(GAME_DATA, true);
                db.BeginTrans();
                missions(db, 2);
                close_flight(db);
                db.CommitTrans();
            }
            G_WRAPPER::Driver().ErasePendingMissions();
            return 0;
        }
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        if (status == 5) {
            for (uint32_t m : mission_ids) {
                DataContList p = params({DataCont(5), DataCont(flight_id), DataCont(m)});
                mission_queries::SetMissionStatusAndFlight(db, &p);
            }
            flight_status(db, 5);
        } else if (status == 20) {
            missions(db, 20);
            close_flight(db);
        } else {
            missions(db, status);
            flight_status(db, status);
        }
        db.CommitTrans();
        return 0;
    });
}

void GameLogic::SetFlightStatusOnly(int32_t status) {
    RethrowStyle(2001291947u, "SetFlightStatusOnly(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        DataContList p =
            params({DataCont(status), DataCont(flight_id), DataCont(G_WRAPPER::GetActAccount())});
        db.DoSQL("UPDATE tb_flight SET flight_status = ? WHERE flight_id = ? AND account_id = ? ", &p);
        db.CommitTrans();
        return 0;
    });
}
