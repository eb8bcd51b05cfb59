// The multiplayer download into tb_mpl_user and tb_mpl_fbos.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/paths.h"

#include "company_world.h"
#include "fixtures/online/server_fixture.h"
#include "online/mpl_user_data_com.h"
#include "reply_support.h"

namespace {

using onlinetest::exec_on;

std::vector<std::string> mpl_rows(const char* sql) {
    LocalDBData sync(SYNC_DATA, true);
    sync.DoSQL(sql);
    std::vector<std::string> out;
    for (uint32_t r = 0; sync.HasRow(r); ++r) {
        std::string row;
        for (int32_t c = 0; c < sync.GetColCount(); ++c)
            row += (c ? "|" : "") +
                   std::string(sync.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r)).GetPlainText());
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> users() {
    return mpl_rows("SELECT user_id, account_id, company_name, heli_flight_hours, plane_flight_hours, account_sum "
                    "FROM tb_mpl_user ORDER BY user_id, account_id");
}
std::vector<std::string> fbos() {
    return mpl_rows("SELECT user_id, account_id, fbo_id, icao, main_fbo, icao_name, country_name, lat, lon "
                    "FROM tb_mpl_fbos ORDER BY user_id, fbo_id");
}

void run_download() {
    MplUserDataCom job(0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job.Poll() > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(job.IsDone());
}

void server_company(loopback::Server& s, int user, int account, const std::string& name) {
    s.AddRow("ts_zolt_accounts", {{"user_id", std::to_string(user)},
                                  {"account_id", std::to_string(account)},
                                  {"company_name", name},
                                  {"account_sum", "1234.5"},
                                  {"heli_flight_hours", "2"},
                                  {"plane_flight_hours", "7"}});
}

void server_fbo(loopback::Server& s, int user, int account, int fbo, const std::string& icao,
                const std::string& name, const std::string& country) {
    s.AddRow("ts_zolt_fbos", {{"user_id", std::to_string(user)},
                              {"account_id", std::to_string(account)},
                              {"fbo_id", std::to_string(fbo)},
                              {"icao", icao},
                              {"main_fbo", fbo == 1 ? "1" : "0"},
                              {"lat", "50.5"},
                              {"lon", "8.25"},
                              {"icao_name", name},
                              {"country_name", country}});
}

class MultiplayerDownload : public onlinetest::CompanyWorld {
protected:
    void SetUp() override {
        CompanyWorld::SetUp();
        MplUserDataCom::SetPollWaitMs(20);
        exec_on(SYNC_DATA,
                "INSERT INTO tb_mpl_user VALUES (1, 1, 'Old Air', 0, 0, 0);"
                "INSERT INTO tb_mpl_fbos VALUES (1, 1, 1, 'KJFK', 1, 'Kennedy', 'USA', 40.6, -73.8);");
    }
    void TearDown() override {
        MplUserDataCom::SetPollWaitMs(250);
        CompanyWorld::TearDown();
    }
};

TEST_F(MultiplayerDownload, RefillWithLocalCountryLookup) {
    loopback::ServerFixture fx;
    server_company(fx.server(), 12, 3, "Blue Air");
    server_company(fx.server(), 15, 1, "Red Air");
    server_fbo(fx.server(), 12, 3, 1, "EDDF", "Frankfurt (server)", "Germany");
    server_fbo(fx.server(), 12, 3, 2, "EDDM", "", "");
    server_fbo(fx.server(), 15, 1, 1, "ZZZZ", "Nowhere", "");
    run_download();
    EXPECT_EQ(users(), (std::vector<std::string>{"12|3|Blue Air|2|7|1234.50000000", "15|1|Red Air|2|7|1234.50000000"}));
    EXPECT_EQ(fbos(), (std::vector<std::string>{
                          "12|3|1|EDDF|1|Frankfurt (server)|Germany|50.50000000|8.25000000",
                          "12|3|2|EDDM|0|Muenchen|Germany|50.50000000|8.25000000",
                          "15|1|1|ZZZZ|1|||50.50000000|8.25000000",
                      }));
}

TEST_F(MultiplayerDownload, CompaniesWithoutFbosEmptyTheFboTable) {
    loopback::ServerFixture fx;
    server_company(fx.server(), 12, 3, "Blue Air");
    run_download();
    EXPECT_EQ(users(), std::vector<std::string>{"12|3|Blue Air|2|7|1234.50000000"});
    EXPECT_TRUE(fbos().empty());
}

TEST_F(MultiplayerDownload, NothingOrAFailureKeepsTheTables) {
    const std::vector<std::string> oldUsers = users();
    const std::vector<std::string> oldFbos = fbos();
    ASSERT_EQ(oldUsers.size(), 1u);
    {
        // No game server.
        run_download();
        EXPECT_EQ(users(), oldUsers);
        EXPECT_EQ(fbos(), oldFbos);
    }
    {
        // A server without companies.
        loopback::ServerFixture fx;
        run_download();
        EXPECT_EQ(users(), oldUsers);
        EXPECT_EQ(fbos(), oldFbos);
    }
    // A row short of its columns after a good one: an invalid answer, nothing stored.
    const std::string good = "12[#C]3[#C]Blue[#C]1[#C]2[#C]3.5[#R]0[#IDX]";
    EXPECT_EQ(MplUserDataCom::StoreRows(
                  onlinetest::reply_rows(MplUserDataCom::Statements(), good + "12[#C]3[#R]0[#IDX]")),
              TCPServerCom::kStatusInvalid);
    EXPECT_EQ(users(), oldUsers);
    EXPECT_EQ(fbos(), oldFbos);
    EXPECT_EQ(MplUserDataCom::StoreRows(onlinetest::reply_rows(MplUserDataCom::Statements(), good)), 0u);
    EXPECT_EQ(users(), std::vector<std::string>{"12|3|Blue|1|2|3.50000000"});
}

std::string log_text(const char* name) {
    std::ifstream in(std::string(global_get_plugin_path()) + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each cell is read as its column's type: a row with a cell that is no value
// of it, or with the key of a row before it, is left out and logged with its
// row, column and cell (a text with a control character is none the game
// writes); the rest of the list is kept, its texts printable.
TEST_F(MultiplayerDownload, ARowWithABadCellIsLeftOutAndTheRestKept) {
    const std::string body =
        "12[#C]3[#C]Blue[#C]1[#C]2[#C]3.5[#R]0[#IDX]"
        "abc[#C]4[#C]Every row user 0[#C]1[#C]2[#C]3[#R]0[#IDX]"
        "13[#C]4[#C]Big[#C]1[#C]2[#C]1e999[#R]0[#IDX]"
        "14[#C]4[#C]Cheap[#C]abc[#C]2[#C]3[#R]0[#IDX]"
        "15[#C]1[#C]Red\nEVIL\x1b[31m Air[#C]2[#C]7[#C]-4[#R]0[#IDX]"
        "12[#C]3[#C]Blue again[#C]1[#C]2[#C]3.5[#R]0[#IDX]"
        "16[#C]1[#C]M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC[#C]0[#C]0[#C]0[#R]0[#IDX]"
        "12[#C]3[#C]1[#C]EDDF[#C]1[#C]Frankfurt[#C]Germany[#C]50.5[#C]8.25[#R]1[#IDX]"
        "12[#C]3[#C]2[#C]EDDM[#C]0[#C]Munich[#C]Germany[#C]north[#C]11.8[#R]1[#IDX]"
        "12[#C]3[#C]1[#C]EDDH[#C]0[#C]Hamburg[#C]Germany[#C]53.6[#C]10.0[#R]1[#IDX]";
    const size_t logged = log_text("event.log").size();
    const size_t errors = log_text("error.log").size();
    EXPECT_EQ(MplUserDataCom::StoreRows(onlinetest::reply_rows(MplUserDataCom::Statements(), body)), 0u);
    EXPECT_EQ(users(), (std::vector<std::string>{"12|3|Blue|1|2|3.50000000",
                                                 "16|1|M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC|0|0|0.00000000"}));
    EXPECT_EQ(fbos(), std::vector<std::string>{"12|3|1|EDDF|1|Frankfurt|Germany|50.50000000|8.25000000"});
    const std::string log = log_text("event.log").substr(logged);
    for (const char* line : {"row 2 of the reply was left out: user_id is not a number (\"abc\").",
                             "row 3 of the reply was left out: account_sum is not a finite number (\"1e999\").",
                             "row 4 of the reply was left out: heli_flight_hours is not a number (\"abc\").",
                             "row 5 of the reply was left out: company_name is a text with a control character "
                             "(\"Red?EVIL?[31m Air\").",
                             "row 6 of the reply was left out: a company already listed.",
                             "row 9 of the reply was left out: lat is not a number (\"north\").",
                             "row 10 of the reply was left out: an FBO already listed."})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log_text("error.log").size(), errors) << log_text("error.log");

    // A flood of bad rows is counted, not logged one by one.
    std::string flood;
    for (int i = 0; i < 50; ++i) flood += "x[#C]1[#C]A[#C]1[#C]2[#C]3[#R]0[#IDX]";
    const size_t before = log_text("event.log").size();
    EXPECT_EQ(MplUserDataCom::StoreRows(onlinetest::reply_rows(MplUserDataCom::Statements(), flood + body)), 0u);
    const std::string floodLog = log_text("event.log").substr(before);
    EXPECT_NE(floodLog.find("57 rows of the reply were left out in all."), std::string::npos) << floodLog;
    EXPECT_EQ(floodLog.find("row 21 of the reply"), std::string::npos);
    EXPECT_EQ(users().size(), 2u);
}

// A row whose only faults are what an earlier version of the game wrote
// (a direction or line control, DEL, a name past its limit) is listed
// mended, as the restore takes such a copy: none of those players is lost.
TEST_F(MultiplayerDownload, ARowWhoseOnlyFaultsTheRestoreMendsIsListedMended) {
    struct Case {
        const char* what;
        std::string sent;
        std::string listed;
    };
    const Case cases[] = {
        {"a right-to-left mark", "\xE2\x80\x8F" "Blue Air", "Blue Air"},
        {"a right-to-left override", "Blue\xE2\x80\xAE Air", "Blue Air"},
        {"a line separator", "Blue Air\xE2\x80\xA8", "Blue Air"},
        {"DEL", "Blue\x7F Air", "Blue Air"},
        {"a name past its limit", std::string(150, 'A') + std::string(60, 'B'),
         std::string(150, 'A') + std::string(50, 'B')},
    };
    loopback::ServerFixture fx;
    std::vector<std::string> wantUsers, wantFbos;
    int user = 20;
    for (const Case& c : cases) {
        server_company(fx.server(), user, 1, c.sent);
        server_fbo(fx.server(), user, 1, 1, "EDDF", c.sent, "Germany\xE2\x80\x8E");
        wantUsers.push_back(std::to_string(user) + "|1|" + c.listed + "|2|7|1234.50000000");
        wantFbos.push_back(std::to_string(user) + "|1|1|EDDF|1|" + c.listed + "|Germany|50.50000000|8.25000000");
        ++user;
    }
    run_download();
    EXPECT_EQ(users(), wantUsers);
    EXPECT_EQ(fbos(), wantFbos);
}

}  // namespace
