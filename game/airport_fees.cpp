#include "game/airport_fees.h"

#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_flight_data.h"
#include "game/location_queries.h"

namespace {

// The single-precision 0.6 of the main FBO's discount.
constexpr double kMainFboFactor = static_cast<double>(0.6f);
constexpr double kOtherFboFactor = 0.25;

// apsz_size of the airport in the location database; 0 without a row.
int32_t AirportSize(const XString& icao)
{
    LocalDBData db(LOC_DATA, true);
    DataContList params = MakeParamList({DataCont(icao)});
    if (location_queries::AirportSizeIdAndCity(db, &params) < 1) return 0;
    return db.GetValue(0, 0).GetInt();
}

double SumOfDiscounts(const std::vector<FeeRow>& list)
{
    double sum = 0.0;
    for (const FeeRow& row : list) sum += row.discount;
    return sum;
}

}  // namespace

namespace G_WRAPPER {

void CalcFees(std::vector<FeeRow>& list, int32_t size, double weight, uint32_t fboId, uint8_t mainFbo)
{
    RethrowStyle(2011010107u, "CalcFees(...)", [&] {
        const double factor = mainFbo != 0 ? kMainFboFactor : fboId != 0 ? kOtherFboFactor : 0.0;
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(size), DataCont(weight)});
        db.DoSQL("SELECT apc_sum, cost_type FROM ts_airport_cost WHERE apsz_size = ? AND ? BETWEEN from_mtom AND "
                 "to_mtom ",
                 &params, false);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            double amount = db.GetValue(0, row).AsDouble();
            const uint32_t kind = db.GetValue(1, row).ConvertTo(DC_UINT).GetUInt();
            if (kind == 4 && mainFbo != 0) amount = 0.0;
            const double fee = kind == 3 ? weight / 1000.0 * amount : amount;
            FeeRow* found = nullptr;
            for (FeeRow& e : list) {
                if (e.cost_type == kind) {
                    found = &e;
                    break;
                }
            }
            if (found) {
                found->fee += fee;
                found->discount = found->fee * factor;
            } else {
                list.push_back({kind, fee, fee * factor});
            }
        }
    });
}

void CalcFees(std::vector<FeeRow>& list, XString icao, double weight)
{
    uint32_t fboId = 0;
    uint8_t mainFbo = 0;
    int32_t size = 0;
    RethrowStyle(2004021536u, "CalcFees(...)", [&] {
        const int account = GetActAccount();
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(account), DataCont(icao)});
        if (location_queries::FboAt(db, &params) > 0) {
            fboId = db.GetValue(0, 0).ConvertTo(DC_UINT).GetUInt();
            mainFbo = db.GetValue(1, 0).ConvertTo(DC_UINT).GetUInt() != 0 ? 1 : 0;
        }
        size = AirportSize(icao);
    });
    // Its failure reaches the caller as its own.
    CalcFees(list, size, weight, fboId, mainFbo);
}

void GetFeesSum(std::vector<FeeRow>& list, XString icao, double* sum, const AircraftData& aircraft)
{
    CalcFees(list, icao, static_cast<double>(aircraft.max_weight));
    if (sum) *sum = SumOfDiscounts(list);
}

void CalcFees(std::vector<FeeRow>& list, XString icao, double* sum, const AircraftData& aircraft,
              uint32_t* runwayCount, std::vector<RunwayData>& runways, uint32_t* helipadCount,
              std::vector<XString>& helipadNames)
{
    airport_location loc;
    loc.icao_nr = icao;
    if (sum) *sum = 0.0;
    if (runwayCount) *runwayCount = 0;
    if (helipadCount) *helipadCount = 0;
    RethrowStyle(2004021536u, "CalcFees(...)", [&] {
        // An unknown airport has no runways to show.
        SetIcaoData(loc, false, true);
        for (const RunwayData& rwy : loc.runways) {
            if (rwy.rwy_type == 3) {
                helipadNames.push_back(rwy.rwy_bez);
                if (helipadCount) ++*helipadCount;
            } else {
                runways.push_back(rwy);
                if (runwayCount) ++*runwayCount;
            }
        }
    });
    CalcFees(list, icao, static_cast<double>(aircraft.max_weight));
    if (sum) *sum = SumOfDiscounts(list);
}

double GetHangarCost(XString icao, double weight, uint32_t parkingType)
{
    double cost = 0.0;
    return SwallowStyle(2006130952u, "GetHangarCost(...)", 0.0, [&] {
        const int32_t size = AirportSize(icao);
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(size), DataCont(parkingType), DataCont(weight)});
        if (db.DoSQL("SELECT hangar_sum FROM ts_hangar_cost WHERE apsz_size = ? AND parking_type = ? AND ? BETWEEN "
                     "from_mtom AND to_mtom ",
                     &params, false) > 0) {
            cost = db.GetValue(0, 0).AsDouble();
        }
        if (cost <= 0.0) {
            ErrorList logged(2006130951u,
                             global_get_text(1) + "hangar_sum " + std::to_string(size) + "nicht bekannt");
        }
        return cost;
    });
}

double GetFBOCost(XString icao)
{
    static constexpr double kRent[9] = {350.0, 850.0, 1250.0, 1850.0, 1950.0, 2180.0, 2550.0, 150.0, 150.0};
    return SwallowStyle(2003101707u, "GetRatings(...)", 0.0, [&] {
        const int32_t size = AirportSize(icao);
        if (size >= 1 && size <= 9) return kRent[size - 1];
        ErrorList logged(2003101706u, global_get_text(1) + "apsz_size " + std::to_string(size) + "nicht bekannt");
        return 0.0;
    });
}

}  // namespace G_WRAPPER
