// Round trips of the player's own money actions on a fresh game and location
// database with the shipped economy, each through what the player's click
// runs: the dialogs' and pages' functions and the driver's entry points, and
// where a window holds the step in its handler (hiring, dismissing, training,
// the contract queue) the handler's own statements and invoice call. Without
// a paid leg between, none of them raises the company's net worth (balance +
// what it paid for its aircraft - what it owes on loans), at any difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/random.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "economy_fixture.h"
#include "game/account_balance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_records.h"
#include "game/aircraft_placement.h"
#include "game/airport_lookups.h"
#include "game/economy/cost_logic.h"
#include "game/employee_queries.h"
#include "game/invoice_entry_points.h"
#include "game/mission_queries.h"
#include "game/nearby_locations.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "plugin/failures.h"
#include "plugin/messages.h"
#include "support/held_read.h"
#include "support/seams.h"
#include "views/company/fbo_sub_view.h"
#include "views/company/finance_views.h"
#include "views/dialogs/airplane_check_view.h"
#include "views/dialogs/buy_airplane_view.h"
#include "views/dialogs/get_loan_view.h"
#include "views/dialogs/sell_airplane_view.h"
#include "views/employees/employee_dialogs.h"

namespace {

using economytest::EconomyTest;

// The simulator's fuel: one tank holding what the test puts in.
class Tanks : public ShellAircraftSystems {
public:
    float kg = 0.0f;
    float CheckFuelData(float& total, std::vector<float>& tanks) override
    {
        total = kg;
        tanks = {kg};
        return kg;
    }
};

// The shipped economy, but as soon as a refund of FBO rent has committed
// another connection starts a write of its own and holds the game database
// until the test lets it go.
class BusyOnceRefunded : public EconomyServices {
public:
    void AbrechFBO(uint32_t fboId) override
    {
        EconomyServices::AbrechFBO(fboId);
        UnitOfWork::AfterCommitOrNow(GAME_DATA, [this] {
            other.emplace(GAME_DATA);
            taken += other->Held() ? 1 : 0;
        });
    }
    std::optional<testsupport::HeldWrite> other;
    int taken = 0;
};

constexpr uint32_t kJet = 12;
constexpr int kLoww = 5;  // size 5, jet fuel 0.60 a litre, the main FBO
constexpr int kLowi = 6;  // size 3, jet fuel 0.95 a litre
constexpr int kLowg = 7;  // size 3, where FBOs are opened
constexpr int kLows = 8;  // size 7, the dearest rent

class MoneyRoundTrips : public EconomyTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(130);
        G_WRAPPER::SetAccountCache(GetParam(), 80, "Pilot", "");
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 2000000.0, plane_flighthours = 400 "
                            "WHERE account_id = 1");
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country",
                   {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        Airport(kLoww, "LOWW", "Wien", 5, 48.11, 16.57, 0.60);
        Airport(kLowi, "LOWI", "Innsbruck", 3, 47.26, 11.34, 0.95);
        Airport(kLowg, "LOWG", "Graz", 3, 46.99, 15.44, 0.80);
        Airport(kLows, "LOWS", "Salzburg", 7, 47.79, 13.00, 0.90);
        env.Insert(GAME_DATA, "ts_fbo",
                   {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'LOWW'"}, {"main_fbo", "1"},
                    {"gesperrt", "0"}, {"lat", "48.11"}, {"lon", "16.57"}});
        G_WRAPPER::ClearFBOCache();
        // A billing period is open.
        G_WRAPPER::UpdateGameTime(60.0);
        // One light twin jet on the market, loan offers and applicants.
        env.Insert(GAME_DATA, "ts_planes",
                   {{"plane_id", "42"}, {"plane_name", "'Zephyr'"}, {"ap_type", "3"}, {"engine_type", "12"},
                    {"engine_cnt", "2"}, {"max_weight", "5500"}, {"is_heli", "0"}, {"cruise_speed", "300"},
                    {"max_seats", "6"}, {"max_fuel", "1500"}});
        CostLogic().CalcPlanePrices();
        CostLogic().GenerateLoans();
        CostLogic().GenerateEmployees();
        seam_.emplace(tanks_);
        // The company's own aircraft of the fuel trips, bought new.
        ASSERT_NE(Listing(0), 0u);
        ASSERT_TRUE(buy_airplane::SetAsOwner(Listing(0)));
        owner_ = Id("SELECT MAX(owner_id) FROM ts_planes_ownership");
        tanks_.kg = static_cast<float>(std::stod(
            One("SELECT act_fuel FROM ts_planes_ownership WHERE owner_id = " + std::to_string(owner_))));
        At(kLoww);
    }
    void TearDown() override
    {
        seam_.reset();
        G_WRAPPER::SetCurrentAirport(airport_location());
        G_WRAPPER::ClearFBOCache();
        G_WRAPPER::SetAccountCache(0, 0, "", "");
        global_random_unseed();
        EconomyTest::TearDown();
    }

    void Airport(int id, const char* icao, const char* city, int size, double lat, double lon, double jet)
    {
        env.Insert(LOC_DATA, "ts_icao_loc",
                   {{"icao_id", std::to_string(id)}, {"icao_nr", std::string("'") + icao + "'"},
                    {"icao_city", std::string("'") + city + "'"}, {"icao_name", std::string("'") + city + "'"},
                    {"apsz_size", std::to_string(size)}, {"country_id", "9001"},
                    {"icao_lat", std::to_string(lat)}, {"icao_lon", std::to_string(lon)}});
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", std::to_string(id)}, {"fuel_update", "'2099-01-01 00:00:00'"},
                    {"price_update", "'2099-01-01 00:00:00'"}, {"avga_cost", "1.2"},
                    {"jeta_cost", std::to_string(jet)}, {"avga_vol", "50000"}, {"jeta_vol", "50000"},
                    {"add_avga_vol", "0"}, {"add_jeta_vol", "0"}, {"max_avga_vol", "100000"},
                    {"max_jeta_vol", "100000"}});
    }
    // Where the aircraft stands (0: away from any airport).
    void At(int id)
    {
        airport_location here;
        if (id != 0) {
            here.icao_id = static_cast<uint32_t>(id);
            here.icao_nr = env.One(LOC_DATA, "SELECT icao_nr FROM ts_icao_loc WHERE icao_id = " + std::to_string(id));
        }
        G_WRAPPER::SetCurrentAirport(here);
    }
    // The refuelling the simulator bridge bills when the tanks change.
    void Refuel(double kg)
    {
        tanks_.kg += static_cast<float>(kg);
        std::vector<float> tanks;
        EXPECT_TRUE(G_WRAPPER::SetRefuelInvoice(42, owner_, tanks_.kg, static_cast<int32_t>(kJet), tanks));
    }
    std::string Advance(int id) const
    {
        return env.One(LOC_DATA, "SELECT add_jeta_vol FROM ts_icao_fuel WHERE icao_id = " + std::to_string(id));
    }
    // The id a query returns; 0 without one.
    uint32_t Id(const std::string& sql) const
    {
        const std::string v = One(sql);
        const bool digits = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? static_cast<uint32_t>(std::stoul(v)) : 0u;
    }
    // The first listing of the market (0 new, 1 used); 0 without one.
    uint32_t Listing(int sale)
    {
        return Id("SELECT MIN(price_id) FROM tt_planes_to_buy WHERE sale = " + std::to_string(sale));
    }
    // Buys the listing and sells the aircraft at the best price the sale
    // dialog offers over many openings, as a player looking for a gain does.
    void BuyAndSell(int sale)
    {
        if (Listing(sale) == 0) {
            env.Exec(GAME_DATA, "DELETE FROM tt_planes_to_buy");
            CostLogic().CalcPlanePrices();
        }
        const uint32_t listing = Listing(sale);
        ASSERT_NE(listing, 0u);
        ASSERT_TRUE(buy_airplane::SetAsOwner(listing));
        const uint32_t owner = Id("SELECT MAX(owner_id) FROM ts_planes_ownership");
        double best = 0.0;
        for (int opening = 0; opening < 60; ++opening) best = std::max(best, sell_airplane::OfferPrice(42, owner).value());
        ASSERT_GT(best, 0.0);
        ASSERT_EQ(sell_airplane::Sell(42, owner, best), sell_airplane::SaleResult::Sold);
    }
    // An FBO page of its own, used as the player's clicks use it; its reads
    // end before the next write.
    struct FboPage {
        FBOSubView view{ElementDesc(), nullptr, Int_RECT()};
        void Settle()
        {
            for (int i = 0; i < 5000 && view.busy; ++i) {
                view.TickBinding();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    };
    uint32_t OpenFbo(FboPage& page)
    {
        page.view.Insert("LOWG", "Graz", 46.99, 15.44, 9001);
        page.Settle();
        const uint32_t id = Id("SELECT fbo_id FROM ts_fbo WHERE icao = 'LOWG'");
        EXPECT_NE(id, 0u);
        return id;
    }
    uint32_t Applicant()
    {
        const uint32_t id = Id("SELECT MIN(empl_id) FROM ts_employee WHERE status = 0 AND account_id = 1");
        EXPECT_NE(id, 0u);
        return id;
    }
    // As the hiring view's yes does.
    void Hire(uint32_t id)
    {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(10), DataCont(G_WRAPPER::GetActPeriode() + 1),
                                        DataCont(G_WRAPPER::GetActAbrechMinute()), DataCont(id)});
        employee_queries::HireApplicant(db, &p);
    }

    // Balance + the aircraft at what the company paid - the loans' outstanding sums.
    double NetWorth()
    {
        const std::string owed = One("SELECT COALESCE(SUM(outstanding), 0) FROM tb_loans WHERE status = 10 AND "
                                     "account_id = 1");
        return G_WRAPPER::GetAccountAmountInCurrency(true) + G_WRAPPER::GetBestandSum() - std::stod(owed);
    }

    Tanks tanks_;
    std::optional<ScopedSeam<ShellAircraftSystems>> seam_;
    uint32_t owner_ = 0;
};

TEST_P(MoneyRoundTrips, NoRoundTripOfThePlayersOwnMoneyActionsGains)
{
    struct Trip {
        const char* name;
        std::function<void()> run;
    };
    const Trip trips[] = {
        {"fuel order, take on, hand back at the same airport",
         [&] {
             G_WRAPPER::SetFuelInvoice(kLoww, 0.0, 1000.0);
             EXPECT_EQ(Advance(kLoww), "1000.0");
             Refuel(1000.0);
             EXPECT_EQ(Advance(kLoww), "0.0");
             Refuel(-1000.0);
         }},
        {"fuel order, take on, hand back at a dearer airport",
         [&] {
             G_WRAPPER::SetFuelInvoice(kLoww, 0.0, 1000.0);
             Refuel(1000.0);
             At(kLowi);
             Refuel(-1000.0);
             At(kLoww);
         }},
        {"fuel order, take on, hand back away from airports",
         [&] {
             G_WRAPPER::SetFuelInvoice(kLoww, 0.0, 1000.0);
             Refuel(1000.0);
             At(0);
             Refuel(-1000.0);
             At(kLoww);
         }},
        {"take on fuel, hand it back",
         [&] {
             At(kLowi);
             Refuel(500.0);
             Refuel(-500.0);
             At(kLoww);
         }},
        {"hand back all the fuel, take on 1000 kg",
         [&] {
             Refuel(-static_cast<double>(tanks_.kg));
             const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
             Refuel(1000.0);
             EXPECT_LT(G_WRAPPER::GetAccountAmountInCurrency(true), balance) << "the fill was not billed";
             Refuel(-1000.0);
         }},
        {"buy a new aircraft, sell it at once", [&] { BuyAndSell(0); }},
        {"buy a used aircraft, sell it at once", [&] { BuyAndSell(1); }},
        {"give back a chartered aircraft left away from home",
         [&] {
             env.Insert(GAME_DATA, "tt_charter",
                        {{"charter_id", "1"}, {"plane_id", "42"}, {"account_id", "1"}, {"act_icao", "'LOWI'"},
                         {"act_lat", "47.26"}, {"act_lon", "11.34"}, {"home_icao", "'LOWW'"},
                         {"home_lat", "48.11"}, {"home_lon", "16.57"}});
             G_WRAPPER::PickUpCharterAircraft(0, 42);
             EXPECT_EQ(One("SELECT COUNT(*) FROM tt_charter"), "0");
         }},
        {"take a loan, repay it",
         [&] {
             const uint32_t loan = Id("SELECT MIN(loan_id) FROM tb_loans WHERE status = 0 AND account_id = 1");
             ASSERT_NE(loan, 0u);
             ASSERT_EQ(get_loan::TakeLoan(loan), get_loan::LoanResult::Taken);
             G_WRAPPER::SetCheckAbrechPeriode();
             EXPECT_EQ(bank::PayOffLoan(loan), bank::PayOff::Paid);
         }},
        {"hire a pilot, dismiss him",
         [&] {
             const uint32_t id = Applicant();
             Hire(id);
             G_WRAPPER::SetCheckAbrechPeriode();
             LocalDBData db(GAME_DATA, true);
             DataContList p = MakeParamList({DataCont(666), DataCont(G_WRAPPER::GetActPeriode()),
                                             DataCont(G_WRAPPER::GetActAbrechMinute()), DataCont(id)});
             employee_queries::DismissEmployee(db, &p);
             G_WRAPPER::SetCheckAbrechPeriode();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_employee WHERE empl_id = " + std::to_string(id)), "0");
         }},
        {"train a pilot",
         [&] {
             const uint32_t id = Applicant();
             Hire(id);
             const double price = empl_dialogs::SchoolingCost(3);
             ASSERT_GT(price, 0.0);
             UnitOfWork unit(GAME_DATA);
             LocalDBData db(GAME_DATA, true);
             DataContList p = MakeParamList({DataCont(100.0), DataCont(3), DataCont(3), DataCont(id)});
             employee_queries::SetEmployeeSchooling(db, &p);
             G_WRAPPER::SetShoolInvoice(id, price);
             unit.Commit();
         }},
        {"accept a contract, cancel it",
         [&] {
             env.Insert(GAME_DATA, "tb_missions", {{"mission_id", "77"}, {"status", "1"}, {"account_id", "1"}});
             LocalDBData db(GAME_DATA, true);
             DataContList accept = MakeParamList({DataCont(2), DataCont(1u), DataCont(77u)});
             mission_queries::SetMissionStatusAndAccount(db, &accept);
             EXPECT_EQ(One("SELECT status FROM tb_missions WHERE mission_id = 77"), "2");
             G_WRAPPER::SetCheckAbrechPeriode();
             DataContList cancel = MakeParamList({DataCont(1), DataCont(77u), DataCont(1u), DataCont(5)});
             mission_queries::SetMissionStatusIfBelow(db, &cancel);
             EXPECT_EQ(One("SELECT status FROM tb_missions WHERE mission_id = 77"), "1");
         }},
        {"inspect the aircraft, repair what was found",
         [&] {
             env.Exec(GAME_DATA, "UPDATE ts_planes_condition SET cond_powerplant = 40, cond_gear = 40 WHERE "
                                 "owner_id = " + std::to_string(owner_));
             airplane_check::Check check;
             check.planeId = 42;
             check.ownerId = owner_;
             check.annual = true;
             check.airport = "LOWW";
             check.cost = airplane_check::CheckCost(3, true, true);
             airplane_check::CheckSetToReapair(check);
             EXPECT_NE(One("SELECT COUNT(*) FROM tb_planes_failures WHERE status = 1"), "0");
             EXPECT_TRUE(G_WRAPPER::RepairFailure(42, owner_));
         }},
        {"open an FBO, close it",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
             G_WRAPPER::SetCheckAbrechPeriode();  // its first rent
             EXPECT_LT(G_WRAPPER::GetAccountAmountInCurrency(true), balance);
             page.view.DeleteFBO(id);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE icao = 'LOWG'"), "0");
         }},
        {"open an FBO, move it to a dearer airport, close it",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
             G_WRAPPER::SetCheckAbrechPeriode();  // its first rent, at Graz
             EXPECT_LT(G_WRAPPER::GetAccountAmountInCurrency(true), balance);
             page.view.UpdateFBO(id, "LOWS", "Salzburg", false, 47.79, 13.00, 9001);
             page.Settle();
             EXPECT_EQ(One("SELECT icao FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "LOWS");
             page.view.DeleteFBO(id);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "0");
         }},
        {"open an FBO, move it while the move is refused, press again, close it",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             G_WRAPPER::SetCheckAbrechPeriode();  // its first rent
             env.Exec(GAME_DATA, "CREATE TRIGGER refuse_move BEFORE UPDATE OF icao ON ts_fbo WHEN NEW.icao <> "
                                 "OLD.icao BEGIN SELECT RAISE(ABORT, 'refused'); END");
             for (int press = 0; press < 2; ++press) {
                 EXPECT_THROW(page.view.UpdateFBO(id, "LOWS", "Salzburg", false, 47.79, 13.00, 9001), ErrorList);
                 page.Settle();
             }
             env.Exec(GAME_DATA, "DROP TRIGGER refuse_move");
             EXPECT_EQ(One("SELECT icao FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "LOWG");
             page.view.DeleteFBO(id);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "0");
         }},
        {"open an FBO, move it while the database turns busy once a refund commits, press again, close it",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             G_WRAPPER::SetCheckAbrechPeriode();  // its first rent
             {
                 BusyOnceRefunded economy;
                 ScopedSeam<EconomyPort> busy(economy);
                 // A busy database is waited for briefly, as on the simulator's thread.
                 CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
                 for (int press = 0; press < 2; ++press) {
                     try {
                         page.view.UpdateFBO(id, "LOWS", "Salzburg", false, 47.79, 13.00, 9001);
                     } catch (const ErrorList&) {
                         // Refused: the player presses again.
                     }
                     economy.other.reset();
                     page.Settle();
                 }
                 CppSQLite3DB::SetSimulatorThread(std::thread::id());
                 EXPECT_GE(economy.taken, 1);
             }
             EXPECT_EQ(One("SELECT icao FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "LOWS");
             page.view.DeleteFBO(id);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "0");
         }},
        {"open an FBO, give it up twice while refused, give it up",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             G_WRAPPER::SetCheckAbrechPeriode();  // its first rent
             env.Exec(GAME_DATA, "CREATE TRIGGER refuse_delete BEFORE DELETE ON ts_fbo BEGIN SELECT "
                                 "RAISE(ABORT, 'refused'); END");
             for (int press = 0; press < 2; ++press) {
                 page.view.DeleteFBO(id);
                 page.Settle();
             }
             env.Exec(GAME_DATA, "DROP TRIGGER refuse_delete");
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "1");
             page.view.DeleteFBO(id);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = " + std::to_string(id)), "0");
         }},
        {"open an FBO, make it the main one, close the former main FBO",
         [&] {
             FboPage page;
             const uint32_t id = OpenFbo(page);
             page.view.UpdateFBO(id, "LOWG", "Graz", true, 46.99, 15.44, 9001);
             page.Settle();
             EXPECT_EQ(One("SELECT main_fbo FROM ts_fbo WHERE fbo_id = 1"), "0");
             page.view.DeleteFBO(1);
             page.Settle();
             EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = 1"), "0");
         }},
        {"a repair reported by the maintenance plug-in with a positive amount, then a negative one",
         [&] {
             AircraftData& flown = global_game_aircraft();
             flown.plane_id = 42;
             flown.owner_id = owner_;
             const std::string name = std::string("sim/operation/failures/") + kFailureTable[0].name;
             for (float amount : {114.0f, -114.0f}) {
                 // The message's parameter as the sender lays it out, taken
                 // as the message handler takes it.
                 std::vector<char> param(sizeof(float) + name.size() + 1, '\0');
                 std::memcpy(param.data(), &amount, sizeof(float));
                 std::memcpy(param.data() + sizeof(float), name.data(), name.size());
                 const auto repair = ReadRepFailure(param.data());
                 ASSERT_TRUE(repair.has_value());
                 EXPECT_TRUE(G_WRAPPER::RepairFailure(repair->name, repair->amount));
             }
             flown = AircraftData();
         }},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.name);
        const double before = NetWorth();
        trip.run();
        const double after = NetWorth();
        std::printf("difficulty %u | %-62s | %14.2f | %14.2f\n", GetParam(), trip.name, before, after);
        EXPECT_LE(after, before + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, MoneyRoundTrips, ::testing::Values(1u, 2u, 3u));

}  // namespace
