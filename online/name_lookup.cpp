#include "online/name_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The longest single wait: the stop is looked at this often.
constexpr int kSliceMs = 50;

// One request of getaddrinfo_a: the C library writes into it until it ends.
struct GaiRequest {
    gaicb cb{};
    addrinfo hints{};
    std::string name;
};

void free_request(GaiRequest* r) {
    if (r->cb.ar_result) ::freeaddrinfo(r->cb.ar_result);
    delete r;
}

std::mutex g_mutex;
LookupStarter g_starter;
// Requests left while they ran; freed once ended.
std::vector<GaiRequest*> g_abandoned;

void sweep_abandoned() {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto ended = std::stable_partition(g_abandoned.begin(), g_abandoned.end(),
                                       [](GaiRequest* r) { return ::gai_error(&r->cb) == EAI_INPROGRESS; });
    for (auto it = ended; it != g_abandoned.end(); ++it) free_request(*it);
    g_abandoned.erase(ended, g_abandoned.end());
}

class GaiLookup : public PendingLookup {
public:
    explicit GaiLookup(const std::string& host) : request_(new GaiRequest) {
        request_->name = host;
        request_->hints.ai_family = AF_INET;
        request_->hints.ai_socktype = SOCK_STREAM;
        request_->cb.ar_name = request_->name.c_str();
        request_->cb.ar_request = &request_->hints;
        gaicb* list[1] = {&request_->cb};
        start_error_ = ::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr);
    }
    ~GaiLookup() override {
        if (start_error_ == 0 && ::gai_error(&request_->cb) == EAI_INPROGRESS &&
            ::gai_cancel(&request_->cb) != EAI_CANCELED) {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_abandoned.push_back(request_);
            return;
        }
        free_request(request_);
    }
    bool Wait(int ms) override {
        if (start_error_ != 0 || ::gai_error(&request_->cb) != EAI_INPROGRESS) return true;
        const timespec wait{ms / 1000, (ms % 1000) * 1000000L};
        const gaicb* list[1] = {&request_->cb};
        ::gai_suspend(list, 1, &wait);
        return ::gai_error(&request_->cb) != EAI_INPROGRESS;
    }
    int Result(in_addr& out) override {
        if (start_error_ != 0) return start_error_;
        const int error = ::gai_error(&request_->cb);
        if (error != 0) return error;
        const addrinfo* found = request_->cb.ar_result;
        if (!found || found->ai_family != AF_INET) return EAI_NONAME;
        out = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        return 0;
    }

private:
    GaiRequest* request_;
    int start_error_ = 0;
};

}  // namespace

void SetLookupStarterForTest(LookupStarter starter) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_starter = std::move(starter);
}

int AbandonedLookups() {
    sweep_abandoned();
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_abandoned.size());
}

NameLookup LookupIpv4(const XString& host, const std::atomic<bool>* stop, Clock::time_point deadline, in_addr& out,
                      XString& error) {
    error.clear();
    if (host.empty()) {
        error = "No host name.";
        return NameLookup::NotFound;
    }
    if (::inet_pton(AF_INET, host.c_str(), &out) == 1) return NameLookup::Found;
    if (stop && stop->load()) {
        error = "Host look-up stopped.";
        return NameLookup::Stopped;
    }
    sweep_abandoned();
    LookupStarter starter;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        starter = g_starter;
    }
    const std::unique_ptr<PendingLookup> lookup =
        starter ? starter(std::string(host)) : std::make_unique<GaiLookup>(std::string(host));
    for (;;) {
        if (stop && stop->load()) {
            error = "Host look-up stopped.";
            return NameLookup::Stopped;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error = "Host look-up took too long: " + host;
            return NameLookup::TimedOut;
        }
        if (lookup->Wait(static_cast<int>(std::min<long long>(left, kSliceMs)))) break;
    }
    const int result = lookup->Result(out);
    if (result != 0) {
        error = XString("Host not found: ") + ::gai_strerror(result);
        return NameLookup::NotFound;
    }
    return NameLookup::Found;
}
