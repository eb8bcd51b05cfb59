// Airport fees, hangar and tie-down prices and the FBO rent of an airport.
// The cost tables (ts_airport_cost, ts_hangar_cost) are the economy's; these
// lookups only read them. Any thread; no state.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One fee kind of an airport's fee list.
struct FeeRow {
    uint32_t cost_type = 0;
    double fee = 0.0;       // euros, all matching rows of the kind
    double discount = 0.0;  // fee x the FBO discount factor
};

namespace G_WRAPPER {

// Adds the fee rows of the size class for the weight (kg) to list: kind 3 is
// a rate per tonne, kind 4 is waived at the main FBO; rows of a kind already
// in list are added to it. The discount factor is 0.6 (single precision) at
// the main FBO, 0.25 with another FBO (fboId not 0), else 0. Throws ErrorList.
void CalcFees(std::vector<FeeRow>& list, int32_t size, double weight, uint32_t fboId, uint8_t mainFbo);
// The same with the company's unlocked FBO and the size of the airport icao.
void CalcFees(std::vector<FeeRow>& list, XString icao, double weight);
// The fee list of the aircraft's maximum weight; sum = the total discount.
void GetFeesSum(std::vector<FeeRow>& list, XString icao, double* sum, const AircraftData& aircraft);
// The fee list and sum as GetFeesSum, plus the airport's runways and the
// names of its helipads for display.
void CalcFees(std::vector<FeeRow>& list, XString icao, double* sum, const AircraftData& aircraft,
              uint32_t* runwayCount, std::vector<RunwayData>& runways, uint32_t* helipadCount,
              std::vector<XString>& helipadNames);
// Hangar (parking type 2) or tie-down (1) price per billing period; 0.0 and
// an error line when no band matches. Never throws.
double GetHangarCost(XString icao, double weight, uint32_t parkingType);
// The FBO rent rate of the airport's size class; 0.0 and an error line for an
// unknown size. Never throws.
double GetFBOCost(XString icao);

}  // namespace G_WRAPPER
