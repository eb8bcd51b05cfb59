// The rules of the contract pages without a window: brackets, bands, the
// rank fill, the once-a-day reload and the filter clauses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "views/main/contract_rules.h"

namespace {

using namespace contracts;

TEST(ContractRules, WeightBrackets) {
    EXPECT_EQ(WeightBracket(7000.0, -1), 1);
    EXPECT_EQ(WeightBracket(7000.5, -1), 2);
    EXPECT_EQ(WeightBracket(999999.0, -1), 7);
    EXPECT_EQ(WeightBracket(1000000.0, 4), 4);  // above the table: unchanged
    EXPECT_EQ(WeightBracket(0.0, 3), 3);
}

TEST(ContractRules, DistanceBracketsBySpeed) {
    SpeedBrackets b{{{1, 0, 130}, {2, 130, 180}, {3, 180, 1000}, {0, 0, 0}}};
    EXPECT_EQ(DistanceBracket(b, 130), 1);
    EXPECT_EQ(DistanceBracket(b, 130.5), 2);
    EXPECT_EQ(DistanceBracket(b, 180), 2);
    EXPECT_EQ(DistanceBracket(b, 181), 3);
}

TEST(ContractRules, NearestFboEarlierWinsATie) {
    std::vector<FBOListEntry> fbos(3);
    fbos[0].lat = 10.0;
    fbos[1].lat = -1.0;
    fbos[2].lat = 1.0;
    EXPECT_EQ(NearestFbo(fbos, 0.0, 0.0), 1);
    EXPECT_EQ(NearestFbo(fbos, -1.0, 0.0), 1);  // standing at it
    EXPECT_EQ(NearestFbo({}, 0.0, 0.0), -1);
}

TEST(ContractRules, CompatibilityTableIsNotSymmetric) {
    struct Case {
        uint32_t n, q;
        bool ok;
    };
    const Case cases[] = {{1, 1, true},  {1, 2, true},   {1, 9, true},  {1, 3, false}, {2, 8, true},
                          {8, 1, false}, {3, 4, true},   {3, 9, false}, {9, 3, true},  {5, 5, true},
                          {5, 1, false}, {13, 13, true}, {11, 5, true}, {0, 7, true},  {16, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(TypeMayJoin(c.n, c.q), c.ok) << c.n << " with " << c.q;
}

TEST(ContractRules, WeightBands) {
    EXPECT_EQ(PreviewBand(75.0), 0);
    EXPECT_EQ(PreviewBand(80.0), 1);
    EXPECT_EQ(PreviewBand(90.0), 0);
    EXPECT_EQ(PreviewBand(95.0), 2);
    EXPECT_EQ(SummaryBand(80.0), 0);
    EXPECT_EQ(SummaryBand(85.0), 1);
    EXPECT_EQ(SummaryBand(90.0), 0);
    EXPECT_EQ(SummaryBand(95.0), 2);
    EXPECT_EQ(WeightPercent(1500.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(WeightPercent(1500.0, 2000.0), 75.0);
}

TEST(ContractRules, RankFillFollowsTheHours) {
    EXPECT_DOUBLE_EQ(RankFill(5.0, 10.0), 50.0);
    EXPECT_DOUBLE_EQ(RankFill(0.0, 10.0), 0.0);
    EXPECT_DOUBLE_EQ(RankFill(12.0, 10.0), 100.0);
    EXPECT_DOUBLE_EQ(RankFill(170.0, 0.0), 100.0);  // top level
    EXPECT_EQ(RankText("Hours", 12.9, 30.0), "Hours 12/30");
    EXPECT_EQ(RankText("Hours", 170.2, 0.0), "Hours 170/0");
}

TEST(ContractRules, ReloadProgress) {
    double p = -1.0;
    EXPECT_TRUE(ReloadProgress(50.0, 200.0, p));
    EXPECT_DOUBLE_EQ(p, 25.0);
    EXPECT_TRUE(ReloadProgress(200.0, 200.0, p));
    EXPECT_DOUBLE_EQ(p, 0.0);
    p = 42.0;
    EXPECT_FALSE(ReloadProgress(10.0, 0.0, p));
    EXPECT_DOUBLE_EQ(p, 42.0);
}

class ReloadDay : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        saved_ = tz ? tz : "";
        had_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        zclock::UseSystemClocks();
    }
    std::string saved_;
    bool had_ = false;
};

TEST_F(ReloadDay, OnceADayAtDifficultyThree) {
    const XDateTime evening(2026, 3, 10, 23, 30, 0);
    const XDateTime later(2026, 3, 10, 23, 59, 0);
    const XDateTime nextDay(2026, 3, 11, 0, 10, 0);
    bool store = false;
    // The first reload ever stores the time and does not clear.
    EXPECT_FALSE(ReloadClearFlag(3, false, evening, evening, store));
    EXPECT_TRUE(store);
    EXPECT_FALSE(ReloadClearFlag(3, true, evening, later, store));
    EXPECT_FALSE(store);
    EXPECT_TRUE(ReloadClearFlag(3, true, later, nextDay, store));
    EXPECT_TRUE(store);
    // Other difficulties always clear and never store.
    EXPECT_TRUE(ReloadClearFlag(2, true, evening, later, store));
    EXPECT_FALSE(store);
    // 23:30 UTC on the 10th is already the 11th in Berlin.
    EXPECT_TRUE(IsSameDay(XDateTime::FromSeconds(1773185400), nextDay));
}

TEST(ContractRules, FilterClauseBindsEveryValue) {
    ContractFilter f;
    f.heli = true;
    f.vip = false;
    f.dist = 2;
    f.weight = 3;
    f.fbo = 7;
    f.type = 5;
    f.from = " ed'df ";
    f.to = "";
    XString where = "WHERE base ";
    DataContList p;
    AppendContractFilter(where, p, f);
    EXPECT_EQ(where,
              "WHERE base  AND (( tb_missions.is_heli = ? AND tb_missions.is_vip = ? AND (tb_missions.dist_bracket = "
              "? OR tb_missions.dist_bracket = 0) AND (tb_missions.weight_bracket = ? OR tb_missions.weight_bracket = "
              "0) AND (tb_missions.fbo_id = ? OR tb_missions.fbo_id = 0 OR tb_missions.fbo_id_to = ?) AND "
              "ts_mission_type.miss_type_id = ? AND tb_missions.icao_from = ?) OR tb_missions.custom_id != 0) ");
    ASSERT_EQ(p.GetCount(), 8u);
    EXPECT_EQ(p.GetValue(0).GetInt(), 1);
    EXPECT_EQ(p.GetValue(4).GetInt(), 7);
    EXPECT_EQ(p.GetValue(5).GetInt(), 7);
    EXPECT_EQ(p.GetValue(7).GetString(), "ED'DF");

    // Generator type 3 drops the bracket and FBO conditions only.
    f.genType = 3;
    where = "WHERE base ";
    p.Clear();
    AppendContractFilter(where, p, f);
    EXPECT_EQ(where.find("dist_bracket"), std::string::npos);
    EXPECT_EQ(where.find("fbo_id"), std::string::npos);
    EXPECT_NE(where.find("miss_gen_type = ?"), std::string::npos);
    EXPECT_NE(where.find("icao_from = ?"), std::string::npos);
    EXPECT_EQ(p.GetCount(), 5u);
}

TEST(ContractRules, AirportComboWhere) {
    DataContList p;
    const XString w = AirportComboWhere(p, 1, false, 0, 2, 0, 0, "eddf", "");
    EXPECT_EQ(w,
              "WHERE tb_missions.status = 1 AND account_id = ? AND tb_missions.is_heli = ? AND "
              "tb_missions.dist_bracket BETWEEN 0 AND ? AND tb_missions.icao_from = ? ");
    ASSERT_EQ(p.GetCount(), 4u);
    EXPECT_EQ(p.GetValue(2).GetInt(), 2);
    EXPECT_EQ(p.GetValue(3).GetString(), "EDDF");
}

TEST(ContractRules, RouteGroupsBindTheirBounds) {
    struct Case {
        int32_t route;
        const char* clause;  // after the aircraft flags
        std::vector<int> values;
    };
    const Case cases[] = {
        {0, "", {}},
        {3000, " AND tb_missions.route_idx >= ? AND tb_missions.route_idx < ?", {3000, 6000}},
        {6000, " AND tb_missions.route_idx >= ? AND tb_missions.route_idx < ?", {6000, 10000}},
        {10000, " AND tb_missions.route_idx >= ?", {10000}},
        {4711, " AND tb_missions.route_idx = ?", {4711}},
    };
    for (const Case& c : cases) {
        ContractFilter f;
        f.route = c.route;
        XString where = "WHERE base ";
        DataContList p;
        AppendContractFilter(where, p, f);
        EXPECT_EQ(where, std::string("WHERE base  AND (( tb_missions.is_heli = ? AND tb_missions.is_vip = ?") +
                             c.clause + ") OR tb_missions.custom_id != 0) ")
            << c.route;
        ASSERT_EQ(p.GetCount(), 2u + c.values.size()) << c.route;
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(p.GetValue(2 + i).GetInt(), c.values[i]) << c.route;
    }
}

TEST(ContractRules, WaypointOverlayBindsFiltersAndOneValuePerType) {
    DataContList p;
    XString c = WaypointOverlayConditions(p, {1, 12}, 7, true, 2, 9, 3, 4);
    EXPECT_EQ(c,
              "AND (dist_bracket = ? OR dist_bracket = 0) AND (weight_bracket = ? OR weight_bracket = 0)  AND "
              "miss_gen_type = ?  AND (fbo_id = ? OR fbo_id = 0)  AND miss_type_id IN (?,?)");
    std::vector<int> values;
    for (uint32_t i = 0; i < p.GetCount(); ++i) values.push_back(p.GetValue(i).GetInt());
    EXPECT_EQ(values, (std::vector<int>{6, 0, 7, 1, 3, 4, 2, 9, 1, 12}));

    // Generator type 3 drops the FBO; no types: every type.
    p.Clear();
    c = WaypointOverlayConditions(p, {}, 7, false, 3, 9, 0, 0);
    EXPECT_EQ(c, " AND miss_gen_type = ? ");
    EXPECT_EQ(p.GetCount(), 5u);
}

TEST(ContractRules, RouteComboNumbersEachKind) {
    const auto rows = RouteComboRows({2000, 3000, 3001, 3002, 6000, 9999, 10000, 3500});
    std::vector<std::pair<int32_t, std::string>> got;
    for (const auto& r : rows) got.emplace_back(r.first, r.second);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, std::string>>{{3001, "FBO route - 1"},
                                                                 {3002, "FBO route - 2"},
                                                                 {6000, "Multi leg - 1"},
                                                                 {9999, "Multi leg - 2"},
                                                                 {3500, "FBO route - 3"}}));
}

TEST(ContractRules, RouteKinds) {
    EXPECT_EQ(MapRouteKind(1, 2, 0), 2);
    EXPECT_EQ(MapRouteKind(5, 2, 0), 5);
    EXPECT_EQ(MapRouteKind(1, 1, 3), 10);
    EXPECT_EQ(MapRouteKind(20, 1, 3), 10);
    EXPECT_EQ(MapRouteKind(2, 1, 3), 5);
    EXPECT_EQ(MapRouteKind(1, 1, 0), 6);
    EXPECT_EQ(MapRouteKind(20, 0, 0), 6);
}

TEST(ContractRules, FlightTimeText) {
    EXPECT_EQ(FlightTimeText(130), "02:10");
    EXPECT_EQ(FlightTimeText(75), "01:15");
    EXPECT_EQ(FlightTimeText(600), "10:00");
    EXPECT_EQ(FlightTimeText(-65), "01:05");
    EXPECT_EQ(FlightTimeText(0), "00:00");
}

TEST(ContractRules, RouteCostSumsOfTheWorkedExample) {
    const std::vector<FeeRow> fees = {{1, 60.0, 10.0}, {2, 40.0, 0.0}, {3, 50.0, 0.0}, {4, 999.0, 20.0},
                                      {5, 4.0, 0.0}};
    RouteCostInput in;
    in.contract = 10000;
    in.charter = 2000;
    in.fuel = 500;
    in.fuelDiscount = 20;
    in.firstHourFuel = 200;
    in.feeDiscounts = 30;
    in.passengers = 10;
    in.difficulty = 1;
    const RouteCostFigures f = SumRouteCosts(fees, in);
    EXPECT_EQ(f.start, 100.0);
    EXPECT_EQ(f.emission, 50.0);
    EXPECT_EQ(f.pax, 40.0);
    EXPECT_EQ(f.cost, 2440.0);
    EXPECT_EQ(f.gross, 7560.0);
    EXPECT_EQ(f.tax, 1436.3999819755554);
    EXPECT_EQ(f.net, 6123.600018024445);

    // Rates by difficulty; none at any other.
    for (auto [d, rate] : std::vector<std::pair<uint32_t, double>>{
             {2, 0.10000000149011612}, {3, 0.2199999988079071}, {0, 0.0}, {4, 0.0}}) {
        in.difficulty = d;
        EXPECT_EQ(SumRouteCosts(fees, in).tax, 7560.0 * rate) << d;
    }

    // A loss pays no tax.
    in.difficulty = 1;
    in.contract = 1000;
    const RouteCostFigures loss = SumRouteCosts(fees, in);
    EXPECT_EQ(loss.gross, -1440.0);
    EXPECT_EQ(loss.tax, 0.0);
    EXPECT_EQ(loss.net, loss.gross);
}

}  // namespace
