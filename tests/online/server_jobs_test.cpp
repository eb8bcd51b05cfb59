// Jobs against the loopback server over verified TLS.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/datacont.h"
#include "core/ini.h"
#include "core/strings.h"
#include "database/table_defs.h"
#include "fixtures/online/server_fixture.h"
#include "game/session_state.h"
#include "online/get_user_data_com.h"
#include "online/installation_identity.h"
#include "online/server_status_texts.h"
#include "online/set_user_data_com.h"
#include "online_env.h"
#include "reply_support.h"

namespace {

using onlinetest::run_job;

const std::vector<XString> kMultiplayer = {
    "SELECT ts_zolt_accounts.user_id, ts_zolt_accounts.account_id, ts_zolt_accounts.company_name, "
    "ts_zolt_accounts.heli_flight_hours, ts_zolt_accounts.plane_flight_hours, ts_zolt_accounts.account_sum "
    "FROM "
    "ts_zolt_accounts ",
    "SELECT ts_zolt_fbos.user_id, ts_zolt_fbos.account_id, ts_zolt_fbos.fbo_id, ts_zolt_fbos.icao, "
    "ts_zolt_fbos.main_fbo, ts_zolt_fbos.icao_name, ts_zolt_fbos.country_name, ts_zolt_fbos.lat, "
    "ts_zolt_fbos.lon "
    "FROM ts_zolt_fbos "};

void add_company(loopback::Server& s, int user, int key, int account, const std::string& name) {
    s.AddRow("ts_zolt_accounts", {{"key_id", std::to_string(key)},
                                  {"user_id", std::to_string(user)},
                                  {"account_id", std::to_string(account)},
                                  {"company_name", name},
                                  {"account_sum", "1234.5"},
                                  {"heli_flight_hours", "2"},
                                  {"plane_flight_hours", "7"},
                                  {"anl_dat", "2024-03-05 14:30:00"},
                                  {"upd_dat", "2024-03-06 10:00:00"}});
    s.AddRow("ts_zolt_fbos", {{"fbo_id", "1"},
                              {"account_id", std::to_string(account)},
                              {"key_id", std::to_string(key)},
                              {"user_id", std::to_string(user)},
                              {"icao", "EDDF"},
                              {"main_fbo", "1"},
                              {"lat", "50.03"},
                              {"lon", "8.57"},
                              {"icao_name", "Frankfurt"},
                              {"country_name", "Germany"}});
}

class ServerJobs : public onlinetest::OnlineEnv {};

TEST_F(ServerJobs, DataCheckAnswersNoDataThenHasData) {
    loopback::ServerFixture fx;
    SetUserDataCom first(0, 2);
    run_job(first);
    EXPECT_EQ(first.GetStatus(), 3u);
    uint32_t state = 7;
    EXPECT_FALSE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 0u);
    uint32_t current = 0, maximum = 0;
    G_WRAPPER::GetServerComProgress(&current, &maximum);
    EXPECT_EQ(current, 8u);
    EXPECT_EQ(maximum, 8u);
    EXPECT_EQ(G_WRAPPER::GetOwnUserId(), fx.user_id());

    add_company(fx.server(), fx.user_id(), fx.key(), 1, "Mine");
    SetUserDataCom second(0, 2);
    run_job(second);
    EXPECT_TRUE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 1u);

    const auto requests = fx.server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, "CCKDATA");
    EXPECT_EQ(requests[0].packets, std::vector<std::string>{"CCKDATA"});
    EXPECT_TRUE(requests[1].identified);
    EXPECT_EQ(requests[1].status_line, "OK|HASDAT");
}

TEST_F(ServerJobs, IdentityChecks) {
    loopback::ServerFixture fx;
    struct Case {
        InstallationIdentity identity;
        uint32_t status;
    } cases[] = {{{999, fx.key()}, 12}, {{fx.user_id(), fx.key() ^ 1}, 5}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), c.identity));
        SetUserDataCom job(0, 2);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), c.status);
        EXPECT_EQ(G_WRAPPER::GetServerComValue(), 666u);
    }
    // Without the identity file nothing connects, and the player reads why
    // and what to do: the check, a Save and a forced Save alike.
    std::filesystem::remove(std::string(IdentityFilePath()));
    for (const uint32_t code : {2u, 100u, 102u}) {
        SCOPED_TRACE(code);
        SetUserDataCom none(0, code);
        run_job(none);
        EXPECT_EQ(none.GetStatus(), TCPServerCom::kStatusNoIdentity);
        EXPECT_EQ(code == 2 ? G_WRAPPER::GetServerComStep() : G_WRAPPER::GetUploadComStep(),
                  TCPServerCom::kStatusNoIdentity);
        EXPECT_EQ(ServerResultText(none.GetStatus()), static_cast<int>(2612180704u));
    }
    // The start-up's check counts it as failed.
    uint8_t ok = 1;
    G_WRAPPER::GetDataSyncState(&ok);
    EXPECT_EQ(ok, 0);
    // A code without a command word ends without connecting.
    ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), {fx.user_id(), fx.key()}));
    SetUserDataCom chat(0, 105);
    run_job(chat);
    EXPECT_EQ(chat.GetStatus(), 6u);
    EXPECT_EQ(fx.server().Requests().size(), 2u);
}

TEST_F(ServerJobs, MultiplayerQueryRowsWithoutKeys) {
    loopback::ServerFixture fx;
    add_company(fx.server(), 12, 3344, 2, "Other Air");
    add_company(fx.server(), fx.user_id(), fx.key(), 1, "Mine");
    GetUserDataCom job(0, kMultiplayer);
    run_job(job);
    ASSERT_EQ(job.GetStatus(), 3u);
    ReplyRows reply;
    ASSERT_TRUE(job.TakeResult(reply));
    const std::vector<DBRow> rows = onlinetest::as_rows(reply);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells[2].value.GetString(), "Other Air");
    EXPECT_DOUBLE_EQ(rows[0].cells[5].value.GetDouble(), 1234.5);
    EXPECT_EQ(rows[2].flag, 1);
    EXPECT_EQ(rows[2].rowIndex, 2);
    EXPECT_EQ(rows[2].cells[5].value.GetString(), "Frankfurt");
    EXPECT_EQ(rows[2].cells[4].value.GetType(), DC_BOOL);
    EXPECT_TRUE(rows[2].cells[4].value.GetBool());
    for (const DBRow& row : rows)
        for (const DBField& cell : row.cells) {
            EXPECT_NE(cell.colName, "key_id");
            EXPECT_NE(cell.value.GetPlainText(), "3344");
        }
}

TEST_F(ServerJobs, BackupQueryOnlyForTheCallersOwnRows) {
    loopback::ServerFixture fx;
    add_company(fx.server(), fx.user_id(), fx.key(), 1, "Mine");
    add_company(fx.server(), 12, 3344, 1, "Other Air");
    std::vector<ResyncFieldDef> cols(60);
    GetResyncTableFields("ts_zolt_accounts", cols.data(), 60);
    XString list;
    for (const ResyncFieldDef& c : cols) {
        if (!c.table) break;
        list += (list.empty() ? "ts_zolt_accounts." : ", ts_zolt_accounts.") + XString(c.column);
    }
    const XString own =
        " SELECT " + list +
        " FROM ts_zolt_accounts WHERE ts_zolt_accounts.user_id = (USR) AND ts_zolt_accounts.key_id = "
        "(KEY) AND ts_zolt_accounts.account_id = (ACC)";
    GetUserDataCom job(0, {own});
    run_job(job);
    ReplyRows reply;
    ASSERT_TRUE(job.TakeResult(reply));
    const std::vector<DBRow> rows = onlinetest::as_rows(reply);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[3].value.GetString(), "Mine");
    const std::tm made = rows[0].cells[15].value.GetXDateTime().ToLocal();
    EXPECT_EQ(made.tm_mday, 5);
    EXPECT_EQ(made.tm_hour, 14);

    // Another user's id in a condition, or a column of the multiplayer set
    // with a condition, is refused.
    XString theirs = own;
    global_str_replace_all(theirs, "user_id = (USR)", "user_id = 12");
    for (const XString& sql :
         std::vector<XString>{theirs, kMultiplayer[0] + "WHERE ts_zolt_accounts.user_id = 12",
                              XString("SELECT ts_zolt_accounts.key_id FROM ts_zolt_accounts")}) {
        GetUserDataCom refused(0, {sql});
        run_job(refused);
        EXPECT_EQ(refused.GetStatus(), 7u) << sql;
        EXPECT_FALSE(refused.TakeResult(reply));
    }
}

TEST_F(ServerJobs, TlsRefusesAnotherAuthorityOrName) {
    loopback::ServerFixture fx;
    loopback::Server stranger;
    const std::string strangerCa = std::string(global_get_data_path()) + "/stranger.pem";
    std::ofstream(strangerCa) << stranger.certificate_pem();
    global_set_ini_value("INSTALL", "server_ca_file", DataCont(XString(strangerCa)));
    SetUserDataCom wrongAuthority(0, 2);
    run_job(wrongAuthority);
    EXPECT_EQ(wrongAuthority.GetStatus(), 6u);

    loopback::Options other;
    other.certificate_name = "other.example";
    loopback::Server misnamed(other);
    misnamed.RegisterIdentity(fx.user_id(), fx.key());
    const std::string misnamedCa = std::string(global_get_data_path()) + "/misnamed.pem";
    std::ofstream(misnamedCa) << misnamed.certificate_pem();
    loopback::WriteEndpointKeys(misnamed, misnamedCa);
    SetUserDataCom wrongName(0, 2);
    run_job(wrongName);
    EXPECT_EQ(wrongName.GetStatus(), 6u);

    EXPECT_TRUE(fx.server().Requests().empty());
    EXPECT_TRUE(misnamed.Requests().empty());
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(ServerJobs, ServerFaults) {
    loopback::ServerFixture fx;
    add_company(fx.server(), fx.user_id(), fx.key(), 1, "Mine");
    struct Case {
        const char* name;
        loopback::Faults faults;
        uint32_t status;
    };
    loopback::Faults oversized, wrongLength, closed, pieces, status;
    oversized.length_field = "99999999";
    wrongLength.length_field = "00000001";
    closed.close_early = true;
    pieces.reply_piece = 7;
    status.status_line = "ERR|MCMISS";
    const Case cases[] = {{"oversized length", oversized, TCPServerCom::kStatusOverLimit},
                          {"wrong length", wrongLength, 8},
                          {"early close", closed, TCPServerCom::kStatusCut},
                          {"reply in pieces", pieces, 3},
                          {"status line", status, 14}};
    for (const Case& c : cases) {
        fx.server().SetFaults(c.faults);
        GetUserDataCom job(0, kMultiplayer);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), c.status) << c.name;
        ReplyRows rows;
        EXPECT_EQ(job.TakeResult(rows), c.status == 3) << c.name;
    }
}

TEST_F(ServerJobs, ThreeSilentWaitsEndTheReception) {
    loopback::ServerFixture fx;
    loopback::Faults silent;
    silent.silence = true;
    fx.server().SetFaults(silent);
    TCPServerCom::SetReceiveWaitMs(100);
    SetUserDataCom job(0, 2);
    run_job(job);
    EXPECT_EQ(job.GetStatus(), TCPServerCom::kStatusSilent);
    EXPECT_EQ(G_WRAPPER::GetServerComValue(), 666u);
}

// An upload whose request is built with every free file descriptor taken, so
// the job can open no socket; the descriptors go back when the job has ended.
class NoSocketJob : public TCPServerCom {
public:
    NoSocketJob() : TCPServerCom(0, 100, 60013) {}
    ~NoSocketJob() override { Release(); }
    void GetSendData(XString& packets, int32_t& number, int32_t&) override {
        AddPacket(packets, "data", ++number);
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 4096);
        limited_ = setrlimit(RLIMIT_NOFILE, &low) == 0;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
    }
    void Release() {
        for (int fd : held_) ::close(fd);
        held_.clear();
        if (limited_) setrlimit(RLIMIT_NOFILE, &saved_);
        limited_ = false;
    }

private:
    std::vector<int> held_;
    rlimit saved_{};
    bool limited_ = false;
};

TEST_F(ServerJobs, NoSocketIsALocalFailure) {
    loopback::ServerFixture fx;
    NoSocketJob job;
    run_job(job);
    job.Release();
    EXPECT_EQ(job.GetStatus(), 666u);
    EXPECT_TRUE(fx.server().Requests().empty());
}

TEST_F(ServerJobs, RequestTooLongForTheHeaderIsNotSent) {
    loopback::ServerFixture fx;
    const XString huge =
        "SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos WHERE ts_zolt_fbos.icao = " + XString(10000000, 'A');
    GetUserDataCom job(0, {huge});
    run_job(job);
    EXPECT_EQ(job.GetStatus(), 666u);
    EXPECT_TRUE(fx.server().Requests().empty());
}

// An image job of the base class, keeping what the handlers get.
class ImageJob : public TCPServerCom {
public:
    // uploadBytes: the logo's size for job 103 (5 bytes "PNG!!" when 0).
    explicit ImageJob(uint32_t code, size_t uploadBytes = 0)
        : TCPServerCom(0, code, 60013), upload_bytes(uploadBytes) {}
    ~ImageJob() override { StopAndJoin(); }
    void SaveImage(ServerDataBlock& image) override {
        saved = true;
        name = image.text;
        for (const ServerBuffer& b : image.buffers) bytes.append(b.data.get(), static_cast<size_t>(b.length));
    }
    void SaveImageData(std::vector<ServerDataBlock>& images) override {
        saved = true;
        for (const ServerDataBlock& i : images) names.push_back(i.text);
    }
    void GetImageData(ServerDataBlock& image, XString& description) override {
        if (upload_bytes > 0) {
            description = std::to_string(upload_bytes) + "|png";
            for (size_t at = 0; at < upload_bytes; at += kChunkBytes) {
                ServerBuffer b;
                b.length = static_cast<int64_t>(std::min(kChunkBytes, upload_bytes - at));
                b.data.reset(new char[static_cast<size_t>(b.length)]);
                std::memset(b.data.get(), 'u', static_cast<size_t>(b.length));
                image.buffers.push_back(b);
            }
            return;
        }
        description = "logo.png|5";
        ServerBuffer b;
        b.data.reset(new char[5]);
        std::memcpy(b.data.get(), "PNG!!", 5);
        b.length = 5;
        image.buffers.push_back(b);
    }
    size_t upload_bytes = 0;
    bool saved = false;
    XString name;
    std::string bytes;
    std::vector<XString> names;
};

TEST_F(ServerJobs, ImageHandShakes) {
    loopback::ServerFixture fx;
    loopback::Faults f;
    std::string got;
    f.script = [&](loopback::Connection& c, const loopback::Request&) {
        c.Send("11|[#IMG]|logo.png");
        got = c.Receive(3000);
        c.Send("hello ");
        c.Send("world");
    };
    fx.server().SetFaults(f);
    ImageJob one(104);
    run_job(one);
    EXPECT_EQ(got, "[#GO]");
    EXPECT_EQ(one.GetStatus(), 3u);
    EXPECT_EQ(one.name, "logo.png");
    EXPECT_EQ(one.bytes, "hello world");

    f.script = [](loopback::Connection& c, const loopback::Request&) { c.Send("0|[#IMG]|"); };
    fx.server().SetFaults(f);
    ImageJob empty(104);
    run_job(empty);
    EXPECT_TRUE(empty.saved);
    EXPECT_TRUE(empty.bytes.empty());

    f.script = [](loopback::Connection& c, const loopback::Request&) { c.Send("9437184|[#IMG]|big.png"); };
    fx.server().SetFaults(f);
    ImageJob big(104);
    run_job(big);
    EXPECT_FALSE(big.saved);
    EXPECT_EQ(big.GetStatus(), TCPServerCom::kStatusOverLimit);

    std::vector<std::string> answers;
    f.script = [&](loopback::Connection& c, const loopback::Request&) {
        for (const char* name : {"1_1.png", "2_1.png"}) {
            c.Send(std::string("3|[#IMG]|") + name);
            answers.push_back(c.Receive(3000));
            c.Send("abc");
            answers.push_back(c.Receive(3000));
        }
        c.Send("0|[#IMG]|");
    };
    fx.server().SetFaults(f);
    ImageJob all(107);
    run_job(all);
    EXPECT_EQ(answers, (std::vector<std::string>{"[#GO]", "[#NEXT]", "[#GO]", "[#NEXT]"}));
    EXPECT_EQ(all.names, (std::vector<XString>{"1_1.png", "2_1.png"}));

    std::string uploaded;
    f.script = [&](loopback::Connection& c, const loopback::Request& r) {
        EXPECT_EQ(r.packets, std::vector<std::string>{"logo.png|5"});
        c.Send("[#GO]");
        uploaded = c.Receive(3000);
        c.Send("[[ND]]OK|OK");
    };
    fx.server().SetFaults(f);
    ImageJob send(103);
    run_job(send);
    EXPECT_EQ(uploaded, "PNG!!");
    EXPECT_EQ(send.GetStatus(), 3u);
}

// Image transfers that break off: the job fails with the status of the
// break, keeps nothing, and the event log names what failed.
TEST_F(ServerJobs, ImageTransfersThatBreakOffAreLogged) {
    loopback::ServerFixture fx;
    struct Case {
        const char* name;
        uint32_t code;
        size_t upload;
        std::function<void(loopback::Connection&, const loopback::Request&)> script;
        const char* logged;
    };
    const Case cases[] = {
        // Half the announced bytes, then the server ends the connection.
        {"logo cut short", 104, 0,
         [](loopback::Connection& c, const loopback::Request&) {
             c.Send("10|[#IMG]|logo.png");
             c.Receive(3000);
             c.Send("hello");
         },
         "Image not received whole: 5 of 10 bytes."},
        {"second logo of the list cut short", 107, 0,
         [](loopback::Connection& c, const loopback::Request&) {
             c.Send("3|[#IMG]|1_1.png");
             c.Receive(3000);
             c.Send("abc");
             c.Receive(3000);
             c.Send("6|[#IMG]|2_1.png");
             c.Receive(3000);
             c.Send("ab");
         },
         "Image not received whole: 2 of 6 bytes."},
        // The server asks for the bytes and closes: 4 MB cannot go out.
        {"logo upload refused", 103, 4 * 1024 * 1024,
         [](loopback::Connection& c, const loopback::Request&) { c.Send("[#GO]"); }, "Image upload failed: "},
    };
    const std::string log = std::string(global_get_plugin_path()) + "event.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(log);
        loopback::Faults f;
        f.script = c.script;
        fx.server().SetFaults(f);
        ImageJob job(c.code, c.upload);
        run_job(job);
        EXPECT_EQ(job.GetStatus(), TCPServerCom::kStatusCut);
        EXPECT_FALSE(job.saved);
        std::ifstream in(log, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    }
}

}  // namespace
