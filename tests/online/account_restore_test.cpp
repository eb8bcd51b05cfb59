// The account restore: the server copy of the active company replaces it in
// the game and user databases; refusals and failures change nothing and
// leave the game running again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/job.h"
#include "core/language.h"
#include "core/random.h"
#include "database/cppsqlite3.h"
#include "database/statement_hook.h"
#include "database/table_defs.h"
#include "database/unit_of_work.h"
#include "fixtures/online/server_fixture.h"
#include "game/economy/account_app.h"
#include "game/economy/economy_services.h"
#include "game/economy/market_rules.h"
#include "game/account_balance.h"
#include "game/flight_loops.h"
#include "game/worker_callbacks.h"
#include "online/account_restore.h"
#include "online/installation_identity.h"
#include "online/mpl_user_data_com.h"
#include "online/restore_view.h"
#include "online/search_data_thread.h"
#include "online/set_user_data_com.h"
#include "simhost/host.h"
#include "company_world.h"
#include "game/game_control.h"
#include "game/worker_types.h"
#include "support/idle_game_object.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace onlinetest {
namespace {

constexpr int kUser = 77;

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Inserts one row of a server copy table: the given SQL literals, every
// other column '' (text) or 0.
void copy_row(const char* table, const std::map<std::string, std::string>& values) {
    std::string cols, vals;
    std::vector<ResyncFieldDef> fields(50);
    GetResyncTableFields(table, fields.data(), static_cast<int>(fields.size()));
    for (const ResyncFieldDef* f = fields.data(); f->table; ++f) {
        const auto it = values.find(f->column);
        cols += (cols.empty() ? "" : ", ") + std::string(f->column);
        vals += (vals.empty() ? "" : ", ") +
                (it != values.end() ? it->second : std::string(f->type) == "TEXT" ? std::string("''") : "0");
    }
    exec_on(SYNC_DATA, std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + vals + ")");
}

// Every row of a table as sorted text lines (VACUUM may renumber rowids).
std::string dump(int kind, const std::string& sql) {
    LocalDBData db(kind, true);
    db.DoSQL(sql, nullptr, false);
    std::vector<std::string> rows;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        std::string line;
        for (int32_t c = 0; c < db.GetColCount(); ++c) {
            const DataCont v = db.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r));
            std::ostringstream text;
            if (v.GetType() == DC_DOUBLE)
                text << v.GetDouble();
            else
                text << std::string(v.ConvertTo(DC_TEXT).GetString());
            line += text.str() + "|";
        }
        rows.push_back(line);
    }
    std::sort(rows.begin(), rows.end());
    std::string out;
    for (const std::string& l : rows) out += l + "\n";
    return out;
}

std::vector<std::string> tables_of(int kind) {
    LocalDBData db(kind, true);
    db.DoSQL("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", nullptr, false);
    std::vector<std::string> out;
    for (uint32_t r = 0; db.HasRow(r); ++r) out.push_back(db.GetValue(0, static_cast<int32_t>(r)).GetString());
    return out;
}

// Every table of the game and user databases.
std::map<std::string, std::string> all_tables() {
    std::map<std::string, std::string> out;
    for (int kind : {GAME_DATA, USR_DATA})
        for (const std::string& t : tables_of(kind)) out[t] = dump(kind, "SELECT * FROM " + t);
    return out;
}

// The rows of the other account (4) and the five local points.
std::map<std::string, std::string> other_account() {
    std::map<std::string, std::string> out;
    for (const std::string& t : tables_of(GAME_DATA)) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT name FROM pragma_table_info('" + t + "')", nullptr, false);
        std::set<std::string> cols;
        for (uint32_t r = 0; db.HasRow(r); ++r) cols.insert(db.GetValue(0, static_cast<int32_t>(r)).GetString());
        std::string where;
        if (cols.count("account_id"))
            where = " WHERE account_id = 4";
        else if (cols.count("fbo_id"))
            where = " WHERE fbo_id = 9";
        else if (cols.count("ek_id"))
            where = " WHERE ek_id = 1";
        else if (cols.count("re_id"))
            where = " WHERE re_id = 1";
        out[t] = dump(GAME_DATA, "SELECT * FROM " + t + where);
    }
    out["usr.ts_custom_missions"] = dump(USR_DATA, "SELECT * FROM ts_custom_missions WHERE account_id = 4");
    out["usr.ts_pois"] = dump(USR_DATA, "SELECT * FROM ts_pois WHERE poi_id BETWEEN 51 AND 55");
    return out;
}

struct RestoreShell : ShellStandIn {
    std::vector<std::string> calls;
    void StopAirplaneDataRefresh(bool stop) override { calls.push_back(stop ? "refresh stop" : "refresh run"); }
    void SetGameClockHold(bool hold) override { calls.push_back(hold ? "clock hold" : "clock run"); }
    void ClearSkipMissionInit() override { calls.push_back("clear skip"); }
    void RestartInit() override { calls.push_back("restart"); }
};

class AccountRestore : public CompanyWorld {
protected:
    void SetUp() override {
        CompanyWorld::SetUp();
        zclock::SetWallSecondsForTest(1750000000);  // 2025-06-15 15:06:40 UTC
        global_random_seed(7);
        std::filesystem::copy_file(std::filesystem::path(ZOLTAIR_BINARY_DIR) / "Zoltair/64/ZOLTENG.dll",
                                   std::string(global_get_64_path()) + "ZOLTENG.dll",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
        DatabaseHandler h;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* d : {table_def::tb_abrech_periode, table_def::ts_planes_condition,
                                           table_def::tb_ek_head, table_def::tb_ek_pos, table_def::tb_re_head,
                                           table_def::tb_re_pos})
                h.CreateTable(game, d);
        }
        {
            LocalDBData loc(LOC_DATA, true);
            h.CreateTable(loc, table_def::ts_continent);
        }
        exec_on(LOC_DATA,
                "INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1, 'Europe', 1);"
                "UPDATE ts_country SET continent_id = 1;");
        // The other company (4): inactive, with a row in every table.
        using namespace table_def;
        insert_row(GAME_DATA, ts_account,
                   {{"account_id", "4"}, {"company_name", "'Red Hill'"}, {"active", "0"}, {"difficulty", "2"}});
        exec_on(GAME_DATA,
                "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES (9, 3);"
                "INSERT INTO ts_fbo_connection (fbo_id, fbo_id_to) VALUES (9, 9);"
                "INSERT INTO tb_abrech_periode (per_id, account_id, per_minutes_from, per_minutes_to, "
                "per_act_minutes, per_status) VALUES (2, 3, 0, 1200, 345, 0), (2, 4, 0, 1200, 10, 0);"
                "INSERT INTO ts_planes_condition (owner_id, plane_id, account_id, cond_powerplant, cond_electric, "
                "cond_controls, cond_gear, cond_cabin, cond_fuselage, powerplant_h, controls_h, gear_h, cabin_h, "
                "fuselage_h, electric_h) VALUES (11, 4, 3, 50, 50, 50, 50, 50, 50, 1, 1, 1, 1, 1, 1), "
                "(12, 4, 4, 60, 60, 60, 60, 60, 60, 2, 2, 2, 2, 2, 2);");
        insert_row(GAME_DATA, ts_routes,
                   {{"route_id", "22"}, {"fbo_id", "9"}, {"route_bez", "'Seine'"}, {"icao_from", "'LFPG'"},
                    {"icao_to", "'EDDF'"}, {"poi_id_interim", "53"}});
        insert_row(GAME_DATA, ts_planes_ownership,
                   {{"owner_id", "12"}, {"plane_id", "4"}, {"account_id", "4"}, {"tail_number", "'F-ABCD'"}});
        insert_row(GAME_DATA, ts_planes_parking,
                   {{"owner_id", "12"}, {"account_id", "4"}, {"plane_id", "4"}, {"fbo_id", "9"}});
        insert_row(GAME_DATA, ts_employee,
                   {{"empl_id", "40"}, {"account_id", "4"}, {"vorname", "'Jean'"}, {"fbo_id", "9"}});
        insert_row(GAME_DATA, tb_loans, {{"loan_id", "7"}, {"account_id", "4"}, {"loan_name", "'Red'"}});
        for (const char* id : {"1", "2"}) {
            const char* acc = std::string(id) == "1" ? "4" : "3";
            insert_row(GAME_DATA, tb_ek_head, {{"ek_id", id}, {"account_id", acc}, {"ek_name", "'fuel'"}});
            insert_row(GAME_DATA, tb_ek_pos, {{"ek_id", id}, {"ek_pos_id", "1"}, {"ek_sum", "9.5"}});
            insert_row(GAME_DATA, tb_re_head, {{"re_id", id}, {"account_id", acc}, {"re_name", "'job'"}});
            insert_row(GAME_DATA, tb_re_pos, {{"re_id", id}, {"re_pos_id", "1"}, {"re_sum", "19.5"}});
        }
        exec_on(USR_DATA,
                "INSERT INTO ts_pois (poi_id, latitude, longitude, poi_bez) VALUES (52, 48.1, 11.5, 'Castle'), "
                "(53, 49.0, 2.3, 'Tower Eiffel'), (54, 45.0, 7.0, 'Pass'), (55, 46.0, 8.0, 'Lake');");
        insert_row(USR_DATA, ts_custom_missions,
                   {{"custom_id", "42"}, {"miss_type_id", "4"}, {"account_id", "4"}, {"custom_bez", "'Round'"},
                    {"icao_from", "'LFPG'"}, {"overflight_poi_id", "53"}});

        ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), InstallationIdentity{kUser, 5}));
        WriteCopy();
        G_WRAPPER::RegisterFlightLoop(G_WRAPPER::VersionComThread, 1000.0f, nullptr);
    }
    void TearDown() override {
        dbhook::SetBoundStatementHook({});
        G_WRAPPER::UnregisterFlightLoopAll(G_WRAPPER::VersionComThread);
        global_free_language_library();
        global_random_unseed();
        zclock::UseSystemClocks();
        CompanyWorld::TearDown();
    }

    // The server's copy of account 3, with a route of another company of
    // this user (routes carry no account) that the restore must not read.
    static void WriteCopy() {
        const std::string u = std::to_string(kUser);
        copy_row("ts_zolt_accounts", {{"user_id", u}, {"account_id", "3"}, {"company_name", "'Blue Meadow'"},
                                      {"manager_name", "'Ann'"}, {"account_sum", "777.25"}, {"pilotpnts", "41"},
                                      {"pilot_weight", "80"}, {"plane_flight_hours", "130.5"}});
        const auto fbo = [&](const char* id, const char* icao, const char* main) {
            copy_row("ts_zolt_fbos", {{"user_id", u}, {"account_id", "3"}, {"fbo_id", id}, {"icao", icao},
                                      {"main_fbo", main}, {"rand_missions", "1"}, {"lat", "50.0"}});
        };
        fbo("7", "'EDDF'", "1");
        fbo("8", "'EDDM'", "0");
        copy_row("ts_zolt_fbo_miss_types", {{"user_id", u}, {"account_id", "3"}, {"fbo_miss_id", "1"},
                                            {"fbo_id", "8"}, {"miss_type_id", "2"}});
        copy_row("ts_zolt_fbo_connections", {{"user_id", u}, {"account_id", "3"}, {"fbo_con_id", "1"},
                                             {"icao_from", "'EDDM'"}, {"icao_to", "'EDDF'"}});
        copy_row("ts_zolt_fbo_connections", {{"user_id", u}, {"account_id", "3"}, {"fbo_con_id", "2"},
                                             {"icao_from", "'ZZZZ'"}, {"icao_to", "'LFPG'"}});
        copy_row("ts_zolt_owner_aircraft",
                 {{"user_id", u}, {"account_id", "3"}, {"aircr_id", "1"}, {"fbo_id", "7"}, {"plane_name", "'Cub'"},
                  {"ident_name", "'AB12CD'"}, {"tail_number", "'D-EFGH'"}, {"act_fuel", "70.5"}});
        copy_row("ts_zolt_owner_aircraft", {{"user_id", u}, {"account_id", "3"}, {"aircr_id", "2"},
                                            {"fbo_id", "7"}, {"plane_name", "'Jumbo'"}, {"ident_name", "'ffff'"}});
        int empl = 0;
        for (const char* name : {"'Eva'", "'Kai'", "'Lia'"})
            copy_row("ts_zolt_employees", {{"user_id", u}, {"account_id", "3"}, {"empl_id", std::to_string(++empl)},
                                           {"vorname", name}, {"fbo_id", "8"}, {"motivation", "12"}});
        copy_row("ts_zolt_custom_missions", {{"user_id", u}, {"account_id", "3"}, {"custom_id", "1"},
                                             {"custom_bez", "'Hop'"}, {"overflight_poi_id", "52"}});
        copy_row("ts_zolt_loans", {{"user_id", u}, {"account_id", "3"}, {"loan_id", "1"}, {"loan_name", "'Start'"},
                                   {"amount", "50000"}, {"per_id", "1"}});
        copy_row("ts_zolt_routes", {{"user_id", u}, {"route_id", "21"}, {"fbo_id", "8"}, {"route_bez", "'Shuttle'"},
                                    {"poi_id_interim", "60"}});
        copy_row("ts_zolt_routes", {{"user_id", u}, {"route_id", "22"}, {"fbo_id", "7"}, {"route_bez", "'Loop'"},
                                    {"poi_id_interim", "52"}});
        copy_row("ts_zolt_routes", {{"user_id", u}, {"route_id", "23"}, {"fbo_id", "9"}, {"route_bez", "'Other'"}});
        // 51 equals the local point, 60 is free, 52 is taken by another point.
        copy_row("ts_zolt_pois", {{"user_id", u}, {"poi_id", "51"}, {"latitude", "47.5"}, {"longitude", "10.25"},
                                  {"poi_bez", "'Tower'"}});
        copy_row("ts_zolt_pois", {{"user_id", u}, {"poi_id", "60"}, {"latitude", "1"}, {"longitude", "2"},
                                  {"poi_bez", "'Free'"}});
        copy_row("ts_zolt_pois", {{"user_id", u}, {"poi_id", "52"}, {"latitude", "3"}, {"longitude", "4"},
                                  {"poi_bez", "'Mill'"}});
    }

    RestoreResult Run(bool at_startup = false) {
        RestoreHost host;
        host.progress = [this](const XString& text, int32_t step, int32_t total) {
            steps_.push_back(std::to_string(step) + "/" + std::to_string(total) + " " + text);
        };
        host.close_other_windows = [this] { ++closed_; };
        ScopedShellStandIn scoped(shell_);
        ::AccountRestore restore;
        EXPECT_TRUE(restore.Start(at_startup));
        EXPECT_FALSE(restore.Start(at_startup)) << "one run at a time";
        for (;;) {
            if (std::optional<RestoreResult> r = restore.Poll(host)) {
                EXPECT_FALSE(restore.Running());
                return *r;
            }
            EXPECT_TRUE(restore.Running());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    RestoreShell shell_;
    std::vector<std::string> steps_;
    int closed_ = 0;
};

TEST_F(AccountRestore, ReplacesOnlyTheActiveAccountWithTheCopy) {
    std::filesystem::create_directories(std::string(global_get_data_path_copy()));
    std::ofstream(std::string(global_get_data_path_copy()) + "/Company_Logo.png") << "png";
    const auto other = other_account();

    const RestoreResult r = Run(true);
    ASSERT_EQ(r.outcome, RestoreResult::Outcome::Restored) << r.bar_text;
    // The aircraft of a type that is not installed is left out, with its box.
    EXPECT_EQ(r.title, global_get_text(930));
    EXPECT_NE(r.text.find("Jumbo"), std::string::npos) << r.text;
    EXPECT_EQ(other_account(), other);

    EXPECT_EQ(dump(GAME_DATA, "SELECT account_id, company_name, account_amount, currency_id, active, difficulty, "
                              "last_sync, logo_file_path FROM ts_account"),
              "3|Blue Meadow|777.25|0|1|1|15-06-2025 15:06:40|" + std::string(global_get_data_path_copy()) +
                  "/Company_Logo.png|\n4|Red Hill|0|0|0|2|0||\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT per_id, per_minutes_from, per_minutes_to, per_act_minutes FROM "
                              "tb_abrech_periode WHERE account_id = 3"),
              "2|0|1200|345|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT fbo_id, icao, icao_name, country_id, main_fbo FROM ts_fbo WHERE account_id = 3"),
              "7|EDDF|Frankfurt am Main|276|1|\n8|EDDM|Muenchen|276|0|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT * FROM ts_fbo_type_zuord WHERE fbo_id IN (7, 8)"), "8|2|\n");
    // LFPG is the other account's FBO: not among the restored account's.
    EXPECT_EQ(dump(GAME_DATA, "SELECT * FROM ts_fbo_connection WHERE fbo_id <> 9"), "0|0|\n8|7|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT owner_id, plane_id, owner_status, tail_number, act_fuel FROM "
                              "ts_planes_ownership WHERE account_id = 3"),
              "13|4|1|D-EFGH|70.5|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT owner_id, fbo_id, parking_type FROM ts_planes_parking WHERE account_id = 3"),
              "13|7|1|\n");
    {
        LocalDBData game(GAME_DATA, true);
        game.DoSQL("SELECT cond_powerplant, cond_controls, cond_gear, cond_cabin, cond_fuselage, cond_electric, "
                   "powerplant_h FROM ts_planes_condition WHERE account_id = 3",
                   nullptr, false);
        ASSERT_TRUE(game.HasRow(0));
        EXPECT_FALSE(game.HasRow(1));
        for (uint32_t c = 0; c < 6; ++c) {
            const double v = game.GetValue(c, 0).AsDouble();
            EXPECT_GE(v, 85.0);
            EXPECT_LE(v, c == 3 ? 95.0 : 99.0);
        }
        EXPECT_EQ(game.GetValue(6u, 0).AsDouble(), 0.0);
    }
    EXPECT_EQ(dump(GAME_DATA, "SELECT empl_id, vorname, status, motivation, plane_id, owner_id, route_id, fbo_id "
                              "FROM ts_employee WHERE account_id = 3"),
              "41|Eva|10|99|0|0|0|8|\n42|Kai|10|99|0|0|0|8|\n43|Lia|10|99|0|0|0|8|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT loan_id, loan_name, status FROM tb_loans WHERE account_id = 3"), "8|Start|10|\n");
    EXPECT_EQ(dump(GAME_DATA, "SELECT ek_id FROM tb_ek_head UNION ALL SELECT ek_id FROM tb_ek_pos"), "1|\n1|\n");
    // Route 22 is the other account's: the copy's 22 is renumbered; routes and
    // custom missions follow the renumbered point 52 (now 61).
    EXPECT_EQ(dump(GAME_DATA, "SELECT route_id, fbo_id, route_bez, poi_id_interim FROM ts_routes WHERE fbo_id <> 9"),
              "21|8|Shuttle|60|\n23|7|Loop|61|\n");
    EXPECT_EQ(dump(USR_DATA, "SELECT poi_id, poi_bez FROM ts_pois WHERE poi_id > 55"), "60|Free|\n61|Mill|\n");
    EXPECT_EQ(dump(USR_DATA, "SELECT custom_id, custom_bez, overflight_poi_id FROM ts_custom_missions WHERE "
                             "account_id = 3"),
              "43|Hop|61|\n");

    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 3);
    EXPECT_EQ(G_WRAPPER::GetAccountLogo(), std::string(global_get_data_path_copy()) + "/Company_Logo.png");
    EXPECT_EQ(shell_.calls, (std::vector<std::string>{"refresh stop", "clock hold", "refresh run", "clock run",
                                                      "clear skip", "restart"}));
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::VersionComThread), 0u) << "the workers were stopped";
    EXPECT_EQ(closed_, 1);
    ASSERT_FALSE(steps_.empty());
    EXPECT_EQ(steps_.front(), "1/15 Closing running threads");
    EXPECT_NE(std::find(steps_.begin(), steps_.end(), "9/15 Recover aicraft"), steps_.end());
    EXPECT_EQ(steps_.back(), "15/15 Done");
}

// The FBO lists cached before a restore are not those of the copy: after
// the restore both lists are the restored ones.
// The restore takes the logo just downloaded: an older logo of another
// extension goes with the download, and files that only hold the name in
// theirs are never taken.
TEST_F(AccountRestore, TakesTheLogoJustDownloaded) {
    const std::string data = std::string(global_get_data_path_copy());
    std::filesystem::create_directories(data);
    const std::vector<std::string> beside = {"Company_Logo.png.part", "Old_Company_Logo.png",
                                             "My_Company_Logo.bmp", "Company_Logo.jpg.bak"};
    for (const std::string& name : beside) std::ofstream(data + "/" + name) << name;
    std::ofstream(data + "/Company_Logo.jpg") << "older jpg";
    {
        SetUserDataCom com(0, 104);
        ServerDataBlock image;
        image.text = "png";
        image.length = 3;
        ServerBuffer b;
        b.data = std::shared_ptr<char[]>(new char[3]{'p', 'n', 'g'});
        b.length = 3;
        image.buffers.push_back(b);
        com.SaveImage(image);
    }
    EXPECT_FALSE(std::filesystem::exists(data + "/Company_Logo.jpg"));
    for (const std::string& name : beside) EXPECT_TRUE(std::filesystem::exists(data + "/" + name)) << name;

    const RestoreResult r = Run(true);
    ASSERT_EQ(r.outcome, RestoreResult::Outcome::Restored) << r.bar_text;
    EXPECT_EQ(dump(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 3"),
              data + "/Company_Logo.png|\n");
    EXPECT_EQ(G_WRAPPER::GetAccountLogo(), data + "/Company_Logo.png");
}

TEST_F(AccountRestore, TheFboListsAfterARestoreAreTheCopys) {
    exec_on(SYNC_DATA, "UPDATE ts_zolt_fbos SET icao = 'LFPG' WHERE fbo_id = 8");
    const auto icaos = [](bool all) {
        std::vector<FBOListEntry> list;
        G_WRAPPER::GetFBOList(list, all, false);
        std::string out;
        for (const FBOListEntry& e : list) out += std::to_string(e.fbo_id) + " " + std::string(e.icao) + ";";
        return out;
    };
    ASSERT_EQ(icaos(false), "7 EDDF;8 EDDM;");
    ASSERT_EQ(icaos(true), "7 EDDF;8 EDDM;9 LFPG;");

    const RestoreResult r = Run(true);
    ASSERT_EQ(r.outcome, RestoreResult::Outcome::Restored) << r.bar_text;
    ASSERT_EQ(dump(GAME_DATA, "SELECT fbo_id, icao FROM ts_fbo WHERE account_id = 3"), "7|EDDF|\n8|LFPG|\n");
    EXPECT_EQ(icaos(false), "7 EDDF;8 LFPG;");
    const std::string all = icaos(true);
    EXPECT_EQ(all.find("EDDM"), std::string::npos) << all;
    EXPECT_EQ(std::count(all.begin(), all.end(), ';'), 2) << all << ": one FBO each of EDDF and LFPG";
}

// A game object that settles a leg while `settling` holds, counting the asks.
struct SettlingGame : testsupport::IdleGameObject {
    std::atomic<bool>* settling = nullptr;
    std::atomic<int>* asked = nullptr;
    bool IsSettling() const override {
        ++*asked;
        return settling->load();
    }
};

// The simulator thread waits for no worker: a leg still being booked holds
// the stop back, and a loader still running ends on the write's thread
// before anything is written.
TEST_F(AccountRestore, TheSimulatorThreadWaitsNeitherForABookingNorForALoader) {
    std::atomic<bool> settling{true};
    std::atomic<int> asked{0};
    testsupport::GameFactoryOf games([&]() -> std::unique_ptr<GameObject> {
        auto game = std::make_unique<SettlingGame>();
        game->settling = &settling;
        game->asked = &asked;
        return game;
    });
    ScopedSeam<GameObjectFactory> gameSeam(games);
    G_WRAPPER::PlaceRampStatics(0);
    ASSERT_TRUE(G_WRAPPER::HasGameObject());

    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> loaderEnded{false};
    struct HeldLoader : PolledWorker {
        std::shared_future<void> gate;
        std::atomic<bool>* ended = nullptr;
        float Poll() override { return 2.0f; }
        ~HeldLoader() override {
            gate.wait();
            ended->store(true);
        }
    };
    struct Loaders : WorkerFactory {
        std::function<std::unique_ptr<PolledWorker>()> make;
        std::unique_ptr<PolledWorker> MakeCities() override { return make(); }
    } loaders;
    int made = 0;
    loaders.make = [&]() -> std::unique_ptr<PolledWorker> {
        ++made;
        auto loader = std::make_unique<HeldLoader>();
        loader->gate = gate;
        loader->ended = &loaderEnded;
        return loader;
    };
    ScopedSeam<WorkerFactory> workerSeam(loaders);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::CitieLoaderThread, 0.1f, nullptr);
    simhost::advance_seconds(0.2);
    ASSERT_EQ(made, 1);

    bool writtenBeforeTheLoaderEnded = false;
    RestoreHost host;
    host.progress = [&](const XString& text, int32_t step, int32_t total) {
        steps_.push_back(std::to_string(step) + "/" + std::to_string(total) + " " + text);
        if (step > 3 && !loaderEnded.load()) writtenBeforeTheLoaderEnded = true;
    };
    ScopedShellStandIn scoped(shell_);
    ::AccountRestore restore;
    ASSERT_TRUE(restore.Start(false));
    const auto poll = [&] {
        std::optional<RestoreResult> r = restore.Poll(host);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return r;
    };
    // The copy checked, the restore asks after the booking and stops nothing.
    while (asked.load() == 0) ASSERT_FALSE(poll());
    EXPECT_TRUE(shell_.calls.empty());
    EXPECT_TRUE(G_WRAPPER::HasGameObject());
    settling = false;
    // Stopped while the loader still runs: the simulator thread's steps end.
    while (std::find(steps_.begin(), steps_.end(), "3/15 Gather company logo") == steps_.end())
        ASSERT_FALSE(poll());
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_FALSE(loaderEnded.load());
    release.set_value();
    std::optional<RestoreResult> r;
    while (!(r = poll())) {
    }
    EXPECT_EQ(r->outcome, RestoreResult::Outcome::Restored) << r->bar_text;
    EXPECT_TRUE(loaderEnded.load());
    EXPECT_FALSE(writtenBeforeTheLoaderEnded);
}

// The player confirms the restore while a leg is being booked: the restore
// waits for the booking, and the restored clock holds the leg's minutes,
// booked or still held for the company's clock.
class RestoreWhileALegBooks : public AccountRestore {
protected:
    // Confirms the restore while the game object settles a leg, books the
    // leg's 90 minutes and ends the settling; the restored clock's minute
    // against the one before.
    void Confirm(const std::function<void()>& book) {
        std::atomic<bool> settling{true};
        std::atomic<int> asked{0};
        testsupport::GameFactoryOf games([&]() -> std::unique_ptr<GameObject> {
            auto game = std::make_unique<SettlingGame>();
            game->settling = &settling;
            game->asked = &asked;
            return game;
        });
        ScopedSeam<GameObjectFactory> gameSeam(games);
        // The shipped billing clock.
        EconomyServices clock;
        ScopedSeam<EconomyPort> clockSeam(clock);
        G_WRAPPER::PlaceRampStatics(0);
        ASSERT_TRUE(G_WRAPPER::HasGameObject());
        const std::string minute = "SELECT CAST(per_act_minutes AS INTEGER) FROM tb_abrech_periode WHERE "
                                   "account_id = 3 AND per_status = 0";
        ASSERT_EQ(dump(GAME_DATA, minute), "345|\n");
        RestoreHost host;
        ScopedShellStandIn scoped(shell_);
        ::AccountRestore restore;
        ASSERT_TRUE(restore.Start(false));
        // The copy is checked; the restore waits for the booking.
        while (asked.load() == 0) {
            ASSERT_FALSE(restore.Poll(host));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        book();
        settling = false;
        std::optional<RestoreResult> r;
        while (!(r = restore.Poll(host))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(r->outcome, RestoreResult::Outcome::Restored) << r->bar_text;
        EXPECT_EQ(dump(GAME_DATA, minute), "435|\n");
    }
};

TEST_F(RestoreWhileALegBooks, TheRestoredClockHoldsTheBookedMinutes) {
    Confirm([] {
        exec_on(GAME_DATA, "UPDATE tb_abrech_periode SET per_act_minutes = per_act_minutes + 90 WHERE account_id = 3 "
                           "AND per_status = 0");
    });
}

TEST_F(RestoreWhileALegBooks, TheRestoredClockHoldsTheMinutesHeldForIt) {
    Confirm([] {
        // Booked inside a unit of work: held for the clock's next advance.
        UnitOfWork unit(GAME_DATA);
        G_WRAPPER::BookFlightTime(5400.0);
        unit.Commit();
    });
}

TEST_F(AccountRestore, RefusedCopiesStopAndChangeNothing) {
    struct Case {
        std::string name;
        std::string sql;  // on the sync database
        std::string game;  // on the game database
        uint32_t text;
        std::string table = std::string();  // the table a foreign row is in
    };
    const std::string u = std::to_string(kUser);
    std::vector<Case> cases = {
        {"no account row", "DELETE FROM ts_zolt_accounts WHERE user_id = " + u, "", 2612158802u},
        {"another user's rows only", "UPDATE ts_zolt_accounts SET user_id = 79 WHERE user_id = " + u, "",
         2612158802u},
        {"two account rows",
         "INSERT INTO ts_zolt_accounts SELECT key_id + 1, user_id, 6, company_name, logo_file_path, "
         "manager_file_path, manager_name, account_sum, heli_flight_hours, plane_flight_hours, pilotpnts, "
         "pilotpnts_from, contrpts, contrpts_from, pilot_weight, anl_dat, upd_dat FROM ts_zolt_accounts WHERE "
         "user_id = " + u,
         "", 2612158803u},
        {"another account than the active one",
         "UPDATE ts_zolt_accounts SET account_id = 4; UPDATE ts_zolt_fbos SET account_id = 4", "", 2612158804u},
        {"no active account and a local account of that id", "", "UPDATE ts_account SET active = 0", 2612158804u},
        {"a taken FBO id", "UPDATE ts_zolt_fbos SET fbo_id = 9 WHERE icao = 'EDDM'", "", 2612158805u},
        {"a company row of another user",
         "INSERT INTO ts_zolt_accounts SELECT key_id, 78, account_id, 'Stranger', logo_file_path, "
         "manager_file_path, manager_name, account_sum, heli_flight_hours, plane_flight_hours, pilotpnts, "
         "pilotpnts_from, contrpts, contrpts_from, pilot_weight, anl_dat, upd_dat FROM ts_zolt_accounts",
         "", 2612211202u, "ts_zolt_accounts"},
    };
    // One row of another user, or of another account, in each other table.
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        const std::string table = *t;
        if (table == "ts_zolt_accounts") continue;
        const std::string first = " WHERE rowid = (SELECT MIN(rowid) FROM " + table + ")";
        cases.push_back(
            {"user_id in " + table, "UPDATE " + table + " SET user_id = 78" + first, "", 2612211202u, table});
        if (table != "ts_zolt_pois" && table != "ts_zolt_routes")
            cases.push_back(
                {"account_id in " + table, "UPDATE " + table + " SET account_id = 5" + first, "", 2612211202u, table});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.sql.empty()) exec_on(SYNC_DATA, c.sql);
        if (!c.game.empty()) exec_on(GAME_DATA, c.game);
        G_WRAPPER::SetActiveAccountId(0);
        G_WRAPPER::SetActAccount();
        const auto before = all_tables();
        shell_.calls.clear();
        const RestoreResult r = Run();
        EXPECT_EQ(r.outcome, RestoreResult::Outcome::Refused);
        EXPECT_EQ(r.title, global_get_text(static_cast<int>(2612158801u)));
        EXPECT_EQ(r.text.substr(0, 20), global_get_text(static_cast<int>(c.text)).substr(0, 20));
        if (!c.table.empty()) {
            EXPECT_NE(r.text.find("(" + c.table + ")"), std::string::npos) << r.text;
        }
        EXPECT_EQ(all_tables(), before);
        EXPECT_TRUE(shell_.calls.empty());
        EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::VersionComThread), 1u);
        EXPECT_EQ(closed_, 0);
        // Back to the fixture's copy and accounts.
        for (const char* const* t = ResyncTableNames(); *t; ++t) exec_on(SYNC_DATA, std::string("DELETE FROM ") + *t);
        WriteCopy();
        exec_on(GAME_DATA, "UPDATE ts_account SET active = 1 WHERE account_id = 3");
        G_WRAPPER::SetActAccount();
    }
}

TEST_F(AccountRestore, FailuresRollBothDatabasesBackAndRestartTheGame) {
    // The player reads the game's own text for each failure; the database's
    // message goes to the logs only.
    constexpr uint32_t kFailed = 2612211203u, kBusy = 2612211204u, kFull = 2612211205u, kNotWritable = 2612211206u;
    struct Case {
        const char* name;
        std::string sync;
        const char* failOn;  // a game database statement that fails with `code`
        int code;
        uint32_t text;  // 0: the box's text
        bool planeBox = true;  // failed after the skipped aircraft's box was prepared
    };
    const std::string u = std::to_string(kUser);
    const Case cases[] = {
        {"an FBO airport without a country", "UPDATE ts_zolt_fbos SET icao = 'KXYZ' WHERE fbo_id = 8", "", 0, 0},
        {"a constraint failure in the loans insert", "UPDATE ts_zolt_loans SET loan_name = 'Bad'", "", 0, kFailed},
        {"a mission type sent again under another row id",
         "INSERT INTO ts_zolt_fbo_miss_types (fbo_miss_id, fbo_id, account_id, user_id, key_id, miss_type_id, "
         "anl_dat, upd_dat) VALUES (2, 8, 3, " + u + ", 0, 2, 0, 0)",
         "", 0, kFailed, false},
        {"a failed commit", "", "COMMIT;", SQLITE_IOERR, kFailed},
        {"a full disk", "", "INSERT INTO ts_employee", SQLITE_FULL, kFull},
        {"a read-only database", "", "INSERT INTO ts_employee", SQLITE_READONLY, kNotWritable},
        {"a database another program holds", "", "INSERT INTO ts_employee", SQLITE_BUSY, kBusy},
    };
    const std::string gameFile = db_file(GAME_DATA);
    // The game database refuses a loan named "Bad".
    exec_on(GAME_DATA,
            "CREATE TRIGGER refuse_bad_loan BEFORE INSERT ON tb_loans WHEN NEW.loan_name = 'Bad' "
            "BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: loan'); END");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.sync.empty()) exec_on(SYNC_DATA, c.sync);
        if (*c.failOn)
            dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
                if (s.sql.rfind(c.failOn, 0) == 0 && gameFile == s.file)
                    throw CppSQLite3Exception(c.code, sqlite3_errstr(c.code));
            });
        const auto before = all_tables();
        shell_.calls.clear();
        G_WRAPPER::RegisterFlightLoop(G_WRAPPER::VersionComThread, 1000.0f, nullptr);
        const RestoreResult r = Run(true);
        dbhook::SetBoundStatementHook({});
        EXPECT_EQ(r.outcome, RestoreResult::Outcome::Failed);
        EXPECT_EQ(r.bar_text, c.text ? global_get_text(static_cast<int>(c.text)) : r.text);
        EXPECT_EQ(steps_.back(), "0/1 " + std::string(r.bar_text));
        if (!c.text) {
            EXPECT_EQ(r.title, global_get_text(1475));
            EXPECT_NE(r.text.find("KXYZ"), std::string::npos) << r.text;
        } else {
            // The skipped aircraft's box, prepared before the failure, stays.
            EXPECT_EQ(r.title, c.planeBox ? global_get_text(930) : XString());
        }
        EXPECT_EQ(all_tables(), before);
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 3);
        // Stopped, then released and restarted; no mission skip cleared.
        EXPECT_EQ(shell_.calls,
                  (std::vector<std::string>{"refresh stop", "clock hold", "refresh run", "clock run", "restart"}));
        EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::VersionComThread), 0u);
        for (const char* const* t = ResyncTableNames(); *t; ++t) exec_on(SYNC_DATA, std::string("DELETE FROM ") + *t);
        WriteCopy();
    }
    EXPECT_NE(read_all(std::string(global_get_plugin_path()) + "error.log").find("UNIQUE constraint failed"),
              std::string::npos);

    // A copy that cannot be read is refused with the game's text too.
    const std::string syncFile = db_file(SYNC_DATA);
    dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
        if (syncFile == s.file) throw CppSQLite3Exception(SQLITE_BUSY, sqlite3_errstr(SQLITE_BUSY));
    });
    shell_.calls.clear();
    const RestoreResult r = Run();
    dbhook::SetBoundStatementHook({});
    EXPECT_EQ(r.outcome, RestoreResult::Outcome::Refused);
    EXPECT_EQ(r.text, global_get_text(static_cast<int>(kBusy)));
    EXPECT_TRUE(shell_.calls.empty());
}

// The restart at a restore's end may fail for another reason than a busy
// database (the start checks meet a read-only database or a disk I/O
// error): the restore's result is handed back all the same, the run is over
// and nothing is written a second time.
TEST_F(AccountRestore, AFailingRestartStillHandsBackTheResultAndWritesOnce) {
    struct FailingRestart : RestoreShell {
        int code = SQLITE_IOERR;
        void RestartInit() override {
            RestoreShell::RestartInit();
            throw ErrorList(code, sqlite3_errstr(code));
        }
    };
    struct Case {
        const char* name;
        int code;
        const char* failOn;  // a game database statement that fails the write
        RestoreResult::Outcome outcome;
    };
    const Case cases[] = {
        {"restored, then a read-only database", SQLITE_READONLY, "", RestoreResult::Outcome::Restored},
        {"a full disk, then a disk I/O error", SQLITE_IOERR, "INSERT INTO ts_employee", RestoreResult::Outcome::Failed},
    };
    const std::string gameFile = db_file(GAME_DATA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.failOn)
            dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
                if (s.sql.rfind(c.failOn, 0) == 0 && gameFile == s.file)
                    throw CppSQLite3Exception(SQLITE_FULL, sqlite3_errstr(SQLITE_FULL));
            });
        FailingRestart shell;
        shell.code = c.code;
        ScopedShellStandIn scoped(shell);
        steps_.clear();
        RestoreHost host;
        host.progress = [this](const XString& text, int32_t step, int32_t total) {
            steps_.push_back(std::to_string(step) + "/" + std::to_string(total) + " " + text);
        };
        ::AccountRestore restore;
        ASSERT_TRUE(restore.Start(true));
        std::optional<RestoreResult> r;
        bool threw = false;
        while (!r && !threw) {
            try {
                r = restore.Poll(host);
            } catch (...) {
                threw = true;
            }
            if (!r) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dbhook::SetBoundStatementHook({});
        EXPECT_FALSE(threw) << "the restart's failure reached the window";
        EXPECT_FALSE(restore.Running()) << "the run still stands: the next poll writes again";
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->outcome, c.outcome);
        EXPECT_EQ(shell.calls.back(), "restart");
        if (threw) continue;  // a later poll would write with the copy already handed on
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(restore.Poll(host).has_value());
        EXPECT_EQ(std::count_if(steps_.begin(), steps_.end(),
                                [](const std::string& step) { return step.find(" Delete data") != std::string::npos; }),
                  1);
        EXPECT_EQ(dump(GAME_DATA, "SELECT COUNT(*) FROM ts_account WHERE account_id = 3"), "1|\n");
        for (const char* const* t = ResyncTableNames(); *t; ++t) exec_on(SYNC_DATA, std::string("DELETE FROM ") + *t);
        WriteCopy();
    }
}

TEST_F(AccountRestore, ARestoreDroppedInItsTransactionRollsBothDatabasesBack) {
    const auto before = all_tables();
    // The write job holds at its loan insert until the window has dropped it.
    std::promise<void> reached;
    std::promise<void> dropped;
    std::shared_future<void> release = dropped.get_future().share();
    bool held = false;
    dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
        if (held || s.sql.rfind("INSERT INTO tb_loans", 0) != 0) return;
        held = true;
        reached.set_value();
        release.wait();
    });
    std::future<void> atLoans = reached.get_future();
    {
        ScopedShellStandIn scoped(shell_);
        ::AccountRestore restore;
        RestoreHost host;
        host.progress = [this](const XString& text, int32_t step, int32_t total) {
            steps_.push_back(std::to_string(step) + "/" + std::to_string(total) + " " + text);
        };
        ASSERT_TRUE(restore.Start(false));
        while (atLoans.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            ASSERT_FALSE(restore.Poll(host).has_value());
    }
    dropped.set_value();
    JoinRetiredThreads();
    dbhook::SetBoundStatementHook({});
    EXPECT_EQ(all_tables(), before);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 3);
    EXPECT_NE(std::find(steps_.begin(), steps_.end(), "1/15 Closing running threads"), steps_.end());
    // The clock the run held runs again.
    const auto hold = std::find(shell_.calls.begin(), shell_.calls.end(), "clock hold");
    ASSERT_NE(hold, shell_.calls.end());
    EXPECT_NE(std::find(hold, shell_.calls.end(), "clock run"), shell_.calls.end());
}

// The window goes (a game or plug-in stop) while the write job is inside a
// step: the job ends there, before the step's next statement or the next
// step, and one rollback restores both databases.
TEST_F(AccountRestore, AStopEndsTheWriteWhereItStandsAndRollsBothDatabasesBack) {
    struct Case {
        const char* name;
        // The statement the stop comes at.
        const char* at;
        // Held until the window has gone, else the stop comes while it runs.
        bool hold;
    };
    const Case cases[] = {
        // The loans' insert counts long first; the route statements follow
        // it in the same step. Both databases were written before it.
        {"while a long statement runs", "INSERT INTO tb_loans", false},
        // The last statement of "Delete data", before "Recover account".
        {"before a step's last statement", "UPDATE ts_account SET active = 0", true},
    };
    exec_on(GAME_DATA,
            "CREATE TRIGGER slow_loan BEFORE INSERT ON tb_loans BEGIN SELECT COUNT(*) FROM (WITH RECURSIVE "
            "n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000000) SELECT x FROM n); END");
    const auto before = all_tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mutex mutex;
        const void* connection = nullptr;
        std::vector<std::string> after;
        std::promise<void> reached;
        std::promise<void> dropped;
        std::shared_future<void> release = dropped.get_future().share();
        dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (connection) {
                    if (s.connection == connection) after.push_back(s.sql);
                    return;
                }
                if (s.sql.rfind(c.at, 0) != 0) return;
                connection = s.connection;
            }
            reached.set_value();
            if (c.hold) release.wait();
        });
        std::future<void> atStatement = reached.get_future();
        {
            ScopedShellStandIn scoped(shell_);
            ::AccountRestore restore;
            RestoreHost host;
            ASSERT_TRUE(restore.Start(false));
            while (atStatement.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
                ASSERT_FALSE(restore.Poll(host).has_value());
        }
        dropped.set_value();
        JoinRetiredThreads();
        dbhook::SetBoundStatementHook({});
        // Nothing but the rollback (an interrupted write has SQLite roll
        // the transaction back itself).
        for (const std::string& sql : after) EXPECT_EQ(sql, "ROLLBACK;");
        EXPECT_EQ(all_tables(), before);
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 3);
    }
}

// The server copy as the download takes it: every copy table's rows.
std::string server_copy();

// What the company holds that a restore writes back as the upload sent it:
// ids the restore renumbers and values it sets afresh left out, and those
// the upload or the server change on the way (the name's cleaning, hours
// read in hours and minutes, the routes' airports the server keeps as
// numbers).
std::string company_values() {
    std::string out;
    out += dump(GAME_DATA, "SELECT account_amount, pilotpnts, pilotpnts_from, contrpts, contrpts_from, pilot_weight "
                           "FROM ts_account WHERE account_id = 3");
    out += dump(GAME_DATA, "SELECT fbo_id, icao, main_fbo, rand_missions, domestic, multilegs_acive, lat, lon FROM "
                           "ts_fbo WHERE account_id = 3");
    out += dump(GAME_DATA, "SELECT * FROM ts_fbo_type_zuord WHERE fbo_id IN (7, 8)");
    out += dump(GAME_DATA, "SELECT o.tail_number, o.flighthours, o.act_fuel, o.buying_sum, o.act_lat, o.act_lon, "
                           "o.act_icao, p.fbo_id FROM ts_planes_ownership o JOIN ts_planes_parking p ON p.owner_id = "
                           "o.owner_id WHERE o.account_id = 3");
    out += dump(GAME_DATA, "SELECT vorname, nachname, face_idx, efficiency, fbo_id, flighthours, salary_per_h, "
                           "request_salary_per_h, act_lat, act_lon FROM ts_employee WHERE account_id = 3");
    out += dump(GAME_DATA, "SELECT loan_name, amount, interest_rate, cost_perc, amount_sum, outstanding, open_rate, "
                           "curr_rate, rates FROM tb_loans WHERE account_id = 3 AND status = 10");
    out += dump(GAME_DATA, "SELECT route_bez, fbo_id, miss_type_id, IFNULL(offer_amount, 0), active FROM ts_routes "
                           "WHERE fbo_id IN (7, 8)");
    out += dump(USR_DATA, "SELECT custom_bez, icao_from, icao_to, pax_cnt, payload_weight, max_timelimit, "
                          "min_timelimit, altitude FROM ts_custom_missions WHERE account_id = 3");
    out += dump(USR_DATA, "SELECT poi_id, latitude, longitude, poi_bez FROM ts_pois WHERE poi_id = 51");
    return out;
}

// The game's own upload passes the copy's rules and comes back as it went:
// the company of this world, and one at the limits of what the game writes
// (the longest names, typed to each edit's limit, coordinates at the poles
// and the date line, the largest loan, the lowest balance and motivation
// and the most flight hours play reaches, values at the ends of their
// ranges, an aircraft and an employee whose FBO was given up, a route
// without an offer).
TEST_F(AccountRestore, TheGamesOwnUploadComesBackThroughTheServer) {
    std::string name;  // 200 characters of two bytes each
    for (int i = 0; i < 200; ++i) name += "\xc3\xa4";
    const std::string n = "'" + name + "'";
    // The largest loan the game offers, at the highest interest of its
    // longest term.
    double principal = 0.0, interest = 0.0;
    for (const cost_logic::LoanClass& c : cost_logic::LoanClasses()) {
        principal = std::max(principal, c.principal);
        interest = std::max(interest, c.interestHigh + 3 * cost_logic::LoanInterestStep());
    }
    const double total = cost_logic::LoanTotal(principal, interest, 20);
    const std::string limits =
        "UPDATE ts_account SET company_name = " + n + ", account_amount = -99999999.99, plane_flighthours = "
        "999997.99, heli_flighthours = 0, pilotpnts = 2147483647, pilotpnts_from = 2147483647, pilot_weight = 400 "
        "WHERE account_id = 3;"
        "UPDATE ts_fbo SET lat = -90, lon = -180 WHERE fbo_id = 7;"
        "UPDATE ts_fbo SET lat = 90, lon = 180 WHERE fbo_id = 8;"
        "UPDATE ts_planes_ownership SET tail_number = " + n + ", flighthours = 1000000, act_fuel = 0, buying_sum = "
        "999999999999, act_lat = 90, act_lon = -180 WHERE account_id = 3;"
        "UPDATE ts_planes_parking SET fbo_id = 0 WHERE account_id = 3;"
        "UPDATE ts_employee SET vorname = " + n + ", nachname = " + n + ", efficiency = 100, fbo_id = 0, "
        "motivation = -1250000, salary_per_h = 1000000, act_lat = -90, act_lon = 180 WHERE account_id = 3;"
        "UPDATE tb_loans SET amount_sum = " + std::to_string(principal) + ", outstanding = " +
        std::to_string(total) + ", open_rate = " + std::to_string(total / 20) + ", amount = " +
        std::to_string(total / 20) + ", interest_rate = " + std::to_string(interest) +
        ", rates = 20, curr_rate = 20 WHERE account_id = 3 AND status = 10;"
        "UPDATE ts_routes SET route_bez = " + n + ", offer_amount = 999999999.5 WHERE fbo_id = 8;"
        // A route as the route editor makes it: without an offer.
        "INSERT INTO ts_routes (route_id, fbo_id, route_bez, miss_type_id, ap_type, icao_from, icao_to, "
        "offer_amount, active, loc_id_to, icao_interim, poi_id_interim, loc_id_interim) VALUES (24, 7, 'Lakes', 2, "
        "0, 'EDDF', 'EDDM', NULL, 1, 0, '', 0, 0);";
    const std::string userLimits =
        "UPDATE ts_custom_missions SET custom_bez = " + n + ", pax_cnt = 999, payload_weight = 500000, altitude = "
        "60000, max_timelimit = 1440, min_timelimit = 1440 WHERE account_id = 3;"
        "UPDATE ts_pois SET poi_bez = " + n + ", latitude = -90, longitude = 180 WHERE poi_id = 51;";
    for (const bool atLimits : {false, true}) {
        SCOPED_TRACE(atLimits ? "at its limits" : "as it is");
        if (atLimits) {
            exec_on(GAME_DATA, limits);
            exec_on(USR_DATA, userLimits);
            G_WRAPPER::SetActAccount();
            G_WRAPPER::ClearFBOCache();
            // Play's bookings stop at the bounds: a cost of a thousand
            // billion, and a century of flying more (the airplane hours stay
            // with their minutes, the helicopter hours reach the top).
            AccountApp app;
            app.UpdateAccountAmount(-1e12);
            app.UpdateFlighthours(60.0 * 1e7, true);
            app.UpdateFlighthours(60.0 * 1e7, false);
            ASSERT_EQ(G_WRAPPER::GetAccountAmountInCurrency(true), kCopyMinBalance);
            ASSERT_LE(G_WRAPPER::GetFlighthours(true, false), kCopyMaxHours);
            ASSERT_LE(G_WRAPPER::GetFlighthours(false, false), kCopyMaxHours);
        }
        const std::string before = company_values();
        if (atLimits) {
            ASSERT_NE(before.find("|-90|-180|"), std::string::npos) << before;
            ASSERT_NE(before.find(name + "|" + name + "|"), std::string::npos) << "the employee's names";
        }
        XString uploaded;
        SetUserDataCom::AppendSection(2, G_WRAPPER::GetCompanyName(), uploaded);
        {
            loopback::ServerFixture fx(kUser);
            ASSERT_NO_FATAL_FAILURE(upload_company());
            struct Target : SearchDataTarget {
                void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
            } view;
            SearchDataThread(&view);
            ASSERT_EQ(G_WRAPPER::GetServerComStep(), 3u)
                << read_all(std::string(global_get_plugin_path()) + "event.log");
        }
        const RestoreResult r = Run();
        ASSERT_EQ(r.outcome, RestoreResult::Outcome::Restored) << r.bar_text << r.text;
        EXPECT_EQ(company_values(), before);
        EXPECT_EQ("[$2]" + G_WRAPPER::GetCompanyName() + "[$2]", uploaded);
    }

    // Every text the upload writes, typed into the edit that changes it or
    // read from the simulator's files (the aircraft's name from its .acf,
    // the airport's and the country's names from apt.dat).
    struct Field {
        const char* what;
        int kind;
        const char* table;
        const char* column;
        const char* where;
        const char* copy;  // the copy's table.column
        const char* back;  // where the download puts it (the sync database)
        const char* record;
        uint32_t place;
    };
    const Field fields[] = {
        {"the company name", GAME_DATA, "ts_account", "company_name", "account_id = 3",
         "ts_zolt_accounts.company_name", "SELECT company_name FROM ts_zolt_accounts", "account_id 3",
         2612270103u},
        {"a route's name", GAME_DATA, "ts_routes", "route_bez", "fbo_id IN (7, 8)",
         "ts_zolt_routes.route_bez", "SELECT DISTINCT route_bez FROM ts_zolt_routes", "route_id ",
         2612270104u},
        {"a custom mission's name", USR_DATA, "ts_custom_missions", "custom_bez", "account_id = 3",
         "ts_zolt_custom_missions.custom_bez", "SELECT DISTINCT custom_bez FROM ts_zolt_custom_missions",
         "custom_id ", 2612270105u},
        {"a point's name", USR_DATA, "ts_pois", "poi_bez", "poi_id = 51", "ts_zolt_pois.poi_bez",
         "SELECT poi_bez FROM ts_zolt_pois WHERE poi_id = 51", "poi_id 51", 2612270106u},
        {"a registration", GAME_DATA, "ts_planes_ownership", "tail_number", "account_id = 3",
         "ts_zolt_owner_aircraft.tail_number", "SELECT DISTINCT tail_number FROM ts_zolt_owner_aircraft",
         "tail_number ", 2612270107u},
        {"an aircraft's name from its .acf", GAME_DATA, "ts_planes", "plane_name", "plane_id = 4",
         "ts_zolt_owner_aircraft.plane_name", "SELECT DISTINCT plane_name FROM ts_zolt_owner_aircraft",
         "tail_number ", 2612180702u},
        {"an airport's name from apt.dat", GAME_DATA, "ts_fbo", "icao_name", "fbo_id = 7",
         "ts_zolt_fbos.icao_name", "SELECT icao_name FROM tb_mpl_fbos WHERE fbo_id = 7", "fbo_id 7",
         2612180703u},
        {"a country's name from apt.dat", LOC_DATA, "ts_country", "country_bez", "country_id = 276",
         "ts_zolt_fbos.country_name", "SELECT DISTINCT country_name FROM tb_mpl_fbos", "fbo_id ",
         2612180703u},
        {"an employee's first name", GAME_DATA, "ts_employee", "vorname", "account_id = 3",
         "ts_zolt_employees.vorname", "SELECT DISTINCT vorname FROM ts_zolt_employees", "empl_id ",
         2612270108u},
        {"a loan's name", GAME_DATA, "tb_loans", "loan_name", "account_id = 3 AND status = 10",
         "ts_zolt_loans.loan_name", "SELECT DISTINCT loan_name FROM ts_zolt_loans", "loan_id ", 2612270108u},
    };
    const auto set = [](const Field& f, const std::string& sqlValue) {
        exec_on(f.kind, std::string("UPDATE ") + f.table + " SET " + f.column + " = " + sqlValue + " WHERE " +
                            f.where);
        G_WRAPPER::SetActAccount();
        G_WRAPPER::ClearFBOCache();
    };
    const auto sql_text = [](std::string t) {
        for (size_t at = t.find('\''); at != std::string::npos; at = t.find('\'', at + 2))
            t.insert(at, 1, '\'');
        return "'" + t + "'";
    };
    loopback::ServerFixture fx(kUser);

    // Brackets, "$", "#" and the marks' letters in any other order are no
    // mark: each comes back as typed, but for the upload's replacements.
    const std::string typed = "Lakes[2]$3]#]x[#c][ND][PCK][$x][[N]][$ 2][# ]|'q'@\"q\";[$";
    const std::string back = "Lakes[2]$3]#]x[#c][ND][PCK][$x][[N]][$ 2][# ]|_q___q__[$";
    for (const Field& f : fields) set(f, sql_text(typed));
    ASSERT_NO_FATAL_FAILURE(upload_company());
    // The server copy, and the other players' list for the airports' names,
    // which the copy does not hold.
    server_copy();
    {
        MplUserDataCom::SetPollWaitMs(10);
        MplUserDataCom download(0);
        run_job(download);
        MplUserDataCom::SetPollWaitMs(250);
    }
    for (const Field& f : fields) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(dump(SYNC_DATA, f.back), back + "|\n");
    }
    const std::string kept = server_copy();

    // A value holding a mark of the payload's or the replies' grammar stops
    // the Save before anything is sent, naming the value, its record and
    // where it is changed.
    const char* const marks[] = {"[$2]",    "[$13]",  "[$3]",   "[#]",    "[4#]",   "[11#]",
                                 "[#1]",    "[#C]",   "[#R]",   "[#IDX]", "[#IMG]", "[#GO]",
                                 "[#NEXT]", "[2PCK]", "[SPCK]", "[[ND]]"};
    for (const Field& f : fields) {
        for (const char* mark : marks) {
            SCOPED_TRACE(std::string(f.what) + " holding " + mark);
            set(f, sql_text(std::string("Alpine Air") + mark + "x"));
            SetUserDataCom up(0, 100);
            run_job(up);
            EXPECT_EQ(up.GetStatus(), SetUserDataCom::kStatusRefusedHere);
            const std::string told = SetUserDataCom::LastRefusal();
            EXPECT_NE(told.find(std::string(f.copy) + " (" + f.record), std::string::npos) << told;
            EXPECT_NE(told.find(std::string("\"") + mark + "\""), std::string::npos) << told;
            EXPECT_NE(told.find(global_get_text(static_cast<int>(f.place))), std::string::npos) << told;
        }
        set(f, sql_text(typed));
    }
    // The aircraft's key is written in upper case: a mark it makes so counts.
    exec_on(GAME_DATA, "UPDATE ts_planes SET aircr_hash = 'ab[#idx]' WHERE plane_id = 4");
    {
        SetUserDataCom up(0, 100);
        run_job(up);
        EXPECT_EQ(up.GetStatus(), SetUserDataCom::kStatusRefusedHere);
        EXPECT_NE(SetUserDataCom::LastRefusal().find("ts_zolt_owner_aircraft.ident_name"), std::string::npos)
            << SetUserDataCom::LastRefusal();
    }
    EXPECT_EQ(server_copy(), kept);
}

std::string server_copy() {
    struct Target : SearchDataTarget {
        void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
    } view;
    SearchDataThread(&view);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
    std::string out;
    for (const char* const* t = ResyncTableNames(); *t; ++t) out += dump(SYNC_DATA, std::string("SELECT * FROM ") + *t);
    return out;
}

// A Save whose copy the game's own download would refuse sends nothing: the
// server keeps the copy it had, and the player reads which value stops the
// Save and where it is changed.
TEST_F(AccountRestore, ASaveStoppedByARuleSendsNothingAndNamesTheField) {
    struct Case {
        const char* what;
        int kind;
        const char* table;
        const char* column;
        const char* where;
        std::string value;  // an SQL expression
        const char* field;
        uint32_t place;
    };
    const std::string longest = "'" + std::string(201, 'A') + "'";
    const Case cases[] = {
        {"a company name of 201 characters", GAME_DATA, "ts_account", "company_name", "account_id = 3", longest,
         "ts_zolt_accounts.company_name", 2612270103u},
        {"a company name with DEL", GAME_DATA, "ts_account", "company_name", "account_id = 3",
         "'Alpine Air' || char(127)", "ts_zolt_accounts.company_name", 2612270103u},
        {"a route name with a right-to-left override", GAME_DATA, "ts_routes", "route_bez",
         "route_id = (SELECT MIN(route_id) FROM ts_routes WHERE fbo_id = 8)",
         "'Lakes' || char(8238)", "ts_zolt_routes.route_bez", 2612270104u},
        {"a custom mission's name with a right-to-left mark", USR_DATA, "ts_custom_missions", "custom_bez",
         "custom_id = (SELECT MIN(custom_id) FROM ts_custom_missions WHERE account_id = 3)", "char(8207) || 'Lakes'", "ts_zolt_custom_missions.custom_bez", 2612270105u},
        {"a point's name with a line separator", USR_DATA, "ts_pois", "poi_bez", "poi_id = 51",
         "'Tower' || char(8232)", "ts_zolt_pois.poi_bez", 2612270106u},
        {"a registration past the length", GAME_DATA, "ts_planes_ownership", "tail_number",
         "owner_id = (SELECT MIN(owner_id) FROM ts_planes_ownership WHERE account_id = 3)", longest, "ts_zolt_owner_aircraft.tail_number", 2612270107u},
        {"a balance below the floor", GAME_DATA, "ts_account", "account_amount", "account_id = 3", "-100000001",
         "ts_zolt_accounts.account_sum", 2612270108u},
    };
    loopback::ServerFixture fx(kUser);
    ASSERT_NO_FATAL_FAILURE(upload_company());
    const std::string kept = server_copy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string where = std::string(" WHERE ") + c.where;
        const std::string old = dump(c.kind, std::string("SELECT quote(") + c.column + ") FROM " + c.table + where);
        ASSERT_FALSE(old.empty());
        exec_on(c.kind, std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.value + where);
        G_WRAPPER::SetActAccount();
        G_WRAPPER::ClearFBOCache();
        SetUserDataCom up(0, 100);
        run_job(up);
        EXPECT_EQ(up.GetStatus(), SetUserDataCom::kStatusRefusedHere);
        const std::string told = SetUserDataCom::LastRefusal();
        EXPECT_NE(told.find(c.field), std::string::npos) << told;
        EXPECT_NE(told.find(global_get_text(static_cast<int>(c.place))), std::string::npos) << told;
        EXPECT_EQ(server_copy(), kept);
        exec_on(c.kind, std::string("UPDATE ") + c.table + " SET " + c.column + " = " +
                            old.substr(0, old.find('|')) + where);
        G_WRAPPER::SetActAccount();
        G_WRAPPER::ClearFBOCache();
    }
    // Mended, the company is saved again.
    ASSERT_NO_FATAL_FAILURE(upload_company());
}

TEST_F(AccountRestore, LooksUpCopyValuesCountriesAndAircraftTypes) {
    const ServerRow row = {{DataCont(5), "fbo_id"}, {DataCont("EDDF"), "icao"}, {DataCont(6), "fbo_id"}};
    EXPECT_EQ(XRestoreView::FindRowValue(row, "fbo_id").GetInt(), 5);
    try {
        XRestoreView::FindRowValue(row, "FBO_ID");
        ADD_FAILURE() << "found a column by another spelling";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 2210221558u);
        EXPECT_EQ(e.GetErrorText(), "Could not find value from FBO_ID");
    }
    XString continent = "x", name = "y";
    EXPECT_EQ(XRestoreView::GetCountryID("LFPG", continent, name), 250u);
    EXPECT_EQ(continent, "Europe");
    EXPECT_EQ(name, "Paris CDG");
    EXPECT_EQ(XRestoreView::GetCountryID("KXYZ", continent, name), 0u);
    EXPECT_EQ(name, "Paris CDG") << "left as it was";
    LocalDBData game(GAME_DATA, true);
    EXPECT_EQ(XRestoreView::GetPlaneID(game, "Ab12Cd"), 4u);
    EXPECT_EQ(XRestoreView::GetPlaneID(game, "ab12c"), 0u);
}

}  // namespace
}  // namespace onlinetest
