// The worker's start, the repair pass and the release of an employee's
// aircraft to its FBO.
#include <utility>
#include <vector>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/unit_of_work.h"
#include "game/airport_flight_data.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

void EmployeeThread::Init()
{
    RethrowStyle(2112121332u, "Init(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        // A leg resumed after a restart keeps its row and its minutes.
        Run(db,
            "DELETE FROM tb_employee_log WHERE status = ? AND empl_id NOT IN (SELECT empl_id FROM "
            "tb_employee_miss_zuord WHERE status = ?) ",
            {DataCont(0), DataCont(employee_mission_status::kReserved)});
    });
}

void EmployeeThread::RepairEmployees()
{
    RethrowStyle(2105162235u, "RepairEmployees(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        Run(db,
            "DELETE FROM tb_employee_miss_zuord WHERE mission_id NOT IN (SELECT mission_id FROM tb_missions "
            "WHERE status = ? ) ",
            {DataCont(employee_mission_status::kReserved)});
        Run(db,
            "UPDATE ts_employee SET gesperrt = 0 WHERE status_to_set = ? AND status != ? AND status != ? AND "
            "gesperrt = 1 ",
            {DataCont(kDismissed), DataCont(kIdle), DataCont(kDismissed)});
        Run(db,
            "UPDATE ts_employee SET gesperrt = 1, status = ? WHERE status > ? AND gesperrt = 0 AND status != ? "
            "AND status_to_set = ? ",
            {DataCont(kDismissed), DataCont(kFlying), DataCont(kDismissed), DataCont(kDismissed)});
        Run(db, "UPDATE ts_employee SET gesperrt = 1 WHERE status = ? AND gesperrt = 0 ", {DataCont(kDismissed)});

        Run(db, "SELECT empl_id  FROM ts_employee WHERE status = ? AND plane_id = 0 ", {DataCont(kFlying)});
        std::vector<uint32_t> planeless;
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
            planeless.push_back(empl_db::UInt(db, 0, row));
        for (uint32_t empl : planeless) {
            Run(db, "SELECT plane_id FROM ts_employee_plane_zuord WHERE empl_id = ? ", {DataCont(empl)});
            const uint32_t plane = db.HasRow(0) ? empl_db::UInt(db, 0, 0) : 0;
            if (plane != 0) {
                Run(db, "UPDATE ts_employee SET plane_id = ? WHERE empl_id = ? ", {DataCont(plane), DataCont(empl)});
                continue;
            }
            Run(db, "UPDATE ts_employee SET status = ? WHERE empl_id = ? ", {DataCont(kIdle), DataCont(empl)});
            Run(db,
                "UPDATE tb_missions SET status = ? WHERE mission_id IN (SELECT mission_id FROM "
                "tb_employee_miss_zuord WHERE empl_id = ?) ",
                {DataCont(employee_mission_status::kOpen), DataCont(empl)});
            Run(db, "DELETE FROM tb_employee_miss_zuord WHERE empl_id = ? ", {DataCont(empl)});
        }

        Run(db,
            "SELECT ts_employee.empl_id, CASE WHEN miss_table.empl_id IS NULL THEN 0 ELSE 1 END no_missions FROM "
            "ts_employee LEFT OUTER JOIN (SELECT DISTINCT empl_id FROM tb_employee_miss_zuord) AS miss_table ON "
            "ts_employee.empl_id = miss_table.empl_id WHERE (status = ? OR status = ? OR status = ?) AND "
            "ts_employee.gesperrt = 0 ",
            {DataCont(kJobAssigned), DataCont(kJobAssigned), DataCont(kFlying)});
        std::vector<uint32_t> jobless;
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
            if (empl_db::Int(db, 1, row) == 0) jobless.push_back(empl_db::UInt(db, 0, row));
        for (uint32_t empl : jobless)
            Run(db, "UPDATE ts_employee SET status = ? WHERE empl_id = ? ", {DataCont(kIdle), DataCont(empl)});
        unit.Commit();
    });
}

namespace {

// The aircraft assigned to the employee, placed on a ramp start of the FBO
// where it is parked; false (nothing placed) without an assignment, a
// parking row or the FBO.
struct Placement {
    uint32_t plane = 0;
    uint32_t owner = 0;
    XString icao;
    double lat = 0.0;
    double lon = 0.0;
    double heading = 0.0;
};

bool PlaceAssignedAircraft(LocalDBData& db, uint32_t emplId, uint32_t accountId, Placement& out)
{
    Run(db,
        "SELECT ts_planes.plane_id, owner_id, engine_type, ts_planes.ap_type FROM ts_employee_plane_zuord INNER "
        "JOIN ts_planes ON ts_employee_plane_zuord.plane_id = ts_planes.plane_id WHERE empl_id = ? ",
        {DataCont(emplId)});
    if (!db.HasRow(0)) return false;
    out.plane = empl_db::UInt(db, 0, 0);
    out.owner = empl_db::UInt(db, 1, 0);
    const uint32_t engine = empl_db::UInt(db, 2, 0);
    const uint32_t apType = empl_db::UInt(db, 3, 0);
    Run(db, "SELECT fbo_id FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        {DataCont(out.plane), DataCont(out.owner), DataCont(accountId)});
    if (!db.HasRow(0)) return false;
    const uint32_t fbo = empl_db::UInt(db, 0, 0);
    Run(db, "SELECT icao, lat, lon FROM ts_fbo WHERE fbo_id = ? AND account_id = ? ",
        {DataCont(fbo), DataCont(accountId)});
    if (!db.HasRow(0)) return false;
    out.icao = empl_db::Text(db, 0, 0);
    out.lat = empl_db::Dbl(db, 1, 0);
    out.lon = empl_db::Dbl(db, 2, 0);
    G_WRAPPER::GetMatchingRampstart(out.icao, engine, &out.lat, &out.lon, &out.heading, apType);
    return true;
}

}  // namespace

void EmployeeThread::ResetOwnerAircraft(uint32_t emplId, uint32_t accountId)
{
    SwallowStyle(2112121614u, "ResetOwnerAircraft(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        Placement at;
        if (!PlaceAssignedAircraft(db, emplId, accountId, at)) return 0;
        Run(db,
            "UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, act_bearing = ? "
            "WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
            {DataCont(2), DataCont(at.icao), DataCont(at.lat), DataCont(at.lon), DataCont(at.heading),
             DataCont(at.plane), DataCont(at.owner), DataCont(accountId)});
        return 0;
    });
}

// The dismissal's release: the same placement, and the aircraft unlocked.
// Joins the caller's unit of work.
void ReleaseDismissedAircraft(LocalDBData& db, uint32_t emplId, uint32_t accountId)
{
    Placement at;
    if (!PlaceAssignedAircraft(db, emplId, accountId, at)) {
        // Without its parking row or FBO it stays where it is, unlocked.
        if (at.plane != 0)
            Run(db, "UPDATE ts_planes_ownership SET gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
                {DataCont(at.plane), DataCont(at.owner), DataCont(accountId)});
        return;
    }
    Run(db,
        "UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, act_bearing = ?, "
        "gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        {DataCont(2), DataCont(at.icao), DataCont(at.lat), DataCont(at.lon), DataCont(at.heading), DataCont(at.plane),
         DataCont(at.owner), DataCont(accountId)});
}
