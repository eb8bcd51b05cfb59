// The ratings, the money and the aircraft's new place after a leg.
#include <gtest/gtest.h>

#include "leg_completion_fixture.h"

namespace {

using completiontest::CompletionTest;
using completiontest::kBernLat;
using completiontest::kBernLon;
using completiontest::kLoarLat;
using completiontest::kLoarLon;

// ---- ratings ----

TEST_F(CompletionTest, SkipRules) {
    AircraftData lit;
    lit.has_beacon = lit.has_strobes = lit.has_nav = lit.has_landing = lit.has_taxi = true;
    AircraftData linked = lit;
    linked.linked_stobe_beacon = true;
    AircraftData heli = lit;
    heli.is_heli = true;
    AircraftData dark;
    struct Case {
        int type;
        const AircraftData* ac;
        std::vector<int> flags;  // e0 to e9 set
        bool ignoreLights;
        bool skipped;
    };
    const Case cases[] = {
        {20, &lit, {}, false, true},       {21, &heli, {4}, false, true},   {22, &lit, {4}, false, true},
        {22, &heli, {4}, false, false},    {23, &heli, {}, false, true},    {4, &lit, {}, false, false},
        {4, &lit, {1}, false, true},       {5, &heli, {}, false, true},     {5, &heli, {5}, false, false},
        {9, &lit, {0}, false, true},       {10, &heli, {6}, false, false},  {10, &heli, {}, false, true},
        {2, &lit, {}, false, false},       {2, &lit, {}, true, true},       {2, &dark, {}, false, true},
        {27, &lit, {}, false, true},       {27, &lit, {8}, false, false},   {1, &linked, {}, false, true},
        {1, &lit, {}, false, false},       {3, &dark, {}, false, true},     {6, &lit, {}, true, true},
        {29, &lit, {3}, false, false},     {29, &lit, {5}, false, false},   {29, &lit, {}, false, true},
        {29, &lit, {1, 5}, false, true},   {29, &linked, {3}, false, true}, {31, &lit, {4}, false, false},
        {31, &lit, {6}, false, false},     {31, &lit, {5}, false, true},    {28, &lit, {}, false, false},
        {28, &lit, {}, true, true},        {30, &lit, {9}, false, false},   {30, &lit, {}, false, true},
        {32, &heli, {}, false, true},      {32, &lit, {}, false, false},    {13, &dark, {}, true, false},
    };
    for (const Case& c : cases) {
        game_->session.flags = {};
        for (int e : c.flags) game_->session.flags[FF_LANDED_WITHOUT_RUNWAY + e] = true;
        G_WRAPPER::SetIgnoreLights(c.ignoreLights);
        EXPECT_EQ(game_->IsRatingTypeSkipped(c.type, *c.ac), c.skipped)
            << "type " << c.type << " flags " << c.flags.size() << " lights off " << c.ignoreLights;
    }
}

TEST_F(CompletionTest, PilotRatingFromItemsAndEventsWithTheWearTheyCost) {
    AircraftData& ac = global_game_aircraft();
    ac.has_beacon = ac.has_landing = true;
    env.Insert(GAME_DATA, "ts_planes_parking", {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"},
                                                {"parking_type", "1"}});
    game_->session.precip_max = 0.3f;
    game_->session.events = {{1, 19, 2, false, false, true}, {1, 99, 3, false, false, true},
                             {1, 16, 2, true, false, true}};
    GameLogic::Wear wear{};
    game_->SetRatings(wear, 120.0);
    // Beacon and landing lights only, no flags: 1, 3, 6, the separators, 13, 19 (2 points), 32,
    // 4, 5, 9, 10 and the reverse items but 28 (strobes).
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(rating_type) FROM (SELECT rating_type FROM "
                                 "tt_missions_result_points ORDER BY result_id)"),
              "1,3,6,1500,13,1500,19,32,1500,4,5,9,10,1500,16,7,14,24,99");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT max_points || '/' || act_points FROM tt_missions_result_points WHERE "
                                 "rating_type = 99"),
              "0/3")
        << "an event without an item row gets its own row";
    EXPECT_EQ(env.One(GAME_DATA, "SELECT act_points FROM tt_missions_result_points WHERE rating_type = 19"), "2");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT pilotpnts || '/' || pilotpnts_from FROM ts_account"), "3/11")
        << "2 + 3 - 2 of 3 single items, 19 with 2 and 4 further single items";
    const double h = 2.0;
    EXPECT_DOUBLE_EQ(wear[4], -(static_cast<double>(0.88f) * h) - static_cast<double>(0.08f) * h);
    EXPECT_DOUBLE_EQ(wear[5], -(static_cast<double>(0.86f) * h) - static_cast<double>(0.05f) * h);
    EXPECT_DOUBLE_EQ(wear[3], -(h * static_cast<double>(0.55f)));
    EXPECT_EQ(wear[0], 0.0);
}

TEST_F(CompletionTest, AHelicopterAndASearchFlightRateTheirOwnItems) {
    AircraftData& ac = global_game_aircraft();
    ac.is_heli = true;
    game_->session.events = {{1, 7, 1, true, false, false}, {1, 13, 1, false, false, true}};
    GameLogic::Wear wear{};
    game_->SetRatings(wear, 60.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_result_points WHERE rating_type IN (7, 14, 32)"), 0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT act_points FROM tt_missions_result_points WHERE rating_type = 13"), "1");

    ac.is_heli = false;
    MissionRequirement search;
    search.mission_kind = 14;
    search.req_type_id = 6;
    search.site_lat = 1.0;  // the site is placed already
    game_->requirements = {search};
    game_->session.events = {};
    env.Exec(GAME_DATA, "UPDATE ts_account SET pilotpnts = 0, pilotpnts_from = 0");
    game_->SetRatings(wear, 60.0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(rating_type) FROM (SELECT rating_type FROM "
                                 "tt_missions_result_points ORDER BY result_id)"),
              "13,16,7,14,24");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT pilotpnts || '/' || pilotpnts_from FROM ts_account"), "5/5");
}

TEST_F(CompletionTest, ContractRatingRows) {
    MissionRequirement max, wpt, dist;
    max.req_type_id = 2;
    max.value = 60;
    max.done = true;
    wpt.req_type_id = 6;
    wpt.wayp_name = "LUCERNE";
    dist.req_type_id = 4;
    game_->requirements = {max, dist, wpt};
    game_->leg.planned_minutes = 60.0;
    game_->session.takeoff_time = XDateTime::FromSeconds(1000);
    game_->leg.time_from = XDateTime::FromSeconds(1000 + 600);
    game_->SetContractRating(60.0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(result_id || ':' || act_points || '/' || max_points) FROM "
                                 "(SELECT * FROM tt_missions_contr_result ORDER BY result_id)"),
              "1:1/1,2:1/1,3:1/1,5:0/1");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT contrpts || '/' || contrpts_from FROM ts_account"), "3/4");

    game_->requirements = {};
    game_->mission_type = 13;
    game_->SetContractRating(10.0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(act_points) FROM tt_missions_contr_result"), "0,0");
    game_->mission_type = 14;
    game_->SetContractRating(10.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_contr_result"), 0);
}

// ---- money ----

TEST_F(CompletionTest, IncomeSpeedFineAndTaxOfThePartsExample) {
    struct Case {
        uint32_t difficulty;
        bool noFine;
        double speedFine;
    };
    for (const Case& c : {Case{1, false, 6000 * static_cast<double>(0.3f)}, Case{0, false, 0.0},
                          Case{3, true, 0.0}}) {
        G_WRAPPER::SetAccountCache(c.difficulty, 80, "", "");
        G_WRAPPER::SetNoLowFlyingFine(c.noFine);
        game_->low_altitude_speeding = true;
        double income = 0, costs = 0, gross = 0;
        game_->CalcIncomeAndBonus(10000, 4000, 60, 500, 0, 0, {}, {}, 0, 0, 0, 12, 0, 0, income, costs, gross);
        EXPECT_DOUBLE_EQ(costs, 4000 + c.speedFine) << c.difficulty;
        EXPECT_DOUBLE_EQ(gross, 6000 - c.speedFine);
        EXPECT_DOUBLE_EQ(income, gross - 10.0) << "the ledger's tax";
        EXPECT_EQ(env.One(GAME_DATA, "SELECT contr_sum || '/' || bonus FROM tt_missions_result_cost"),
                  "9500.0/500.0");
        EXPECT_NEAR(num("SELECT sum_income FROM tt_missions_result_cost"), income, 1e-6);
    }
    const auto calls = loans_.Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.method == "SetEKFineSpeed"; }),
              1);
}

TEST_F(CompletionTest, ALossBooksNoTaxAndAGeneratedFamilyFourLegNoFees) {
    double income = 0, costs = 0, gross = 0;
    std::vector<FeeRow> fees = {{1, 100.0, 0.0}, {3, 50.0, 0.0}};
    game_->CalcIncomeAndBonus(1000, 4000, 60, 0, 0, 0, fees, fees, 0, 20, 5, 0, 0, 0, income, costs, gross);
    EXPECT_DOUBLE_EQ(costs, 4000 + 300 + 25);
    EXPECT_DOUBLE_EQ(income, gross);
    EXPECT_EQ(loans_.Calls().size(), 0u);

    G_WRAPPER::SetAccountCache(1, 80, "", "");
    game_->miss_gen_type = 4;
    game_->CalcIncomeAndBonus(10000, 1000, 60, 0, 300, 0, fees, fees, 0, 20, 5, 0, 0, 0, income, costs, gross);
    const double profit = 10000 - (1000 + 300 + 25 + 300);
    EXPECT_DOUBLE_EQ(costs, 1000 + profit * static_cast<double>(0.2f));
    EXPECT_EQ(env.One(GAME_DATA, "SELECT start_fee + emission_fee + parking_fee + pax_fee FROM "
                                 "tt_missions_result_cost"),
              "0.0");
}

TEST_F(CompletionTest, LoanRatesComeOutOfWhatIsLeftOfTheBudget) {
    struct Case {
        std::vector<std::pair<double, double>> loans;  // open rate, outstanding
        std::vector<double> paid;
        std::string after;  // open_rate/outstanding per loan
    };
    const Case cases[] = {
        {{{400, 5000}, {400, 5000}}, {400}, "0.0/4600.0,400.0/5000.0"},
        {{{150, 5000}, {300, 5000}}, {150, 250}, "0.0/4850.0,50.0/4750.0"},
        {{{500, 300}}, {300}, "200.0/0.0"},
    };
    for (const Case& c : cases) {
        env.Exec(GAME_DATA, "DELETE FROM tb_loans");
        loans_.loan_payments.clear();
        int id = 0;
        for (const auto& [rate, outstanding] : c.loans) {
            env.Insert(GAME_DATA, "tb_loans",
                       {{"loan_id", std::to_string(++id)}, {"account_id", "1"}, {"loan_name", "'L'"},
                        {"open_rate", std::to_string(rate)}, {"outstanding", std::to_string(outstanding)}});
        }
        game_->RedeemLoan(1000.0);
        EXPECT_EQ(loans_.loan_payments, c.paid);
        EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(open_rate || '/' || outstanding) FROM (SELECT * FROM "
                                     "tb_loans ORDER BY loan_id)"),
                  c.after);
    }
    loans_.loan_payments.clear();
    game_->RedeemLoan(-50.0);
    EXPECT_TRUE(loans_.loan_payments.empty()) << "a loss pays nothing";
}

TEST_F(CompletionTest, EachLowPlaceIsFinedOncePerLeg) {
    airport_location a, b;
    a.icao_nr = "Thun";
    b.icao_nr = "Burgdorf";
    game_->low_overflights = {a, b, a};
    game_->flight_id = 42;
    EXPECT_DOUBLE_EQ(game_->CalcAltitudeFines(), 20.0);
    EXPECT_EQ(game_->GetFinedPlaces(42), (std::vector<XString>{"Thun", "Burgdorf"}));
    EXPECT_TRUE(game_->GetFinedPlaces(41).empty()) << "an older flight has none of them";
    game_->miss_gen_type = 4;
    EXPECT_DOUBLE_EQ(game_->CalcAltitudeFines(), 0.0);
    EXPECT_TRUE(game_->GetFinedPlaces(42).empty());
    EXPECT_EQ(loans_.Calls().size(), 2u);
}

// ---- where the aircraft stands ----

TEST_F(CompletionTest, AnOwnedAircraftMovesWithItsHoursAndWear) {
    GameLogic::Wear wear{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    EXPECT_EQ(game_->SetAirplaneLocation(wear, 120.0, true), "");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT act_icao || '/' || owner_status || '/' || flighthours FROM "
                                 "ts_planes_ownership"),
              "LOAR/2/150.0");
    const double controls = 89.0 - static_cast<double>(0.6f) * 2.0;
    EXPECT_NEAR(num("SELECT cond_controls FROM ts_planes_condition"), controls, 1e-9);
    EXPECT_NEAR(num("SELECT cond_cabin FROM ts_planes_condition"), controls, 1e-9);
    EXPECT_NEAR(num("SELECT cond_gear FROM ts_planes_condition"), 89.0, 1e-9);

    G_WRAPPER::SetRepActive(true);
    G_WRAPPER::SetRepDisables(false, true, false);
    game_->SetAirplaneLocation(wear, 120.0, true);
    EXPECT_NEAR(num("SELECT cond_gear FROM ts_planes_condition"), 89.0, 1e-9)
        << "the maintenance plug-in keeps the condition";
}

TEST_F(CompletionTest, ACharterIsTrackedUntilItIsHome) {
    global_game_aircraft().owner_id = 0;
    // First flight from its home: a new row with the next id.
    env.Insert(GAME_DATA, "tt_charter", {{"charter_id", "4"}, {"plane_id", "8"}, {"account_id", "1"}});
    EXPECT_EQ(game_->SetAirplaneLocation({}, 60.0, true), "LSZB");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT charter_id || '/' || home_icao || '/' || act_icao FROM tt_charter WHERE "
                                 "plane_id = 7"),
              "5/LSZB/LOAR");
    // 5.1 km from home at another airport: the row moves.
    double lat = 0, lon = 0;
    global_get_destination(kBernLat, kBernLon, 5.1, 90.0, lat, lon);
    game_->departure.icao_nr = "LOAR";
    stand_at("LSZX", lat, lon);
    EXPECT_EQ(game_->SetAirplaneLocation({}, 60.0, true), "LOAR");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT act_icao FROM tt_charter WHERE plane_id = 7"), "LSZX");
    // 4.9 km from home without an airport: back home, the row goes.
    global_get_destination(kBernLat, kBernLon, 4.9, 90.0, lat, lon);
    stand_at("", lat, lon);
    EXPECT_EQ(game_->SetAirplaneLocation({}, 60.0, true), "LSZB");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_charter WHERE plane_id = 7"), 0);
}

TEST_F(CompletionTest, AFerryAircraftIsTrackedUntilDelivered) {
    global_game_aircraft().owner_id = 0;
    game_->mission_type = 15;
    double lat = 0, lon = 0;
    global_get_destination(kLoarLat, kLoarLon, 40.0, 0.0, lat, lon);
    stand_at("LOXX", lat, lon);
    game_->SetAirplaneLocation({}, 60.0, true);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT mission_id || '/' || act_icao || '/' || home_icao FROM tt_ferry"),
              "1/LOXX/LOAR");
    stand_at("LOAR", kLoarLat, kLoarLon);
    game_->SetAirplaneLocation({}, 60.0, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_ferry"), 0);
}

}  // namespace
