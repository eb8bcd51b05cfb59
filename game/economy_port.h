// What the game driver asks of the economy's classes: the account logic,
// the purchase and sale invoices and the cost tables. The plug-in installs
// the economy (EconomyServices, game/economy/); the bodies here are neutral:
// nothing is read, written or booked, and results are 0, false or empty.
// Tests install the economy or a fake with ScopedSeam<EconomyPort>.
//
// Every invoice writer takes the target state last: 5 leaves the positions
// open, 20 settles and books the invoice and moves the balance through
// G_WRAPPER::UpdateAccountAmount (-gross for a purchase, +gross for a sale).
// Purchase methods take the airport the invoice belongs to (empty or a copy
// of the current airport). The economy's failures raise ErrorList.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/seam.h"
#include "core/xstring.h"
#include "game/airport_fees.h"

class EconomyPort {
public:
    virtual ~EconomyPort() = default;

    // Account logic.
    // The active account's company name; empty when it has no row.
    virtual void GetCompanyName(XString& out);
    // The active account's id: the cached one, else the row marked active; 0 without.
    virtual int GetAccount();
    // The balance in euros; convert: x 1.14 rounded to 2 decimals; 0.0 without a row.
    virtual double GetAccountAmout(bool convert);
    // Adds delta (euros) in one statement, ROUND(account_amount + ?, 2), reads
    // the new balance on the same connection and returns it in the display
    // currency. No row raises.
    virtual double UpdateAccountAmount(double delta);
    // points / (pointsFrom / 5) rounded to 2 decimals; 0 when pointsFrom <= 0.
    virtual double CalcRating(int points, int pointsFrom);
    // Both ratings of the active account.
    virtual void GetRatings(double* pilot, double* contr);
    // Adds to contrpts / contrpts_from.
    virtual void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom);
    // Adds to pilotpnts / pilotpnts_from; returns this flight's rating.
    virtual double UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom);
    // Whole hours of the kind: integer part + first two decimals / 60.
    virtual double GetFlighthours(bool heli);
    // Paid FBO time left at the airport in hours.
    virtual double GetFBOFlighthours(XString icao);
    // Adds minutes / 60 to the kind's hours.
    virtual void UpdateFlighthours(double minutes, bool heli);
    // Advances the billing period by seconds / 60.
    virtual void UpdateGameTime(double seconds);
    // per_id of the open period (status 0).
    virtual int GetActPeriode();
    // That period's minute, capped at 1200; 0.0 without one.
    virtual double GetActAbrechMinute();
    // Bills everything due in the current period.
    virtual void CheckAbrechPeriode();
    // Refunds the unused prepaid rent of an FBO given up.
    virtual void AbrechFBO(uint32_t fboId);
    // Bills one employee's salary.
    virtual void AbrechEmployee(uint32_t employeeId);
    // Bills one aircraft's parking.
    virtual void AbrechParkingFees(uint32_t planeId, uint32_t ownerId);

    // Invoices, settling and booking (kinds: 10 fuel, 20 repair and
    // inspection, 40 airport fees, 50 contracts, 60 charter retrieval,
    // 70 charter, 80 aircraft, tax and single sales, 90 fines, 110 training).
    virtual double SetEKFineAltitude(const airport_location& airport, XString icao, int32_t planeId,
                                     uint32_t ownerId, int target);
    virtual double BuchEKFineService(const airport_location& airport, int32_t planeId, uint32_t ownerId,
                                     int target);
    virtual double SetEKFineSpeed(const airport_location& airport, double amount, int32_t planeId, uint32_t ownerId,
                                  int target);
    virtual double BuchEKRepair(const airport_location& airport, uint32_t planeId, uint32_t ownerId, int target);
    // A repair the maintenance plug-in reported: one position with the
    // description and the amount (euros) for the aircraft; also moves the
    // aircraft's repaired failures (status 2) to invoiced (3).
    virtual double BuchEKRepair(const airport_location& airport, const AircraftData& aircraft, XString description,
                                double amount, int target);
    virtual void SetAirplaneInvoiceEK(const airport_location& airport, double price, XString name, int target);
    virtual void SetAirplaneInvoiceVK(double price, XString name, int target);
    virtual void SetCharterRetrievalInvoice(const airport_location& airport, const AircraftData& aircraft,
                                            XString actIcao, XString homeIcao, int target);
    virtual void SetFuelOrderInvoice(const airport_location& airport, int32_t icaoId, double avgas, double jeta,
                                     int target);
    virtual void SetFuelInvoice(const airport_location& airport, int32_t icaoId, XString icao, double price,
                                double kg, uint32_t engineType, double* out, uint8_t shortage, int target);
    virtual void SetInspectionInvoice(const airport_location& airport, uint32_t idA, uint32_t idB, XString text,
                                      double amount, double further, int target);
    virtual void SetShoolInvoice(const airport_location& airport, uint32_t employeeId, double amount, int target);
    virtual void SetVKInvoice(double amount, XString text, int target);
    virtual double SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft, uint32_t id,
                                         XString icao, uint32_t passengers, std::vector<FeeRow>& fees,
                                         uint8_t departure, double* discount, double* kind4, double* perPassenger,
                                         int target);
    virtual double SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft, XString id,
                                         XString icao, uint32_t passengers, std::vector<FeeRow>& fees,
                                         uint8_t departure, double* discount, double* kind4, double* perPassenger,
                                         int target);
    virtual double SetCharterCost(const airport_location& airport, XString icaoFrom, XString icaoTo,
                                  const AircraftData& aircraft, double minutes, double second, double* outA,
                                  double* outB, XString text, int target);
    virtual double SetCharterCost(const airport_location& airport, XString text, const AircraftData& aircraft,
                                  double minutes, double second, double* outA, double* outB, XString text2,
                                  int target);
    virtual double SetContractInvoice(const std::vector<uint32_t>& missions, double* out, XString text,
                                      int missionType, int target);
    virtual double SetIncomeTaxInvoice(const airport_location& airport, double amount, XString text, int target);
    // One loan payment (kind 20, no airport); openRate adds the rate surcharge position.
    virtual void SetLoanInvoice(double amount, XString loanName, uint32_t rate, uint32_t rates, int target,
                                bool openRate);
    // Settle every open position of the active account (status 5 to 10).
    virtual void AbrechOpenEKs(const airport_location& airport);
    virtual void AbrechOpenVKs();
    // Book every settled invoice (to 20) and return the summed gross amount;
    // they do not move the balance.
    virtual double BuchOpenEKs(const airport_location& airport);
    virtual double BuchOpenVKs();
    // Merge the booked invoices into one collective invoice per month and
    // currency (kind 100, status 30); keepRecent keeps the last twelve months.
    // Nothing while an invoice or employee writer runs; holds the invoice flag.
    // True when every month was merged (Einkauf::CreateSammelRech).
    virtual bool CreateEKSammelRech(bool keepRecent);
    virtual bool CreateRESammelRech(bool keepRecent);
    // Delete the open positions (status 1 or 5) of every account and the
    // unbooked heads left without positions.
    virtual void ErasePendingEKs(const airport_location& airport);
    virtual void ErasePendingVKs();

    // Airport, hangar and fuel costs.
    // The charter price of the aircraft for the minutes; writes nothing.
    virtual double CalcCharterCost(const airport_location& airport, const AircraftData& aircraft, double minutes);
    // The price of *kg of the airport's Jet A (engine type 12) or AVGAS at its
    // price per litre (0.0 when that is 0 or less or the airport has no fuel
    // row), taking it out of the stock: the ordered stock first (used up
    // whole: *kg is lowered by it; larger: lowered by *kg), the rest from the
    // stock, not below 0; a negative *kg goes back into the stock.
    virtual double CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage);
    // The same price without touching the stock or *kg.
    virtual double GetFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage);
};

namespace G_WRAPPER {

// The installed economy, else the neutral bodies above.
inline EconomyPort& Economy() { return Seam<EconomyPort>::Get(); }

}  // namespace G_WRAPPER
