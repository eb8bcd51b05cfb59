// Position reports to the loopback server: the signed datagram, the send
// rhythm and the failure counting.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "fixtures/online/server_fixture.h"
#include "fixtures/online/slow_resolver.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/position_update_com.h"
#include "online/server_answer.h"
#include "online/server_endpoint.h"
#include "online/version_com.h"
#include "online_env.h"

namespace {

PositionRecord sample_position() {
    PositionRecord r;
    r.plane_name = "Cessna 172";
    const float values[PositionRecord::kValues] = {47.458611f, 8.548056f, 123.456f, -2.5f, 1.25f, 1234.5f, 61.78f,
                                                   0.77f, 0.66f, 0.55f, 0.44f, 0.33f,
                                                   0.91f, 0.92f, 0.93f, 0.94f, 0.95f, 0.96f, 0.97f, 0.98f};
    for (int i = 0; i < PositionRecord::kValues; ++i) r.values[i] = values[i];
    return r;
}

// The stamp field of a report: "<L>|SETPOS|<user>|<mac>|<stamp>|...".
uint64_t stamp_of(const std::string& report) {
    size_t at = 0;
    for (int bar = 0; bar < 4; ++bar) at = report.find('|', at) + 1;
    return std::stoull(report.substr(at, report.find('|', at) - at));
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits (bounded) until the condition holds.
template <class F>
bool wait_until_true(F f) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!f()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Sends one report and waits for its sender to end.
void send_one_report() {
    PositionUpdateCom sender(0, true);
    int interval = 1;
    sender.Poll(sample_position(), &interval);
    EXPECT_TRUE(wait_until_true([&] { return sender.IsDone(); }));
}

class PositionReports : public onlinetest::OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        global_set_number_style(1);
        PositionUpdateCom::SetSecondMsForTest(20);
        PositionUpdateCom::ForgetGivenStampForTest();
    }
    void TearDown() override {
        zclock::UseSystemClocks();
        PositionUpdateCom::SetSecondMsForTest(1000);
        PositionUpdateCom::SetSendForTest(nullptr);
        global_set_number_style(1);
        OnlineEnv::TearDown();
    }
};

TEST_F(PositionReports, DatagramIsTheSameUnderBothNumberStyles) {
    const std::string mac_field(64, 'x');
    const char* const values = "|1767225600123|Cessna 172|47.458611|8.548056|123.46|-2.50|1.25|1234.50|61.78";
    for (const uint32_t style : {1u, 2u}) {
        SCOPED_TRACE(style);
        global_set_number_style(style);
        const std::string positionKey = DerivePositionReportKey(4711, 815);
        const std::string d =
            PositionUpdateCom::BuildDatagram(sample_position(), 4711, positionKey, 1767225600123ull);
        ASSERT_EQ(d.back(), '\0');
        const std::string text = d.substr(0, d.size() - 1);
        const size_t bar = text.find('|');
        const std::string body = text.substr(bar + 1);
        EXPECT_EQ(text.substr(0, bar), std::to_string(body.size()));
        const std::string head = "SETPOS|4711|";
        ASSERT_EQ(body.rfind(head, 0), 0u);
        const std::string mac = body.substr(head.size(), 64);
        // The stamp is signed with the values.
        EXPECT_EQ(mac, PositionUpdateCom::Signature(head + values, positionKey));
        // Not keyed by the installation key's text, which a guess could test.
        EXPECT_NE(mac, PositionUpdateCom::Signature(head + values, "815"));
        EXPECT_EQ(body.substr(head.size() + 64), values);
        // The key and the gear and throttle values never travel.
        EXPECT_EQ(body.find("|815"), std::string::npos);
        for (const char* never : {"0,77", "0.77", "0,98", "0.98"}) EXPECT_EQ(body.find(never), std::string::npos);
    }
    const uint64_t first = PositionUpdateCom::NextStamp();
    EXPECT_GT(PositionUpdateCom::NextStamp(), first);
}

TEST_F(PositionReports, ServerAcceptsSignedReportsAndDropsAlteredAndReplayedOnes) {
    loopback::ServerFixture fx;
    {
        PositionUpdateCom once(0, true);
        int interval = 1;
        const PositionRecord record = sample_position();
        once.Poll(record, &interval);
        ASSERT_TRUE(wait_until_true([&] { return once.IsDone(); }));
        EXPECT_EQ(once.Poll(record, &interval), 0.0f);
        EXPECT_EQ(once.AttemptCount(), 1);
    }
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Positions().size() == 1; }));
    EXPECT_EQ(fx.server().RejectedPositions(), 0u);

    // One byte changed, a signature with the wrong key, and one keyed by the
    // installation key itself are dropped.
    const std::string positionKey = DerivePositionReportKey(fx.user_id(), fx.key());
    std::string altered =
        PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(), positionKey, PositionUpdateCom::NextStamp());
    altered[altered.find("Cessna")] = 'D';
    const std::string wrongKey =
        PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(),
                                         DerivePositionReportKey(fx.user_id(), fx.key() ^ 1), PositionUpdateCom::NextStamp());
    const std::string byKeyText = PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(),
                                                                   std::to_string(fx.key()), PositionUpdateCom::NextStamp());
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(fx.server().position_port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The accepted report sent again, and a new one stamped before it, are
    // refused too; one stamped later is taken.
    const std::string replayed = fx.server().Datagrams().front();
    const uint64_t stamp = stamp_of(fx.server().Positions().front());
    const std::string older = PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(), positionKey, stamp - 1);
    const std::string later = PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(), positionKey, stamp + 1);
    for (const std::string& d : {altered, wrongKey, byKeyText, replayed, older, later})
        ::sendto(s, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(s);
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 7; }));
    EXPECT_EQ(fx.server().RejectedPositions(), 5u);
    EXPECT_EQ(fx.server().Positions().size(), 2u);
}

TEST_F(PositionReports, SendsAtOnceThenEveryIntervalAndStopsWhenDestroyed) {
    loopback::ServerFixture fx;
    PositionUpdateCom::SetSecondMsForTest(60'000);  // one interval second is a minute
    auto sender = std::make_unique<PositionUpdateCom>(0, false);
    int interval = 15;
    sender->Poll(sample_position(), &interval);
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Positions().size() == 1; }));
    // The sender counts the send once its call returned, which may be after
    // the server took the datagram.
    EXPECT_TRUE(wait_until_true([&] { return sender->SentCount() == 1; })) << sender->SentCount();
    // The sender sleeps for 15 minutes; destroying it wakes it at once.
    const int64_t before = zclock::SteadyNs();
    sender.reset();
    EXPECT_LT(zclock::SteadyNs() - before, 15LL * 60 * 1'000'000'000);
    EXPECT_EQ(fx.server().Positions().size(), 1u);

    PositionUpdateCom::SetSecondMsForTest(20);
    PositionUpdateCom fast(0, false);
    interval = 1;
    fast.Poll(sample_position(), &interval);
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Positions().size() >= 4; }));
}

TEST_F(PositionReports, FourFailuresInARowEndTheSender) {
    loopback::ServerFixture fx;
    struct Case {
        std::string outcomes;  // one letter per send: f fails, s succeeds
        int attempts;          // sends made when the sender ended (or was stopped)
        bool ends;
    };
    const Case cases[] = {{"ffff", 4, true}, {"fffsffff", 8, true}, {"fffsfffs", 8, false}};
    for (const Case& c : cases) {
        std::atomic<size_t> next{0};
        PositionUpdateCom::SetSendForTest([&](int, const void*, size_t size, const sockaddr*, socklen_t) -> ssize_t {
            const size_t i = next++;
            if (i < c.outcomes.size() && c.outcomes[i] == 'f') {
                errno = ENETUNREACH;
                return -1;
            }
            return static_cast<ssize_t>(size);
        });
        PositionUpdateCom sender(0, false);
        int interval = 1;
        sender.Poll(sample_position(), &interval);
        if (c.ends) {
            ASSERT_TRUE(wait_until_true([&] { return sender.IsDone(); })) << c.outcomes;
            EXPECT_EQ(sender.AttemptCount(), c.attempts) << c.outcomes;
        } else {
            ASSERT_TRUE(wait_until_true([&] { return sender.AttemptCount() > c.attempts; })) << c.outcomes;
            EXPECT_FALSE(sender.IsDone()) << c.outcomes;
        }
    }
}

// The next stamp against what the data folder kept, with the clock pinned.
TEST_F(PositionReports, NextStampRisesAboveTheKeptOneUnlessItIsOutOfReach) {
    const int64_t now = 1'767'225'600;  // seconds
    const uint64_t nowMs = static_cast<uint64_t>(now) * 1000;
    const uint64_t tenYearsMs = 10ull * 365 * 24 * 3600 * 1000;
    struct Case {
        const char* name;
        std::optional<std::string> kept;  // the file's text; none: no file
        uint64_t next;
    };
    const Case cases[] = {
        {"no file", std::nullopt, nowMs},
        {"unreadable", std::string("12ab\n"), nowMs},
        {"empty", std::string(""), nowMs},
        {"behind the clock", std::to_string(nowMs - 3'600'000) + "\n", nowMs},
        {"ahead of the clock", std::to_string(nowMs + 3'600'000) + "\n", nowMs + 3'600'001},
        {"inside the window", std::to_string(nowMs + PositionUpdateCom::kStampWindowMs - 2),
         nowMs + PositionUpdateCom::kStampWindowMs - 1},
        {"at the window's edge", std::to_string(nowMs + PositionUpdateCom::kStampWindowMs), nowMs},
        {"far ahead", std::to_string(nowMs + tenYearsMs) + "\n", nowMs},
    };
    const std::string path = PositionUpdateCom::StampFilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zclock::SetWallSecondsForTest(now);
        PositionUpdateCom::ForgetGivenStampForTest();
        std::filesystem::remove(path);
        if (c.kept) std::ofstream(path, std::ios::binary) << *c.kept;
        EXPECT_EQ(PositionUpdateCom::NextStamp(), c.next);
        // Kept for the next start, and the next one rises above it.
        std::ifstream in(path);
        uint64_t written = 0;
        in >> written;
        EXPECT_EQ(written, c.next);
        EXPECT_EQ(PositionUpdateCom::NextStamp(), c.next + 1);
    }
}

// Two sender starts, the second with the machine's clock an hour back: its
// reports are stamped above the first start's and taken. A report stamped
// ten years ahead is refused and locks nobody out.
TEST_F(PositionReports, StampsSurviveARestartWithTheClockSetBack) {
    loopback::ServerFixture fx;
    const int64_t realNow = zclock::WallSeconds();
    const auto send_once = send_one_report;
    zclock::SetWallSecondsForTest(realNow);
    send_once();
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Positions().size() == 1; }));
    const uint64_t first = stamp_of(fx.server().Positions()[0]);

    zclock::SetWallSecondsForTest(realNow - 3600);
    PositionUpdateCom::ForgetGivenStampForTest();
    send_once();
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 2; }));
    ASSERT_EQ(fx.server().Positions().size(), 2u);
    EXPECT_GT(stamp_of(fx.server().Positions()[1]), first);

    // Ten years ahead: refused; the sender's next report is still taken.
    const std::string positionKey = DerivePositionReportKey(fx.user_id(), fx.key());
    const uint64_t future = static_cast<uint64_t>(realNow + 10ll * 365 * 24 * 3600) * 1000;
    const std::string far = PositionUpdateCom::BuildDatagram(sample_position(), fx.user_id(), positionKey, future);
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(fx.server().position_port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(s, far.data(), far.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(s);
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 3; }));
    send_once();
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 4; }));
    EXPECT_EQ(fx.server().Positions().size(), 3u);
    EXPECT_EQ(fx.server().RejectedPositions(), 1u);
}

// A stamp the data folder cannot keep: the process's stamps still rise
// (the file's stale one would repeat), logged once; a file lost while the
// process runs changes nothing, logged too.
TEST_F(PositionReports, StampsRiseWhenTheFileCannotKeepThem) {
    const int64_t now = 1'767'225'600;
    const uint64_t nowMs = static_cast<uint64_t>(now) * 1000;
    zclock::SetWallSecondsForTest(now);
    const std::string path = PositionUpdateCom::StampFilePath();
    const uint64_t stale = nowMs + 3'600'000;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << stale << "\n";
    // A read-only stamp file is refused by every write.
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    uint64_t last = 0;
    for (uint64_t i = 1; i <= 3; ++i) {
        const uint64_t next = PositionUpdateCom::NextStamp();
        EXPECT_EQ(next, stale + i);
        last = next;
    }
    EXPECT_EQ(read_file(path), std::to_string(stale) + "\n");
    const std::string errors = read_file(std::string(global_get_plugin_path()) + "error.log");
    const size_t first = errors.find("The position stamp could not be kept");
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("The position stamp could not be kept", first + 1), std::string::npos);

    std::filesystem::permissions(path, std::filesystem::perms(0644));
    EXPECT_EQ(PositionUpdateCom::NextStamp(), last + 1);
    EXPECT_EQ(read_file(path), std::to_string(last + 1) + "\n");
    std::filesystem::remove(path);
    EXPECT_EQ(PositionUpdateCom::NextStamp(), last + 2);
    EXPECT_NE(read_file(std::string(global_get_plugin_path()) + "event.log").find("The kept position stamp was lost"),
              std::string::npos);
}

// A clock three hours ahead: its reports are refused (outside the window),
// so once the clock is right again they lock nobody out, even with the kept
// stamp lost; with a window of a day they were taken and every report after
// them refused for three hours.
TEST_F(PositionReports, ALostStampLocksOutNoLongerThanTheWindow) {
    loopback::ServerFixture fx;
    const int64_t realNow = zclock::WallSeconds();
    const auto send_once = send_one_report;
    zclock::SetWallSecondsForTest(realNow + 3 * 3600);
    send_once();
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 1; }));
    EXPECT_EQ(fx.server().RejectedPositions(), 1u);

    std::filesystem::remove(PositionUpdateCom::StampFilePath());
    PositionUpdateCom::ForgetGivenStampForTest();
    zclock::SetWallSecondsForTest(realNow);
    send_once();
    ASSERT_TRUE(wait_until_true([&] { return fx.server().Datagrams().size() == 2; }));
    EXPECT_EQ(fx.server().Positions().size(), 1u);
}

// Without an answer of the game server in this run the name's addresses take
// turns, so reports reach the live one whether the first refuses every
// report (the send fails) or is silent (the send goes out and nothing comes
// back); once the server has answered at the live one, every report goes
// there first.
TEST_F(PositionReports, ReportsReachALiveAddressWhenTheFirstIsDead) {
    loopback::ServerFixture fx;
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    loopback::SlowResolver names(std::chrono::milliseconds(0), {"127.0.0.2", "127.0.0.1"});
    fx.server().SetVersionReply(loopback::Server::VersionDatagram("V1.200", "https://zoltair.invalid/get"));
    struct Case {
        bool refusing;
        bool answered;  // the version check found the server first
        std::vector<std::string> tried;
        size_t reached;  // of four reports, at least
    };
    const std::vector<std::string> turns = {"127.0.0.2", "127.0.0.1", "127.0.0.2", "127.0.0.1"};
    const std::vector<std::string> live(4, "127.0.0.1");
    const Case cases[] = {
        // Refused: each report goes on to the live one; silent: the next
        // report goes to it.
        {true, false, turns, 4},
        {false, false, turns, 2},
        {true, true, live, 4},
        {false, true, live, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refusing ? "the first address refuses" : "the first address is silent") +
                     (c.answered ? ", the server answered" : ""));
        ResetLayerStates(ResetLayer::Online);
        if (c.answered) {
            VersionCom check(0);
            onlinetest::run_job(check);
            ASSERT_TRUE(G_WRAPPER::GetSrvConnection());
        }
        std::mutex mutex;
        std::vector<std::string> tried;
        PositionUpdateCom::SetSendForTest([&](int fd, const void* data, size_t size, const sockaddr* to,
                                              socklen_t len) -> ssize_t {
            char text[INET_ADDRSTRLEN] = "";
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(to)->sin_addr, text, sizeof text);
            {
                std::lock_guard<std::mutex> lock(mutex);
                tried.push_back(text);
            }
            if (std::string(text) == "127.0.0.2") {
                if (!c.refusing) return static_cast<ssize_t>(size);  // gone, and nothing comes back
                errno = ECONNREFUSED;
                return -1;
            }
            return ::sendto(fd, data, size, 0, to, len);
        });
        const size_t before = fx.server().Positions().size();
        {
            PositionUpdateCom sender(0, false);
            int interval = 1;
            sender.Poll(sample_position(), &interval);
            ASSERT_TRUE(wait_until_true([&] { return sender.SentCount() >= 4; }));
            EXPECT_EQ(sender.AttemptCount(), sender.SentCount()) << "no report failed";
        }
        PositionUpdateCom::SetSendForTest(nullptr);
        ASSERT_TRUE(wait_until_true([&] { return fx.server().Positions().size() >= before + c.reached; }));
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_GE(tried.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(tried.begin(), tried.begin() + 4), c.tried);
    }
}

// A dead first address that refuses nothing: the reports take turns until
// the game server first answers (here the version check, while the second
// report is on its way), and from then on every report reaches the server.
TEST_F(PositionReports, EveryReportAfterTheServersFirstAnswerReachesIt) {
    loopback::ServerFixture fx;
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    loopback::SlowResolver names(std::chrono::milliseconds(0), {"127.0.0.2", "127.0.0.1"});
    fx.server().SetVersionReply(loopback::Server::VersionDatagram("V1.200", "https://zoltair.invalid/get"));
    ResetLayerStates(ResetLayer::Online);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> tried;
    bool answered = false;
    PositionUpdateCom::SetSendForTest([&](int fd, const void* data, size_t size, const sockaddr* to,
                                          socklen_t len) -> ssize_t {
        char text[INET_ADDRSTRLEN] = "";
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(to)->sin_addr, text, sizeof text);
        {
            std::unique_lock<std::mutex> lock(mutex);
            tried.push_back(text);
            changed.notify_all();
            // The second report waits for the server's answer.
            if (tried.size() == 2) changed.wait(lock, [&] { return answered; });
        }
        if (std::string(text) == "127.0.0.2") return static_cast<ssize_t>(size);  // gone, and nothing comes back
        return ::sendto(fd, data, size, 0, to, len);
    });
    const size_t before = fx.server().Positions().size();
    {
        PositionUpdateCom sender(0, false);
        int interval = 1;
        sender.Poll(sample_position(), &interval);
        {
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return tried.size() == 2; }));
        }
        {
            VersionCom check(0);
            onlinetest::run_job(check);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            answered = true;
        }
        changed.notify_all();
        ASSERT_TRUE(wait_until_true([&] { return sender.SentCount() >= 8; }));
        EXPECT_EQ(sender.AttemptCount(), sender.SentCount());
    }
    PositionUpdateCom::SetSendForTest(nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_GE(tried.size(), 8u);
    // The first went to the dead address in its turn, the second to the
    // live one in its turn; every later one to the live one.
    EXPECT_EQ(tried[0], "127.0.0.2");
    for (size_t i = 1; i < tried.size(); ++i) EXPECT_EQ(tried[i], "127.0.0.1") << i;
    const size_t reached = tried.size() - 1;
    EXPECT_TRUE(wait_until_true([&] { return fx.server().Positions().size() >= before + reached; }))
        << fx.server().Positions().size() - before << " of " << reached;
}

// The address at which the server answered refuses a send: that report goes
// on to the next address, and the reports take turns again until the server
// answers anew.
TEST_F(PositionReports, ARefusingAnsweredAddressGivesWayToTheTurns) {
    loopback::ServerFixture fx;
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    loopback::SlowResolver names(std::chrono::milliseconds(0), {"127.0.0.2", "127.0.0.3", "127.0.0.1"});
    ResetLayerStates(ResetLayer::Online);
    in_addr answeredAt{};
    ::inet_pton(AF_INET, "127.0.0.3", &answeredAt);
    NoteServerAnswer(answeredAt);
    std::mutex mutex;
    std::vector<std::string> tried;
    PositionUpdateCom::SetSendForTest([&](int fd, const void* data, size_t size, const sockaddr* to,
                                          socklen_t len) -> ssize_t {
        char text[INET_ADDRSTRLEN] = "";
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(to)->sin_addr, text, sizeof text);
        {
            std::lock_guard<std::mutex> lock(mutex);
            tried.push_back(text);
        }
        if (std::string(text) == "127.0.0.3") {
            errno = ECONNREFUSED;
            return -1;
        }
        if (std::string(text) == "127.0.0.2") return static_cast<ssize_t>(size);
        return ::sendto(fd, data, size, 0, to, len);
    });
    {
        PositionUpdateCom sender(0, false);
        int interval = 1;
        sender.Poll(sample_position(), &interval);
        ASSERT_TRUE(wait_until_true([&] { return sender.SentCount() >= 4; }));
    }
    PositionUpdateCom::SetSendForTest(nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_GE(tried.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(tried.begin(), tried.begin() + 6),
              (std::vector<std::string>{"127.0.0.3", "127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.1", "127.0.0.2"}));
}

}  // namespace
