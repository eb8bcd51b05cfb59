// A whole leg on the full game schema: the stand-in simulator flies the
// sample single from Altlichtenwarth to Vienna with the real flight recorder, the driver's
// entries carry it from boarding to the stand, and the completion closes,
// rates and books it with the economy's own invoices.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "XPLMPlanes.h"
#include "flight_fixture.h"
#include "recorded_leg_fixture.h"
#include "game/economy/economy_services.h"
#include "game/game_control.h"
#include "plugin/datarefs.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/recorder_status.h"
#include "simhost/flight_host.h"
#include "support/shell_stand_in.h"
#include "support/temp_dir.h"

namespace {

class FlownLegTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        std::filesystem::copy(
            testsupport::source_dir() / "resources/sample-world", dir_.path() / "sim",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        FlightTest::SetUp();
        {
            // The rest of the game schema, with the full aircraft table.
            exec(GAME_DATA, "DROP TABLE ts_planes;");
            DatabaseHandler handler;
            LocalDBData game(GAME_DATA, true);
            for (const TableDefInfo& t : AllTableDefs()) {
                if (t.db != GAME_DATA) continue;
                game.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                           std::string(t.table) + "'");
                if (game.GetValue(0u, 0).GetInt() == 0) handler.CreateTable(game, t.fields);
            }
        }
        insert_row(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"},
                                             {"difficulty", "2"}});
        G_WRAPPER::SetAccountCache(2, 0, "", "");
        // A start fee of 12.5 for every airport size.
        for (int size = 0; size <= 8; ++size) {
            insert_row(GAME_DATA, "ts_airport_cost",
                       {{"apc_id", std::to_string(size + 1)}, {"apsz_size", std::to_string(size)}, {"cost_type", "1"},
                        {"from_mtom", "0"}, {"to_mtom", "100000"}, {"apc_sum", "12.5"}});
        }
        insert_row(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"weight_working", "1"}});
        insert_row(GAME_DATA, "ts_planes_ownership",
                   {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"}, {"act_icao", "'LOAR'"}});
        insert_row(GAME_DATA, "ts_planes_condition",
                   {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"}, {"cond_controls", "90"},
                    {"cond_cabin", "90"}, {"cond_fuselage", "90"}, {"cond_electric", "90"}});
        FindSimDataRefs();
        InstallShellStandIn(&recorder_shell_);
        G_WRAPPER::SetRealTimeSchedule(true);
        AircraftData& a = flighttest::LoadSampleSingle();
        a.owner_id = 1;
        // The loaded model as the aircraft refresh reads it, so it stays the company's.
        a.file_name = "Zephyr180.acf";
        a.plane_description = simhost::get_bytes("sim/aircraft/view/acf_descrip").c_str();
        a.aircr_icao = simhost::get_bytes("sim/aircraft/view/acf_ICAO").c_str();
        a.aircr_author = simhost::get_bytes("sim/aircraft/view/acf_author").c_str();
        global_game_aircraft() = a;

        insert_leg("'LOAR'", "48.6662", "16.8252", "'LOWW'", "48.1103", "16.5697");
        add_mission(30, 1, 2, 160, 40, 1);
        add_mission(31, 1, 0, 0, 60, 2);
        exec(GAME_DATA, "UPDATE tb_missions SET amount = 1000 WHERE mission_id = 30;"
                        "UPDATE tb_missions SET amount = 500 WHERE mission_id = 31;");
        // Limits the leg meets: at most 90 minutes, above 2000 ft, over a point halfway.
        int req = 0;
        for (const auto& [type, value, name, lat, lon] :
             std::vector<std::tuple<int, std::string, std::string, double, double>>{
                 {2, "90", "", 0, 0}, {5, "2000", "", 0, 0}, {6, "0", "'HALF'", 48.3880, 16.6970}}) {
            insert_row(GAME_DATA, "tb_missions_req",
                       {{"req_id", std::to_string(++req)},
                        {"mission_id", "30"},
                        {"req_type_id", std::to_string(type)},
                        {"value", value},
                        {"wayp_name", name.empty() ? "''" : name},
                        {"wayp_lat", std::to_string(lat)},
                        {"wayp_lon", std::to_string(lon)}});
        }
        game_.Start();
    }
    void TearDown() override {
        game_.Stop();
        FlightTest::TearDown();
    }
    void run_until(int32_t state, double limitSeconds) { flighttest::RunUntilState(state, limitSeconds); }

    flighttest::RecorderShell recorder_shell_;
    flighttest::FlownGame game_;
    EconomyServices economy_;
    ScopedSeam<EconomyPort> economy_seam_{economy_};
};

TEST_F(FlownLegTest, TheLegIsClosedRatedAndBooked) {
    ASSERT_TRUE(simhost::flight::place_at_airport("LOAR"));
    simhost::flight::run_until_idle(1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    ASSERT_EQ(G_WRAPPER::StartGame(ids, dep, dest), 1u);
    std::vector<int32_t> codes;
    ASSERT_TRUE(G_WRAPPER::StartLegService([&codes](const LiveFlightData& d) {
        if (codes.empty() || codes.back() != d.state) codes.push_back(d.state);
    }));
    run_until(8, 10);
    G_WRAPPER::TrySetGameState9();
    run_until(12, 30);
    EXPECT_DOUBLE_EQ(recorder_shell_.payload, 260.0) << "both missions' passengers and cargo";
    G_WRAPPER::TrySetGameState13();
    run_until(11, 30);
    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LOAR", "LOWW", &error)) << error;
    ASSERT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    simhost::advance_seconds(205);
    ASSERT_EQ(G_WRAPPER::GetGameState(), 506);
    G_WRAPPER::SetFlightState20();
    run_until(17, 10);
    G_WRAPPER::TrySetGameState18();
    run_until(23, 200);

    EXPECT_EQ(error_lines("2112152022"), 0) << "no major failure";
    EXPECT_NEAR(recorder_shell_.payload, 0.0, 1e-9);
    const std::vector<int32_t> order = {499, 8, 9, 10, 12, 13, 11, 14, 15, 506, 20, 17, 18, 19, 21, 22, 23};
    size_t at = 0;
    for (int32_t code : codes) {
        if (at < order.size() && code == order[at]) ++at;
    }
    EXPECT_EQ(at, order.size()) << testing::PrintToString(codes);
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_status || '/' || icao_from || '/' || icao_to FROM tb_flight"),
              "20/LOAR/LOWW");
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_start < flight_end AND distance > 50 FROM tb_flight"), "1");
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(status || '/' || flight_id) FROM tb_missions"), "20/1,20/1");
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(done) FROM tb_missions_req"), "1,1,1");
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_legs"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT sum_income = (SELECT income FROM tb_flight) FROM tt_missions_result_cost"), "1");
    EXPECT_NE(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_result_points"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_contr_result"), "5");
    // The contract with 15 % on the mission whose requirements were met, the
    // start fees of both airports and 10 % income tax, all settled and booked.
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(re_status || ':' || re_brut) FROM tb_re_head"), "20:1650.0");
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(ek_status || ':' || ek_brut || ':' || vk_type) FROM (SELECT * FROM "
                             "tb_ek_head ORDER BY ek_id)"),
              "20:12.5:40,20:12.5:40,20:162.5:80");
    EXPECT_EQ(one(GAME_DATA, "SELECT ROUND(income, 2) || '/' || costs || '/' || ROUND(sum_brut, 2) FROM tb_flight"),
              "1462.5/25.0/1625.0");
    EXPECT_EQ(one(GAME_DATA, "SELECT account_amount = 1000.0 + (SELECT SUM(re_brut) FROM tb_re_head) - (SELECT "
                             "SUM(ek_brut) FROM tb_ek_head) FROM ts_account"),
              "1");
    EXPECT_EQ(one(GAME_DATA, "SELECT act_icao || '/' || (flighthours > 10) FROM ts_planes_ownership"), "LOWW/1");
    EXPECT_EQ(one(GAME_DATA, "SELECT cond_fuselage < 90 FROM ts_planes_condition"), "1");
    EXPECT_EQ(one(GAME_DATA, "SELECT fuel_per_second > 0 FROM ts_planes"), "1");
}

}  // namespace
