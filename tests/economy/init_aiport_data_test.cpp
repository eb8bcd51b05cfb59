// The economy's start-up refresh pass with stand-in steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/random.h"
#include "economy_fixture.h"
#include "game/economy/init_aiport_data.h"
#include "game/worker_callbacks.h"

namespace {

using economytest::EconomyTest;

struct Seen {
    std::string step;
    std::string status;
    double current;
    double maximum;
};

class InitAiportDataTest : public EconomyTest {
protected:
    InitAiportData::Steps Recording(int throwing, bool asErrorList)
    {
        InitAiportData::Steps steps;
        const char* names[] = {"fees", "fuel", "hangar", "market", "employees", "loans"};
        for (int i = 0; i < 6; ++i) {
            steps[static_cast<size_t>(i)] = [this, i, throwing, asErrorList, name = names[i]] {
                Seen s{name, G_WRAPPER::GetStatusText(), 0.0, 0.0};
                G_WRAPPER::GetLoadProgress(&s.current, &s.maximum);
                seen.push_back(s);
                if (i != throwing) return;
                if (asErrorList) throw ErrorList(7, "step failed");
                throw std::runtime_error("step failed");
            };
        }
        return steps;
    }
    std::vector<Seen> seen;
};

TEST_F(InitAiportDataTest, ThePassRunsSixStepsInOrderAndAThrowingStepDoesNotStopIt)
{
    for (bool asErrorList : {false, true}) {
        seen.clear();
        G_WRAPPER::SetLoadProgress(0.0, 0.0);
        InitAiportData worker(Recording(2, asErrorList));
        worker.Run();
        ASSERT_EQ(seen.size(), 6u);
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"fees", "Refresh fees ..."},           {"fuel", "Refresh fuel prices ..."},
            {"hangar", "Refresh hangar cost ..."},  {"market", "Set aircraft market ..."},
            {"employees", "Search employees ..."},  {"loans", "Search employees ..."}};
        const double progressBefore[] = {0, 2, 3, 4, 5, 6};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(seen[i].step, expected[i].first);
            EXPECT_EQ(seen[i].status, expected[i].second) << i;
            EXPECT_EQ(seen[i].current, progressBefore[i]) << i;
        }
        double current = 0.0;
        double maximum = 0.0;
        G_WRAPPER::GetLoadProgress(&current, &maximum);
        EXPECT_EQ(current, 7.0);
        EXPECT_EQ(maximum, 7.0);
        const std::string closing = G_WRAPPER::GetStatusText();
        EXPECT_NE(std::find(std::begin(InitAiportData::kClosingTexts), std::end(InitAiportData::kClosingTexts),
                            closing),
                  std::end(InitAiportData::kClosingTexts))
            << closing;
    }
    // The other failure is logged under the step's code and name; the
    // ErrorList was logged when made.
    EXPECT_EQ(ErrorLines(2005041438u), 1);
    EXPECT_NE(env.ErrorLog().find("RefreshHangarCosts(...)"), std::string::npos);
    EXPECT_EQ(ErrorLines(7u), 1);
}

TEST_F(InitAiportDataTest, EveryClosingTextCanEndThePass)
{
    global_random_seed(106);
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        InitAiportData::Steps none;
        InitAiportData worker(none);
        worker.Run();
        texts.push_back(G_WRAPPER::GetStatusText());
    }
    global_random_unseed();
    for (const char* text : InitAiportData::kClosingTexts)
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

}  // namespace
