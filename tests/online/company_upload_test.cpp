// The company upload payload, its reply check and the logo jobs against the
// loopback server.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "company_world.h"
#include "database/statement_hook.h"
#include "fixtures/online/server_fixture.h"
#include "game/settings.h"
#include "online/set_user_data_com.h"

namespace {

using onlinetest::exec_on;
using onlinetest::run_job;
namespace fs = std::filesystem;

const char kGolden[] =
    "[$1]3[$1][$2]Blue _Meadow__ Air[$2][$3]12345.50000000[$3][$4]3.00000000[$4][$5]120.00000000[$5]"
    "[$6]40[#]50[#]12[#]20[#]82[$6]"
    "[$7]7[#]EDDF[#]1[#]0[#]50.03330000[#]8.57060000[#]1[#]0[#]Frankfurt am Main[#]Germany[#][3#]"
    "8[#]EDDM[#]0[#]1[#]48.35380000[#]11.78610000[#]0[#]1[#]Muenchen[#]Germany[#][1#]2[#]5[1#]"
    "[2#]EDDM[8#]EDDF[2#][10#]21[#]8[#]Shuttle[#]2[#]1[#]EDDM[#]EDDF[#]2500.50000000[#]1[#][#]0[11#][10#][$7]"
    "[$8]EDDF[#]Cub[#]AB12CD[#]80.50000000[#]12.25000000[#]01-04-2024 08:00:00[#]02-04-2024 09:15:00[#]05-03-2024 14:30:00[#]"
    "D-EFGH[#]95000.00000000[#]7[#]50.03330000[#]8.57060000[$8]"
    "[$9]5[#]Start[#]1[#]600[#]50000.00000000[#]0.02500000[#]0.02000000[#]51250.00000000[#]40000.00000000[#]"
    "1000.00000000[#]10[#]20[$9]"
    "[$10]31[#]Eva[#]Berg[#]2[#]1[#]01-02-2024 10:00:00[#]03-02-2024 11:00:00[#]44.50000000[#]30.00000000[#]"
    "32.00000000[#]1.50000000[#]80.00000000[#]04-02-2024 12:00:00[#]90.00000000[#]1[#]0[#]0[#]1[#]2[#]3[#]EDDF[#]"
    "50.03330000[#]8.57060000[#]7[$10]"
    "[$11]41[#]2[#]Hop[#]EDDF[#]EDDM[#]3[#]240[#]0[#]0[#]0[#]0[#]0[#]0[#]0[#][#]0[#]0[$11]"
    "[$12]51[#]47.50000000[#]10.25000000[#]Tower[$12][$13]12[$13]";

std::string last_sync(int account = 3) {
    sqlite3* db = nullptr;
    sqlite3_open(onlinetest::db_file(GAME_DATA).c_str(), &db);
    sqlite3_stmt* st = nullptr;
    const std::string sql =
        "SELECT CAST(last_sync AS TEXT) FROM ts_account WHERE account_id = " + std::to_string(account);
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CompanyUpload : public onlinetest::CompanyWorld {};

TEST_F(CompanyUpload, PayloadOfTheWholeCompany) {
    XString payload;
    bool has = false;
    int32_t count = 0;
    SetUserDataCom::BuildPayload(payload, has, count);
    ASSERT_TRUE(has);
    EXPECT_EQ(std::string(payload), std::string(kGolden));
    EXPECT_EQ(count, 12);

    // The other display pattern of dates and times.
    G_WRAPPER::SetDateFormat(2);
    G_WRAPPER::SetTimeFormat(2);
    SetUserDataCom::BuildPayload(payload, has, count);
    EXPECT_NE(payload.find("[#]03/05/24 02:30:00 PM[#]D-EFGH"), XString::npos) << payload;
}

TEST_F(CompanyUpload, EmptyCompanyAndNoAccount) {
    exec_on(GAME_DATA,
            "DELETE FROM ts_fbo; DELETE FROM ts_planes_ownership; DELETE FROM tb_loans; DELETE FROM ts_employee;");
    exec_on(USR_DATA, "DELETE FROM ts_custom_missions; DELETE FROM ts_pois;");
    G_WRAPPER::ClearFBOCache();
    XString payload;
    bool has = false;
    int32_t count = 0;
    SetUserDataCom::BuildPayload(payload, has, count);
    ASSERT_TRUE(has);
    EXPECT_NE(payload.find("[$7][$7][$8][$8][$9][$9][$10][$10][$11][$11][$12][$12][$13]1[$13]"), XString::npos)
        << payload;

    // No active account: nothing to send, and the job ends without connecting.
    exec_on(GAME_DATA, "UPDATE ts_account SET active = 0");
    G_WRAPPER::SetActiveAccountId(0);
    ASSERT_EQ(G_WRAPPER::GetActAccount(), 0);
    SetUserDataCom::BuildPayload(payload, has, count);
    EXPECT_FALSE(has);
    EXPECT_TRUE(payload.empty());
    loopback::ServerFixture fx;
    SetUserDataCom job(0, 100);
    run_job(job);
    EXPECT_EQ(job.GetStatus(), 15u);
    EXPECT_TRUE(fx.server().Requests().empty());
}

TEST_F(CompanyUpload, OnlyTheServersConfirmationCountsAsSaved) {
    loopback::ServerFixture fx;
    const fs::path logo = dir_.path() / "logo.png";
    std::ofstream(logo, std::ios::binary) << std::string(3000, 'g');
    exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + logo.string() + "'");
    G_WRAPPER::SetActAccount();
    struct Case {
        const char* name;
        uint32_t job;
        loopback::Hostile hostile;
        int count_offset;
        std::optional<std::string> status_line;
        uint32_t status;
        bool no_close_notify = false;
    };
    using loopback::Hostile;
    const Case cases[] = {
        {"exact count", 100, Hostile::None, 0, std::nullopt, 3},
        {"count left out", 100, Hostile::None, 0, std::string("OK|OK"), TCPServerCom::kStatusUnconfirmed},
        {"wrong count", 102, Hostile::None, 1, std::nullopt, 8},
        {"another request's rows", 100, Hostile::WrongAnswer, 0, std::nullopt, TCPServerCom::kStatusUnconfirmed},
        {"bare OK", 102, Hostile::BareOk, 0, std::nullopt, TCPServerCom::kStatusUnconfirmed},
        {"logo: rows", 103, Hostile::WrongAnswer, 0, std::nullopt, TCPServerCom::kStatusUnconfirmed},
        {"logo: OK before its bytes", 103, Hostile::BareOk, 0, std::nullopt, TCPServerCom::kStatusUnconfirmed},
        // Cut before the server asked for the logo's bytes: none were sent.
        {"logo: cut before its bytes", 103, Hostile::Cut, 0, std::nullopt, TCPServerCom::kStatusCut},
        {"logo: confirmed", 103, Hostile::None, 0, std::nullopt, 3},
        // Sent whole, then the answer did not end as the protocol ends it:
        // the server may have stored it, so it is no failure to store.
        {"whole answer without close_notify", 100, Hostile::None, 0, std::nullopt,
         TCPServerCom::kStatusStoreUnknown, true},
        {"answer cut", 102, Hostile::Cut, 0, std::nullopt, TCPServerCom::kStatusStoreUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec_on(GAME_DATA, "UPDATE ts_account SET last_sync = '2024-01-01 00:00:00'");
        const std::string before = last_sync();
        loopback::Faults f;
        f.hostile = c.hostile;
        f.count_offset = c.count_offset;
        f.status_line = c.status_line;
        f.no_close_notify = c.no_close_notify;
        fx.server().SetFaults(f);
        SetUserDataCom job(0, c.job);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), c.status);
        EXPECT_EQ(G_WRAPPER::GetUploadComStep(), c.status);
        if (c.job != 103) {
            EXPECT_EQ(last_sync() != before, c.status == 3) << last_sync();
        } else {
            EXPECT_EQ(fx.server().Logos().size(), c.status == 3 ? 1u : 0u);
        }
    }
    // A value the reply format cannot carry is not sent: the game refuses
    // it before the server would.
    exec_on(USR_DATA, "UPDATE ts_pois SET poi_bez = 'a[#C]b'");
    fx.server().SetFaults({});
    const std::string before = last_sync();
    SetUserDataCom marked(0, 100);
    run_job(marked);
    EXPECT_EQ(marked.GetStatus(), SetUserDataCom::kStatusRefusedHere);
    EXPECT_EQ(last_sync(), before);
    exec_on(USR_DATA, "UPDATE ts_pois SET poi_bez = 'Tower'");

    // The other display pattern reads back as the same date-time.
    G_WRAPPER::SetDateFormat(2);
    G_WRAPPER::SetTimeFormat(2);
    SetUserDataCom other(0, 100);
    run_job(other);
    EXPECT_EQ(other.GetStatus(), 3u);
    {
        std::lock_guard<std::mutex> lock(fx.server().store_mutex());
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(fx.server().store(), "SELECT purch_date FROM ts_zolt_owner_aircraft", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "2024-03-05 14:30:00");
        sqlite3_finalize(st);
    }

    // The server holds the company as uploaded: one row per record.
    EXPECT_EQ(fx.server().RowCount("ts_zolt_accounts"), 1);
    EXPECT_EQ(fx.server().RowCount("ts_zolt_fbos"), 2);
    EXPECT_EQ(fx.server().RowCount("ts_zolt_fbo_miss_types"), 2);
    EXPECT_EQ(fx.server().RowCount("ts_zolt_loans"), 1);
}

// The player switches the company while the Save waits for the server's
// reply: the server holds the company the Save began with, and only that
// company is marked saved.
TEST_F(CompanyUpload, ASwitchBeforeTheReplySendsAndStampsOnlyItsOwnCompany) {
    loopback::ServerFixture fx;
    onlinetest::insert_row(GAME_DATA, table_def::ts_account,
               {{"account_id", "4"}, {"company_name", "'Red Hill'"}, {"active", "0"}, {"pilot_weight", "70"}});
    exec_on(GAME_DATA, "UPDATE ts_account SET last_sync = '2024-01-01 00:00:00'");
    const std::string never = last_sync(4);
    XString payload;
    bool has = false;
    int32_t count = 0;
    SetUserDataCom::BuildPayload(payload, has, count);
    ASSERT_TRUE(has);
    loopback::Faults f;
    f.script = [&](loopback::Connection& c, const loopback::Request&) {
        exec_on(GAME_DATA, "UPDATE ts_account SET active = (account_id = 4)");
        G_WRAPPER::SetActiveAccountId(4);
        c.Send(loopback::FrameReply({std::string(), "OK|OK|" + std::to_string(count), true}));
    };
    fx.server().SetFaults(f);
    SetUserDataCom job(0, 100);
    run_job(job);
    EXPECT_EQ(job.GetStatus(), 3u);
    EXPECT_NE(last_sync(3), never) << "the saved company";
    EXPECT_EQ(last_sync(4), never) << "the company active at the reply was not saved";
    ASSERT_FALSE(fx.server().Requests().empty());
    EXPECT_EQ(fx.server().Requests().back().account, "3");
    {
        std::lock_guard<std::mutex> lock(fx.server().store_mutex());
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(fx.server().store(), "SELECT account_id || ':' || company_name FROM ts_zolt_accounts",
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "3:Blue _Meadow__ Air");
        EXPECT_NE(sqlite3_step(st), SQLITE_ROW);
        sqlite3_finalize(st);
    }
    exec_on(GAME_DATA, "UPDATE ts_account SET active = (account_id = 3)");
    G_WRAPPER::SetActiveAccountId(3);
}

// The switch lands while the Save reads the company: nothing of either
// company is sent, and neither is marked saved.
TEST_F(CompanyUpload, ASwitchWhileThePayloadIsReadSendsNothing) {
    loopback::ServerFixture fx;
    onlinetest::insert_row(GAME_DATA, table_def::ts_account,
                           {{"account_id", "4"}, {"company_name", "'Red Hill'"}, {"active", "0"}});
    exec_on(GAME_DATA, "UPDATE ts_account SET last_sync = '2024-01-01 00:00:00'");
    const std::string never = last_sync(4);
    std::atomic<bool> switched{false};
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (sql.rfind("SELECT miss_type_id FROM ts_fbo_type_zuord", 0) == 0 && !switched.exchange(true))
            G_WRAPPER::SetActiveAccountId(4);
    });
    SetUserDataCom job(0, 100);
    run_job(job);
    dbhook::SetStatementHook({});
    EXPECT_TRUE(switched.load());
    EXPECT_EQ(job.GetStatus(), 15u);
    EXPECT_TRUE(fx.server().Requests().empty());
    EXPECT_EQ(last_sync(3), never);
    EXPECT_EQ(last_sync(4), never);
    G_WRAPPER::SetActiveAccountId(3);
}

TEST_F(CompanyUpload, LogoUploadAndDownload) {
    loopback::ServerFixture fx;
    const fs::path logo = dir_.path() / "my logo.png";
    std::string bytes(25000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(logo, std::ios::binary) << bytes;
    exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + logo.string() + "'");
    G_WRAPPER::SetActAccount();

    SetUserDataCom up(0, 103);
    run_job(up);
    EXPECT_EQ(up.GetStatus(), 3u);
    const auto logos = fx.server().Logos();
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos.begin()->first, (loopback::Server::LogoKey{fx.user_id(), 3}));
    EXPECT_EQ(logos.begin()->second.first, "png");
    EXPECT_EQ(logos.begin()->second.second, bytes);

    SetUserDataCom down(0, 104);
    run_job(down);
    EXPECT_EQ(down.GetStatus(), 3u);
    EXPECT_EQ(read_file(fs::path(std::string(global_get_data_path_copy())) / "Company_Logo.png"), bytes);
}

TEST_F(CompanyUpload, LogoThatCannotBeSent) {
    loopback::ServerFixture fx;
    struct Case {
        const char* name;
        std::string path;
        uint32_t status;
    };
    const fs::path unreadable = dir_.path() / "locked.png";
    std::ofstream(unreadable) << "abc";
    fs::permissions(unreadable, fs::perms::none);
    const bool rootReads = std::ifstream(unreadable).good();
    const Case cases[] = {
        {"default logo", std::string(global_get_textures_path()) + "DURARLogo.jpg", 3u},
        {"no logo", "", 3u},
        {"missing file", (dir_.path() / "gone.png").string(), 666u},
        {"empty file", (dir_.path() / "empty.png").string(), 666u},
    };
    std::ofstream(dir_.path() / "empty.png").close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + c.path + "'");
        G_WRAPPER::SetActAccount();
        SetUserDataCom job(0, 103);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), c.status);
    }
    if (!rootReads) {
        exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + unreadable.string() + "'");
        G_WRAPPER::SetActAccount();
        SetUserDataCom job(0, 103);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), 666u);
    }
    EXPECT_TRUE(fx.server().Logos().empty());
    EXPECT_TRUE(fx.server().Requests().empty());
}

class PlayerLogos : public onlinetest::CompanyWorld {
protected:
    void SetUp() override {
        CompanyWorld::SetUp();
        folder_ = std::string(global_get_tmp_images_path());
        fs::create_directories(folder_);
        for (const char* old : {"9_9.png", "old.jpg", "old.tiff", "old.bmp"}) std::ofstream(folder_ / old) << "x";
        std::ofstream(folder_ / "keep.txt") << "x";
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> index_rows() const {
        LocalDBData sync(SYNC_DATA, true);
        sync.DoSQL("SELECT img_idx, user_id, account_id, company_logo FROM tb_usr_img_data ORDER BY img_idx");
        std::vector<std::string> out;
        for (uint32_t r = 0; sync.HasRow(r); ++r) {
            std::string row;
            for (uint32_t c = 0; c < 4; ++c)
                row += (c ? "," : "") + std::string(sync.GetValue(c, static_cast<int32_t>(r)).GetPlainText());
            out.push_back(row);
        }
        return out;
    }
    fs::path folder_;
};

TEST_F(PlayerLogos, AllLogosReplaceTheFolderAndIndex) {
    loopback::ServerFixture fx;
    fx.server().StoreLogo(12, 3, "png", "one");
    fx.server().StoreLogo(12, 4, "jpg", "two!");
    fx.server().StoreLogo(15, 1, "png", std::string(15000, 'z'));
    SetUserDataCom job(0, 107);
    run_job(job);
    EXPECT_EQ(job.GetStatus(), 3u);
    EXPECT_EQ(index_rows(), (std::vector<std::string>{"1,12,3,12_3.png", "2,12,4,12_4.jpg", "3,15,1,15_1.png"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"12_3.png", "12_4.jpg", "15_1.png", "keep.txt"}));
    EXPECT_EQ(read_file(folder_ / "15_1.png"), std::string(15000, 'z'));
}

TEST_F(PlayerLogos, RefusedNamesAndBrokenSizesKeepTheStoredLogos) {
    loopback::ServerFixture fx;
    fx.server().StoreLogo(12, 3, "png", "0123456789");
    struct Case {
        const char* name;
        std::vector<std::string> names;
        int64_t short_by;
        std::optional<std::string> size;
    };
    const Case cases[] = {
        {"parent folder", {"../x.png"}, 0, std::nullopt},
        {"sub folder", {"a/b.png"}, 0, std::nullopt},
        {"other type", {"12_3.exe"}, 0, std::nullopt},
        {"folder name", {"png/"}, 0, std::nullopt},
        {"empty name", {""}, 0, std::nullopt},
        {"short image", {"12_3.png"}, 4, std::nullopt},
        {"surplus bytes", {"12_3.png"}, 0, std::string("6")},
    };
    // Runs a logo job against the server's faults of the case.
    const auto run_case = [&](const Case& c, uint32_t code) {
        loopback::Faults f;
        f.image_names = c.names;
        f.image_short = c.short_by;
        f.image_size = c.size;
        fx.server().SetFaults(f);
        SetUserDataCom job(0, code);
        run_job(job);
    };
    const std::vector<std::string> stored = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run_case(c, 107);
        EXPECT_TRUE(index_rows().empty());
        EXPECT_EQ(files(), stored);
        EXPECT_FALSE(fs::exists(dir_.path() / "x.png"));
    }
    // The company logo: a name that is no logo type, or bytes that are not
    // the announced size, write nothing.
    const fs::path data{std::string(global_get_data_path_copy())};
    for (const Case& c : {Case{"dotted", {"../../x"}, 0, std::nullopt}, Case{"short", {"png"}, 3, std::nullopt},
                          Case{"surplus", {"png"}, 0, std::string("4")}}) {
        SCOPED_TRACE(c.name);
        run_case(c, 104);
        EXPECT_FALSE(fs::exists(data / "Company_Logo.png"));
        EXPECT_FALSE(fs::exists(data / "Company_Logo.../../x"));
    }
}

}  // namespace
