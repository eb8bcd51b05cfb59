#include <gtest/gtest.h>

#include <string>

#include "economy_fixture.h"
#include "game/economy/account_app.h"

namespace {

using economytest::EconomyTest;

class AccountAppTest : public EconomyTest {
protected:
    void SetPeriod(int period, double minute)
    {
        env.Exec(GAME_DATA, "DELETE FROM tb_abrech_periode");
        env.Insert(GAME_DATA, "tb_abrech_periode",
                   {{"per_id", std::to_string(period)}, {"account_id", "1"}, {"per_minutes_to", "1200"},
                    {"per_act_minutes", std::to_string(minute)}, {"per_status", "0"}});
    }
};

TEST_F(AccountAppTest, BookingStoresTheRoundedBalanceAndReturnsItInTheDisplayCurrency)
{
    struct Case {
        int currency;
        double shown;
    };
    for (const Case c : {Case{1, 99.67}, Case{2, 113.62}, Case{3, 86.71}}) {
        SCOPED_TRACE(c.currency);
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100.0");
        G_WRAPPER::StoreCurrency(c.currency);
        EXPECT_DOUBLE_EQ(AccountApp().UpdateAccountAmount(-0.333), c.shown);
        EXPECT_EQ(Balance(), "99.67");
        // Convert is US dollars whatever the setting.
        EXPECT_DOUBLE_EQ(AccountApp().GetAccountAmout(true), 113.62);
        EXPECT_DOUBLE_EQ(AccountApp().GetAccountAmout(false), 99.67);
    }
}

TEST_F(AccountAppTest, WholeFlightHoursAndAddedMinutes)
{
    struct Case {
        double stored;
        double hours;
    };
    for (const Case c : {Case{12.75, 13}, Case{12.50, 12}, Case{1.59, 1}, Case{1.60, 2}, Case{0.99, 1},
                         Case{0.30, 0}}) {
        env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = " + std::to_string(c.stored) +
                                ", heli_flighthours = " + std::to_string(c.stored + 1.0));
        EXPECT_DOUBLE_EQ(AccountApp().GetFlighthours(false), c.hours) << c.stored;
        EXPECT_DOUBLE_EQ(AccountApp().GetFlighthours(true), c.hours + 1.0) << c.stored;
    }
    env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 1.5, heli_flighthours = 0.0");
    AccountApp().UpdateFlighthours(90.0, false);
    EXPECT_EQ(One("SELECT plane_flighthours || '/' || heli_flighthours FROM ts_account"), "3.0/0.0");
    AccountApp().UpdateFlighthours(30.0, true);
    EXPECT_EQ(One("SELECT plane_flighthours || '/' || heli_flighthours FROM ts_account"), "3.0/0.5");
}

TEST_F(AccountAppTest, RatingsAddToTheActiveAccountOnly)
{
    env.Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"account_amount", "50.0"}, {"pilotpnts", "4"},
                                         {"pilotpnts_from", "5"}, {"company_name", "'Other'"}});
    double pilot = -1.0, contr = -1.0;
    AccountApp().GetRatings(&pilot, &contr);
    EXPECT_EQ(pilot, 0.0);
    EXPECT_EQ(contr, 0.0);
    EXPECT_DOUBLE_EQ(AccountApp().UpdateAccountPilotRating(3, 5), 3.0);
    EXPECT_DOUBLE_EQ(AccountApp().UpdateAccountPilotRating(0, 0), 0.0);
    AccountApp().UpdateAccountContrRating(7, 9);
    AccountApp().GetRatings(&pilot, &contr);
    EXPECT_DOUBLE_EQ(pilot, 3.0);
    EXPECT_DOUBLE_EQ(contr, 3.89);
    AccountApp().UpdateAccountAmount(10.0);
    AccountApp().UpdateFlighthours(60.0, false);
    EXPECT_EQ(Rows("SELECT account_id, pilotpnts, pilotpnts_from, contrpts, contrpts_from, account_amount, "
                   "plane_flighthours FROM ts_account ORDER BY account_id"),
              (std::vector<std::vector<std::string>>{{"1", "3", "5", "7", "9", "1010.0", "1.0"},
                                                     {"2", "4", "5", "0", "0", "50.0", "0.0"}}));
    EXPECT_EQ(AccountApp().GetCompanyName(), "Blue Sky");
}

TEST_F(AccountAppTest, WithoutAnActiveAccountReadsAreNeutralAndABookingIsRefused)
{
    // The row marked active serves while none is cached.
    G_WRAPPER::SetActiveAccountId(0);
    EXPECT_EQ(AccountApp().GetAccount(), 1);
    env.Exec(GAME_DATA, "UPDATE ts_account SET active = 0, plane_flighthours = 5.0");
    AccountApp app;
    EXPECT_EQ(app.GetAccount(), 0);
    EXPECT_EQ(app.GetAccountAmout(false), 0.0);
    EXPECT_EQ(app.GetFlighthours(false), 0.0);
    EXPECT_EQ(app.GetCompanyName(), "");
    try {
        app.UpdateAccountAmount(-5.0);
        ADD_FAILURE() << "booked without an account";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 2002201056u);
    }
    app.UpdateAccountContrRating(1, 1);
    EXPECT_EQ(One("SELECT account_amount || '/' || contrpts FROM ts_account"), "1000.0/0");
}

TEST_F(AccountAppTest, HoursLeftOnAnFbo)
{
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"icao", "'EDDF'"}, {"account_id", "1"}, {"per_id", "5"},
                                     {"abrech_minutes", "300"}, {"gesperrt", "0"}});
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "2"}, {"icao", "'EDDM'"}, {"account_id", "1"}, {"per_id", "5"},
                                     {"abrech_minutes", "1500"}, {"gesperrt", "0"}});
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "3"}, {"icao", "'EDDH'"}, {"account_id", "1"}, {"per_id", "5"},
                                     {"abrech_minutes", "300"}, {"gesperrt", "1"}});
    struct Case {
        const char* icao;
        int period;
        double minute;
        double hours;
    };
    const Case cases[] = {
        {"EDDF", 5, 200, 100.0 / 60.0}, {"EDDF", 5, 300, 0.0},           {"EDDF", 5, 400, 0.0},
        {"EDDF", 4, 1000, 500.0 / 60.0}, {"EDDF", 6, 10, 0.0},           {"EDDM", 4, 1000, 1400.0 / 60.0},
        {"EDDH", 4, 1000, 0.0},          {"LFPG", 4, 1000, 0.0},
    };
    for (const Case& c : cases) {
        SetPeriod(c.period, c.minute);
        EXPECT_DOUBLE_EQ(AccountApp().GetFBOFlighthours(c.icao), c.hours)
            << c.icao << " " << c.period << "/" << c.minute;
    }
}

TEST_F(AccountAppTest, TheActivePeriodIsOpenedWhenMissing)
{
    AccountApp app;
    EXPECT_EQ(app.GetActAbrechMinute(), 0.0);
    EXPECT_EQ(app.GetActPeriode(), 1);
    EXPECT_EQ(app.GetActPeriode(), 1);
    EXPECT_EQ(app.SetNewPeriode(5.9), 2);
    EXPECT_EQ(Rows("SELECT per_id, per_minutes_from, per_minutes_to, per_act_minutes, per_status "
                   "FROM tb_abrech_periode ORDER BY per_id"),
              (std::vector<std::vector<std::string>>{{"1", "0", "1200", "0", "10"}, {"2", "0", "1200", "5", "0"}}));
    env.Exec(GAME_DATA, "UPDATE tb_abrech_periode SET per_act_minutes = 1800 WHERE per_id = 2");
    EXPECT_EQ(app.GetActAbrechMinute(), 1200.0);
    // Closed periods only: the next id opens at minute 0.
    env.Exec(GAME_DATA, "UPDATE tb_abrech_periode SET per_status = 10");
    EXPECT_EQ(app.GetActAbrechMinute(), 0.0);
    EXPECT_EQ(app.GetActPeriode(), 3);
}

}  // namespace
