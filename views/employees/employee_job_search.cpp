// The job search: for each idle employee an aircraft, a random route of his
// FBO that fits it, the legs filled with what the aircraft carries, the
// profit check and the reservation of the missions.
#include <map>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/random.h"
#include "core/units.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_condition.h"
#include "game/employee_queries.h"
#include "game/handover_lists.h"
#include "game/invoice_entry_points.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/payload_fuel.h"
#include "game/worker_callbacks.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

namespace {

// The mission-type filter of the employee's job kinds, with its values.
struct TypeFilter {
    std::string sql;
    std::vector<int> types;
};

TypeFilter FilterFor(const EmployeeJobCandidate& c)
{
    if (c.fly_pax && c.fly_cargo)
        return {"AND (miss_type_id = ? OR miss_type_id = ? OR miss_type_id = ? OR miss_type_id = ? OR miss_type_id = ?) ",
                {1, 2, 7, 8, 9}};
    if (c.fly_pax) return {"AND (miss_type_id = ? OR miss_type_id = ?) ", {1, 7}};
    if (c.fly_cargo) return {"AND (miss_type_id = ? OR miss_type_id = ? OR miss_type_id = ?) ", {2, 8, 9}};
    return {};
}

using FilteredQuery = int32_t (*)(LocalDBData&, const XString&, DataContList*);

// Runs query with the values before the filter, the filter's types, then the values after it.
int32_t RunFiltered(LocalDBData& db, FilteredQuery query, const TypeFilter& filter,
                    std::initializer_list<DataCont> before, std::initializer_list<DataCont> after)
{
    DataContList params;
    for (const DataCont& v : before) params.Add(v);
    for (int t : filter.types) params.Add(DataCont(t));
    for (const DataCont& v : after) params.Add(v);
    return query(db, filter.sql, &params);
}

// The idle code, or the pending status that takes its place. Only a write of
// the status he already has is left out: a vacation requested while the same
// failure repeats still starts at this failed search.
void SetIdleStatus(LocalDBData& db, const EmployeeJobCandidate& c, int32_t code)
{
    const int32_t target = c.status_to_set != 0 ? c.status_to_set : code;
    if (c.status == target) return;
    Run(db, employee_queries::SetEmployeeStatus, {DataCont(target), DataCont(c.empl_id)});
}

EmployeeJobCandidate ReadCandidate(LocalDBData& db, int32_t row)
{
    EmployeeJobCandidate c;
    c.empl_id = empl_db::UInt(db, 0, row);
    c.fbo_id = empl_db::UInt(db, 1, row);
    c.weight_bracket = empl_db::Int(db, 2, row);
    c.plane_id = empl_db::UInt(db, 3, row);
    c.max_seats = empl_db::Int(db, 4, row);
    c.max_payload = empl_db::Dbl(db, 5, row);
    c.cruise_speed = empl_db::Dbl(db, 6, row);
    c.lat = empl_db::Dbl(db, 7, row);
    c.lon = empl_db::Dbl(db, 8, row);
    c.owner_id = empl_db::UInt(db, 9, row);
    c.owner_status = empl_db::Int(db, 10, row);
    c.status = empl_db::Int(db, 11, row);
    c.fly_pax = empl_db::Int(db, 12, row) != 0;
    c.fly_cargo = empl_db::Int(db, 13, row) != 0;
    c.efficiency = empl_db::Dbl(db, 14, row);
    c.motivation = empl_db::Dbl(db, 15, row);
    c.status_to_set = empl_db::Int(db, 16, row);
    c.fly_heli = empl_db::Int(db, 17, row) != 0;
    c.fly_plane = empl_db::Int(db, 18, row) != 0;
    c.fbo_icao = empl_db::Text(db, 19, row);
    c.is_heli = empl_db::Int(db, 20, row) != 0;
    return c;
}

// Whether he looks for work in this pass, by motivation.
bool WantsWork(double motivation)
{
    if (motivation <= 30.0) return global_get_random(1, 4) == 3;
    if (motivation <= 40.0) return global_get_random(1, 15) == 7;
    return true;
}

struct MissionRow {
    uint32_t mission_id = 0;
    double passengers = 0.0;
    double passengers_weight = 0.0;
    double cargo_weight = 0.0;
    EmployeeJobRoute route;
    double amount = 0.0;
};

std::vector<MissionRow> ReadMissions(LocalDBData& db)
{
    std::vector<MissionRow> out;
    for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
        MissionRow m;
        m.mission_id = empl_db::UInt(db, 0, r);
        m.passengers = empl_db::Dbl(db, 1, r);
        m.passengers_weight = empl_db::Dbl(db, 2, r);
        m.cargo_weight = empl_db::Dbl(db, 3, r);
        m.route.mission_id = m.mission_id;
        m.route.icao_from = empl_db::Text(db, 4, r);
        m.route.lat_from = empl_db::Dbl(db, 5, r);
        m.route.lon_from = empl_db::Dbl(db, 6, r);
        m.route.icao_to = empl_db::Text(db, 7, r);
        m.route.lat_to = empl_db::Dbl(db, 8, r);
        m.route.lon_to = empl_db::Dbl(db, 9, r);
        m.amount = empl_db::Dbl(db, 11, r);
        m.route.icao_id_to = empl_db::UInt(db, 12, r);
        m.route.icao_id_from = empl_db::UInt(db, 13, r);
        out.push_back(m);
    }
    return out;
}

}  // namespace

bool EmployeeThread::CheckIfAirportHasFule(uint32_t icaoId, int32_t engineType)
{
    return RethrowStyle(2105160130u, "CheckIfAirportHasFule(...)", [&] {
        LocalDBData loc(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(icaoId)});
        location_queries::AirportFuel(loc, engineType == 12, &params);
        if (!loc.HasRow(0)) return false;
        return empl_db::Dbl(loc, 1, 0) + empl_db::Dbl(loc, 2, 0) > 20.0;
    });
}

bool EmployeeThread::CheckIfJobWillBeFound(int32_t accountId, const EmployeeJobCandidate& candidate,
                                           const AircraftData& aircraft)
{
    return RethrowStyle(2105161430u, "CheckIfJobWillBeFound(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        RunFiltered(db, mission_queries::EmployeeJobCheck, FilterFor(candidate), {DataCont(candidate.fbo_id)},
                    {DataCont(6000), DataCont(accountId), DataCont(candidate.weight_bracket - 1),
                     DataCont(candidate.weight_bracket), DataCont(candidate.weight_bracket + 1),
                     DataCont(aircraft.is_heli ? 1 : 0)});
        return db.HasRow(0);
    });
}

void EmployeeThread::SearchEmployeeJobs()
{
    RethrowStyle(2103241247u, "ControlEmployees(...)", [&] {
        const int32_t account = G_WRAPPER::GetActAccount();
        std::vector<EmployeeJobCandidate> candidates;
        {
            LocalDBData db(GAME_DATA, true);
            Run(db,
                employee_queries::JobCandidates,
                {DataCont(2), DataCont(kIdle), DataCont(kNoRoute), DataCont(kUnprofitable), DataCont(kNoAircraft),
                 DataCont(kGrounded), DataCont(account)});
            std::vector<EmployeeJobCandidate> rows;
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) rows.push_back(ReadCandidate(db, row));
            for (const EmployeeJobCandidate& c : rows) {
                if (c.plane_id != 0 && G_WRAPPER::CheckStoredFailures(c.plane_id, c.owner_id) == 2) {
                    SetIdleStatus(db, c, kGrounded);
                    continue;
                }
                Run(db,
                    employee_queries::AnyLegOfEmployeeMissions,
                    {DataCont(employee_mission_status::kReserved), DataCont(c.empl_id)});
                if (db.HasRow(0) || c.status_to_set == kDismissed) continue;
                if (WantsWork(c.motivation)) candidates.push_back(c);
            }
        }

        for (size_t n = 0; n < candidates.size(); ++n) {
            if (StopRequested()) return;
            EmployeeJobCandidate& c = candidates[n];
            G_WRAPPER::SetStatusText("Search for employee jobs: " + std::to_string(n + 1) + "/" +
                                     std::to_string(candidates.size()));
            AircraftData aircraft;
            if (!PickEmployeeAircraft(c, aircraft)) {
                LocalDBData db(GAME_DATA, true);
                SetIdleStatus(db, c, kNoAircraft);
                continue;
            }
            if (!CheckIfJobWillBeFound(account, c, aircraft)) {
                event_log_write("EMPLOYEE-THREAD: Pre-Check - No employee routes found.");
                LocalDBData db(GAME_DATA, true);
                SetIdleStatus(db, c, kNoRoute);
                continue;
            }
            const TypeFilter filter = FilterFor(c);
            LocalDBData db(GAME_DATA, true);
            RunFiltered(db, mission_queries::EmployeeRouteGroups, filter, {DataCont(c.fbo_id), DataCont(c.weight_bracket)},
                        {DataCont(account), DataCont(aircraft.is_heli ? 1 : 0), DataCont(aircraft.speed_class)});
            std::vector<EmployeeRouteGroup> groups;
            for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
                EmployeeRouteGroup g;
                g.route_idx = empl_db::UInt(db, 0, r);
                g.is_heli = empl_db::Int(db, 1, r) != 0;
                g.weight_bracket = empl_db::Int(db, 2, r);
                g.passengers = empl_db::Dbl(db, 3, r);
                g.cargo_weight = empl_db::Dbl(db, 4, r);
                g.dist_bracket = aircraft.speed_class;
                groups.push_back(g);
            }
            if (groups.empty()) {
                // The employee keeps his status; the next candidate's turn.
                event_log_write("EMPLOYEE-THREAD: No employee routes found.");
                continue;
            }
            std::vector<EmployeeRouteGroup> ordered;
            while (!groups.empty()) {
                const int at = global_get_random(0, static_cast<int>(groups.size()) - 1);
                ordered.push_back(groups[static_cast<size_t>(at)]);
                groups.erase(groups.begin() + at);
            }

            bool found = false;
            bool unprofitable = false;
            for (const EmployeeRouteGroup& group : ordered) {
                if (found) break;
                RunFiltered(db, mission_queries::EmployeeRouteAirportPairs, filter,
                            {DataCont(c.fbo_id), DataCont(c.weight_bracket)},
                            {DataCont(group.route_idx), DataCont(account)});
                std::vector<std::pair<XString, XString>> pairs;
                for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r)
                    pairs.emplace_back(empl_db::Text(db, 0, r), empl_db::Text(db, 1, r));

                std::map<uint32_t, bool> fuelAt;
                std::vector<EmployeeJobRoute> accepted;
                std::vector<EmployeeRouteLeg> legs;
                for (const auto& [from, to] : pairs) {
                    double weight = 0.0;
                    double passengers = 0.0;
                    bool paxOpen = c.fly_pax;
                    bool cargoOpen = c.fly_cargo;
                    for (int side = 0; side < 2; ++side) {
                        bool& open = side == 0 ? paxOpen : cargoOpen;
                        if (!open) continue;
                        const std::string types = side == 0
                                                      ? "AND (miss_type_id = ? OR miss_type_id = ?) "
                                                      : "AND (miss_type_id = ? OR miss_type_id = ? OR miss_type_id = ?) ";
                        DataContList params = MakeParamList({DataCont(c.fbo_id), DataCont(c.weight_bracket),
                                                             DataCont(group.route_idx), DataCont(account),
                                                             DataCont(from), DataCont(to),
                                                             DataCont(employee_mission_status::kOpen)});
                        if (side == 0) {
                            params.Add(DataCont(1));
                            params.Add(DataCont(7));
                        } else {
                            params.Add(DataCont(8));
                            params.Add(DataCont(9));
                            params.Add(DataCont(2));
                        }
                        // Only open missions: one reserved for another employee is not taken twice.
                        mission_queries::EmployeeLegMissions(db, types, &params);
                        for (const MissionRow& m : ReadMissions(db)) {
                            auto known = fuelAt.find(m.route.icao_id_from);
                            if (known == fuelAt.end()) {
                                const bool has = CheckIfAirportHasFule(m.route.icao_id_from, aircraft.engine_type);
                                known = fuelAt.emplace(m.route.icao_id_from, has).first;
                                G_WRAPPER::SetNoFuelAirport(m.route.icao_from, !has);
                            }
                            if (!known->second) break;
                            if (!open) break;
                            const double newWeight = weight + m.passengers_weight + m.cargo_weight;
                            if (newWeight > aircraft.max_payload) {
                                cargoOpen = false;
                                continue;
                            }
                            const double newPassengers = passengers + m.passengers;
                            if (newPassengers > aircraft.max_seats) {
                                paxOpen = false;
                                continue;
                            }
                            weight = newWeight;
                            passengers = newPassengers;
                            accepted.push_back(m.route);
                            bool listed = false;
                            for (EmployeeRouteLeg& leg : legs) {
                                if (leg.icao_from == m.route.icao_from && leg.icao_to == m.route.icao_to) {
                                    leg.amount += m.amount;
                                    listed = true;
                                }
                            }
                            if (!listed) {
                                EmployeeRouteLeg leg;
                                leg.icao_from = m.route.icao_from;
                                leg.icao_to = m.route.icao_to;
                                leg.lat_from = m.route.lat_from;
                                leg.lon_from = m.route.lon_from;
                                leg.lat_to = m.route.lat_to;
                                leg.lon_to = m.route.lon_to;
                                leg.icao_id_from = m.route.icao_id_from;
                                leg.icao_id_to = m.route.icao_id_to;
                                leg.amount = m.amount;
                                legs.push_back(leg);
                            }
                        }
                    }
                }
                if (accepted.empty()) continue;

                const bool chartered = aircraft.owner_id == 0;
                const double burn = G_WRAPPER::CalcEngineValue(aircraft);
                double profit = 0.0;
                for (const EmployeeRouteLeg& leg : legs) {
                    const double d = global_get_distance(leg.lat_from, leg.lon_from, leg.lat_to, leg.lon_to);
                    double t = d / global_nm_to_km(aircraft.cruise_speed) * 60.0;
                    t = t + 0.25 * t;
                    double f = t / 60.0 * burn;
                    f = f + static_cast<double>(0.1f) * f;
                    const double charter = chartered ? G_WRAPPER::CalcCharterCost(aircraft, t) : 0.0;
                    double c1 = 0.0;
                    double c2 = 0.0;
                    const double fuel =
                        G_WRAPPER::GetFuelCost(aircraft, chartered, t, f, leg.icao_from, leg.icao_id_from, &c1, &c2);
                    profit += leg.amount * static_cast<double>(0.8f) - (charter + fuel - c1 - c2);
                }
                if (profit < 0.0) {
                    unprofitable = true;
                    continue;
                }

                {
                    UnitOfWork unit(GAME_DATA);
                    LocalDBData w(GAME_DATA, true);
                    int32_t legNo = 1;
                    for (size_t i = 0; i < accepted.size(); ++i) {
                        const EmployeeJobRoute& r = accepted[i];
                        if (i > 0 && (r.icao_from != accepted[i - 1].icao_from || r.icao_to != accepted[i - 1].icao_to))
                            ++legNo;
                        Run(w, employee_queries::EmployeeMissionLink,
                            {DataCont(c.empl_id), DataCont(r.mission_id)});
                        if (w.HasRow(0)) continue;
                        Run(w, employee_queries::InsertEmployeeMissionLink,
                            {DataCont(c.empl_id), DataCont(r.mission_id), DataCont(employee_mission_status::kReserved)});
                        Run(w, mission_queries::SetMissionStatusAndLeg,
                            {DataCont(employee_mission_status::kReserved), DataCont(legNo), DataCont(r.mission_id)});
                    }
                    Run(w, employee_queries::SetEmployeeStatusAndAircraft,
                        {DataCont(kJobAssigned), DataCont(static_cast<uint32_t>(aircraft.plane_id)),
                         DataCont(aircraft.owner_id), DataCont(c.empl_id)});
                    unit.Commit();
                }
                if (chartered)
                    AddEmployeeCharter({c.empl_id, static_cast<uint32_t>(aircraft.plane_id), c.fbo_id});
                found = true;
            }
            if (found) continue;
            if (unprofitable) {
                SetIdleStatus(db, c, kUnprofitable);
            } else {
                SetIdleStatus(db, c, kNoRoute);
            }
        }
    });
}
