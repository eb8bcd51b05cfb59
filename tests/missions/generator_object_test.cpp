#include <gtest/gtest.h>

#include "missions_env.h"

namespace {

using missionstest::MissionsEnv;

class GeneratorObject : public testing::Test, public MissionsEnv {};

struct SettingCase {
    const char* max;  // null: key missing
    const char* min;
    const char* al_max;
    const char* al_min;
    double want_max;
    double want_min;
    const char* want_al_max;  // as text
    const char* want_al_min;
    bool al_max_is_int;       // the fallback integer
};

TEST_F(GeneratorObject, SettingsFallBackWhenMissingZeroNegativeOrNotANumber)
{
    const SettingCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 20.0, 5.0, "45", "20", true},
        {"0", "-3", "0", "0", 20.0, 5.0, "45", "20", true},
        {"abc", "0", "-1", "abc", 20.0, 5.0, "45", "20", true},
        {"35.5", "12", "30", "25", 35.5, 12.0, "30", "25", false},
    };
    for (const SettingCase& c : cases) {
        const auto put = [](const char* key, const char* value) {
            if (value) SetIni("SETTINGS", key, value);
            else global_set_ini_value("SETTINGS", key, DataCont(""));
        };
        put("max_flighttime", c.max);
        put("min_flighttime", c.min);
        put("al_max_flighttime", c.al_max);
        put("al_min_flighttime", c.al_min);
        MissionGenerator gen;
        SCOPED_TRACE(c.max ? c.max : "missing");
        EXPECT_DOUBLE_EQ(gen.max_flighttime, c.want_max);
        EXPECT_DOUBLE_EQ(gen.min_flighttime, c.want_min);
        EXPECT_EQ(gen.al_max_flighttime.ConvertTo(DC_TEXT).GetString(), c.want_al_max);
        EXPECT_EQ(gen.al_min_flighttime.ConvertTo(DC_TEXT).GetString(), c.want_al_min);
        if (c.al_max_is_int) {
            EXPECT_EQ(gen.al_max_flighttime.GetType(), DC_INT);
            EXPECT_EQ(gen.al_max_flighttime.GetInt(), 45);
        } else {
            EXPECT_NE(gen.al_max_flighttime.GetType(), DC_INT);  // kept as read
        }
        EXPECT_FALSE(gen.staging);
        EXPECT_EQ(gen.owner, nullptr);
    }
}

TEST_F(GeneratorObject, CountTablesFollowTheFlightHoursBracket)
{
    struct Case {
        int bracket;
        int kind1;
        int jobs3, jobs14, jobs15;
    };
    for (const Case& c : {Case{0, 1, 3, 4, 6}, Case{1, 1, 3, 4, 6}, Case{2, 2, 4, 5, 7}, Case{3, 2, 4, 5, 7},
                          Case{4, 3, 5, 6, 8}, Case{5, 3, 5, 6, 8}, Case{6, 4, 5, 6, 8}, Case{7, 4, 5, 6, 8}}) {
        SCOPED_TRACE(c.bracket);
        missiontables::Recompute(c.bracket);
        EXPECT_EQ(missiontables::LegCount(1), c.kind1);
        for (uint32_t kind = 2; kind <= 14; ++kind) EXPECT_EQ(missiontables::LegCount(kind), 1) << kind;
        EXPECT_EQ(missiontables::JobCount(3), c.jobs3);
        EXPECT_EQ(missiontables::JobCount(4), c.jobs3);
        EXPECT_EQ(missiontables::JobCount(5), c.jobs3);
        EXPECT_EQ(missiontables::JobCount(14), c.jobs14);
        EXPECT_EQ(missiontables::JobCount(15), c.jobs15);
        EXPECT_EQ(missiontables::JobCount(10), 0);
    }
    ASSERT_EQ(missiontables::AirlineWeightClass().size(), 4u);
    EXPECT_EQ(missiontables::AirlineWeightClass()[1].lower, 50000.0);
    EXPECT_EQ(missiontables::AirlineWeightClass()[3].upper, 999000.0);
}

TEST_F(GeneratorObject, StagingGeneratorPublishesOnlyOnceEnabled)
{
    MissionGenerator staging(nullptr, true);
    MissionGenerator direct;
    G_WRAPPER::SetStatusText("before");
    G_WRAPPER::SetLoadProgress(1.0, 2.0);

    staging.ShowStatus("staging text");
    staging.ShowProgress(7, 9);
    double cur = 0.0, max = 0.0;
    G_WRAPPER::GetLoadProgress(&cur, &max);
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "before");
    EXPECT_EQ(cur, 1.0);

    direct.ShowStatus("direct text");
    direct.ShowProgress(3, 4);
    G_WRAPPER::GetLoadProgress(&cur, &max);
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "direct text");
    EXPECT_EQ(cur, 3.0);
    EXPECT_EQ(max, 4.0);

    // The stage machine's start-up check enables it.
    G_WRAPPER::SetMissionGeneratorFlag();
    staging.ShowStatus("staging text");
    staging.ShowProgress(7, 9);
    G_WRAPPER::GetLoadProgress(&cur, &max);
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "staging text");
    EXPECT_EQ(cur, 7.0);

    // A driver reset puts it back.
    G_WRAPPER::ResetDriverState();
    EXPECT_FALSE(G_WRAPPER::IsMissionGeneratorStatusEnabled());
}

TEST_F(GeneratorObject, JoinJobListsAndContainsKind)
{
    JobList out = {missionstest::Job(9)};
    MissionGenerator::JoinJobLists(out, {{missionstest::Job(1), missionstest::Job(2)}, {}, {missionstest::Job(3)}});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, 1u);
    EXPECT_EQ(out[2].kind, 3u);
    EXPECT_TRUE(MissionGenerator::ContainsKind({1, 2, 5}, 5));
    EXPECT_FALSE(MissionGenerator::ContainsKind({1, 2, 5}, 3));
}

}  // namespace
