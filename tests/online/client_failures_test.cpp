// The server client when the connection fails on the way: no answer to the
// connect, a send the peer refuses, a stop while sending and a TLS stream
// cut inside a record. Each time the job fails, the player is told, and no
// reply is kept or handled.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/server_endpoint.h"
#include "online_env.h"

namespace {

using onlinetest::run_job;

int listener(int backlog, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, backlog);
    return fd;
}

uint16_t port_of(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

int connect_to(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void point_jobs_at(uint16_t port) {
    for (const char* key : {endpoint_key::kUploadPort, endpoint_key::kQueryPort})
        global_set_ini_value("INSTALL", key, DataCont(static_cast<int>(port)));
}

// A TCP relay between the client and the loopback server for one
// connection. Once the client has sent `after` bytes it does what the mode
// says.
class Relay {
public:
    enum class Mode {
        Reset,      // stops reading the client, then resets the connection
        Stall,      // stops reading the client and holds the connection
        CutRecord,  // passes the first few bytes of the server's next record, then closes
    };
    Relay(uint16_t upstream, Mode mode, size_t after) : mode_(mode), after_(after) {
        listen_ = listener(1, 4096);
        port_ = port_of(listen_);
        thread_ = std::thread([this, upstream] { Run(upstream); });
    }
    ~Relay() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    uint16_t port() const { return port_; }
    size_t FromClient() const { return fromClient_.load(); }

private:
    void Run(uint16_t upstream) {
        pollfd l{listen_, POLLIN, 0};
        while (!stop_ && ::poll(&l, 1, 20) <= 0) {
        }
        if (stop_) return;
        const int client = ::accept(listen_, nullptr, nullptr);
        const int server = connect_to(upstream);
        char buf[16384];
        while (!stop_ && server >= 0 && client >= 0) {
            const bool passed = fromClient_ >= after_;
            const bool reading = mode_ == Mode::CutRecord || !passed;
            pollfd p[2] = {{server, POLLIN, 0}, {client, static_cast<short>(reading ? POLLIN : 0), 0}};
            if (::poll(p, 2, 20) <= 0) continue;
            if (p[1].revents & POLLIN) {
                const size_t room = mode_ == Mode::CutRecord ? sizeof buf : std::min(sizeof buf, after_ - fromClient_);
                const ssize_t n = ::recv(client, buf, room, 0);
                if (n <= 0) break;
                ::send(server, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
                fromClient_ += static_cast<size_t>(n);
                if (fromClient_ >= after_ && mode_ == Mode::Reset) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    const linger hard{1, 0};
                    ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                    break;
                }
            }
            if (p[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::recv(server, buf, sizeof buf, 0);
                if (n <= 0) break;
                if (passed && mode_ == Mode::CutRecord) {
                    ::send(client, buf, std::min<size_t>(static_cast<size_t>(n), 12), MSG_NOSIGNAL);
                    break;
                }
                ::send(client, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
            }
        }
        while (!stop_ && mode_ == Mode::Stall)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (client >= 0) ::close(client);
        if (server >= 0) ::close(server);
    }

    Mode mode_;
    size_t after_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> fromClient_{0};
    std::thread thread_;
};

// A query long enough to fill the socket buffers on the way.
std::vector<XString> query_of(size_t bytes) {
    return {"SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos WHERE ts_zolt_fbos.icao = '" + XString(bytes, 'A') + "'"};
}

class ClientFailures : public onlinetest::OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        TCPServerCom::SetReceiveWaitMs(200);
        TCPServerCom::SetJobDeadlineMs(60000);
    }
    void TearDown() override {
        TCPServerCom::SetJobDeadlineMs(0);
        OnlineEnv::TearDown();
    }
    // The job failed, the player was told, no reply was kept.
    static void ExpectFailed(GetUserDataCom& job) {
        EXPECT_TRUE(job.IsDone());
        EXPECT_NE(job.GetStatus(), 3u);
        EXPECT_NE(G_WRAPPER::GetServerComStep(), 3u);
        EXPECT_EQ(G_WRAPPER::GetServerComValue(), 666u);
        ReplyRows rows;
        EXPECT_FALSE(job.TakeResult(rows));
        EXPECT_TRUE(rows.empty());
    }
};

// A listener whose queue is full drops the connect: the connect waits out
// its time and the job ends without a request, as no connection (the
// server never answered because it was never reached).
TEST_F(ClientFailures, ConnectWithoutAnswer) {
    loopback::ServerFixture fx;
    const int full = listener(0);
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port_of(full));
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        queued.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    point_jobs_at(port_of(full));
    G_WRAPPER::SetServerComState(0, 0, 101);
    GetUserDataCom job(0, query_of(10));
    run_job(job);
    ExpectFailed(job);
    EXPECT_EQ(job.GetStatus(), 6u);
    EXPECT_TRUE(fx.server().Requests().empty());
    for (int fd : queued) ::close(fd);
    ::close(full);
}

// The server resets the connection while the request is on its way.
TEST_F(ClientFailures, SendRefusedByThePeer) {
    loopback::ServerFixture fx;
    Relay relay(fx.server().query_port(), Relay::Mode::Reset, 64 * 1024);
    point_jobs_at(relay.port());
    G_WRAPPER::SetServerComState(0, 0, 101);
    GetUserDataCom job(0, query_of(9'000'000));
    run_job(job);
    ExpectFailed(job);
    EXPECT_GE(relay.FromClient(), 64u * 1024);
}

// A job ended while its request is still on the way stops sending at once
// and reports nothing as done.
TEST_F(ClientFailures, StopWhileSending) {
    loopback::ServerFixture fx;
    Relay relay(fx.server().query_port(), Relay::Mode::Stall, 64 * 1024);
    point_jobs_at(relay.port());
    G_WRAPPER::SetServerComState(0, 0, 101);
    auto job = std::make_unique<GetUserDataCom>(0, query_of(9'000'000));
    job->Poll();
    while (relay.FromClient() < 64u * 1024 && !job->IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(job->IsDone());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(job->GetStatus(), 20u) << "still sending";
    const auto start = std::chrono::steady_clock::now();
    job.reset();
    // The stop ends the send, not the job's deadline of a minute.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    EXPECT_NE(G_WRAPPER::GetServerComStep(), 3u);
}

// The reply's TLS record is cut short and the connection closed.
TEST_F(ClientFailures, ReplyRecordCutShort) {
    loopback::ServerFixture fx;
    // The handshake and the whole request pass; the reply is cut.
    const std::vector<XString> query = query_of(40'000);
    Relay relay(fx.server().query_port(), Relay::Mode::CutRecord, 40'000);
    point_jobs_at(relay.port());
    G_WRAPPER::SetServerComState(0, 0, 101);
    GetUserDataCom job(0, query);
    run_job(job);
    ExpectFailed(job);
    EXPECT_GE(relay.FromClient(), 40'000u);
    // The server records the request once its reply has gone, which may be
    // after the client gave up.
    EXPECT_EQ(fx.server().WaitForRequests(1).size(), 1u);
}

}  // namespace
