// The server backup download into the ten local copy tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>

#include "company_world.h"
#include "core/paths.h"
#include "fixtures/online/server_fixture.h"
#include "online/get_user_data_com.h"
#include "online/search_data_thread.h"
#include "online/server_status_texts.h"
#include "online/set_user_data_com.h"

namespace {

using onlinetest::exec_on;
using onlinetest::run_job;

class RecordingTarget : public SearchDataTarget {
public:
    void SetSearchProgress(const XString&, uint32_t step, uint32_t steps) override {
        std::lock_guard<std::mutex> lock(mutex_);
        steps_.push_back(step * 10 + steps);
    }
    std::vector<uint32_t> Steps() {
        std::lock_guard<std::mutex> lock(mutex_);
        return steps_;
    }

private:
    std::mutex mutex_;
    std::vector<uint32_t> steps_;
};

int copies(const char* table) {
    LocalDBData sync(SYNC_DATA, true);
    sync.DoSQL(std::string("SELECT COUNT(*) FROM ") + table);
    return sync.GetValue(0, 0).GetInt();
}

// The copy tables' key column: the distinct values over every table.
std::set<int64_t> copied_keys() {
    std::set<int64_t> keys;
    LocalDBData sync(SYNC_DATA, true);
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        sync.DoSQL(std::string("SELECT DISTINCT key_id FROM ") + *t);
        for (int32_t i = 0; i < sync.GetRowCount(); ++i)
            keys.insert(static_cast<int64_t>(sync.GetValue(0, static_cast<uint32_t>(i)).AsDouble()));
    }
    return keys;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string EventLog() {
    std::ifstream in(std::string(global_get_plugin_path()) + "event.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int all_copies() {
    int n = 0;
    for (const char* const* t = ResyncTableNames(); *t; ++t) n += copies(*t);
    return n;
}

class BackupDownload : public onlinetest::CompanyWorld {
protected:
    void SetUp() override {
        CompanyWorld::SetUp();
        exec_on(SYNC_DATA,
                "INSERT INTO ts_zolt_pois (poi_id, key_id, user_id, latitude, longitude, poi_bez, anl_dat, upd_dat) "
                "VALUES (99, 1, 1, 0, 0, '', 0, 0)");
    }
    void TearDown() override {
        SetSearchPollWaitMs(250);
        CompanyWorld::TearDown();
    }
};

TEST_F(BackupDownload, StatementsAndTheLoansPacket) {
    const std::vector<XString> s = SearchDataStatements(7);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[7],
              " SELECT ts_zolt_loans.loan_id, ts_zolt_loans.key_id, ts_zolt_loans.account_id, ts_zolt_loans.user_id, "
              "ts_zolt_loans.loan_name, ts_zolt_loans.per_id, ts_zolt_loans.abrech_minutes, ts_zolt_loans.amount, "
              "ts_zolt_loans.interest_rate, ts_zolt_loans.cost_perc, ts_zolt_loans.amount_sum, "
              "ts_zolt_loans.outstanding, ts_zolt_loans.open_rate, ts_zolt_loans.curr_rate, ts_zolt_loans.rates, "
              "ts_zolt_loans.anl_dat, ts_zolt_loans.upd_dat FROM ts_zolt_loans WHERE ts_zolt_loans.user_id = (USR) "
              "AND ts_zolt_loans.key_id = (KEY) AND ts_zolt_loans.account_id = 7");
    GetUserDataCom job(0, s);
    XString packets;
    int32_t number = 1, expected = 0;
    job.GetSendData(packets, number, expected);
    EXPECT_NE(packets.find("[8PCK]7[#IDX][#1]8.80|8.2|8.4|8.3|8.81|8.82|8.83|8.84|8.85|8.86|8.87|8.88|8.89|8.90|"
                           "8.91|8.17|8.18[#1][#2]8[#2][#4]8.3#(USR)|8.2#(KEY)|8.4#7[#4][9PCK]"),
              XString::npos)
        << packets;
    // Points of interest and routes: by user and key only; no account keeps "(ACC)".
    EXPECT_EQ(s[8].substr(s[8].find(" WHERE ")), " WHERE ts_zolt_pois.user_id = (USR) AND ts_zolt_pois.key_id = (KEY)");
    EXPECT_EQ(s[9].substr(s[9].find(" WHERE ")),
              " WHERE ts_zolt_routes.user_id = (USR) AND ts_zolt_routes.key_id = (KEY)");
    const std::vector<XString> none = SearchDataStatements(0);
    EXPECT_NE(none[0].find("ts_zolt_accounts.account_id = (ACC)"), XString::npos);
}

TEST_F(BackupDownload, UploadedCompanyComesBack) {
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    RecordingTarget view;
    SearchDataThread(&view);
    EXPECT_TRUE(view.search_done);
    EXPECT_EQ(view.Steps(), (std::vector<uint32_t>{15, 25, 35, 45, 55}));
    const std::pair<const char*, int> expected[] = {
        {"ts_zolt_accounts", 1},        {"ts_zolt_fbos", 2},        {"ts_zolt_fbo_miss_types", 2},
        {"ts_zolt_fbo_connections", 1}, {"ts_zolt_owner_aircraft", 1}, {"ts_zolt_employees", 1},
        {"ts_zolt_custom_missions", 1}, {"ts_zolt_loans", 1},       {"ts_zolt_pois", 1},
        {"ts_zolt_routes", 1}};
    for (const auto& [table, n] : expected) EXPECT_EQ(copies(table), n) << table;
    LocalDBData sync(SYNC_DATA, true);
    sync.DoSQL("SELECT loan_name, interest_rate, user_id, account_id FROM ts_zolt_loans");
    EXPECT_EQ(sync.GetValue(0, 0).GetString(), "Start");
    EXPECT_DOUBLE_EQ(sync.GetValue(1, 0).AsDouble(), 0.025);
    EXPECT_EQ(sync.GetValue(2, 0).GetInt(), fx.user_id());
    EXPECT_EQ(sync.GetValue(3, 0).GetInt(), 3);
    // No copy keeps the key.
    EXPECT_EQ(copied_keys(), std::set<int64_t>{0});
}

TEST_F(BackupDownload, KeySentBackIsNeitherStoredNorLogged) {
    loopback::ServerFixture fx;
    const std::string key = std::to_string(fx.key());
    // A server whose rows carry the key; in the second, failed run the
    // sync database refuses the row, so its insert fails and lands in sql.log.
    fx.server().RegisterCommand("GETDAT", [&](loopback::Request&, loopback::Server&) {
        const std::string payload = key + "[#C]" + std::to_string(fx.user_id()) +
                                    "[#C]3[#C]Own[#C][#C][#C]Ann[#C]1.5[#C]1[#C]2[#C]1[#C]2[#C]3[#C]4[#C]80[#C]"
                                    "05-03-2024 14:30:00[#C]05-03-2024 14:30:00[#R]0[#IDX]";
        return loopback::Server::Reply{payload, "OK|OK", true};
    });
    for (bool refused : {false, true}) {
        if (refused)
            exec_on(SYNC_DATA, "CREATE TRIGGER no_accounts BEFORE INSERT ON ts_zolt_accounts BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END;");
        RecordingTarget view;
        SearchDataThread(&view);
        EXPECT_TRUE(view.search_done);
        EXPECT_EQ(copied_keys(), refused ? std::set<int64_t>{} : std::set<int64_t>{0}) << refused;
    }
    const std::string sqlLog = file_text(std::string(global_get_plugin_path()) + "sql.log");
    EXPECT_NE(sqlLog.find("INSERT INTO ts_zolt_accounts"), std::string::npos);
    for (const char* log : {"sql.log", "error.log", "event.log"})
        EXPECT_EQ(file_text(std::string(global_get_plugin_path()) + log).find(key), std::string::npos) << log;
}

// A copy is the player's company alone or nothing: one row of another user
// or company refuses all of it, by name. Without an active account the
// copy's company row names the account.
TEST_F(BackupDownload, ARowOfAnotherUserOrCompanyRefusesTheCopy) {
    const std::string tail =
        "[#C][#C][#C]Ann[#C]1.5[#C]1[#C]2[#C]1[#C]2[#C]3[#C]4[#C]80[#C]05-03-2024 14:30:00[#C]"
        "05-03-2024 14:30:00[#R]0[#IDX]";
    struct Case {
        const char* what;
        bool active;  // with the active account 3
        std::vector<std::string> rows;  // key, user, account, name
        const char* refused;  // empty: the copy is taken
    };
    const Case cases[] = {
        {"own rows", true, {"815[#C]4711[#C]3[#C]Own"}, ""},
        {"another user", true, {"815[#C]4711[#C]3[#C]Own", "815[#C]999[#C]3[#C]Other user"},
         "row 2 of the reply (ts_zolt_accounts) refused: user_id of another player"},
        {"another account", true, {"815[#C]4711[#C]8[#C]Other account", "815[#C]4711[#C]3[#C]Own"},
         "row 1 of the reply (ts_zolt_accounts) refused: account_id of another company"},
        {"only foreign rows", true, {"815[#C]999[#C]3[#C]Other user"},
         "row 1 of the reply (ts_zolt_accounts) refused: user_id of another player"},
        {"no active account, one company", false, {"815[#C]4711[#C]8[#C]Own"}, ""},
        {"no active account, two companies", false, {"815[#C]4711[#C]8[#C]Own", "815[#C]4711[#C]9[#C]Second"},
         "row 2 of the reply (ts_zolt_accounts) refused: account_id of another company"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec_on(GAME_DATA, std::string("UPDATE ts_account SET active = ") + (c.active ? "1" : "0"));
        G_WRAPPER::SetActiveAccountId(c.active ? 3 : 0);
        loopback::ServerFixture fx;
        fx.server().RegisterCommand("GETDAT", [&](loopback::Request&, loopback::Server&) {
            std::string payload;
            for (const std::string& row : c.rows) payload += row + tail;
            return loopback::Server::Reply{payload, "OK|OK", true};
        });
        RecordingTarget view;
        SearchDataThread(&view);
        EXPECT_TRUE(view.search_done);
        if (*c.refused == '\0') {
            EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
            EXPECT_EQ(copies("ts_zolt_accounts"), 1);
            continue;
        }
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), kSearchRowForeign);
        EXPECT_EQ(ServerResultText(kSearchRowForeign), static_cast<int>(2612211201u));
        EXPECT_EQ(all_copies(), 0);
        EXPECT_NE(EventLog().find(std::string(c.refused) + "; nothing of the copy was kept."), std::string::npos)
            << EventLog();
    }
}

// A row its copy table cannot take, or that cannot be read at all, is
// refused by name; since a restore needs the whole copy, nothing of it is
// kept and the view says why.
TEST_F(BackupDownload, DamagedRowIsNamedAndNothingOfTheCopyIsKept) {
    const std::string whole =
        "[#C][#C][#C]Ann[#C]1.5[#C]1[#C]2[#C]1[#C]2[#C]3[#C]4[#C]80[#C]05-03-2024 14:30:00[#C]"
        "05-03-2024 14:30:00[#R]0[#IDX]";
    const std::string own = "815[#C]4711[#C]3[#C]Own" + whole;
    struct Case {
        const char* what;
        std::string rows;
        const char* logged;  // empty: the copy is taken
    };
    const Case cases[] = {
        {"whole", own, ""},
        {"short row", own + "815[#C]4711[#C]3[#R]0[#IDX]",
         "row 2 of the reply (ts_zolt_accounts) refused: no value for company_name"},
        {"bad date", "815[#C]4711[#C]3[#C]Own" + whole.substr(0, whole.find("05-03")) + "yesterday[#C]" +
                         whole.substr(whole.rfind("05-03")),
         "row 1 of the reply (ts_zolt_accounts) refused: no value for anl_dat"},
        {"a cell too many", own.substr(0, own.find("[#R]")) + "[#C]extra[#R]0[#IDX]",
         "row 1 of the reply (ts_zolt_accounts) refused: 18 cells for 17 columns"},
        {"no row mark", own + "815[#C]4711[#C]3[#C]Lost[#IDX]", "1 rows of the reply could not be read"},
        {"a statement never asked", own + "815[#C]4711[#C]3[#C]Lost[#R]12[#IDX]",
         "1 rows of the reply could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loopback::ServerFixture fx;
        fx.server().RegisterCommand("GETDAT", [&](loopback::Request&, loopback::Server&) {
            return loopback::Server::Reply{c.rows, "OK|OK", true};
        });
        RecordingTarget view;
        SearchDataThread(&view);
        EXPECT_TRUE(view.search_done);
        if (*c.logged == '\0') {
            EXPECT_EQ(copies("ts_zolt_accounts"), 1);
            continue;
        }
        EXPECT_EQ(all_copies(), 0);
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), kSearchRowDamaged);
        EXPECT_EQ(ServerResultText(kSearchRowDamaged), static_cast<int>(2612198807u));
        EXPECT_NE(EventLog().find(std::string(c.logged) + "; nothing of the copy was kept."), std::string::npos)
            << EventLog();
    }
}

TEST_F(BackupDownload, SilentServerEndsAtTheLimit) {
    loopback::ServerFixture fx;
    loopback::Faults silent;
    silent.silence = true;
    fx.server().SetFaults(silent);
    SetSearchPollWaitMs(5);
    RecordingTarget view;
    SearchDataThread(&view);
    EXPECT_TRUE(view.search_done);
    EXPECT_EQ(view.Steps(), (std::vector<uint32_t>{15, 25, 55}));
    EXPECT_EQ(all_copies(), 0);
}

TEST_F(BackupDownload, FailingInsertRollsBackEveryRow) {
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    exec_on(SYNC_DATA,
            "CREATE TRIGGER no_loans BEFORE INSERT ON ts_zolt_loans BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    RecordingTarget view;
    SearchDataThread(&view);
    EXPECT_TRUE(view.search_done);
    EXPECT_EQ(all_copies(), 0);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 17u);
    EXPECT_EQ(G_WRAPPER::GetServerComValue(), 0u);
}

}  // namespace
