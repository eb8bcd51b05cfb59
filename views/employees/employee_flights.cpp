// The flight loader (every employee with a job becomes a flight record with
// its next leg) and the flight step (departure delay, great-circle movement,
// climb, cruise and descent, arrival).
#include <algorithm>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/geo.h"
#include "core/random.h"
#include "core/units.h"
#include "database/unit_of_work.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "game/employee_queries.h"
#include "game/handover_lists.h"
#include "game/settings.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

namespace {

EmployeeFlightData ReadFlight(LocalDBData& db, int32_t row, int32_t status, uint32_t account)
{
    EmployeeFlightData f;
    f.empl_id = empl_db::UInt(db, 0, row);
    f.account_id = account;
    f.aircraft.plane_id = empl_db::Int(db, 1, row);
    f.aircraft.owner_id = empl_db::UInt(db, 2, row);
    f.act_altitude = empl_db::Dbl(db, 3, row);
    f.latitude = empl_db::Dbl(db, 4, row);
    f.longitude = empl_db::Dbl(db, 5, row);
    f.act_speed = empl_db::Dbl(db, 6, row);
    f.efficiency = empl_db::Dbl(db, 7, row);
    f.motivation = empl_db::Dbl(db, 8, row);
    const float cruise = static_cast<float>(empl_db::Dbl(db, 9, row));
    f.aircraft.max_weight = static_cast<float>(empl_db::Dbl(db, 11, row));
    f.label = empl_db::Text(db, 13, row) + ", " + empl_db::Text(db, 12, row);
    f.portrait = EmployeePortraitFile(empl_db::Int(db, 15, row) != 0, empl_db::Int(db, 14, row));
    f.aircraft.plane_name = empl_db::Text(db, 16, row);
    f.aircraft.dmms_speed = static_cast<float>(empl_db::Dbl(db, 17, row));
    f.act_icao = empl_db::Text(db, 18, row);
    f.is_heli = empl_db::Int(db, 20, row) != 0;
    f.aircraft.is_heli = f.is_heli;
    f.aircraft.max_thrust = empl_db::Dbl(db, 22, row);
    f.aircraft.sfc_jet = empl_db::Dbl(db, 23, row);
    f.aircraft.prop_hp = empl_db::Dbl(db, 24, row);
    f.aircraft.sfc_prop = empl_db::Dbl(db, 25, row);
    f.aircraft.engine_type = empl_db::Int(db, 26, row);
    f.aircraft.engine_cnt = empl_db::Int(db, 27, row);
    f.fbo_icao = empl_db::Text(db, 28, row);
    f.fbo_id = empl_db::UInt(db, 29, row);
    f.aircraft.max_fuel = static_cast<float>(empl_db::Dbl(db, 30, row));

    EmployeeThread::GetCruiseAltitude(G_WRAPPER::FindWeightBracket(f.aircraft.max_weight), f.aircraft.engine_type,
                                      &f.cruise_altitude, &f.climb_rate);
    if (f.is_heli && f.aircraft.max_weight < 5000.0f) f.cruise_altitude = 3500.0;
    f.aircraft.cruise_speed = cruise * 1.1f;
    f.target_speed = EmployeeThread::CalcTargetSpeed(f.aircraft.cruise_speed, f.efficiency);
    if (status == kFlying) {
        f.phase = 30;
    } else {
        f.phase = 0;
        f.latitude = 0.0;
        f.longitude = 0.0;
    }
    return f;
}

// Departure delay (s) by efficiency.
double DrawDepartureDelay(double efficiency)
{
    if (efficiency <= 50.0) return global_get_random_double(120.0, 200.0);
    if (efficiency <= 60.0) return global_get_random_double(80.0, 120.0);
    if (efficiency <= 70.0) return global_get_random_double(50.0, 80.0);
    if (efficiency <= 80.0) return global_get_random_double(25.0, 50.0);
    if (efficiency <= 90.0) return global_get_random_double(10.0, 25.0);
    return global_get_random_double(5.0, 10.0);
}

double Vary() { return global_get_random_double(static_cast<double>(0.01f), static_cast<double>(0.095f)); }

// Sets up the record's next leg; false when the employee has none.
bool LoadNextLeg(LocalDBData& db, EmployeeFlightData& f)
{
    Run(db,
        employee_queries::FirstLegOfEmployeeMissions,
        {DataCont(employee_mission_status::kReserved), DataCont(f.empl_id)});
    if (!db.HasRow(0) || db.GetValue(0u, 0).IsNull()) return false;
    const uint32_t leg = empl_db::UInt(db, 0, 0);
    Run(db,
        employee_queries::EmployeeMissionsOfLeg,
        {DataCont(employee_mission_status::kReserved), DataCont(f.empl_id), DataCont(leg)});
    if (!db.HasRow(0)) return false;
    f.leg_id = leg;
    const XString firstFrom = empl_db::Text(db, 8, 0);
    const XString firstTo = empl_db::Text(db, 9, 0);
    f.pax_count = 0;
    f.payload = 0.0;
    for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
        const XString from = empl_db::Text(db, 8, r);
        const XString to = empl_db::Text(db, 9, r);
        if (from != firstFrom || to != firstTo) break;  // a later leg's
        f.lat_from = empl_db::Dbl(db, 0, r);
        f.lon_from = empl_db::Dbl(db, 1, r);
        f.lat_to = empl_db::Dbl(db, 2, r);
        f.lon_to = empl_db::Dbl(db, 3, r);
        f.departure = from;
        f.destination = to;
        f.icao_id_from = empl_db::UInt(db, 10, r);
        f.icao_id_to = empl_db::UInt(db, 11, r);
        f.pax_count += empl_db::Int(db, 4, r);
        f.payload += empl_db::Dbl(db, 5, r) + empl_db::Dbl(db, 6, r);
        f.legs.push_back({empl_db::UInt(db, 7, r), from, to});
    }
    f.pax_text = std::to_string(f.pax_count);
    f.payload_text = DataCont::FormatFixed(f.payload, 0);
    return true;
}

void RemoveFlight(std::vector<EmployeeFlightData>& list, uint32_t emplId)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const EmployeeFlightData& f) { return f.empl_id == emplId; }),
               list.end());
}

}  // namespace

void EmployeeThread::GetCruiseAltitude(int32_t weightClass, int32_t engineType, double* altitude, double* climbRate)
{
    struct Profile {
        double altitude, climb;
    };
    // Rows: classes 1-2, 3, 4, 5-7, none; columns: piston, turboprop, jet.
    static constexpr Profile kTable[5][3] = {
        {{8000, 530}, {13000, 930}, {24000, 1900}},   {{11000, 730}, {15000, 1030}, {28000, 2100}},
        {{12000, 830}, {17000, 1100}, {32000, 1900}}, {{15000, 1030}, {18000, 1100}, {32000, 2000}},
        {{8000, 530}, {8000, 530}, {8000, 530}},
    };
    if (engineType < 10 || engineType > 12) {
        *altitude = 8000.0;
        *climbRate = 0.0;
        return;
    }
    int row = 4;
    if (weightClass == 1 || weightClass == 2) row = 0;
    else if (weightClass == 3) row = 1;
    else if (weightClass == 4) row = 2;
    else if (weightClass >= 5 && weightClass <= 7) row = 3;
    const Profile& p = kTable[row][engineType - 10];
    *altitude = p.altitude;
    *climbRate = p.climb;
}

double EmployeeThread::CalcTargetSpeed(double cruiseSpeed, double efficiency)
{
    return static_cast<double>(0.8f) * cruiseSpeed + 0.2 * cruiseSpeed * efficiency / 100.0;
}

bool EmployeeThread::LoadEmployeeFlights()
{
    return RethrowStyle(2103241316u, "ControlEmployees(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccountCached());
        std::vector<EmployeeFlightData>& flights = EmployeeFlights();
        LocalDBData db(GAME_DATA, true);
        for (int32_t status : {kJobAssigned, kFlying, kIdle}) {
            DataContList params = MakeParamList({DataCont(status), DataCont(account)});
            employee_queries::EmployeeFlightsInStatus(db, status == kIdle, &params);
            for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
                const uint32_t empl = empl_db::UInt(db, 0, r);
                if (std::any_of(flights.begin(), flights.end(),
                                [&](const EmployeeFlightData& f) { return f.empl_id == empl; }))
                    continue;
                EmployeeFlightData f = ReadFlight(db, r, status, account);
                if (f.aircraft.owner_id == 0)
                    AddEmployeeCharter({f.empl_id, static_cast<uint32_t>(f.aircraft.plane_id), f.fbo_id});
                flights.push_back(std::move(f));
            }
        }
        bool setUp = false;
        std::vector<uint32_t> abandoned;
        for (EmployeeFlightData& f : flights) {
            if (!f.legs.empty()) continue;
            if (!LoadNextLeg(db, f)) {
                abandoned.push_back(f.empl_id);
                continue;
            }
            f.log_id = AddLog(f);
            setUp = true;
        }
        for (uint32_t empl : abandoned) {
            for (const EmployeeFlightData& f : flights)
                if (f.empl_id == empl) {
                    ResetEmployeeJob(f);
                    break;
                }
            RemoveFlight(flights, empl);
        }
        return setUp;
    });
}

uint32_t EmployeeThread::AddLog(EmployeeFlightData& f)
{
    return RethrowStyle(2105141201u, "AddLog(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        Run(db,
            employee_queries::OpenLogEntry,
            {DataCont(f.empl_id), DataCont(f.leg_id), DataCont(static_cast<uint32_t>(f.aircraft.plane_id)),
             DataCont(f.aircraft.owner_id), DataCont(0)});
        if (db.HasRow(0)) {
            const uint32_t id = empl_db::UInt(db, 0, 0);
            f.flight_minutes = empl_db::Dbl(db, 1, 0);
            unit.Commit();
            return id;
        }
        Run(db, employee_queries::HighestLogId);
        const uint32_t id = (db.HasRow(0) ? empl_db::UInt(db, 0, 0) : 0) + 1;
        Run(db,
            employee_queries::InsertLogEntry,
            {DataCont(id), DataCont(f.empl_id), DataCont(f.leg_id), DataCont(static_cast<uint32_t>(f.aircraft.plane_id)),
             DataCont(f.aircraft.owner_id), DataCont(f.departure), DataCont(f.destination), DataCont(f.pax_count),
             DataCont(f.payload), DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(XDateTime()), DataCont(0),
             DataCont(0.0)});
        f.flight_minutes = 0.0;
        unit.Commit();
        return id;
    });
}

void EmployeeThread::SaveEmployeePosition(const EmployeeFlightData& f, int32_t status, double minutes)
{
    RethrowStyle(2103252143u, "ControlEmployees(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        Run(db,
            employee_queries::SetEmployeePosition,
            {DataCont(status), DataCont(f.act_icao), DataCont(f.latitude), DataCont(f.longitude),
             DataCont(f.act_altitude), DataCont(f.act_speed), DataCont(f.empl_id)});
        Run(db, employee_queries::SetLogFlightMinutes,
            {DataCont(minutes), DataCont(f.log_id), DataCont(f.empl_id)});
        if (f.aircraft.owner_id != 0)
            Run(db, aircraft_queries::SetAccountPlaneStatus,
                {DataCont(3), DataCont(static_cast<uint32_t>(f.aircraft.plane_id)), DataCont(f.account_id),
                 DataCont(f.aircraft.owner_id)});
    });
}

void EmployeeThread::ResetEmployeeJob(const EmployeeFlightData& f)
{
    RethrowStyle(2104091510u, "ControlEmployees(...)", [&] {
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            Run(db,
                employee_queries::SetEmployeePosition,
                {DataCont(kIdle), DataCont(""), DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(0.0),
                 DataCont(f.empl_id)});
            Run(db,
                employee_queries::SetEmployeeMissionsStatus,
                {DataCont(employee_mission_status::kOpen), DataCont(f.empl_id)});
            Run(db, employee_queries::DeleteEmployeeMissionLinks, {DataCont(f.empl_id)});
            unit.Commit();
        }
        RemoveEmployeeCharter(f.empl_id);
    });
}

bool EmployeeThread::MoveEmployeeFlights(double dt, double sinceSave, bool* saved)
{
    return RethrowStyle(2103250025u, "ControlEmployees(...)", [&] {
        if (saved) *saved = false;
        std::vector<EmployeeFlightData>& flights = EmployeeFlights();
        bool active = false;
        for (size_t i = 0; i < flights.size();) {
            EmployeeFlightData& f = flights[i];
            if (f.phase == 0) {
                f.phase = 10;
                f.wait_start_ns = zclock::SteadyNs();
                f.latitude = f.lat_from;
                f.longitude = f.lon_from;
                f.departure_delay = DrawDepartureDelay(f.efficiency);
                active = true;
                ++i;
                continue;
            }
            if (f.phase == 10) {
                active = true;
                if (static_cast<double>(zclock::SteadyNs() - f.wait_start_ns) / 1e9 < f.departure_delay) {
                    ++i;
                    continue;
                }
                f.phase = 30;
            }
            active = true;
            bool reset = false;
            if (f.latitude == 0.0 || f.longitude == 0.0) {
                f.latitude = f.lat_from;
                f.longitude = f.lon_from;
                reset = true;
            }
            if (f.lat_from == 0.0 || f.lon_from == 0.0) {
                const EmployeeFlightData gone = f;
                flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
                ResetEmployeeJob(gone);
                continue;
            }
            f.prev_lat = f.latitude;
            f.prev_lon = f.longitude;
            const double whole = global_get_distance(f.lat_from, f.lon_from, f.lat_to, f.lon_to);
            double left = global_get_distance(f.prev_lat, f.prev_lon, f.lat_to, f.lon_to);
            if (whole < left) {
                // Overshot: back to the departure.
                f.prev_lat = f.lat_from;
                f.prev_lon = f.lon_from;
                left = global_get_distance(f.prev_lat, f.prev_lon, f.lat_to, f.lon_to);
            }
            f.heading = global_get_bearing(f.prev_lat, f.prev_lon, f.lat_to, f.lon_to);
            f.flight_minutes += dt / 60.0;

            if (left <= 0.5) {
                f.act_speed = 0.0;
                f.latitude = f.lat_to;
                f.longitude = f.lon_to;
                f.act_icao = f.destination;
                EmployeeFlightData arrived = f;
                flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
                FinishEmployeeFlight(arrived);
                continue;
            }

            f.act_icao = "";
            const double v = global_nm_to_km(f.act_speed);
            double h = f.act_altitude;
            bool descending = false;
            if (v > 0.0) {
                const double km = dt * global_kmh_to_ms(v) / 1000.0;
                global_get_destination(f.prev_lat, f.prev_lon, km, f.heading, f.latitude, f.longitude);
                const double r = f.climb_rate;
                const double step = r * dt / 60.0;
                const double descentMinutes = (r > 0.0 && h > r) ? h / r : 0.0;
                if (left / v * 60.0 <= descentMinutes) {
                    descending = true;
                    if (step < h) h -= step;
                } else {
                    if (h < static_cast<double>(0.9f) * f.cruise_altitude) h += step;
                    if (h < f.cruise_altitude) h += h * Vary();
                    if (h > f.cruise_altitude) h -= h * Vary();
                }
                f.act_altitude = h;
            }

            if (dt > 0.0) {
                double s = f.act_speed;
                const double c = f.target_speed;
                if (descending) {
                    if (h < 10000.0 && s > 250.0) {
                        s = 250.0;
                    } else if (h < f.cruise_altitude / 2.0) {
                        s = std::max(c * h / f.cruise_altitude, static_cast<double>(f.aircraft.dmms_speed));
                    } else {
                        s = static_cast<double>(0.8f) * c;
                    }
                } else {
                    if (h < 10000.0 && s > 250.0) {
                        s = 250.0;
                    } else if (s < static_cast<double>(0.9f) * c) {
                        s += 20.0 * dt;
                    }
                    if (s <= c) s += s * Vary();
                    else s -= s * Vary();
                    s = std::min(s, c);
                }
                f.act_speed = s;
            }

            if (StopRequested()) break;
            f.phase = 30;
            if (sinceSave > 30.0 || reset) {
                SaveEmployeePosition(f, kFlying, f.flight_minutes);
                if (saved) *saved = true;
            }
            ++i;
        }
        G_WRAPPER::SetEmployeePositions(flights);
        return active;
    });
}
