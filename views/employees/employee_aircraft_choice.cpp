// The aircraft an idle employee would fly: his assigned aircraft when it is
// parked, else a chartered type near his weight class.
#include <cmath>
#include <vector>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/random.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using empl_db::Run;

namespace {

AircraftData ReadPlane(LocalDBData& db, int32_t row)
{
    AircraftData a;
    a.plane_id = empl_db::Int(db, 0, row);
    a.max_seats = empl_db::Int(db, 1, row);
    a.max_payload = static_cast<float>(empl_db::Dbl(db, 2, row));
    a.cruise_speed = static_cast<float>(empl_db::Dbl(db, 3, row));
    a.is_heli = empl_db::Int(db, 4, row) != 0;
    a.engine_type = empl_db::Int(db, 5, row);
    a.max_thrust = empl_db::Dbl(db, 6, row);
    a.sfc_jet = empl_db::Dbl(db, 7, row);
    a.prop_hp = empl_db::Dbl(db, 8, row);
    a.sfc_prop = empl_db::Dbl(db, 9, row);
    a.engine_cnt = empl_db::Int(db, 10, row);
    a.max_weight = static_cast<float>(empl_db::Dbl(db, 11, row));
    a.max_fuel = static_cast<float>(empl_db::Dbl(db, 12, row));
    return a;
}

// The types of the first weight class, in the order same, one, two and three
// lower, one higher, that has any; the candidate takes that class.
std::vector<AircraftData> TypesNearClass(LocalDBData& db, EmployeeJobCandidate& candidate, bool heli)
{
    const std::vector<WeightBracketRow>& table = WeightBrackets();
    int position = -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].bracket == candidate.weight_bracket) position = static_cast<int>(i);
    std::vector<AircraftData> found;
    if (position < 0) return found;
    for (int offset : {0, -1, -2, -3, 1}) {
        const int at = position + offset;
        if (at < 0 || at >= static_cast<int>(table.size())) continue;
        const WeightBracketRow& cls = table[static_cast<size_t>(at)];
        Run(db, aircraft_queries::EmployeePlaneModelsOfWeight,
            {DataCont(heli ? 1 : 0), DataCont(cls.lower), DataCont(cls.upper)});
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) found.push_back(ReadPlane(db, row));
        if (!found.empty()) {
            candidate.weight_bracket = cls.bracket;
            return found;
        }
    }
    return found;
}

// The types nearest the mean size: the best and the runner-up it replaced.
std::vector<AircraftData> KeepMeanSize(const std::vector<AircraftData>& types, const EmployeeJobCandidate& candidate)
{
    std::vector<AircraftData> kept;
    if (candidate.fly_pax || candidate.fly_cargo) {
        auto value = [&](const AircraftData& a) {
            return candidate.fly_pax ? static_cast<double>(a.max_seats) : static_cast<double>(a.max_payload);
        };
        double mean = 0.0;
        for (const AircraftData& a : types) mean += value(a);
        mean /= static_cast<double>(types.size());
        bool hasBest = false;
        bool hasRunnerUp = false;
        double best = 0.0;
        double bestDiff = 0.0;
        double runnerUp = 0.0;
        for (const AircraftData& a : types) {
            const double v = value(a);
            const double diff = std::fabs(v - mean);
            if (!hasBest || bestDiff == 0.0 || diff < bestDiff) {
                if (hasBest) {
                    runnerUp = best;
                    hasRunnerUp = true;
                }
                best = v;
                bestDiff = diff;
                hasBest = true;
            }
        }
        for (const AircraftData& a : types)
            if (value(a) == best || (hasRunnerUp && value(a) == runnerUp)) kept.push_back(a);
    }
    if (kept.empty())
        for (const AircraftData& a : types)
            if (a.max_seats >= 1) kept.push_back(a);
    return kept;
}

}  // namespace

bool EmployeeThread::PickEmployeeAircraft(EmployeeJobCandidate& candidate, AircraftData& aircraft)
{
    return RethrowStyle(2103241250u, "ControlEmployees(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        if (candidate.plane_id != 0) {
            Run(db, aircraft_queries::EmployeePlaneModel, {DataCont(candidate.plane_id)});
            if (!db.HasRow(0)) return false;
            aircraft = ReadPlane(db, 0);
            aircraft.owner_id = candidate.owner_id;
            candidate.own_aircraft = true;
        } else {
            bool heli = candidate.fly_heli && (!candidate.fly_plane || global_get_random(1, 2) == 1);
            std::vector<AircraftData> types = TypesNearClass(db, candidate, heli);
            if (types.empty() && heli && candidate.fly_plane) types = TypesNearClass(db, candidate, false);
            if (types.empty()) {
                event_log_write("EMPLOYEE-THREAD: Employee unable to pick aicraft.");
                return false;
            }
            std::vector<AircraftData> free;
            for (const AircraftData& a : types) {
                bool taken = false;
                for (const EmployeeCharter& c : EmployeeCharters())
                    taken = taken || (c.empl_id != candidate.empl_id && c.plane_id == static_cast<uint32_t>(a.plane_id));
                if (!taken) free.push_back(a);
            }
            if (!free.empty()) types = std::move(free);
            const std::vector<AircraftData> kept = KeepMeanSize(types, candidate);
            if (kept.empty()) {
                event_log_write("EMPLOYEE-THREAD: Employee unable to pick aicraft.");
                return false;
            }
            aircraft = kept[static_cast<size_t>(global_get_random(0, static_cast<int>(kept.size()) - 1))];
            aircraft.owner_id = 0;
            candidate.plane_id = static_cast<uint32_t>(aircraft.plane_id);
            candidate.owner_id = 0;
            candidate.max_seats = aircraft.max_seats;
            candidate.max_payload = aircraft.max_payload;
            candidate.cruise_speed = aircraft.cruise_speed;
            candidate.is_heli = aircraft.is_heli;
            candidate.engine_type = aircraft.engine_type;
            candidate.own_aircraft = false;
        }
        if (const int32_t cls = G_WRAPPER::FindWeightBracket(aircraft.max_weight); cls != 0) {
            aircraft.weight_class = cls;
            candidate.weight_bracket = cls;
        }
        SpeedBrackets speeds{};
        G_WRAPPER::GetSpeedBracket(speeds, 0);
        aircraft.speed_class = 0;
        for (const SpeedBracket& b : speeds)
            if (b.bracket != 0 && b.lower < aircraft.cruise_speed && aircraft.cruise_speed <= b.upper) {
                aircraft.speed_class = b.bracket;
                break;
            }
        if (aircraft.speed_class == 0) {
            event_log_write("EMPLOYEE-THREAD: No distance for aicraft found.");
            return false;
        }
        return true;
    });
}
