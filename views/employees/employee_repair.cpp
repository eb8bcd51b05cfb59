// The worker's start, the repair pass and the release of an employee's
// aircraft to its FBO.
#include <utility>
#include <vector>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/unit_of_work.h"
#include "game/aircraft_queries.h"
#include "game/airport_flight_data.h"
#include "game/employee_queries.h"
#include "game/location_queries.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

void EmployeeThread::Init()
{
    RethrowStyle(2112121332u, "Init(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        // A leg resumed after a restart keeps its row and its minutes, so its fuel,
        // wear and paid minutes count the whole leg; the open rows of employees
        // without a reserved job go.
        Run(db,
            employee_queries::DeleteUnfinishedLogEntries,
            {DataCont(0), DataCont(employee_mission_status::kReserved)});
    });
}

void EmployeeThread::RepairEmployees()
{
    RethrowStyle(2105162235u, "RepairEmployees(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        Run(db,
            employee_queries::DeleteStaleMissionLinks,
            {DataCont(employee_mission_status::kReserved)});
        Run(db,
            employee_queries::UnlockPendingDismissals,
            {DataCont(kDismissed), DataCont(kIdle), DataCont(kDismissed)});
        Run(db,
            employee_queries::LockPendingDismissals,
            {DataCont(kDismissed), DataCont(kFlying), DataCont(kDismissed), DataCont(kDismissed)});
        Run(db, employee_queries::LockEmployeesInStatus, {DataCont(kDismissed)});

        Run(db, employee_queries::PlanelessEmployeesInStatus, {DataCont(kFlying)});
        std::vector<uint32_t> planeless;
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
            planeless.push_back(empl_db::UInt(db, 0, row));
        for (uint32_t empl : planeless) {
            Run(db, employee_queries::AssignedPlaneId, {DataCont(empl)});
            const uint32_t plane = db.HasRow(0) ? empl_db::UInt(db, 0, 0) : 0;
            if (plane != 0) {
                Run(db, employee_queries::SetEmployeePlaneId, {DataCont(plane), DataCont(empl)});
                continue;
            }
            Run(db, employee_queries::SetEmployeeStatus, {DataCont(kIdle), DataCont(empl)});
            Run(db,
                employee_queries::SetEmployeeMissionsStatus,
                {DataCont(employee_mission_status::kOpen), DataCont(empl)});
            Run(db, employee_queries::DeleteEmployeeMissionLinks, {DataCont(empl)});
        }

        Run(db,
            employee_queries::EmployeesWithMissionMark,
            {DataCont(kJobAssigned), DataCont(kJobAssigned), DataCont(kFlying)});
        std::vector<uint32_t> jobless;
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
            if (empl_db::Int(db, 1, row) == 0) jobless.push_back(empl_db::UInt(db, 0, row));
        for (uint32_t empl : jobless)
            Run(db, employee_queries::SetEmployeeStatus, {DataCont(kIdle), DataCont(empl)});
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
        employee_queries::AssignedPlane,
        {DataCont(emplId)});
    if (!db.HasRow(0)) return false;
    out.plane = empl_db::UInt(db, 0, 0);
    out.owner = empl_db::UInt(db, 1, 0);
    const uint32_t engine = empl_db::UInt(db, 2, 0);
    const uint32_t apType = empl_db::UInt(db, 3, 0);
    Run(db, aircraft_queries::OwnedPlaneParkingFbo,
        {DataCont(out.plane), DataCont(out.owner), DataCont(accountId)});
    if (!db.HasRow(0)) return false;
    const uint32_t fbo = empl_db::UInt(db, 0, 0);
    Run(db, location_queries::AccountFboPosition,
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
            aircraft_queries::PlaceOwnedPlaneWithStatus,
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
            Run(db, aircraft_queries::UnlockOwnedPlane,
                {DataCont(at.plane), DataCont(at.owner), DataCont(accountId)});
        return;
    }
    Run(db,
        aircraft_queries::PlaceAndUnlockOwnedPlane,
        {DataCont(2), DataCont(at.icao), DataCont(at.lat), DataCont(at.lon), DataCont(at.heading), DataCont(at.plane),
         DataCont(at.owner), DataCont(accountId)});
}
