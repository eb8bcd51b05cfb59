#include "game/invoice_entry_points.h"

#include <type_traits>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/aircraft_records.h"
#include "game/economy_port.h"
#include "game/nearby_locations.h"
#include "game/posting_mode.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"

namespace {

// Purchase invoices of the current airport: a copy taken at the call.
airport_location AtCurrentAirport() { return *G_WRAPPER::CurrentAirport(); }

// Purchase invoices without an airport.
airport_location NoAirport() { return airport_location(); }

// Runs the economy call in one unit of work on the game database.
template <class F>
auto InGameUnit(F&& f) -> decltype(f())
{
    UnitOfWork unit(GAME_DATA);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        unit.Commit();
    } else {
        auto result = f();
        unit.Commit();
        return result;
    }
}

// Rethrow style around one unit of work.
template <class F>
auto Booked(uint32_t code, const char* text, F&& f) -> decltype(f())
{
    return RethrowStyle(code, text, [&] { return InGameUnit(f); });
}

}  // namespace

namespace G_WRAPPER {

// ---- booked at once ----

double BuchEKFineAltitude(XString icao, int32_t planeId, uint32_t ownerId)
{
    return Booked(2006230051u, "BuchEKFineAltitude(...)", [&] {
        return Economy().SetEKFineAltitude(NoAirport(), icao, planeId, ownerId, posting::kBook);
    });
}

double BuchEKFineService(int32_t planeId, uint32_t ownerId)
{
    return Booked(2010261358u, "BuchEKFineService(...)",
                  [&] { return Economy().BuchEKFineService(NoAirport(), planeId, ownerId, posting::kBook); });
}

double BuchEKFineSpeed(double amount, int32_t planeId, uint32_t ownerId)
{
    return Booked(200811536u, "BuchEKFineSpeed(...)", [&] {
        return Economy().SetEKFineSpeed(NoAirport(), amount, planeId, ownerId, posting::kBook);
    });
}

double BuchEKRepair(uint32_t planeId, uint32_t ownerId)
{
    return Booked(2006230051u, "BuchEKFineAltitude(...)",
                  [&] { return Economy().BuchEKRepair(NoAirport(), planeId, ownerId, posting::kBook); });
}

void SetAirplaneInvoice(double price, XString name, bool sale)
{
    Booked(2006022308u, "SetAirplaneInvoice(...)", [&] {
        if (sale) {
            Economy().SetAirplaneInvoiceVK(price, name, posting::kBook);
        } else {
            Economy().SetAirplaneInvoiceEK(NoAirport(), price, name, posting::kBook);
        }
    });
}

void SetCharterRetrievalInvoice(const AircraftData& aircraft, XString actIcao, XString homeIcao)
{
    const airport_location airport = AtCurrentAirport();
    Booked(2004032259u, "SetCharterRetrievalInvoice(...)", [&] {
        Economy().SetCharterRetrievalInvoice(airport, aircraft, actIcao, homeIcao, posting::kBook);
    });
}

void SetFuelInvoice(int32_t icaoId, double avgas, double jeta)
{
    const airport_location airport = AtCurrentAirport();
    Booked(2004032259u, "SetFuelInvoice(...)",
           [&] { Economy().SetFuelOrderInvoice(airport, icaoId, avgas, jeta, posting::kBook); });
}

void SetFuelInvoice(int32_t icaoId, XString icao, double price, double kg, uint32_t engineType, double* out,
                    uint8_t shortage)
{
    const airport_location airport = AtCurrentAirport();
    Booked(2004032259u, "SetFuelInvoice(...)", [&] {
        Economy().SetFuelInvoice(airport, icaoId, icao, price, kg, engineType, out, shortage, posting::kBook);
    });
}

void SetInspectionInvoice(uint32_t idA, uint32_t idB, XString text, double amount, double further)
{
    const airport_location airport = AtCurrentAirport();
    Booked(2004032259u, "SetFuelInvoice(...)",
           [&] { Economy().SetInspectionInvoice(airport, idA, idB, text, amount, further, posting::kBook); });
}

void SetShoolInvoice(uint32_t employeeId, double amount)
{
    const airport_location airport = AtCurrentAirport();
    Booked(2004032259u, "SetFuelInvoice(...)",
           [&] { Economy().SetShoolInvoice(airport, employeeId, amount, posting::kBook); });
}

void SetVKInvoice(double amount, XString text)
{
    Booked(2103261203u, "SetEmployeeJobInvoice(...)",
           [&] { Economy().SetVKInvoice(amount, text, posting::kBook); });
}

// ---- left open ----

double SetAPFeesInvoice(const AircraftData& aircraft, uint32_t id, XString icao, uint32_t passengers,
                        std::vector<FeeRow>& fees, uint8_t departure, double* discount, double* kind4,
                        double* perPassenger)
{
    const airport_location airport = AtCurrentAirport();
    return Booked(2004032257u, "SetAPFeesInvoice(...)", [&] {
        return Economy().SetAirportFeesInvoice(airport, aircraft, id, icao, passengers, fees, departure,
                                               discount, kind4, perPassenger, posting::kPending);
    });
}

double SetAPFeesInvoice(const AircraftData& aircraft, XString id, XString icao, uint32_t passengers,
                        std::vector<FeeRow>& fees, uint8_t departure, double* discount, double* kind4,
                        double* perPassenger)
{
    const airport_location airport = AtCurrentAirport();
    return Booked(2004032257u, "SetAPFeesInvoice(...)", [&] {
        return Economy().SetAirportFeesInvoice(airport, aircraft, id, icao, passengers, fees, departure,
                                               discount, kind4, perPassenger, posting::kPending);
    });
}

double SetCharterCost(XString icaoFrom, XString icaoTo, const AircraftData& aircraft, double minutes, double second,
                      double* outA, double* outB, XString text)
{
    const airport_location airport = AtCurrentAirport();
    return Booked(2005101633u, "SetCharterCost(...)", [&] {
        return Economy().SetCharterCost(airport, icaoFrom, icaoTo, aircraft, minutes, second, outA, outB,
                                        text, posting::kPending);
    });
}

double SetCharterCost(XString text, double minutes, double second, double* outA, double* outB, XString text2)
{
    const airport_location airport = AtCurrentAirport();
    const AircraftData aircraft = GetActAirplane();
    return Booked(2005101633u, "SetCharterCost(...)", [&] {
        return Economy().SetCharterCost(airport, text, aircraft, minutes, second, outA, outB, text2,
                                        posting::kPending);
    });
}

double SetContractInvoice(const std::vector<uint32_t>& missions, double* out, int missionType)
{
    return Booked(2005102255u, "SetContractInvoice(...)", [&] {
        return Economy().SetContractInvoice(missions, out, XString(), missionType, posting::kPending);
    });
}

double SetEmployeeJobInvoice(const std::vector<uint32_t>& missions, XString text)
{
    return Booked(2103261203u, "SetEmployeeJobInvoice(...)", [&] {
        return Economy().SetContractInvoice(missions, nullptr, text, 0, posting::kPending);
    });
}

double SetIncomeTaxInvoice(double amount, XString text)
{
    return Booked(2212301450u, "SetContractInvoice(...)", [&] {
        return Economy().SetIncomeTaxInvoice(NoAirport(), amount, text, posting::kPending);
    });
}

// ---- settling, booking, merging, clean-up ----

void AbrechOpenEKs()
{
    const airport_location airport = AtCurrentAirport();
    Booked(2005072216u, "AbrechOpenEKs(...)", [&] { Economy().AbrechOpenEKs(airport); });
}

void AbrechOpenVKs()
{
    Booked(200111004u, "AbrechOpenVKs(...)", [] { Economy().AbrechOpenVKs(); });
}

void BuchOpenEKs()
{
    const airport_location airport = AtCurrentAirport();
    InGameUnit([&] {
        const double sum = Economy().BuchOpenEKs(airport);
        if (sum != 0.0) UpdateAccountAmount(sum * -1.0);
    });
}

void BuchOpenVKs()
{
    InGameUnit([] {
        const double sum = Economy().BuchOpenVKs();
        if (sum != 0.0) UpdateAccountAmount(sum);
    });
}

void BuchInvoices()
{
    const airport_location airport = AtCurrentAirport();
    Booked(2005131109u, "BuchInvoices(...)", [&] {
        const double purchases = Economy().BuchOpenEKs(airport);
        const double sales = Economy().BuchOpenVKs();
        if (purchases != 0.0) UpdateAccountAmount(purchases * -1.0);
        if (sales != 0.0) UpdateAccountAmount(sales);
    });
}

// Each month commits on its own, so no unit of work around the whole merge.
bool CreateEKSammelRech(bool keepRecent)
{
    return RethrowStyle(2301111821u, "CreateEKSammelRech(...)", [&] { return Economy().CreateEKSammelRech(keepRecent); });
}

bool CreateRESammelRech(bool keepRecent)
{
    return RethrowStyle(2005102255u, "CreateRESammelRech(...)", [&] { return Economy().CreateRESammelRech(keepRecent); });
}

void CreateAllSammelRech()
{
    try {
        CreateEKSammelRech(true);
    } catch (const ErrorList&) {
        // Logged when made; the purchase side stays unmerged.
    }
    try {
        CreateRESammelRech(true);
    } catch (const ErrorList&) {
        // Logged when made; the sale side stays unmerged.
    }
}

bool ErasePendingInvoices()
{
    const airport_location airport = AtCurrentAirport();
    Booked(2005072216u, "ErasePendingInvoices(...)", [&] {
        Economy().ErasePendingEKs(airport);
        Economy().ErasePendingVKs();
    });
    return true;
}

double CalcCharterCost(AircraftData aircraft, double minutes)
{
    const airport_location airport = AtCurrentAirport();
    return RethrowStyle(2112120110u, "CalcCharterCost(...)",
                        [&] { return Economy().CalcCharterCost(airport, aircraft, minutes); });
}

// ---- account and billing period ----

void SetCheckAbrechPeriode()
{
    // A generation pass or the copying of its missions runs: the check
    // waits for a later tick.
    if (IsMissionGeneratorRunning()) return;
    AccountBusyScope busy;
    SwallowStyle(2105311517u, "SetCheckAbrechPeriode(...)", 0, [] {
        InGameUnit([] { Economy().CheckAbrechPeriode(); });
        return 0;
    });
}

void SetFBOGU(uint32_t fboId)
{
    AccountBusyScope busy;
    SwallowStyle(2105311518u, "SetFBOGU(...)", 0, [&] {
        InGameUnit([&] { Economy().AbrechFBO(fboId); });
        return 0;
    });
}

bool CheckSetAccount()
{
    AccountBusyScope busy;
    return SwallowStyle(2105311527u, "CheckSetAccount(...)", false, [] {
        const int account = Economy().GetAccount();
        // Memory takes the whole company, through the step of every change.
        if (account != GetActAccountCached()) return FollowActiveAccount(AccountChange::Start);
        return true;
    });
}

void AbrechEmployee(uint32_t employeeId)
{
    AccountBusyScope busy;
    Booked(2105131735u, "AbrechEmployee(...)", [&] { Economy().AbrechEmployee(employeeId); });
}

void AbrechParkingFees(uint32_t planeId, uint32_t ownerId)
{
    AccountBusyScope busy;
    Booked(2005102257u, "AbrechParkingFees(...)", [&] { Economy().AbrechParkingFees(planeId, ownerId); });
}

double CalcRating(uint32_t points, uint32_t pointsFrom)
{
    AccountBusyScope busy;
    return RethrowStyle(2005252201u, "CalcRating(...)", [&] {
        return Economy().CalcRating(static_cast<int>(points), static_cast<int>(pointsFrom));
    });
}

}  // namespace G_WRAPPER
