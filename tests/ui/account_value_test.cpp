// The account value element ("konto_value"): the balance with the code of
// the chosen currency, the coin sound on a change, and the shown balance
// gliding towards the new one.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

class AccountValueTest : public WindowTest {
protected:
    void TearDown() override {
        G_WRAPPER::StoreCurrency(1);
        WindowTest::TearDown();
    }
    static XString Shown(XWindow* w) { return w->GetElementValue("konto_value").GetText(2); }
};

TEST_F(AccountValueTest, CodeOfTheCurrencyAndOneCoinSoundPerChange) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_TEXT, "konto_value", 10, 10, 200, 25), End()};
    auto* w = new HookWindow(table, nullptr);
    testshell::Open(w);
    // 1 EUR, 3 GBP, any other USD; the amount is not converted.
    const std::pair<int, const char*> cases[] = {{1, " EUR"}, {2, " USD"}, {3, " GBP"}, {0, " USD"}};
    for (const auto& [currency, code] : cases) {
        G_WRAPPER::StoreCurrency(currency);
        w->shownBalance = 1234.5;
        w->OnBalanceChange(1234.5);
        EXPECT_EQ(Shown(w), DataCont(1234.5).GetText(2) + code) << currency;
    }
    EXPECT_EQ(testshell::Sounds(), std::vector<std::string>(4, "coins.wav"));
}

TEST_F(AccountValueTest, ShownBalanceGlidesATenthOfTheWayPerStep) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_TEXT, "konto_value", 10, 10, 200, 25), End()};
    auto* w = new HookWindow(table, nullptr);
    testshell::Open(w);
    w->OnBalanceChange(100.0);
    EXPECT_EQ(Shown(w), DataCont(0.0).GetText(2) + " EUR");
    w->OnAnimate();
    EXPECT_DOUBLE_EQ(w->shownBalance, 10.0);
    EXPECT_EQ(Shown(w), DataCont(10.0).GetText(2) + " EUR");
}

TEST_F(AccountValueTest, WindowWithoutTheElementStaysSilent) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_TEXT, "other", 10, 10, 200, 25), End()};
    auto* w = new HookWindow(table, nullptr);
    testshell::Open(w);
    w->OnBalanceChange(50.0);
    EXPECT_EQ(w->targetBalance, 50.0);
    EXPECT_TRUE(testshell::Sounds().empty());
}

}  // namespace
