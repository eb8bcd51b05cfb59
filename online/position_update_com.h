// Position reports: UDP datagrams with the user aircraft's position, signed
// with a key derived one way from the installation key for this purpose
// alone (neither the installation key nor a MAC keyed by it travels).
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/xstring.h"
#include "game/worker_types.h"

class PositionUpdateCom : public PositionWorker {
public:
    // Four failed sends in a row end the sender.
    static constexpr int kMaxFailures = 4;

    PositionUpdateCom(uint8_t flag, bool once);
    ~PositionUpdateCom() override;
    PositionUpdateCom(const PositionUpdateCom&) = delete;
    PositionUpdateCom& operator=(const PositionUpdateCom&) = delete;

    float Poll(const PositionRecord& record, int* interval) override;
    void AskStop() override;

    // The datagram's bytes, NUL included: "<L>|SETPOS|<user>|<mac>|<stamp>|
    // <plane>|" and the values 0 to 6 (decimal point, no grouping, whatever
    // the interface's number style: with the player's separators
    // "1.234,50" would read as 1.234 at the receiver),
    // where <mac> signs the text with that
    // field empty. The stamp rises with every report, so the receiver can
    // refuse a copy sent again. positionKey is DerivePositionReportKey of
    // the identity.
    static std::string BuildDatagram(const PositionRecord& record, int32_t userId, const std::string& positionKey,
                                     uint64_t stamp);
    // How far a stamp may lie from the receiver's clock (either way). It is
    // also the longest a lost stamp can lock reports out: the receiver took
    // none further ahead of its clock, so the clock passes the lost stamps
    // within it. Two hours: a clock set an hour wrong (summer time) still
    // reports.
    static constexpr uint64_t kStampWindowMs = 2ull * 3600 * 1000;
    // The next report's stamp: the clock in milliseconds since 1970, and
    // above the last stamp given, which the data folder keeps across starts
    // (StampFilePath) and the process while it runs, whatever the clock
    // says. Only a last stamp that leaves no room above it within the window
    // ahead of the clock (one no receiver could have taken) gives way to the
    // clock. A stamp the file cannot keep, a kept one lost and one that
    // gives way are logged.
    static uint64_t NextStamp();
    // Forgets the last stamp this process gave, as a new start of the
    // plug-in does (tests).
    static void ForgetGivenStampForTest();
    // "position_stamp" in the data folder: the last stamp given, in decimal.
    static XString StampFilePath();
    // Lower-case hex HMAC-SHA256 of the text, keyed by the position key.
    static std::string Signature(const std::string& text, const std::string& positionKey);

    // Test hooks: the length of one interval second in milliseconds (1000),
    // and a replacement of the socket send (returns what sendto returns).
    using SendFn = std::function<ssize_t(int fd, const void* data, size_t size, const sockaddr* to, socklen_t len)>;
    static void SetSecondMsForTest(int ms);
    static void SetSendForTest(SendFn send);

    int SentCount() const { return sent_; }
    int AttemptCount() const { return attempts_; }
    bool IsDone() const { return done_; }

private:
    void ClientListener();
    void Run();

    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    uint8_t flag_;
    bool once_;
    std::atomic<int> sent_{0};
    std::atomic<int> attempts_{0};

    std::mutex mutex_;  // the record and the interval
    std::condition_variable wake_;
    PositionRecord record_;
    int interval_ = 15;
    std::thread thread_;
};

// The sender for the game driver; none without a game server.
std::unique_ptr<PositionWorker> MakePositionUpdateJob(bool once);
