// The version check against the loopback server's UDP and web services.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <sstream>

#include "core/ini.h"
#include "core/paths.h"
#include "fixtures/online/local_name_server.h"
#include "fixtures/online/server_fixture.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/server_endpoint.h"
#include "online/version_com.h"
#include "online_env.h"
#include "support/wait_until.h"

namespace {

std::string version_log_text(const char* name) {
    std::ifstream in(std::string(global_get_plugin_path()) + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class VersionCheck : public onlinetest::OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        // A reply the server sends is waited for as long as in the game
        // (five steps of 2 s), so that a busy machine gets it in time; only
        // a missing reply is waited for on short steps.
        VersionCom::SetWaitStepMs(kAnswered);
        G_WRAPPER::SetActVersion("V1.200");
        global_set_ini_value("INSTALL", endpoint_key::kDownloadPage,
                             DataCont(XString("https://example.invalid/download")));
    }
    void TearDown() override {
        VersionCom::SetWaitStepMs(2000);
        OnlineEnv::TearDown();
    }
    static constexpr int kAnswered = 2000;
    static constexpr int kMissing = 40;
    static void RunCheck() {
        VersionCom check;
        onlinetest::run_job(check);
    }
};

TEST(VersionQuery, BytesWithAndWithoutIdentity) {
    EXPECT_EQ(VersionCom::BuildQuery(4711), std::string("13|GETVERS|4711|\0", 17));
    EXPECT_EQ(VersionCom::BuildQuery(0), std::string("GetVersion\0", 11));
    const std::string request = VersionCom::BuildWebRequest("www.zolta.com", "");
    EXPECT_EQ(request, "GET /wp-json/wp/v2/posts/4862 HTTP/1.1\r\nHost: www.zolta.com \r\nConnection: close\r\n\r\n");
    EXPECT_EQ(request.size(), 83u);
}

TEST(VersionQuery, ReplyPayloads) {
    struct Case {
        const char* text;
        std::optional<XString> payload;
    };
    const Case cases[] = {
        {"", XString()},                                   // an answer without a version
        {"0|V1.300|https://x", std::nullopt},              // unusable
        {"-3|abc", std::nullopt},                          // unusable
        {"nonsense", std::nullopt},                        // no number
        {"8|V1.300|https://x", std::nullopt},              // shorter than the payload: refused
        {"12|V9.999|http://evil.invalid/", std::nullopt},  // a tail that is no version
        {"17|V1.300|https://x", std::nullopt},             // longer than the payload
        {"16|V1.300|https://x", XString("V1.300|https://x")},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionCom::ReplyPayload(c.text), c.payload) << c.text;
    EXPECT_THROW(VersionCom::ReplyPayload("99|V1.300"), std::out_of_range);
}

TEST(VersionQuery, WebVersionTexts) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {{"V1.3", false}, {"V1.300", true}, {"V1.3000", false}, {" V1.400 ", true}, {"X1.300", false}};
    for (const Case& c : cases) {
        const XString found = VersionCom::ExtractWebVersion(loopback::Server::WebPostJson(c.text));
        EXPECT_EQ(VersionCom::IsValidWebVersion(found), c.valid) << c.text << " -> " << found;
    }
    EXPECT_EQ(VersionCom::ExtractWebVersion("{\"content\":{\"rendered\":\"<p>V2.000</p>"), "V2.000");
    EXPECT_EQ(VersionCom::ExtractWebVersion("{\"title\":\"V1.300\"}"), "");
}

TEST_F(VersionCheck, NewerServerVersionIsOfferedWithItsHttpsPage) {
    loopback::ServerFixture fx;
    fx.server().SetVersionReply(loopback::Server::VersionDatagram("V1.300", "https://zoltair.invalid/get"));
    RunCheck();
    ASSERT_FALSE(fx.server().Datagrams().empty());
    EXPECT_EQ(fx.server().Datagrams()[0], std::string("13|GETVERS|4711|\0", 17));
    EXPECT_TRUE(G_WRAPPER::GetSrvConnection());
    EXPECT_TRUE(G_WRAPPER::IsNewVersionAvailable());
    EXPECT_EQ(G_WRAPPER::GetNewVersion(), "V1.300");
    EXPECT_EQ(G_WRAPPER::GetNewVersionLink(), "https://zoltair.invalid/get");
    EXPECT_NE(version_log_text("event.log").find("Server version: V1.300"), std::string::npos);
    EXPECT_TRUE(fx.server().WebRequests().empty());
}

TEST_F(VersionCheck, ServerRepliesWithoutNotice) {
    struct Case {
        std::string reply;
        bool notice;
        const char* link;
        const char* logged;
    };
    const Case cases[] = {
        {"", false, "", "Server version: \n"},                             // empty: flag set, nothing else
        {loopback::Server::VersionDatagram("V1.200", "https://a.invalid"), false, "", "Server version: V1.200"},
        {loopback::Server::VersionDatagram("V1.300", "http://evil.invalid"), true,
         "https://example.invalid/download", "Server version: V1.300"},
    };
    for (const Case& c : cases) {
        G_WRAPPER::ResetDriverState();
        loopback::ServerFixture fx;
        global_set_ini_value("INSTALL", endpoint_key::kDownloadPage,
                             DataCont(XString("https://example.invalid/download")));
        fx.server().SetVersionReply(c.reply);
        RunCheck();
        EXPECT_TRUE(G_WRAPPER::GetSrvConnection()) << c.reply;
        EXPECT_EQ(G_WRAPPER::IsNewVersionAvailable(), c.notice) << c.reply;
        if (c.notice) {
            EXPECT_EQ(G_WRAPPER::GetNewVersionLink(), c.link);
        }
        EXPECT_NE(version_log_text("event.log").find(c.logged), std::string::npos) << c.reply;
        EXPECT_TRUE(fx.server().WebRequests().empty());
    }
}

// The server's version text is logged and kept as one printable line: a
// line break in it forges no log line, its escape bytes reach no terminal,
// and a link that is not printable as it stands is not offered.
TEST_F(VersionCheck, ServerVersionTextsAreLoggedAsOnePrintableLine) {
    struct Case {
        std::optional<std::string> datagram;
        std::string web;
        const char* logged;
        const char* link;
    };
    const Case cases[] = {
        {loopback::Server::VersionDatagram("V1.300\nEVIL injected line\x1b[2J\x1b]0;x\x07",
                                           "https://zoltair.invalid/get\r\nEVIL"),
         "", "Server version: V1.300?EVIL injected line?[2J?]0;x?\n", "https://example.invalid/download"},
        {std::nullopt, "V2\x1b[0m", "Server version: V2?[0m\n", "https://example.invalid/download"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        G_WRAPPER::ResetDriverState();
        loopback::ServerFixture fx;
        fx.server().SetVersionReply(c.datagram);
        if (!c.datagram) fx.server().SetWebPost(loopback::Server::WebPostJson(c.web));
        VersionCom::SetWaitStepMs(c.datagram ? kAnswered : kMissing);
        const size_t before = version_log_text("event.log").size();
        RunCheck();
        const std::string log = version_log_text("event.log").substr(before);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find("\nEVIL"), std::string::npos) << log;
        EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
        ASSERT_TRUE(G_WRAPPER::IsNewVersionAvailable());
        EXPECT_EQ(G_WRAPPER::GetNewVersion() + "\n", std::string(c.logged).substr(16));
        EXPECT_EQ(G_WRAPPER::GetNewVersionLink(), c.link);
    }
}

TEST_F(VersionCheck, UnusableOrMissingReplyFallsBackToTheWebPost) {
    struct Case {
        std::optional<std::string> reply;
        size_t questions;  // datagrams the server received
    };
    const Case cases[] = {{std::string("0|V1.300|https://x"), 1}, {std::nullopt, 2}, {std::string("99|V1.300"), 1}};
    for (const Case& c : cases) {
        G_WRAPPER::ResetDriverState();
        loopback::ServerFixture fx;
        G_WRAPPER::SetSrvConnection(true);
        fx.server().SetVersionReply(c.reply);
        fx.server().SetWebPost(loopback::Server::WebPostJson("V1.400"));
        VersionCom::SetWaitStepMs(c.reply ? kAnswered : kMissing);
        RunCheck();
        EXPECT_EQ(fx.server().Datagrams().size(), c.questions);
        EXPECT_FALSE(G_WRAPPER::GetSrvConnection());
        ASSERT_EQ(fx.server().WebRequests().size(), 1u);
        EXPECT_EQ(fx.server().WebRequests()[0],
                  "GET /wp-json/wp/v2/posts/4862 HTTP/1.1\r\nHost: 127.0.0.1 \r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(G_WRAPPER::IsNewVersionAvailable());
        EXPECT_EQ(G_WRAPPER::GetNewVersion(), "V1.400");
        EXPECT_EQ(G_WRAPPER::GetNewVersionLink(), "https://example.invalid/download");
    }
    EXPECT_NE(version_log_text("error.log").find("ClientListener(...)"), std::string::npos);
}

// The connection flag follows every reply whose first field's integer n is
// at least 1 and no larger than the text, also when the stricter reading of
// the version fields refuses the reply (the version then comes from the web
// post); any other reply clears it.
TEST_F(VersionCheck, TheConnectionFlagFollowsTheReplysLengthField) {
    struct Case {
        std::string reply;
        bool connected;
        bool web;  // the web post was asked
    };
    const Case cases[] = {
        {"8|V1.300|https://x", true, true},    // shorter than the payload
        {"17|V1.300|https://x", true, true},   // longer than the payload
        {"19|V1.300|https://x", true, true},   // as long as the whole text
        {"16|V1.300|https://x", true, false},  // exact
        {"16x|V1.300|https://x", true, true},  // the integer of a field that is no number
        {"1", true, true},
        {"20|V1.300|https://x", false, true},  // beyond the text
        {"nonsense", false, true},
        {"-3|abc", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        G_WRAPPER::ResetDriverState();
        loopback::ServerFixture fx;
        G_WRAPPER::SetSrvConnection(!c.connected);
        fx.server().SetVersionReply(c.reply);
        fx.server().SetWebPost(loopback::Server::WebPostJson("V1.400"));
        RunCheck();
        EXPECT_EQ(G_WRAPPER::GetSrvConnection(), c.connected);
        EXPECT_EQ(fx.server().WebRequests().size(), c.web ? 1u : 0u);
        EXPECT_EQ(G_WRAPPER::GetNewVersion(), c.web ? "V1.400" : "V1.300");
    }
}

TEST_F(VersionCheck, WebAnswersThatAreRefused) {
    loopback::ServerFixture fx;
    fx.server().SetVersionReply(std::nullopt);
    for (const std::string& body : {loopback::Server::WebPostJson("V1.40"),
                                    loopback::Server::WebPostJson("V1.4000"),
                                    loopback::Server::WebPostJson("V1.400") + std::string(70 * 1024, ' ')}) {
        G_WRAPPER::ResetDriverState();
        fx.server().SetWebPost(body);
        VersionCom check;
        const ServerEndpoint endpoint = LoadServerEndpoint();
        EXPECT_FALSE(check.AskVersionRest(endpoint)) << body.size();
        EXPECT_FALSE(G_WRAPPER::IsNewVersionAvailable());
    }
    global_set_ini_value("INSTALL", endpoint_key::kWebPort, DataCont(1));
    VersionCom check;
    EXPECT_FALSE(check.AskVersionRest(LoadServerEndpoint()));
    EXPECT_NE(version_log_text("error.log").find("Rest Error: Error connecting to server."), std::string::npos);
}

}  // namespace

namespace {

// The version check has given the server's name up and moved on to its web
// address while the name service stays silent: the check's stop takes no
// look-up's time and leaves no look-up running. The stop's time is printed,
// not asserted.
TEST_F(VersionCheck, AStopWhileTheWebAddressIsLookedUpDoesNotWaitForTheLookUp) {
    loopback::LocalNameServer names;
    ASSERT_TRUE(names.Bound());
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    global_set_ini_value("INSTALL", endpoint_key::kWebHost, DataCont(XString("web.zoltair.invalid")));
    VersionCom::SetWaitStepMs(kMissing);
    auto check = std::make_unique<VersionCom>(0);
    check->Poll();
    ASSERT_TRUE(testsupport::RunUntilReal([] { return RunningLookups("web.zoltair.invalid") == 1; },
                                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }));
    const auto from = std::chrono::steady_clock::now();
    check.reset();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from);
    std::printf("version check stop during the web address look-up: %.1f ms\n", took.count() / 1000.0);
    EXPECT_EQ(RunningLookups(), 0);
}

}  // namespace
