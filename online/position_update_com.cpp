#include "online/position_update_com.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "core/clock.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/worker_thread.h"
#include "online/installation_identity.h"
#include "online/server_answer.h"
#include "online/server_endpoint.h"
#include "online/udp_report.h"

namespace {

std::atomic<int> g_second_ms{1000};
std::mutex g_send_mutex;
PositionUpdateCom::SendFn g_send;

PositionUpdateCom::SendFn current_send() {
    std::lock_guard<std::mutex> lock(g_send_mutex);
    return g_send;
}

// The sent values: latitude and longitude with 6 decimals, the rest with 2.
constexpr int kDecimals[7] = {6, 6, 2, 2, 2, 2, 2};

// The kept stamp file: read and written by one stamp at a time.
std::mutex g_stamp_mutex;
// The last stamp this process gave (g_stamp_mutex).
uint64_t g_stamp_given = 0;
// Each fault of the stamp file is logged once until the file serves again.
bool g_stamp_write_failed = false;
bool g_stamp_loss_logged = false;

// The kept stamp; 0 without a file, and (logged) for a file that holds no
// stamp.
uint64_t read_kept_stamp(const XString& path) {
    std::ifstream in(std::string(path), std::ios::binary);
    if (!in) return 0;
    char text[32] = {};
    in.read(text, sizeof text - 1);
    std::string digits(text, static_cast<size_t>(in.gcount()));
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r')) digits.pop_back();
    uint64_t kept = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), kept);
    if (digits.empty() || read.ec != std::errc() || read.ptr != digits.data() + digits.size()) {
        event_log_write("The kept position stamp is unreadable; the clock's time is used.");
        return 0;
    }
    return kept;
}

// Replaces the file whole.
bool write_kept_stamp(const XString& path, uint64_t stamp) {
    return ReplaceFileWhole(path, std::to_string(stamp) + "\n");
}

}  // namespace

void PositionUpdateCom::SetSecondMsForTest(int ms) { g_second_ms = ms > 0 ? ms : 1000; }

void PositionUpdateCom::SetSendForTest(SendFn send) {
    std::lock_guard<std::mutex> lock(g_send_mutex);
    g_send = std::move(send);
}

PositionUpdateCom::PositionUpdateCom(uint8_t flag, bool once) : flag_(flag), once_(once) {}

PositionUpdateCom::~PositionUpdateCom() {
    AskStop();
    if (thread_.joinable()) thread_.join();
}

void PositionUpdateCom::AskStop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

float PositionUpdateCom::Poll(const PositionRecord& record, int* interval) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record_ = record;
        if (interval) interval_ = *interval;
    }
    if (done_) {
        started_ = false;
        return 0.0f;
    }
    if (!started_) {
        started_ = true;
        thread_ = StartWorkerThread([this] { ClientListener(); });
    }
    return 5.0f;
}

std::string PositionUpdateCom::Signature(const std::string& text, const std::string& positionKey) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), positionKey.data(), static_cast<int>(positionKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", mac[i]);
        hex += two;
    }
    return hex;
}

XString PositionUpdateCom::StampFilePath() { return global_get_data_path() + "/position_stamp"; }

void PositionUpdateCom::ForgetGivenStampForTest() {
    std::lock_guard<std::mutex> lock(g_stamp_mutex);
    g_stamp_given = 0;
    g_stamp_write_failed = false;
    g_stamp_loss_logged = false;
}

uint64_t PositionUpdateCom::NextStamp() {
    std::lock_guard<std::mutex> lock(g_stamp_mutex);
    const XString path = StampFilePath();
    const uint64_t kept = read_kept_stamp(path);
    if (g_stamp_given != 0 && kept < g_stamp_given && !g_stamp_loss_logged && !g_stamp_write_failed) {
        // Removed or set back while the process ran: it goes on above its own.
        g_stamp_loss_logged = true;
        event_log_write("The kept position stamp was lost; the stamps go on above the last one given.");
    }
    const uint64_t last = std::max(kept, g_stamp_given);
    const uint64_t now = static_cast<uint64_t>(std::max<int64_t>(0, zclock::WallMilliseconds()));
    // A stamp beyond the window would be refused: a last stamp that far
    // ahead came from a clock that had run ahead, was refused itself, and
    // is owed nothing above it.
    uint64_t next = std::max(now, last + 1);
    if (last >= now + kStampWindowMs) {
        next = now;
        event_log_write("The kept position stamp lies beyond the receiver's window; the clock's time is used.");
    }
    g_stamp_given = next;
    if (write_kept_stamp(path, next)) {
        g_stamp_write_failed = false;
        g_stamp_loss_logged = false;
    } else if (!g_stamp_write_failed) {
        // The process keeps the stamps rising; a new start goes from the
        // clock or the file's older stamp, refused at most for the window.
        g_stamp_write_failed = true;
        error_log_write(error_code::kPositionStampNotKept, "The position stamp could not be kept: " + path);
    }
    return next;
}

std::string PositionUpdateCom::BuildDatagram(const PositionRecord& record, int32_t userId,
                                             const std::string& positionKey, uint64_t stamp) {
    std::string values = "|" + std::to_string(stamp) + "|" + std::string(record.plane_name);
    for (int i = 0; i < 7; ++i) {
        char number[64];
        const auto written = std::to_chars(number, number + sizeof number, static_cast<double>(record.values[i]),
                                           std::chars_format::fixed, kDecimals[i]);
        values += "|" + std::string(number, written.ec == std::errc() ? written.ptr : number);
    }
    const std::string head = "SETPOS|" + std::to_string(userId) + "|";
    const std::string body = head + Signature(head + values, positionKey) + values;
    std::string text = std::to_string(body.size()) + "|" + body;
    if (text.size() > 1023) text.resize(1023);
    text.push_back('\0');
    return text;
}

void PositionUpdateCom::ClientListener() {
    try {
        Run();
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(2006161129u, global_get_text(1) + "ClientListener(...)", ErrorList::ToEventLog);
    }
    done_ = true;
}

void PositionUpdateCom::Run() {
    const ServerEndpoint endpoint = LoadServerEndpoint();
    std::vector<sockaddr_in> addresses;
    // The look-up takes at most one default interval; the stop does not wait for it.
    const auto lookupDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(15 * g_second_ms.load());
    if (!ResolveIpv4(endpoint.host, endpoint.position_port, addresses, &stop_, lookupDeadline)) {
        // A stop during the look-up is no network error.
        if (!stop_.load()) ReportUdpNetError(ServerEndpoint::kPositionPort, 0, 0);
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ReportUdpNetError(ServerEndpoint::kPositionPort, errno, 0);
        return;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const SendFn send = current_send();
    size_t current = 0;  // the address whose turn it is
    // The count of the server answer whose address refused a send.
    uint64_t refusedAnswer = 0;
    int failures = 0;
    bool first = true;
    int64_t lastSend = 0;
    // The derived key, made again only when the identity changes.
    std::optional<InstallationIdentity> signedFor;
    std::string positionKey;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        const int64_t intervalNs = static_cast<int64_t>(interval_) * g_second_ms * 1'000'000;
        const int64_t now = zclock::SteadyNs();
        if (!first && now - lastSend <= intervalNs) {
            // Sleeps until the next send is due; the destructor wakes it.
            wake_.wait_for(lock, std::chrono::nanoseconds(lastSend + intervalNs - now + 1'000'000));
            continue;
        }
        const PositionRecord record = record_;
        lock.unlock();
        const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
        if (!identity) throw ErrorList(2111061303u, "Network Error: no identity");
        if (!signedFor || signedFor->user_id != identity->user_id || signedFor->key != identity->key) {
            positionKey = DerivePositionReportKey(identity->user_id, identity->key);
            if (positionKey.empty()) throw ErrorList(2111061303u, "Network Error: no position key");
            signedFor = identity;
        }
        const std::string datagram = BuildDatagram(record, identity->user_id, positionKey, NextStamp());
        ++attempts_;
        // A report goes first to the address at which the game server last
        // answered. Without one, and after that address refused a send
        // (until the server answers again), the addresses take turns: a
        // silent one (nothing comes back from a datagram) takes no more than
        // its share, so the live ones get the rest. A send one refuses goes
        // on to the next until one takes it.
        size_t at = current;
        bool toAnswering = false;
        uint64_t answering = 0;
        if (const std::optional<ServerAnswer> answer = LastServerAnswer(); answer && answer->count != refusedAnswer) {
            const auto live = std::find_if(addresses.begin(), addresses.end(), [&](const sockaddr_in& a) {
                return a.sin_addr.s_addr == answer->address.s_addr;
            });
            if (live != addresses.end()) {
                at = static_cast<size_t>(live - addresses.begin());
                toAnswering = true;
                answering = answer->count;
            }
        }
        ssize_t n = -1;
        int sendError = 0;
        for (size_t tried = 0; tried < addresses.size() && n < 0 && !stop_; ++tried) {
            const sockaddr_in& to = addresses[at];
            const auto* addr = reinterpret_cast<const sockaddr*>(&to);
            n = send ? send(fd, datagram.data(), datagram.size(), addr, sizeof to)
                     : ::sendto(fd, datagram.data(), datagram.size(), 0, addr, sizeof to);
            if (n < 0) {
                sendError = errno;
                if (toAnswering) refusedAnswer = answering;
                toAnswering = false;
                at = (at + 1) % addresses.size();
            }
        }
        // The turns go on from the address after the one that took the
        // report; a report the answering address took leaves them as they are.
        if (!toAnswering) current = n < 0 ? at : (at + 1) % addresses.size();
        if (n < 0) {
            ReportUdpNetError(ServerEndpoint::kPositionPort, sendError, 0);
            if (++failures >= kMaxFailures) return;
        } else {
            failures = 0;
            ++sent_;
        }
        if (stop_ || once_) return;
        lastSend = zclock::SteadyNs();
        first = false;
        lock.lock();
    }
}

std::unique_ptr<PositionWorker> MakePositionUpdateJob(bool once) {
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<PositionUpdateCom>(0, once);
}
