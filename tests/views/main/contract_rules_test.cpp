// The rules of the contract pages without a window: brackets, bands, the
// rank fill, the once-a-day reload and the filter clauses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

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

}  // namespace
