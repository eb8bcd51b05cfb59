#include "online/name_lookup.h"

#include <arpa/inet.h>
#include <ares.h>
#include <poll.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The longest single wait: the stop is looked at this often.
constexpr int kSliceMs = 50;

std::mutex g_mutex;
LookupStarter g_starter;
std::string g_servers;

int ms_until(Clock::time_point end) {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
}

// One name's look-up on a channel of its own. The channel is driven only by
// the thread that holds drive_; destroying it ends every query it still has.
class AresLookup : public PendingLookup {
public:
    AresLookup(const std::string& host, const std::string& servers) {
        static const int library = ares_library_init(ARES_LIB_INIT_ALL);
        status_ = library;
        if (library == ARES_SUCCESS) status_ = ares_init_options(&channel_, nullptr, 0);
        if (status_ == ARES_SUCCESS && !servers.empty()) status_ = ares_set_servers_ports_csv(channel_, servers.c_str());
        if (status_ != ARES_SUCCESS) {
            done_ = true;
            return;
        }
        ares_addrinfo_hints hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        // An answer from the hosts file comes at once, inside this call.
        ares_getaddrinfo(channel_, host.c_str(), nullptr, &hints, &AresLookup::Answered, this);
    }
    ~AresLookup() override {
        if (channel_) ares_destroy(channel_);
    }
    AresLookup(const AresLookup&) = delete;
    AresLookup& operator=(const AresLookup&) = delete;

    bool Wait(int ms) override {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, ms));
        std::unique_lock<std::timed_mutex> lock(drive_, std::defer_lock);
        if (done_ || !lock.try_lock_until(end)) return done_;
        while (!done_) {
            ares_socket_t socks[ARES_GETSOCK_MAXNUM];
            const int bits = ares_getsock(channel_, socks, ARES_GETSOCK_MAXNUM);
            std::vector<pollfd> fds;
            for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
                short events = 0;
                if (ARES_GETSOCK_READABLE(bits, i)) events |= POLLIN;
                if (ARES_GETSOCK_WRITABLE(bits, i)) events |= POLLOUT;
                if (events) fds.push_back({socks[i], events, 0});
            }
            const int left = ms_until(end);
            timeval most{left / 1000, (left % 1000) * 1000};
            timeval next{};
            const timeval* until = ares_timeout(channel_, &most, &next);
            const int wait = static_cast<int>(until->tv_sec * 1000 + (until->tv_usec + 999) / 1000);
            const int ready = ::poll(fds.data(), fds.size(), wait);
            bool processed = false;
            for (const pollfd& p : fds) {
                if (ready <= 0 || p.revents == 0) continue;
                ares_process_fd(channel_, (p.revents & (POLLIN | POLLERR | POLLHUP)) ? p.fd : ARES_SOCKET_BAD,
                                (p.revents & POLLOUT) ? p.fd : ARES_SOCKET_BAD);
                processed = true;
            }
            // The channel's own time-outs: a query sent again or given up.
            if (!processed) ares_process_fd(channel_, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
            if (Clock::now() >= end) break;
        }
        return done_;
    }

    int Result(std::vector<in_addr>& out) override {
        out.clear();
        if (!done_) return ARES_ETIMEOUT;
        out = addresses_;
        return status_;
    }

private:
    static void Answered(void* arg, int status, int, ares_addrinfo* result) {
        auto* self = static_cast<AresLookup*>(arg);
        if (result) {
            for (const ares_addrinfo_node* n = result->nodes; n; n = n->ai_next) {
                if (n->ai_family != AF_INET || !n->ai_addr) continue;
                const in_addr addr = reinterpret_cast<const sockaddr_in*>(n->ai_addr)->sin_addr;
                if (std::none_of(self->addresses_.begin(), self->addresses_.end(),
                                 [&](const in_addr& o) { return o.s_addr == addr.s_addr; }))
                    self->addresses_.push_back(addr);
            }
            ares_freeaddrinfo(result);
        }
        self->status_ = status == ARES_SUCCESS && self->addresses_.empty() ? ARES_ENOTFOUND : status;
        self->done_ = true;
    }

    ares_channel channel_ = nullptr;
    std::timed_mutex drive_;
    // Written before done_ is set and never after.
    int status_ = ARES_SUCCESS;
    std::vector<in_addr> addresses_;
    std::atomic<bool> done_{false};
};

// A look-up some caller waits on, and the name it is for.
struct Entry {
    std::string host;
    std::shared_ptr<PendingLookup> lookup;
    // Cleared when the starter changes: no later caller joins it.
    bool shared = true;
    int waiting = 0;
};

std::vector<Entry>& entries() {
    static auto* list = new std::vector<Entry>;
    return *list;
}

// The look-up the caller of the name waits on, counted as waited on
// (g_mutex held).
std::shared_ptr<PendingLookup> join_or_start(const std::string& host) {
    for (Entry& e : entries())
        if (e.shared && e.host == host) {
            ++e.waiting;
            return e.lookup;
        }
    std::shared_ptr<PendingLookup> lookup =
        g_starter ? std::shared_ptr<PendingLookup>(g_starter(host)) : std::make_shared<AresLookup>(host, g_servers);
    entries().push_back({host, lookup, true, 1});
    return lookup;
}

// The caller stops waiting; the last one takes the look-up out of the list
// (g_mutex held) and ends it when it lets it go.
void leave(const std::shared_ptr<PendingLookup>& lookup) {
    std::vector<Entry>& list = entries();
    const auto e = std::find_if(list.begin(), list.end(), [&](const Entry& x) { return x.lookup == lookup; });
    if (e != list.end() && --e->waiting == 0) list.erase(e);
}

}  // namespace

void SetLookupStarterForTest(LookupStarter starter) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_starter = std::move(starter);
    for (Entry& e : entries()) e.shared = false;
}

void SetNameServersForTest(const std::string& servers) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_servers = servers;
}

int RunningLookups(const std::string& host) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(std::count_if(entries().begin(), entries().end(), [&](const Entry& e) {
        return e.shared && (host.empty() || e.host == host);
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
    // Waited on until this caller leaves; the look-up ends with its last
    // caller, on that caller's thread.
    struct Leave {
        std::shared_ptr<PendingLookup>& lookup;
        ~Leave() {
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                leave(lookup);
            }
            lookup.reset();
        }
    } leaving{lookup};
    for (;;) {
        if (stop && stop->load()) {
            error = "Host look-up stopped.";
            return NameLookup::Stopped;
        }
        const int left = ms_until(deadline);
        if (left <= 0) {
            error = "Host look-up took too long: " + host;
            return NameLookup::TimedOut;
        }
        if (lookup->Wait(std::min(left, kSliceMs))) break;
    }
    const int result = lookup->Result(out);
    if (result != 0 || out.empty()) {
        out.clear();
        error = XString("Host not found: ") + ares_strerror(result != 0 ? result : ARES_ENOTFOUND);
        return NameLookup::NotFound;
    }
    return NameLookup::Found;
}
