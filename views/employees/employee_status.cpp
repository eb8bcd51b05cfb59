// The status checks (vacation and illness ends, dismissals of idle
// employees) and the motivation update after a leg.
#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "core/catch_all.h"
#include "core/random.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/employee_queries.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

namespace {

// Ends the state (vacation or illness) of every employee whose end date has
// passed: idle again, nothing pending.
void EndTimedState(empl_db::Query select, int32_t state)
{
    LocalDBData db(GAME_DATA, true);
    Run(db, select, {DataCont(state)});
    const XDateTime now;
    std::vector<uint32_t> ended;
    for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
        if (empl_db::Date(db, 1, row).GetSeconds() < now.GetSeconds()) ended.push_back(empl_db::UInt(db, 0, row));
    for (uint32_t empl : ended)
        Run(db, employee_queries::SetEmployeeStatusAndPending,
            {DataCont(kIdle), DataCont(kIdle), DataCont(empl)});
}

XDateTime AddLocalDays(const XDateTime& from, int days)
{
    std::tm t = from.ToLocal();
    for (int i = 0; i < days; ++i) {
        XDateTime next(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday + 1, t.tm_hour, t.tm_min, t.tm_sec);
        t = next.ToLocal();
    }
    return XDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// The days of illness drawn for motivation m; 0 without a hit.
int DrawIllness(double m)
{
    struct Band {
        double upTo;
        int drawFrom, drawTo, hit, daysFrom, daysTo;
    };
    static constexpr Band kBands[] = {
        {20.0, 12, 15, 14, 2, 3}, {30.0, 11, 14, 12, 1, 2}, {50.0, 10, 20, 15, 1, 2},
        {70.0, 25, 50, 32, 1, 1}, {80.0, 21, 60, 35, 1, 1},
    };
    for (const Band& band : kBands) {
        if (m > band.upTo) continue;
        if (global_get_random(band.drawFrom, band.drawTo) != band.hit) return 0;
        return global_get_random(band.daysFrom, band.daysTo);
    }
    return 0;
}

}  // namespace

void EmployeeThread::SetCheckVacation()
{
    RethrowStyle(2105132006u, "SetCheckVacation(...)", [&] {
        EndTimedState(employee_queries::EmployeesOnVacation, kVacation);
    });
}

void EmployeeThread::SetCheckIll()
{
    RethrowStyle(2103241250u, "SetCheckIll(...)",
                 [&] { EndTimedState(employee_queries::EmployeesIll, kIll); });
}

void EmployeeThread::SetCheckFired()
{
    RethrowStyle(2112122326u, "SetCheckFired(...)", [&] {
        std::vector<std::pair<uint32_t, uint32_t>> dismissed;
        {
            LocalDBData db(GAME_DATA, true);
            Run(db, employee_queries::EmployeesWithPendingStatus,
                {DataCont(kDismissed), DataCont(kIdle)});
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row)
                dismissed.emplace_back(empl_db::UInt(db, 0, row), empl_db::UInt(db, 1, row));
        }
        for (const auto& [empl, account] : dismissed) {
            const int period = G_WRAPPER::GetActPeriode();
            const double minute = G_WRAPPER::GetActAbrechMinute();
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            Run(db,
                employee_queries::DismissEmployee,
                {DataCont(kDismissed), DataCont(period), DataCont(minute), DataCont(empl)});
            ReleaseDismissedAircraft(db, empl, account);
            Run(db, employee_queries::DeleteEmployeePlane, {DataCont(empl)});
            unit.Commit();
        }
    });
}

void EmployeeThread::UpdateMotivation(const EmployeeFlightData& flight, int32_t status, const XDateTime& lastUpdate)
{
    if (status != kIdle) return;
    // Every leg that ends idle counts. No gate on the date of the last update:
    // one that fell on a month's first day would stop all later updates, as
    // only this update writes it.
    (void)lastUpdate;
    RethrowStyle(2105132006u, "SetCheckVacation(...)", [&] {
        const double h = flight.flight_minutes / 60.0;
        double m = flight.motivation - h / static_cast<double>(0.8f);
        double e = flight.efficiency;
        if (m <= 60.0) e = std::max(40.0, e - 2.0 * h);
        const XDateTime now;
        XDateTime illTill = now;
        int32_t newStatus = kIdle;
        if (const int days = DrawIllness(m); days > 0) {
            newStatus = kIll;
            illTill = AddLocalDays(now, days);
        }
        e = std::min(100.0, e);
        LocalDBData db(GAME_DATA, true);
        Run(db,
            employee_queries::SetEmployeeCondition,
            {DataCont(m), DataCont(e), DataCont(now), DataCont(illTill), DataCont(newStatus),
             DataCont(flight.empl_id)});
    });
}
