// The multiplayer download into tb_mpl_user and tb_mpl_fbos.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

}  // namespace
