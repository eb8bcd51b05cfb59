// The invoice, fine and settlement entry points over the economy's invoice
// and account logic (G_WRAPPER::Economy()). Each entry point that writes runs
// its whole economy call in one unit of work on the game database, so an
// invoice is never booked without its balance change. Rethrow-style entry
// points raise ErrorList; swallow-style ones log and return.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/airport_fees.h"

namespace G_WRAPPER {

// ---- booked at once (target state 20) ----
double BuchEKFineAltitude(XString icao, int32_t planeId, uint32_t ownerId);
double BuchEKFineService(int32_t planeId, uint32_t ownerId);
double BuchEKFineSpeed(double amount, int32_t planeId, uint32_t ownerId);
double BuchEKRepair(uint32_t planeId, uint32_t ownerId);
// Purchase (sale false) or sale of an aircraft.
void SetAirplaneInvoice(double price, XString name, bool sale);
void SetCharterRetrievalInvoice(const AircraftData& aircraft, XString actIcao, XString homeIcao);
// Fuel order for the airport's storage.
void SetFuelInvoice(int32_t icaoId, double avgas, double jeta);
// Refuelling.
void SetFuelInvoice(int32_t icaoId, XString icao, double price, double kg, uint32_t engineType, double* out,
                    uint8_t shortage);
void SetInspectionInvoice(uint32_t idA, uint32_t idB, XString text, double amount, double further);
void SetShoolInvoice(uint32_t employeeId, double amount);
// A sale of one position with that text and amount, credited at once.
void SetVKInvoice(double amount, XString text);

// ---- left open (target state 5) ----
double SetAPFeesInvoice(const AircraftData& aircraft, uint32_t id, XString icao, uint32_t passengers,
                        std::vector<FeeRow>& fees, uint8_t departure, double* discount, double* kind4,
                        double* perPassenger);
double SetAPFeesInvoice(const AircraftData& aircraft, XString id, XString icao, uint32_t passengers,
                        std::vector<FeeRow>& fees, uint8_t departure, double* discount, double* kind4,
                        double* perPassenger);
double SetCharterCost(XString icaoFrom, XString icaoTo, const AircraftData& aircraft, double minutes, double second,
                      double* outA, double* outB, XString text);
// The current aircraft's charter.
double SetCharterCost(XString text, double minutes, double second, double* outA, double* outB, XString text2);
double SetContractInvoice(const std::vector<uint32_t>& missions, double* out, int missionType);
double SetEmployeeJobInvoice(const std::vector<uint32_t>& missions, XString text);
double SetIncomeTaxInvoice(double amount, XString text);

// ---- settling, booking, merging, clean-up ----
void AbrechOpenEKs();
void AbrechOpenVKs();
// Book every settled invoice; a sum other than 0.0 moves the balance
// (purchases debit, sales credit). Failures pass on unchanged.
void BuchOpenEKs();
void BuchOpenVKs();
// Both: purchases first, then sales.
void BuchInvoices();
// Merge the booked purchase (sale) invoices into one collective invoice per
// month and currency; with keepRecent only months more than a year back.
// Nothing while an invoice or employee writer runs. True when every month
// was merged; false when nothing ran or a month failed (logged).
bool CreateEKSammelRech(bool keepRecent);
bool CreateRESammelRech(bool keepRecent);
// Purchase side, then sale side, keeping the recent months; a failing side
// is logged and the other still runs. Never throws.
void CreateAllSammelRech();
// Deletes the invoice positions left open by an unfinished flight; true when done.
bool ErasePendingInvoices();

// The charter price of the aircraft for the minutes; writes nothing.
double CalcCharterCost(AircraftData aircraft, double minutes);

// ---- account and billing period ----
// Bills what is due in the billing period; nothing while a mission
// generation pass or the mission swap runs. Never throws.
void SetCheckAbrechPeriode();
// Bills one FBO's rent up to now. Never throws.
void SetFBOGU(uint32_t fboId);
// Stores the active account's id; true when done. Never throws.
bool CheckSetAccount();
void AbrechEmployee(uint32_t employeeId);
void AbrechParkingFees(uint32_t planeId, uint32_t ownerId);
double CalcRating(uint32_t points, uint32_t pointsFrom);

}  // namespace G_WRAPPER
