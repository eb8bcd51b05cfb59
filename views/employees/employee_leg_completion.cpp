// The completion of an arrived leg: fuel or charter, wear, parking, airport
// fees, income and income tax, the logbook, the missions, the employee's next
// status and motivation, and the settling and booking of the open invoices,
// all in one unit of work across the location and the game database.
#include <algorithm>
#include <vector>

#include "core/account_scope.h"
#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/unit_of_work.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "game/employee_queries.h"
#include "game/invoice_entry_points.h"
#include "game/mission_queries.h"
#include "game/payload_fuel.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_thread.h"

using namespace employee_status;
using empl_db::Run;

namespace {

// The game's part of a leg committed, the airport's fuel stock not.
constexpr uint32_t kEmployeeStockNotWritten = 2612211405u;

// Holds both busy flags of the employee booking; clears them however it ends.
class BookingFlags {
public:
    BookingFlags()
    {
        G_WRAPPER::SetEmployeeUpdateRunning(true);
        G_WRAPPER::SetEmployeeSignal(true);
    }
    ~BookingFlags()
    {
        G_WRAPPER::SetEmployeeUpdateRunning(false);
        G_WRAPPER::SetEmployeeSignal(false);
    }
    BookingFlags(const BookingFlags&) = delete;
    BookingFlags& operator=(const BookingFlags&) = delete;
};

double FuelReduction(double e)
{
    if (e <= 50.0) return 0.0;
    if (e <= 60.0) return static_cast<double>(0.02f);
    if (e <= 70.0) return static_cast<double>(0.04f);
    if (e <= 80.0) return static_cast<double>(0.06f);  // between its neighbours' shares
    if (e <= 90.0) return static_cast<double>(0.10f);
    return static_cast<double>(0.15f);
}

// Wear per flight hour: powerplant, controls, gear, cabin, fuselage (tie-down, else).
struct Wear {
    float powerplant, controls, gear, cabin, fuselageTieDown, fuselage;
};

Wear WearFor(double e)
{
    if (e <= 50.0) return {0.70f, 0.45f, 0.65f, 0.45f, 0.95f, 0.55f};
    if (e <= 60.0) return {0.65f, 0.45f, 0.60f, 0.45f, 0.95f, 0.55f};
    if (e <= 70.0) return {0.55f, 0.35f, 0.50f, 0.35f, 0.85f, 0.45f};
    if (e <= 80.0) return {0.50f, 0.30f, 0.45f, 0.30f, 0.80f, 0.40f};
    if (e <= 90.0) return {0.45f, 0.50f, 0.40f, 0.50f, 0.70f, 0.35f};
    return {0.35f, 0.50f, 0.30f, 0.40f, 0.60f, 0.25f};
}

double W(float factor) { return static_cast<double>(factor); }

}  // namespace

void EmployeeThread::GetAirportFees(const std::vector<FeeRow>& fees, double* first, double* second)
{
    RethrowStyle(2006212238u, "GetAirportFees(...)", [&] {
        *first = 0.0;
        *second = 0.0;
        for (const FeeRow& row : fees) {
            if (row.cost_type == 1 || row.cost_type == 2) *first += row.fee;
            else if (row.cost_type == 3) *second += row.fee;
        }
    });
}

void EmployeeThread::FinishEmployeeFlight(EmployeeFlightData& f)
{
    if (G_WRAPPER::IsInvoiceUpdateRunning()) return;
    // The invoices and the balance belong to the active company: a leg of
    // another company is not booked here. Its rows stay as last stored and
    // the flight goes on from them once its company is active again.
    const uint64_t changes = AccountChangeCount();
    const auto ownCompanyActive = [&] {
        return AccountChangeCount() == changes &&
               static_cast<uint32_t>(G_WRAPPER::GetActAccountCached()) == f.account_id;
    };
    if (!ownCompanyActive()) return;
    RethrowStyle(2103241316u, "ControlEmployees(...)", [&] {
        const double h = f.flight_minutes / 60.0;
        f.efficiency = std::min(100.0, f.efficiency + h);
        const double e = f.efficiency;
        const uint32_t plane = static_cast<uint32_t>(f.aircraft.plane_id);
        const uint32_t owner = f.aircraft.owner_id;
        int32_t next = kIdle;
        {
            BookingFlags flags;
            std::vector<uint32_t> missions;
            for (const EmployeeFlightLeg& leg : f.legs) missions.push_back(leg.mission_id);
            // The airport's fuel stock and the game's books change together or not at all. The
            // stock's unit is outside the game's: the game commits first, and the fuel leaves the
            // stock only once the leg is paid for.
            UnitOfWork location(LOC_DATA);
            {
                UnitOfWork unit(GAME_DATA);
                LocalDBData db(GAME_DATA, true);

                double fuelKg = G_WRAPPER::CalcEngineValue(f.aircraft) * h;
                fuelKg -= fuelKg * FuelReduction(e);

                double charter = 0.0;
                double fuelPrice = 0.0;
                double fuelCredit = 0.0;
                if (owner == 0) {
                    charter = G_WRAPPER::SetCharterCost(f.departure, f.departure, f.aircraft, f.flight_minutes, fuelKg,
                                                        &fuelPrice, &fuelCredit, f.label);
                } else {
                    bool shortage = false;
                    fuelPrice = G_WRAPPER::SetEmployeeFuelInvoice(f.departure, fuelKg,
                                                                  static_cast<uint32_t>(f.aircraft.engine_type),
                                                                  &fuelCredit, &shortage);
                    Run(db,
                        aircraft_queries::OwnedPlaneParkingTypeAndRepair,
                        {DataCont(plane), DataCont(f.account_id), DataCont(owner)});
                    const int32_t parking = db.HasRow(0) ? empl_db::Int(db, 0, 0) : 0;
                    const bool isRep = db.HasRow(0) && empl_db::Int(db, 1, 0) != 0;
                    if (!isRep || G_WRAPPER::IsRepFailuresEnabled()) {
                        const Wear w = WearFor(e);
                        Run(db,
                            aircraft_queries::AddOwnedPlaneWear,
                            {DataCont(-h * W(w.powerplant)), DataCont(-h * W(w.controls)), DataCont(-h * W(w.gear)),
                             DataCont(-h * W(w.cabin)),
                             DataCont(-h * W(parking == 1 ? w.fuselageTieDown : w.fuselage)), DataCont(owner),
                             DataCont(plane), DataCont(f.account_id)});
                    }
                    Run(db,
                        aircraft_queries::LandOwnedPlane,
                        {DataCont(f.lat_to), DataCont(f.lon_to), DataCont(0.0), DataCont(f.destination), DataCont(2),
                         DataCont(f.flight_minutes), DataCont(plane), DataCont(f.account_id), DataCont(owner)});
                }

                std::vector<FeeRow> feesFrom;
                double from1 = 0.0, from2 = 0.0, from3 = 0.0;
                G_WRAPPER::SetAPFeesInvoice(f.aircraft, f.label, f.departure, static_cast<uint32_t>(f.pax_count),
                                            feesFrom, 1, &from1, &from2, &from3);
                std::vector<FeeRow> feesTo;
                double to1 = 0.0, to2 = 0.0, to3 = 0.0;
                if (f.departure != f.destination)
                    G_WRAPPER::SetAPFeesInvoice(f.aircraft, f.label, f.destination,
                                                static_cast<uint32_t>(f.pax_count), feesTo, 0, &to1, &to2, &to3);
                double fromA = 0.0, fromB = 0.0, toA = 0.0, toB = 0.0;
                GetAirportFees(feesFrom, &fromA, &fromB);
                GetAirportFees(feesTo, &toA, &toB);

                const double income = G_WRAPPER::SetEmployeeJobInvoice(missions, f.label);
                const double cost = charter + fuelPrice + fromA + fromB + toA + toB + from2 + from3 + to2 + to3 -
                                    from1 - to1 - fuelCredit;
                G_WRAPPER::SetIncomeTaxInvoice(income - cost, f.label);

                const XDateTime now;
                Run(db,
                    employee_queries::CloseLogEntry,
                    {DataCont(income - cost), DataCont(cost), DataCont(income), DataCont(f.flight_minutes),
                     DataCont(now), DataCont(10), DataCont(f.log_id), DataCont(f.empl_id)});
                for (uint32_t mission : missions) {
                    Run(db, mission_queries::SetMissionStatus,
                        {DataCont(employee_mission_status::kFlown), DataCont(mission)});
                    Run(db, employee_queries::DeleteEmployeeMissionLink,
                        {DataCont(f.empl_id), DataCont(mission)});
                }
                Run(db, employee_queries::EmployeeLegEndState,
                    {DataCont(f.empl_id)});
                const double minutes = db.HasRow(0) ? empl_db::Dbl(db, 0, 0) : 0.0;
                const int32_t pending = db.HasRow(0) ? empl_db::Int(db, 1, 0) : 0;
                const XDateTime lastMotivationUpdate = db.HasRow(0) ? empl_db::Date(db, 2, 0) : XDateTime();
                // A raise, training or holiday granted during the flight
                // changed the stored motivation: the leg goes on from it.
                if (db.HasRow(0)) f.motivation = empl_db::Dbl(db, 4, 0);
                next = pending != 0 ? pending : kIdle;
                // The new status goes into status_to_set as well: the request
                // it carries out is then no longer pending.
                if (next == kDismissed)
                    Run(db, employee_queries::DeleteEmployeePlane, {DataCont(f.empl_id)});
                Run(db,
                    employee_queries::SetEmployeeAfterLeg,
                    {DataCont(next), DataCont(next), DataCont(f.destination), DataCont(f.lat_to), DataCont(f.lon_to),
                     DataCont(0.0), DataCont(0.0), DataCont(std::min(100.0, e)), DataCont(f.motivation),
                     DataCont(minutes + f.flight_minutes), DataCont(next == kDismissed ? 1 : 0),
                     DataCont(f.empl_id)});
                // The leg's invoices are settled and booked with it: its earnings reach the
                // balance in the same commit.
                G_WRAPPER::AbrechOpenVKs();
                G_WRAPPER::AbrechOpenEKs();
                G_WRAPPER::BuchOpenVKs();
                G_WRAPPER::BuchOpenEKs();
                UpdateMotivation(f, next, lastMotivationUpdate);
                if (!ownCompanyActive()) {
                    // The company changed while the leg was booked.
                    unit.Rollback();
                    location.Rollback();
                    return;
                }
                unit.Commit();
            }
            try {
                location.Commit();
            } catch (const ErrorList&) {
                error_log_write(kEmployeeStockNotWritten,
                                global_get_text(1) + "ControlEmployees(...) - the leg is settled, the airport's "
                                                     "fuel stock was left unchanged");
            }
        }
        if (f.destination == f.fbo_icao) RemoveEmployeeCharter(f.empl_id);
    });
}
