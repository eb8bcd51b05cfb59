// Payload and fuel of the owned aircraft: the stored fuel per tank, the
// billing of fuel taken on in the simulator or bought for an employee's
// flight, the fuel prices, and the payload saved during a flight. Fuel is in
// kilograms. The employee worker's calls (SetEmployeeFuelInvoice,
// GetFuelCost) run on its thread; everything else on the simulator thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// The simulator's total fuel.
float GetActFuel();
// Stores the simulator's fuel (total and tanks, which tanks receives) for
// the current aircraft; returns the total, 0.0 without storing for an
// aircraft the company does not own. Throws ErrorList.
float UpdateAirplaneFuel(std::vector<float>& tanks);
// Stores the total and the tanks (1, 2, ... in list order; stored tanks
// beyond the list stay), each rounded to 2 decimals, in one transaction.
// An empty total is stored as 0.01 kg: a stored 0 means no reading yet.
// Throws ErrorList.
void SetFuelDelta(float total, const std::vector<float>& tanks, uint32_t planeId, uint32_t ownerId);
// SetFuelDelta for the given company.
void SetFuelDeltaOf(float total, const std::vector<float>& tanks, uint32_t planeId, uint32_t ownerId, int account);
// The stored tanks of the aircraft into tanks (emptied first; empty when
// none are stored). A failure is logged; tanks then holds those read.
void ResetAirplaneFuel(const AircraftData& aircraft, uint32_t ownerId, std::vector<float>& tanks);
// Bills the difference between the stored fuel and the simulator's fuel:
// true when billed or when there is nothing to bill (same whole kilogram, or
// nothing stored yet: a stored 0). The airport's stock, the invoice with its balance
// change and the stored fuel (then in tanks) change together or not at all;
// false when the price is 0.00 or the billing failed (logged). Fuel paid for
// in advance at the airport is taken first and not billed; it stays in the
// tanks, and a refuelling it covers in full is stored without an invoice.
// Fuel handed back goes back into the airport's stock and is invoiced at 0.
// A busy database keeps the bill, with the company, the airport and the fuel
// of now, until it is billed (StoreOrKeep); true then, tanks the simulator's.
bool SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                      std::vector<float>& tanks);
// Prices and bills the fuel of an employee's flight at the airport, taking
// it out of the airport's stock; returns the price (0.0 when nothing was
// billed; a failure is logged). out receives the invoice's discount. Inside
// the caller's unit of work on the location database a failure is raised
// (ErrorList), so that the caller's unit fails with it; an unknown airport
// is only logged.
double SetEmployeeFuelInvoice(XString icao, double kg, uint32_t engineType, double* out, bool* shortage);
// The price of the fuel at the airport for the aircraft's engine type,
// without touching the stock. With split, the fuel of the first 60 minutes
// goes to firstHour and the FBO discount (0.15 at the main FBO, 0.10 at
// another own FBO) applies to the rest; without, to all of it. The discount
// is reported, not deducted. Throws ErrorList.
double GetFuelCost(const AircraftData& aircraft, bool split, double minutes, double kg, XString icao,
                   uint32_t icaoId, double* discount, double* firstHour);
// The airport's prices per litre; outs unchanged without a row or on a
// failure (logged).
void GetFuelPrice(uint32_t icaoId, double* jeta, double* avga);
// Prices, available (stock + ordered) and maximum quantities of the airport;
// outs unchanged without a row or on a failure (logged).
void GetIcaoFuelData(XString icao, double* avgaCost, double* jetaCost, double* avgaAvailable,
                     double* jetaAvailable, double* maxAvga, double* maxJeta);

// Saves the simulator's payload of the current aircraft; with restore, sets
// the saved payload back into the simulator. Throws ErrorList.
void GetSetAPPayload(bool restore = false);
// Deletes the saved payload. Throws ErrorList.
void ClearOrgAPPayload();
// Sets the simulator's payload (kg) and returns the former one in old.
void SetAPPayloadWeight(double kg, double* old);

// Takes kg out of the tanks, an even share from each tank that still holds
// fuel, none below 0; returns what was taken.
double TakeFuelFromTanks(std::vector<float>& tanks, double kg);

}  // namespace G_WRAPPER
