// Rules of the contract pages that need no window: brackets, the filter
// clauses with their bound values, queue compatibility, weight bands, the
// rank fill and the once-a-day reload rule.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/datacontlist.h"
#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/aircraft_classes.h"
#include "game/airport_fees.h"
#include "game/airport_lookups.h"
#include "ui/element_desc.h"

namespace contracts {

// Weight bracket of a maximum weight (lower < w <= upper); `current` when
// no bracket holds it.
int32_t WeightBracket(double maxWeight, int32_t current);

// Distance bracket of a cruise speed by the speed brackets; 0 when none.
int32_t DistanceBracket(const SpeedBrackets& b, double cruise);

// Index of the nearest FBO (the earlier wins a tie); -1 without FBOs.
int NearestFbo(const std::vector<FBOListEntry>& fbos, double lat, double lon);

// The filter values of the contract list.
struct ContractFilter {
    bool heli = false;
    bool vip = false;
    int32_t genType = 0;
    int32_t dist = 0;
    int32_t weight = 0;
    uint32_t fbo = 0;
    uint32_t type = 0;
    XString from;  // trimmed, upper-cased by the builder
    XString to;
    // Route index, or a group: 3000 FBO routes, 6000 multi legs, 10000
    // single legs; 0 no filter.
    int32_t route = 0;
};

// Appends the filter to the list's WHERE text: the base conditions stay in
// force and a custom mission ignores only the filters. Values go to params.
void AppendContractFilter(XString& where, DataContList& params, ContractFilter f);

// The WHERE text of the airport combos with its bound values (account first).
XString AirportComboWhere(DataContList& params, uint32_t account, bool heli, int32_t dist, int32_t acDist,
                          int32_t weight, uint32_t type, const XString& from, const XString& to);

// Whether a queued mission of type q may stay with a new one of type n.
bool TypeMayJoin(uint32_t n, uint32_t q);

// Colour of the payload preview: 0 progress colour, 1 orange, 2 red.
int PreviewBand(double percent);
// Colour band of the weight summary: 0 progress colour, 1 orange, 2 red.
int SummaryBand(double percent);
// Percent of the maximum weight; 0 for a maximum of 0.
double WeightPercent(double total, double maxWeight);

// Fill of the rank bar: hours against the next level's hours, 0 to 100;
// 100 at the top level (next 0).
double RankFill(double hours, double next);
// The rank line: the caption, " ", whole hours, "/", whole next hours.
XString RankText(const XString& caption, double hours, double next);

// Both times on the same local calendar day.
bool IsSameDay(const XDateTime& a, const XDateTime& b);

// The clear flag of a confirmed reload. At difficulty 3 the stored
// date-time of the last reload decides; `store` is set when the caller
// must write `now` as the new stored value.
bool ReloadClearFlag(uint32_t difficulty, bool hasStored, const XDateTime& stored, const XDateTime& now,
                     bool& store);

// Percentage shown on the reload button for a progress pair; false when
// the shown value stays (maximum of 0).
bool ReloadProgress(double current, double maximum, double& percent);

// Empties out and fills it with the icon of each contract type (column
// "mission_icon", keyed by the type code) from the textures folder.
void MissionTypeIcons(std::vector<texture_info>& out);

// ---- the contract map ----

// Route kind of a contract on the map: 5 accepted (status 2 or more, not
// 20); offered: 2 for generator type 2, 10 custom, else 6.
int32_t MapRouteKind(int32_t status, int32_t genType, uint32_t customId);

// The route combo's rows after its fixed ones: "FBO route - n" for
// 3000 < r < 6000 and "Multi leg - n" for 6000 <= r < 10000, numbered per
// kind in the given order; other indices give no row.
std::vector<std::pair<int32_t, XString>> RouteComboRows(const std::vector<int32_t>& indices);

// The waypoint overlay's values and conditions: the statement's own values
// (requirement type 6, not done, the account, the helicopter flag), then the
// brackets, generator type, FBO and (when types is not empty) the mission
// types, each condition with its values in params.
XString WaypointOverlayConditions(DataContList& params, const std::vector<uint32_t>& types, uint32_t account,
                                 bool heli, int32_t genType, uint32_t fbo, int32_t dist, int32_t weight);

// ---- the route cost estimate ----

// "hh:mm" of the absolute minutes.
XString FlightTimeText(int32_t minutes);

// Income tax rate of a difficulty: 2, 1, 3 give 0.1, 0.19, 0.22 as
// single-precision values; any other 0.
double IncomeTaxRate(uint32_t difficulty);

struct RouteCostInput {
    double contract = 0.0;       // C
    double charter = 0.0;        // H
    double fuel = 0.0;           // F
    double fuelDiscount = 0.0;   // D1
    double firstHourFuel = 0.0;  // D2
    double feeDiscounts = 0.0;   // R
    uint32_t passengers = 0;     // P
    uint32_t difficulty = 0;
};
struct RouteCostFigures {
    double start = 0.0;     // S
    double emission = 0.0;  // E
    double pax = 0.0;       // X
    double cost = 0.0;      // K
    double gross = 0.0;     // B
    double tax = 0.0;       // T: none on a loss
    double net = 0.0;       // N
};
// The sums of the estimate over all fee rows (kind 4 counts nowhere).
RouteCostFigures SumRouteCosts(const std::vector<FeeRow>& fees, const RouteCostInput& in);

}  // namespace contracts
