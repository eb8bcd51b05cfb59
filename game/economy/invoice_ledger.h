// The invoice ledger: purchase invoices (Einkauf, tb_ek_head / tb_ek_pos) and
// sale invoices (Verkauf, tb_re_head / tb_re_pos). An issuer opens or reuses
// a head, writes its positions pending (5) and, by its posting mode, leaves
// them pending, settles them (10) or settles, books (20) and moves the booked
// amount to the account. Objects live for one call and keep no state.
//
// Each issue runs in one unit of work on the game database (joining the
// caller's), so a failure anywhere leaves neither head, positions nor a
// balance change behind. Failures raise ErrorList.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/airport_fees.h"
#include "game/posting_mode.h"

class LocalDBData;

// Invoice type codes (vk_type).
namespace vk_type {
inline constexpr uint32_t kFuel = 10;
inline constexpr uint32_t kService = 20;  // salary, rent, loan rate, inspection, repair
inline constexpr uint32_t kParking = 30;
inline constexpr uint32_t kAirportFees = 40;
inline constexpr uint32_t kContract = 50;
inline constexpr uint32_t kCharterRetrieval = 60;
inline constexpr uint32_t kCharter = 70;
inline constexpr uint32_t kAircraft = 80;  // aircraft bought or sold, income tax, generic sale
inline constexpr uint32_t kFine = 90;
inline constexpr uint32_t kCollective = 100;
inline constexpr uint32_t kTraining = 110;
}  // namespace vk_type

// Position status (status) and head status (ek_status / re_status).
namespace invoice_status {
inline constexpr int kPendingOld = 1;  // positions: treated like 5 by the erase
inline constexpr int kOpen = 1;        // heads
inline constexpr int kPending = 5;
inline constexpr int kSettled = 10;
inline constexpr int kBooked = 20;
inline constexpr int kMerged = 30;
}  // namespace invoice_status

// The price of a fuel order, one rule for what the order dialog shows, the
// balance it checks and the invoice: each fuel's quantity (kg, to 2
// decimals) at its unit price, rounded to whole euros, less 15 % of that
// rounded to cents.
namespace fuel_order {
struct Position {
    double kg = 0.0;
    double sum = 0.0;
    double discount = 0.0;
};
Position Price(double kg, double unitPrice);
// What an order of both fuels charges; a quantity of 0 or less adds nothing.
double Charge(double avgasKg, double avgasPrice, double jetKg, double jetPrice);
}  // namespace fuel_order

struct InvoicePos {
    uint32_t invoiceId = 0;
    uint32_t number = 0;
    XString text;
    double sum = 0.0;
    double discount = 0.0;
    double tax = 0.0;
    double quantity = 0.0;
    XString unit;
};

struct InvoiceHead {
    uint32_t currencyId = 0;  // 0: the currency setting when the head is made
    XDateTime date;           // not written: heads carry the time they are opened
    XString name;
    XString text;
    XString airport;  // icao_nr, part of the reuse key
    int32_t reserved = 0;
    std::vector<InvoicePos> positions;  // not used by the ledger
};

// Back to the initial values (currency 0, now, empty texts).
void CreateInvoiceRecord(InvoiceHead& head);

class Einkauf {
public:
    Einkauf();
    explicit Einkauf(airport_location airport);
    virtual ~Einkauf();

    // MAX(ek_id) + 1 over all accounts; 1 on an empty table.
    int32_t GetMaxEKHeadId();
    // Reuses the open head of the same account, airport text and vk_type of
    // this local calendar month (counter: its highest position number), else
    // makes a new one (counter 0). A transaction is open on writer afterwards.
    int32_t InitInvoicdeHead(LocalDBData& writer, InvoiceHead& head, uint32_t& counter, uint32_t vkType);
    void SetInvoicePos(LocalDBData& writer, uint32_t invoiceId, const InvoicePos& pos, int32_t status);
    // Settles the pending positions of one invoice of that vk_type.
    void AbrechEKInvoice(uint32_t invoiceId, uint32_t vkType);
    // Settles every pending position of the active account.
    void AbrechOpenEKs();
    // Books the settled positions of one invoice; returns the gross (0.0: nothing booked).
    double BuchEKInvoice(uint32_t invoiceId);
    // Books every settled invoice of the active account; returns the summed gross.
    double BuchOpenEKs();
    // Deletes pending positions (5 and 1) of every account, then the heads left empty.
    void ErasePendingInvoices();
    // The fine base of the aircraft's max_weight; 0.0 when it is not a number.
    static double GetFineAmount(const AircraftData& aircraft);

    // Fines, repairs and aircraft bought (each books by the posting mode).
    double SetEKFineAltitude(XString icao, const AircraftData& aircraft, int32_t mode);
    double SetEKFineSpeed(double amount, const AircraftData& aircraft, int32_t mode);
    double BuchEKFineService(const AircraftData& aircraft, int32_t mode);
    // Invoices the aircraft's repaired failures (status 2) and moves them to 3.
    double BuchEKRepair(uint32_t planeId, uint32_t ownerId, int32_t mode);
    // A repair the maintenance plug-in reported: amount is the balance change.
    double BuchEKRepair(const AircraftData& aircraft, XString failure, double amount, int32_t mode);
    void SetAirplaneInvoice(double price, XString planeName, int32_t mode);
    // Fuel ordered in advance at the airport: charged at 15 % off and added to
    // its advance-paid stock, both or neither.
    void SetFuelInvoice(uint32_t icaoId, double avgasKg, double jetKg, uint32_t mode);
    // Fuel taken on (kg above 0), already priced; *discount receives the FBO
    // discount granted. Fuel handed back (kg 0 or below) is recorded with
    // amount and discount 0, whatever price is passed.
    void SetFuelInvoice(uint32_t icaoId, XString icao, double price, double kg, uint32_t engineType, uint32_t mode,
                        double* discount, bool shortage);

    // Charter price of the aircraft for the minutes (0 or less: 30); reloads
    // an incomplete record and writes its fast-aircraft flag.
    double CalcCharterCost(AircraftData& aircraft, double minutes);
    // Charter invoice (kind 70) of an aircraft the company does not own; at
    // difficulty 1 or 3 with the fuel taken at the fuel airport. Returns the
    // charter price; *fuelPrice and *discount receive the fuel charged and
    // the discounts granted.
    double SetCharterCost(XString icao, XString fuelIcao, double minutes, double fuelKg, double* fuelPrice,
                          double* discount, AircraftData& aircraft, uint32_t mode, XString remark);
    double SetCharterCost(XString icao, double minutes, double fuelKg, double* fuelPrice, double* discount,
                          AircraftData& aircraft, uint32_t mode, XString remark);

    // Groups the airport's fee rows for the aircraft: start (types 1, 2),
    // emission (3), hourly (4, times hours) and passenger (5, times passengers).
    void GetAirportFees(const AircraftData& aircraft, XString icao, uint32_t passengers, double* start,
                        double* emission, double* hourly, double* perPassenger, double* totalDiscount,
                        std::vector<FeeRow>& rows, double hours, double* startDiscount, double* emissionDiscount,
                        double* hourlyDiscount, double* passengerDiscount);
    // Fee invoice (kind 40); the player's flight pays half an hour with
    // halfHour, an employee's flight (with remark) never. Returns the fee
    // total before discounts, rounded; 0 and nothing written without fees.
    double SetAirportFeesInvoice(const AircraftData& aircraft, XString icao, uint32_t passengers, uint32_t mode,
                                 std::vector<FeeRow>& rows, bool halfHour, double* discount, double* hourly,
                                 double* perPassenger);
    double SetAirportFeesInvoice(const AircraftData& aircraft, XString remark, XString icao, uint32_t passengers,
                                 uint32_t mode, std::vector<FeeRow>& rows, bool halfHour, double* discount,
                                 double* hourly, double* perPassenger);

    // Running costs. A negative FBO amount is a refund; the unused bools are
    // kept for the callers' signatures.
    void SetEmployeeInvoice(double amount, double hours, XString text, int32_t mode);
    // Nothing is written for an airport the location database does not know.
    void SetFBOInvoice(double amount, XString icao, bool unused, int32_t mode);
    // openRate: an open (held-back) rate is paid, with its surcharge position.
    void SetLoanInvoice(double amount, XString loanName, uint32_t rate, uint32_t rates, int32_t mode, bool openRate);
    // Empty icao: at no airport, with the mobile team's fixed charge.
    void SetInspectionInvoice(uint32_t idA, uint32_t idB, XString icao, double amount, double hours, int32_t mode);
    // The head is opened even when amount <= 0 writes no position.
    void SetParkingInvoice(XString icao, double amount, bool unused, int32_t mode, XString text);
    // Nothing without the aircraft's charter row or a price above 0.
    void SetCharterRetrievalInvoice(const AircraftData& aircraft, XString actIcao, XString homeIcao, int32_t mode);
    // The tax at the difficulty's rate; 0.0 and nothing written for a result <= 0.
    double SetIncomeTaxInvoice(double result, XString text, int32_t mode);
    void SetShoolInvoice(uint32_t employeeId, double amount, int32_t mode);

    // Folds the booked invoices of each month and currency of the active
    // account into one collective invoice; keepRecent leaves the last twelve
    // months. Each month commits alone. Never throws: true when every month
    // was merged, false when another invoice or employee writer ran (nothing
    // merged) or a month failed (logged; the months before stay merged).
    bool CreateSammelRech(bool keepRecent);

private:
    double FeesInvoice(const AircraftData& aircraft, const XString* remark, XString icao, uint32_t passengers,
                       uint32_t mode, std::vector<FeeRow>& rows, double hours, double* discount, double* hourly,
                       double* perPassenger);
    double Charter(XString icao, XString fuelIcao, bool oneAirport, double minutes, double fuelKg,
                   double* fuelPrice, double* discount, AircraftData& aircraft, uint32_t mode, XString remark);

    airport_location airport_;
};

class Verkauf {
public:
    Verkauf() = default;
    virtual ~Verkauf() = default;

    int32_t GetMaxREHeadId();
    int32_t InitInvoicdeHead(LocalDBData& writer, InvoiceHead& head, uint32_t& counter, uint32_t vkType);
    void SetInvoicePos(LocalDBData& writer, uint32_t invoiceId, const InvoicePos& pos, int32_t status);
    void AbrechVKInvoice(uint32_t invoiceId, uint32_t vkType);
    void AbrechOpenVKs();
    // Returns the net booked (0.0: nothing booked).
    double BuchVKInvoice(uint32_t invoiceId);
    double BuchOpenVKs();
    void ErasePendingInvoices();

    // Contract income and other sales.
    // The share (0 to 100) of the mission's requirements that were done.
    double MetRequirements(uint32_t missionId);
    // Bonus and route positions of the missions; returns the total invoiced
    // and writes the bonus to *bonus (0 without one).
    double SetContractInvoice(const std::vector<uint32_t>& missions, uint32_t mode, double* bonus, XString text,
                              int32_t missionType);
    void SetAirplaneInvoice(double price, XString planeName, int32_t mode);
    void SetVKInvoice(double amount, XString text, int32_t mode);

    // As Einkauf::CreateSammelRech on the sale side.
    bool CreateSammelRech(bool keepRecent);
};
