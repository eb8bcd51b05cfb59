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
        // A request the C library still writes into is left to it.
        if (start_error_ == 0 && ::gai_error(&request_->cb) == EAI_INPROGRESS &&
            ::gai_cancel(&request_->cb) != EAI_CANCELED)
            return;
        if (request_->cb.ar_result) ::freeaddrinfo(request_->cb.ar_result);
        delete request_;
    }
    bool Wait(int ms) override {
        if (start_error_ != 0 || ::gai_error(&request_->cb) != EAI_INPROGRESS) return true;
        const timespec wait{ms / 1000, (ms % 1000) * 1000000L};
        const gaicb* list[1] = {&request_->cb};
        ::gai_suspend(list, 1, &wait);
        return ::gai_error(&request_->cb) != EAI_INPROGRESS;
    }
    int Result(std::vector<in_addr>& out) override {
        out.clear();
        if (start_error_ != 0) return start_error_;
        const int error = ::gai_error(&request_->cb);
        if (error != 0) return error;
        for (const addrinfo* a = request_->cb.ar_result; a; a = a->ai_next) {
            if (a->ai_family != AF_INET || !a->ai_addr) continue;
            const in_addr addr = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
            if (std::none_of(out.begin(), out.end(), [&](const in_addr& o) { return o.s_addr == addr.s_addr; }))
                out.push_back(addr);
        }
        return out.empty() ? EAI_NONAME : 0;
    }

private:
    GaiRequest* request_;
    int start_error_ = 0;
};

// A running look-up and the name it is for.
struct Entry {
    std::string host;
    std::shared_ptr<PendingLookup> lookup;
    // Cleared when the starter changes: the look-up runs on, unshared.
    bool shared = true;
    // Callers waiting on it now.
    int waiting = 0;
    // Every caller gave up before it ended: no later caller joins it.
    bool left = false;
};

std::mutex g_mutex;
LookupStarter g_starter;

// Never destroyed: a look-up may still run when the process ends.
std::vector<Entry>& entries() {
    static auto* list = new std::vector<Entry>;
    return *list;
}

// Drops the look-ups that have ended (g_mutex held); a caller still waiting
// on one keeps it.
void drop_ended() {
    std::vector<Entry>& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.lookup->Wait(0); }),
               list.end());
}

// The look-up the caller of the name waits on, counted as waited on; null
// when the bound of look-ups left behind leaves none (g_mutex held).
std::shared_ptr<PendingLookup> join_or_start(const std::string& host) {
    drop_ended();
    std::vector<Entry>& list = entries();
    for (Entry& e : list)
        if (e.shared && !e.left && e.host == host) {
            ++e.waiting;
            return e.lookup;
        }
    const int left = static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Entry& e) { return e.shared && e.left; }));
    if (left >= kMaxLookupsLeftBehind) {
        // At the bound: the newest look-up of the name is taken up again.
        for (auto e = list.rbegin(); e != list.rend(); ++e)
            if (e->shared && e->host == host) {
                e->left = false;
                ++e->waiting;
                return e->lookup;
            }
        return nullptr;
    }
    std::shared_ptr<PendingLookup> lookup =
        g_starter ? std::shared_ptr<PendingLookup>(g_starter(host)) : std::make_shared<GaiLookup>(host);
    list.push_back({host, lookup, true, 1, false});
    return lookup;
}

// The caller stops waiting on the look-up. One that has not ended when its
// last caller leaves at its deadline is left behind; one its last caller
// left for a stop may still be taken up by the next caller (g_mutex held).
void leave(const std::shared_ptr<PendingLookup>& lookup, bool timedOut) {
    for (Entry& e : entries())
        if (e.lookup == lookup) {
            if (--e.waiting == 0 && timedOut && !e.lookup->Wait(0)) e.left = true;
            break;
        }
    drop_ended();
}

}  // namespace

void SetLookupStarterForTest(LookupStarter starter) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_starter = std::move(starter);
    for (Entry& e : entries()) e.shared = false;
}

int RunningLookups(const std::string& host, bool left) {
    std::lock_guard<std::mutex> lock(g_mutex);
    drop_ended();
    return static_cast<int>(std::count_if(entries().begin(), entries().end(), [&](const Entry& e) {
        return e.shared && (host.empty() || e.host == host) && (!left || e.left);
    }));
}

NameLookup LookupIpv4(const XString& host, const std::atomic<bool>* stop, Clock::time_point deadline,
                      std::vector<in_addr>& out, XString& error) {
    error.clear();
    out.clear();
    if (host.empty()) {
        error = "No host name.";
        return NameLookup::NotFound;
    }
    in_addr dotted{};
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        out.push_back(dotted);
        return NameLookup::Found;
    }
    if (stop && stop->load()) {
        error = "Host look-up stopped.";
        return NameLookup::Stopped;
    }
    std::shared_ptr<PendingLookup> lookup;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        lookup = join_or_start(std::string(host));
    }
    if (!lookup) {
        error = "Host look-up not started: " + std::to_string(kMaxLookupsLeftBehind) +
                " earlier look-ups still run: " + host;
        return NameLookup::TimedOut;
    }
    // Waited on until this caller leaves: ended, or left behind.
    struct Leave {
        const std::shared_ptr<PendingLookup>& lookup;
        bool timedOut = false;
        ~Leave() {
            std::lock_guard<std::mutex> lock(g_mutex);
            leave(lookup, timedOut);
        }
    } leaving{lookup};
    for (;;) {
        if (stop && stop->load()) {
            error = "Host look-up stopped.";
            return NameLookup::Stopped;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error = "Host look-up took too long: " + host;
            leaving.timedOut = true;
            return NameLookup::TimedOut;
        }
        if (lookup->Wait(static_cast<int>(std::min<long long>(left, kSliceMs)))) break;
    }
    const int result = lookup->Result(out);
    if (result != 0 || out.empty()) {
        out.clear();
        error = XString("Host not found: ") + ::gai_strerror(result != 0 ? result : EAI_NONAME);
        return NameLookup::NotFound;
    }
    return NameLookup::Found;
}
