#include "game/economy/economy_services.h"

#include "game/economy/account_app.h"
#include "game/economy/cost_logic.h"
#include "game/aircraft_records.h"
#include "game/economy/invoice_ledger.h"

namespace {

// The model's record of the owned aircraft (plane and owner id set).
AircraftData Owned(int32_t planeId, uint32_t ownerId)
{
    AircraftData aircraft;
    G_WRAPPER::GetAirplaneData(static_cast<uint32_t>(planeId), aircraft, true);
    aircraft.plane_id = planeId;
    aircraft.owner_id = ownerId;
    return aircraft;
}

}  // namespace

void EconomyServices::GetCompanyName(XString& out) { out = AccountApp().GetCompanyName(); }
int EconomyServices::GetAccount() { return AccountApp().GetAccount(); }
double EconomyServices::GetAccountAmout(bool convert) { return AccountApp().GetAccountAmout(convert); }
double EconomyServices::UpdateAccountAmount(double delta) { return AccountApp().UpdateAccountAmount(delta); }
double EconomyServices::CalcRating(int points, int pointsFrom) { return AccountApp().CalcRating(points, pointsFrom); }
void EconomyServices::GetRatings(double* pilot, double* contr) { AccountApp().GetRatings(pilot, contr); }
void EconomyServices::UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom)
{
    AccountApp().UpdateAccountContrRating(points, pointsFrom);
}
double EconomyServices::UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom)
{
    return AccountApp().UpdateAccountPilotRating(static_cast<int32_t>(points), static_cast<int32_t>(pointsFrom));
}
double EconomyServices::GetFlighthours(bool heli) { return AccountApp().GetFlighthours(heli); }
double EconomyServices::GetFBOFlighthours(XString icao) { return AccountApp().GetFBOFlighthours(icao); }
void EconomyServices::UpdateFlighthours(double minutes, bool heli) { AccountApp().UpdateFlighthours(minutes, heli); }
int EconomyServices::GetActPeriode() { return AccountApp().GetActPeriode(); }
double EconomyServices::GetActAbrechMinute() { return AccountApp().GetActAbrechMinute(); }
void EconomyServices::UpdateGameTime(double seconds) { AccountApp().UpdateGameTime(seconds); }
void EconomyServices::CheckAbrechPeriode() { AccountApp().CheckAbrechPeriode(); }
void EconomyServices::AbrechFBO(uint32_t fboId) { AccountApp().AbrechFBO(fboId); }
void EconomyServices::AbrechEmployee(uint32_t employeeId) { AccountApp().AbrechEmployee(employeeId); }
void EconomyServices::AbrechParkingFees(uint32_t planeId, uint32_t ownerId)
{
    AccountApp().AbrechParkingFees(planeId, ownerId);
}

void EconomyServices::AbrechOpenEKs(const airport_location& airport) { Einkauf(airport).AbrechOpenEKs(); }
void EconomyServices::AbrechOpenVKs() { Verkauf().AbrechOpenVKs(); }
double EconomyServices::BuchOpenEKs(const airport_location& airport) { return Einkauf(airport).BuchOpenEKs(); }
double EconomyServices::BuchOpenVKs() { return Verkauf().BuchOpenVKs(); }
void EconomyServices::ErasePendingEKs(const airport_location& airport) { Einkauf(airport).ErasePendingInvoices(); }
void EconomyServices::ErasePendingVKs() { Verkauf().ErasePendingInvoices(); }
bool EconomyServices::CreateEKSammelRech(bool keepRecent) { return Einkauf().CreateSammelRech(keepRecent); }
bool EconomyServices::CreateRESammelRech(bool keepRecent) { return Verkauf().CreateSammelRech(keepRecent); }

void EconomyServices::SetAirplaneInvoiceVK(double price, XString name, int target)
{
    Verkauf().SetAirplaneInvoice(price, name, target);
}
void EconomyServices::SetVKInvoice(double amount, XString text, int target) { Verkauf().SetVKInvoice(amount, text, target); }
double EconomyServices::SetContractInvoice(const std::vector<uint32_t>& missions, double* out, XString text,
                                           int missionType, int target)
{
    return Verkauf().SetContractInvoice(missions, static_cast<uint32_t>(target), out, text, missionType);
}

double EconomyServices::SetEKFineAltitude(const airport_location& airport, XString icao, int32_t planeId,
                                          uint32_t ownerId, int target)
{
    return Einkauf(airport).SetEKFineAltitude(icao, Owned(planeId, ownerId), target);
}
double EconomyServices::BuchEKFineService(const airport_location& airport, int32_t planeId, uint32_t ownerId,
                                          int target)
{
    return Einkauf(airport).BuchEKFineService(Owned(planeId, ownerId), target);
}
double EconomyServices::SetEKFineSpeed(const airport_location& airport, double amount, int32_t planeId,
                                       uint32_t ownerId, int target)
{
    AircraftData aircraft;
    aircraft.plane_id = planeId;
    aircraft.owner_id = ownerId;
    return Einkauf(airport).SetEKFineSpeed(amount, aircraft, target);
}
double EconomyServices::BuchEKRepair(const airport_location& airport, uint32_t planeId, uint32_t ownerId, int target)
{
    return Einkauf(airport).BuchEKRepair(planeId, ownerId, target);
}
double EconomyServices::BuchEKRepair(const airport_location& airport, const AircraftData& aircraft,
                                     XString description, double amount, int target)
{
    return Einkauf(airport).BuchEKRepair(aircraft, description, amount, target);
}
void EconomyServices::SetAirplaneInvoiceEK(const airport_location& airport, double price, XString name, int target)
{
    Einkauf(airport).SetAirplaneInvoice(price, name, target);
}

double EconomyServices::CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage)
{
    return CostLogic().CalcFuelPrice(static_cast<uint32_t>(icaoId), kg, engineType, shortage);
}
double EconomyServices::GetFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage)
{
    return CostLogic().GetFuelPrice(static_cast<uint32_t>(icaoId), kg, engineType, shortage);
}
void EconomyServices::SetFuelOrderInvoice(const airport_location& airport, int32_t icaoId, double avgas, double jeta,
                                          int target)
{
    Einkauf(airport).SetFuelInvoice(static_cast<uint32_t>(icaoId), avgas, jeta, static_cast<uint32_t>(target));
}
void EconomyServices::SetFuelInvoice(const airport_location& airport, int32_t icaoId, XString icao, double price,
                                     double kg, uint32_t engineType, double* out, uint8_t shortage, int target)
{
    Einkauf(airport).SetFuelInvoice(static_cast<uint32_t>(icaoId), icao, price, kg, engineType,
                                    static_cast<uint32_t>(target), out, shortage != 0);
}

double EconomyServices::CalcCharterCost(const airport_location& airport, const AircraftData& aircraft, double minutes)
{
    AircraftData copy = aircraft;
    return Einkauf(airport).CalcCharterCost(copy, minutes);
}
double EconomyServices::SetCharterCost(const airport_location& airport, XString icaoFrom, XString icaoTo,
                                       const AircraftData& aircraft, double minutes, double second, double* outA,
                                       double* outB, XString text, int target)
{
    AircraftData copy = aircraft;
    return Einkauf(airport).SetCharterCost(icaoFrom, icaoTo, minutes, second, outA, outB, copy,
                                           static_cast<uint32_t>(target), text);
}
double EconomyServices::SetCharterCost(const airport_location& airport, XString text, const AircraftData& aircraft,
                                       double minutes, double second, double* outA, double* outB, XString text2,
                                       int target)
{
    AircraftData copy = aircraft;
    return Einkauf(airport).SetCharterCost(text, minutes, second, outA, outB, copy, static_cast<uint32_t>(target),
                                           text2);
}

double EconomyServices::SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft,
                                              uint32_t, XString icao, uint32_t passengers, std::vector<FeeRow>& fees,
                                              uint8_t departure, double* discount, double* kind4,
                                              double* perPassenger, int target)
{
    return Einkauf(airport).SetAirportFeesInvoice(aircraft, icao, passengers, static_cast<uint32_t>(target), fees,
                                                  departure != 0, discount, kind4, perPassenger);
}
double EconomyServices::SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft,
                                              XString id, XString icao, uint32_t passengers,
                                              std::vector<FeeRow>& fees, uint8_t departure, double* discount,
                                              double* kind4, double* perPassenger, int target)
{
    return Einkauf(airport).SetAirportFeesInvoice(aircraft, id, icao, passengers, static_cast<uint32_t>(target), fees,
                                                  departure != 0, discount, kind4, perPassenger);
}

void EconomyServices::SetCharterRetrievalInvoice(const airport_location& airport, const AircraftData& aircraft,
                                                 XString actIcao, XString homeIcao, int target)
{
    Einkauf(airport).SetCharterRetrievalInvoice(aircraft, actIcao, homeIcao, target);
}
void EconomyServices::SetInspectionInvoice(const airport_location& airport, uint32_t idA, uint32_t idB, XString text,
                                           double amount, double further, int target)
{
    Einkauf(airport).SetInspectionInvoice(idA, idB, text, amount, further, target);
}
void EconomyServices::SetShoolInvoice(const airport_location& airport, uint32_t employeeId, double amount,
                                      int target)
{
    Einkauf(airport).SetShoolInvoice(employeeId, amount, target);
}
double EconomyServices::SetIncomeTaxInvoice(const airport_location& airport, double amount, XString text, int target)
{
    return Einkauf(airport).SetIncomeTaxInvoice(amount, text, target);
}

void EconomyServices::SetLoanInvoice(double amount, XString loanName, uint32_t rate, uint32_t rates, int target,
                                     bool openRate)
{
    Einkauf().SetLoanInvoice(amount, loanName, rate, rates, target, openRate);
}
