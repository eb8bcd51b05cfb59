// The aircraft market of CostLogic: the base price table, the new and used
// listings, and the charter cost table.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/aircraft_queries.h"
#include "game/economy/cost_logic.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kCalcPlanePrices = 2002131016u;
constexpr uint32_t kCalcBasePrices = 2303232125u;
constexpr uint32_t kSetAircraftPrice = 2303232127u;
constexpr uint32_t kSetTmpPrice = 2002282209u;
constexpr uint32_t kInsertNew = 2303091301u;
constexpr uint32_t kInsertUsed = error_code::kInsertUsedAircraft;
constexpr uint32_t kReCalcCharter = 2002131016u;
constexpr uint32_t kSetCharterCost = 2002282209u;

struct PriceSequence {
    unsigned engType;
    unsigned engineCnt;
    double from;
    double to;
    double step;
    double factor;
};

constexpr PriceSequence kSequences[20] = {
    {0, 1, 0, 1000, 100, 75},          {0, 1, 1000, 4000, 250, 85},       {0, 1, 4000, 15000, 1000, 100},
    {0, 1, 15000, 250000, 5000, 105},  {0, 1, 250000, 999999, 20000, 105}, {0, 8, 0, 4000, 100, 120},
    {0, 8, 4000, 15000, 1000, 123},    {0, 8, 15000, 250000, 5000, 123},  {0, 8, 250000, 999999, 20000, 123},
    {11, 8, 0, 2500, 100, 150},        {11, 8, 2500, 5000, 250, 135},     {11, 8, 5000, 15000, 1000, 135},
    {11, 8, 15000, 250000, 5000, 135}, {11, 8, 250000, 999999, 20000, 135}, {12, 8, 0, 2500, 100, 280},
    {12, 8, 2500, 5000, 250, 280},     {12, 8, 5000, 60000, 5000, 280},   {12, 8, 60000, 150000, 5000, 850},
    {12, 8, 150000, 250000, 5000, 850}, {12, 8, 250000, 999999, 20000, 850}};

constexpr double kNewDiscounts[18] = {8.5, 8.0, 9.0, 7.5, 6.5, 7.0, 6.5, 1.8, 3.5,
                                      2.5, 2.8, 2.1, 4.5, 8.2, 7.5, 5.7, 3.2, 8.7};
constexpr double kUsedDiscounts[18] = {11.5, 3.0, 2.0, 2.5, 5.2, 1.4, 1.6, 1.7, 1.5,
                                       2.5, 2.8, 2.1, 4.5, 8.2, 7.5, 5.7, 3.2, 8.7};

// One model of the listings' queries.
struct Model {
    int32_t planeId;
    int32_t engineType;
    int32_t engineCnt;
    float maxWeight;
};

const char* const kModelQueryNew =
    "SELECT engine_type, engine_cnt, max_seats, max_weight, cruise_speed, ts_planes.plane_id, is_heli, curr_cnt FROM "
    "ts_planes LEFT OUTER JOIN (\tSELECT COUNT(*) AS curr_cnt, plane_id \tFROM tt_planes_to_buy \tWHERE sale = ? "
    "\tGROUP BY plane_id ) AS used_planes ON ts_planes.plane_id = used_planes.plane_id WHERE gesperrt = 0 AND "
    "ignore = 0 AND is_heli = ? AND ap_type = ? ";
const char* const kModelQueryUsed =
    "SELECT ap_type, engine_type, engine_cnt, max_seats, max_weight, cruise_speed, ts_planes.plane_id, is_heli, "
    "curr_cnt FROM ts_planes LEFT OUTER JOIN (\tSELECT COUNT(*) AS curr_cnt, plane_id \tFROM tt_planes_to_buy "
    "\tWHERE sale = ? \tGROUP BY plane_id ) AS used_planes ON ts_planes.plane_id = used_planes.plane_id WHERE "
    "gesperrt = 0 AND ignore = 0 AND is_heli = ? AND ap_type = ? ";

// The models of the kind and level with fewer than limit listings of the sale kind.
std::vector<Model> Candidates(bool used, bool heli, int level, int limit)
{
    std::vector<Model> out;
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(used), DataCont(heli), DataCont(level)});
    db.DoSQL(used ? kModelQueryUsed : kModelQueryNew, &params, false);
    const int off = used ? 1 : 0;
    for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
        if (db.GetValue(7 + off, r).GetInt() >= limit) continue;
        out.push_back({db.GetValue(5 + off, r).GetInt(), db.GetValue(0 + off, r).GetInt(),
                       db.GetValue(1 + off, r).GetInt(), static_cast<float>(db.GetValue(3 + off, r).AsDouble())});
    }
    return out;
}

double BasePrice(const Model& m, bool used)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(static_cast<double>(m.maxWeight)), DataCont(m.engineType),
                                         DataCont(m.engineType), DataCont(m.engineCnt)});
    std::string sql =
        "SELECT MAX(sum) FROM tt_plane_prices WHERE ? BETWEEN weight_from AND weight_to AND eng_type = (CASE WHEN ? "
        "== 10 THEN 0 ELSE ? END) AND ? <= engine_cnt";
    if (used) sql += " ";
    db.DoSQL(sql, &params, false);
    return db.HasRow(0) ? db.GetValue(0, 0).AsDouble() : 0.0;
}

int32_t NextPriceId()
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT MAX(price_id) FROM tt_planes_to_buy ", nullptr, false);
    return (db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0) + 1;
}

void InsertListing(int32_t priceId, int32_t planeId, const XDateTime& dateTo, double price, bool used,
                   const double (&cond)[6])
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(priceId), DataCont(planeId), DataCont(0), DataCont(dateTo),
                                         DataCont(price), DataCont(0.0), DataCont(used), DataCont(cond[0]),
                                         DataCont(cond[1]), DataCont(cond[2]), DataCont(cond[3]), DataCont(cond[4]),
                                         DataCont(cond[5])});
    db.DoSQL("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, "
             "sale,buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
             "buy_cond_fuselage ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
             &params, false);
}

// Due when it has no entry or its earliest entry's date has come.
bool ListingDue(bool used, const XDateTime& now)
{
    LocalDBData db(GAME_DATA, true);
    aircraft_queries::FirstOfferToEnd(db, used);
    if (!db.HasRow(0) || db.GetValue(1, 0).GetInt() == 0) return true;
    const DataCont date = db.GetValue(0, 0);
    if (date.GetType() != DC_DATETIME) return true;
    return now.IsAtOrAfter(date.GetXDateTime());
}

// Recent flights of the kind since the date: -1 when none, else their count.
int RecentFlights(bool heli, const XDateTime& since)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(since)});
    db.DoSQL(heli ? "SELECT tb_flight.plane_id FROM tb_flight INNER JOIN ts_planes ON tb_flight.plane_id = "
                    "ts_planes.plane_id WHERE is_heli = 1 AND flight_end >= ? LIMIT 1 "
                  : "SELECT tb_flight.plane_id FROM tb_flight INNER JOIN ts_planes ON tb_flight.plane_id = "
                    "ts_planes.plane_id WHERE is_heli = 0 AND flight_end >= ? LIMIT 1 ",
             &params, false);
    if (!db.HasRow(0)) return -1;
    DataContList again = MakeParamList({DataCont(since)});
    db.DoSQL(heli ? "SELECT COUNT(tb_flight.plane_id) FROM tb_flight INNER JOIN ts_planes ON tb_flight.plane_id = "
                    "ts_planes.plane_id WHERE is_heli = 1 AND flight_end >= ? "
                  : "SELECT COUNT(tb_flight.plane_id) FROM tb_flight INNER JOIN ts_planes ON tb_flight.plane_id = "
                    "ts_planes.plane_id WHERE is_heli = 0 AND flight_end >= ? ",
             &again, false);
    return db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0;
}

XDateTime DaysBack(int days)
{
    XDateTime t;
    t.SubDays(days);
    return t;
}

}  // namespace

namespace cost_logic {

// How many of a level's n used-listing candidates to offer.
int UsedListingCount(int level, int n)
{
    if (n <= 0) return 0;
    if (level >= 8) return global_get_random(0, 2) == 1 ? 0 : 1;
    const int low = std::max(static_cast<int>(std::floor(0.2f * static_cast<float>(n))), 1);
    const int high = std::min(std::max(static_cast<int>(std::floor(0.5f * static_cast<float>(n))), 3), n);
    return global_get_random(low, high);
}

}  // namespace cost_logic

void CostLogic::CalcPlanePrices()
{
    RethrowStyle(kCalcPlanePrices, "CalcPlanePrices(...)", [&] {
        const XDateTime now;
        const bool usedDue = ListingDue(true, now);
        const bool newDue = ListingDue(false, now);
        if (!usedDue && !newDue) {
            // An emptied price table (a database upgrade empties it) is
            // rebuilt without touching the current listings: the sale
            // dialog values aircraft by it.
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("SELECT price_id FROM tt_plane_prices LIMIT 1", nullptr, false);
            if (!db.HasRow(0)) CalcBasePlanePrices();
            return;
        }
        CalcBasePlanePrices();
        // Each listing is replaced in one unit: a failure keeps the old one.
        if (usedDue) {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("DELETE FROM tt_planes_to_buy WHERE sale = 1 ", nullptr, false);
            InsertUsedAircraft();
            unit.Commit();
        }
        if (newDue) {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("DELETE FROM tt_planes_to_buy WHERE sale = 0 ", nullptr, false);
            InsertNewAircraft();
            unit.Commit();
        }
    });
}

void CostLogic::CalcBasePlanePrices()
{
    try {
        LocalDBData db(GAME_DATA, true);
        try {
            db.BeginTrans();
            row_counter_ = 0;
            int k = 0;
            for (const PriceSequence& s : kSequences) {
                SetAircraftPrice(db, s.engType, s.engineCnt, s.from, s.to, s.step, s.factor);
                G_WRAPPER::SetSubProgress(++k, 20.0);
            }
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            throw;
        }
    } catch (const ErrorList&) {
        // Logged when made; the listings use the table as it is.
    } catch (...) {
        ErrorList logged(kCalcBasePrices, global_get_text(1) + "CalcBasePlanePrices(...)");
    }
}

void CostLogic::SetAircraftPrice(LocalDBData& db, unsigned eng_type, unsigned engine_cnt, double from_kg,
                                 double to_kg, double step_kg, double factor)
{
    RethrowStyle(kSetAircraftPrice, "SetAircraftPrice(...)", [&] {
        for (double w = from_kg; w < to_kg; w += step_kg)
            SetTmpBasePlanePrices(db, eng_type, engine_cnt, w, w + step_kg, w * factor, false);
    });
}

void CostLogic::SetTmpBasePlanePrices(LocalDBData& db, unsigned eng_type, unsigned engine_cnt, double weight_from,
                                      double weight_to, double sum, bool is_heli)
{
    RethrowStyle(kSetTmpPrice, "SetTmpBasePlanePrices(...)", [&] {
        if (row_counter_ == 0) db.DoSQL("DELETE FROM tt_plane_prices ", nullptr, false);
        ++row_counter_;
        DataContList params =
            MakeParamList({DataCont(row_counter_), DataCont(eng_type), DataCont(engine_cnt), DataCont(weight_from),
                           DataCont(weight_to), DataCont(sum), DataCont(cost_logic::DaysAhead(5)), DataCont(is_heli)});
        db.DoSQL("INSERT INTO tt_plane_prices (price_id, eng_type, engine_cnt, weight_from, weight_to, sum, "
                 "price_update, is_heli) VALUES (?,?,?,?,?,?,?,?)",
                 &params, false);
    });
}

void CostLogic::InsertNewAircraft()
{
    RethrowStyle(kInsertNew, "InsertNewAircraft(...)", [&] {
        const XDateTime dateTo = cost_logic::DaysAhead(5);
        for (bool heli : {false, true}) {
            for (int level = 1; level <= 9; ++level) {
                for (const Model& m : Candidates(false, heli, level, 1)) {
                    const double base = BasePrice(m, false);
                    const double d = kNewDiscounts[global_get_random(0, 17)];
                    const double price = global_round(base - d / 100.0 * base, 2);
                    if (!(price > 0.0)) continue;
                    double cond[6];
                    for (double& c : cond) c = global_get_random_double(95.0, 100.0);
                    InsertListing(NextPriceId(), m.planeId, dateTo, price, false, cond);
                }
            }
        }
    });
}

void CostLogic::InsertUsedAircraft()
{
    RethrowStyle(kInsertUsed, "InsertNewAircraft(...)", [&] {
        const XDateTime dateTo = cost_logic::DaysAhead(3);
        const XDateTime since = DaysBack(30);
        const int heliFlights = RecentFlights(true, since);
        const int planeFlights = RecentFlights(false, since);
        const bool noneFlown = heliFlights < 0 && planeFlights < 0;

        std::vector<Model> byLevel[10];
        for (bool heli : {false, true}) {
            const int flights = heli ? heliFlights : planeFlights;
            if (!noneFlown && flights <= 0) continue;
            for (int level = 1; level <= 9; ++level) {
                std::vector<Model> found = Candidates(true, heli, level, 2);
                byLevel[level].insert(byLevel[level].end(), found.begin(), found.end());
            }
        }
        std::vector<Model> selection;
        for (int level = 1; level <= 9; ++level) {
            std::vector<Model>& pool = byLevel[level];
            const int k = cost_logic::UsedListingCount(level, static_cast<int>(pool.size()));
            // k different candidates, each remaining one equally likely.
            for (int i = 0; i < k; ++i) {
                const int pick = global_get_random(i, static_cast<int>(pool.size()) - 1);
                std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(pick)]);
                selection.push_back(pool[static_cast<size_t>(i)]);
            }
        }
        for (const Model& m : selection) {
            const double base = BasePrice(m, true);
            if (!(base > 0.0)) continue;
            const int32_t priceId = NextPriceId();
            double cond[6];
            double discount = 12.0;
            for (double& c : cond) c = global_get_random_double(45.0, 95.0);
            discount += kUsedDiscounts[global_get_random(0, 17)];
            for (double c : cond) discount += (95.0 - c) / 10.0;
            const double price = global_round(base - discount / 100.0 * base, 2);
            InsertListing(priceId, m.planeId, dateTo, price, true, cond);
        }
    });
}

void CostLogic::ReCalcCharterCost()
{
    RethrowStyle(kReCalcCharter, "ReCalcCharterCost(...)", [&] {
        {
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("SELECT chc_id FROM ts_charter_cost ", nullptr, false);
            if (db.HasRow(0)) {
                DataContList now = MakeParamList({DataCont(XDateTime())});
                db.DoSQL("SELECT chc_id FROM ts_charter_cost WHERE chc_update <= ? ", &now, false);
                if (!db.HasRow(0)) return;
            }
            db.DoSQL("DELETE FROM ts_charter_cost ", nullptr, false);
        }
        static constexpr double kBands[14][3] = {
            {0, 472.5, 75},         {472.5, 2500, 150},     {2500, 5700, 250},       {5700, 7000, 450},
            {7000, 10000, 650},     {10000, 12500, 860},    {12500, 17000, 4850},    {17000, 40000, 7500},
            {40000, 60000, 15400},  {60000, 100000, 18500}, {100000, 135000, 21050}, {135000, 250000, 24500},
            {250000, 560000, 28000}, {560000, 999999, 31000}};
        for (const auto& b : kBands) {
            SetCharterCost(10, 8, b[0], b[1], b[2]);
            SetCharterCost(11, 8, b[0], b[1], b[2] * 1.15);
            SetCharterCost(12, 8, b[0], b[1], b[2] * 1.25);
        }
    });
}

void CostLogic::SetCharterCost(unsigned eng_type, unsigned engine_cnt, double weight_from, double weight_to,
                               double base_sum)
{
    RethrowStyle(kSetCharterCost, "SetCharterCost(...)", [&] {
        static constexpr double kShares[9] = {0.05, 0.08, 0.10, 0.11, 0.12, -0.05, -0.08, -0.10, -0.11};
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT MAX(chc_id) FROM ts_charter_cost ", nullptr, false);
        const int32_t id = (db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0) + 1;
        const double p = kShares[global_get_random(0, 8)];
        const double sum = global_get_random(0, 1) == 1 ? base_sum + base_sum * p : base_sum - base_sum * p;
        DataContList params =
            MakeParamList({DataCont(id), DataCont(eng_type), DataCont(engine_cnt), DataCont(weight_from),
                           DataCont(weight_to), DataCont(cost_logic::DaysAhead(7)), DataCont(sum)});
        db.DoSQL("INSERT INTO ts_charter_cost (chc_id, eng_type, engine_cnt, weight_from, weight_to, chc_update, "
                 "chc_sum) VALUES (?,?,?,?,?,?,?)",
                 &params, false);
    });
}
