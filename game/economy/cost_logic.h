// The economy's generator of shared price data: airport fees, parking prices
// and the fuel cost table. Created for one use on the stack or with new.
#pragma once

#include <cstdint>

#include "core/xdatetime.h"
#include "core/xstring.h"

class LocalDBData;

class CostLogic {
public:
    CostLogic() = default;
    virtual ~CostLogic() = default;

    // Airport fee row; masses in tonnes, the sum varied by a few per cent.
    void AddAirportCostPos(unsigned apc_id, int apsz_size, double from_t, double to_t, int cost_type,
                           double base_sum);
    // Fuel cost row, expiring after one day.
    void AddAirportCostPos(unsigned fuel_id, int ap_type, int eng_type, double fuel_cost);
    // Parking price row; masses in kilograms, the sum as passed.
    void AddAirportCostPos(unsigned hangar_id, int apsz_size, int parking_type, double from_kg, double to_kg,
                           double hangar_sum);

    // Each rebuilds its whole table, in one transaction, when it is empty or
    // any row has expired; a current table is left alone. One transaction, so
    // a failed rebuild keeps the old table and readers never see half of one.
    void RefreshAirportCosts();
    void RefreshHangarCosts();
    void RefreshFuelCostTable();

    // Airport fuel: refill of every due airport's stock and prices, and the
    // recalculation of the prices whose date has come.
    void CalcIcaoFuelCost();
    void RecalcPrices();
    // Unit price per litre of the engine type's fuel at the airport. With
    // withdraw set, *kg is taken from the advance-paid fuel, then from the
    // stock (all in one location unit), and left at the part the advance-paid
    // fuel did not cover; *shortage tells the stock ran out.
    double GetAirportFuelCost(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage, bool withdraw);
    // The price of *kg without touching the stock.
    double GetFuelPrice(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage);
    // The price of *kg, taking it from the stock.
    double CalcFuelPrice(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage);

    // Aircraft market: the base price table and the new and used listings,
    // each listing rebuilt when empty or expired, in one transaction.
    void CalcPlanePrices();
    // Rebuilds tt_plane_prices in one transaction; a failure keeps the old
    // table and is only logged.
    void CalcBasePlanePrices();
    void SetAircraftPrice(LocalDBData& db, unsigned eng_type, unsigned engine_cnt, double from_kg, double to_kg,
                          double step_kg, double factor);
    void SetTmpBasePlanePrices(LocalDBData& db, unsigned eng_type, unsigned engine_cnt, double weight_from,
                               double weight_to, double sum, bool is_heli);
    void InsertNewAircraft();
    void InsertUsedAircraft();
    // Charter cost table, rebuilt when due; not part of the refresh pass.
    void ReCalcCharterCost();
    void SetCharterCost(unsigned eng_type, unsigned engine_cnt, double weight_from, double weight_to,
                        double base_sum);

    // Applicant names: a name pair no employee of any account bears; after
    // 1000 draws without a free pair both names come back empty (the caller
    // then skips the applicant), so a full name space cannot hang the worker.
    void GetRandomName(XString& first, XString& last, unsigned& face_idx, bool& female);
    bool CheckIfExist(XString first, XString last);

    // Job applicants and loan offers of the active account.
    void GenerateEmployees();
    void GenerateLoans();

protected:
    // Row counter of the aircraft base price table.
    uint32_t row_counter_ = 0;

private:
    // Airport fee row with its edges already in kilograms.
    void InsertAirportCost(unsigned apc_id, int apsz_size, double from_kg, double to_kg, int cost_type,
                           double base_sum);
};

namespace cost_logic {
// The current local time moved forward by whole calendar days.
XDateTime DaysAhead(int days);
}  // namespace cost_logic
