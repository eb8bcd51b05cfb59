// The economy's generator of shared price data: airport fees, parking prices
// and the fuel cost table. Created for one use on the stack or with new.
#pragma once

#include <cstdint>

#include "core/xdatetime.h"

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
    // any row has expired; a current table is left alone.
    void RefreshAirportCosts();
    void RefreshHangarCosts();
    void RefreshFuelCostTable();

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
