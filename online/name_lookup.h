// The IPv4 addresses of a host name without holding the caller past its
// stop or deadline. The look-up runs in the C library's own resolver threads
// (getaddrinfo_a), which hold nothing of the game's state and cannot be
// cancelled. Callers of a name that ask while one of them still waits share
// one look-up. A look-up that outlives all its callers' deadlines is left
// behind to end on its own: the next caller of the name starts a fresh one,
// so a name service that recovers is used at the next try. At most
// kMaxLookupsLeftBehind look-ups are left running; at that bound a caller
// waits on the newest one of its name, or fails at once when its name has
// none.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/xstring.h"

enum class NameLookup { Found, NotFound, Stopped, TimedOut };

// The look-ups left running after all their callers gave up, at most (each
// holds one resolver thread of the C library until the name service answers).
inline constexpr int kMaxLookupsLeftBehind = 8;

// A dotted address is read at once; a name is looked up while *stop stays
// unset and the deadline has not come. out: every IPv4 address of the name,
// in the resolver's order, each once. error: a text for the log.
NameLookup LookupIpv4(const XString& host, const std::atomic<bool>* stop,
                      std::chrono::steady_clock::time_point deadline, std::vector<in_addr>& out, XString& error);

// A look-up under way; shared by every caller of its name while it runs.
class PendingLookup {
public:
    virtual ~PendingLookup() = default;
    // Waits at most ms; true once the look-up has ended. Several threads may
    // wait at once.
    virtual bool Wait(int ms) = 0;
    // 0 and the addresses once found, else a getaddrinfo error code.
    virtual int Result(std::vector<in_addr>& out) = 0;
};

// Tests: replaces how a look-up of a name starts (empty: the C library's).
// The look-ups already running are no longer shared.
using LookupStarter = std::function<std::unique_ptr<PendingLookup>(const std::string& host)>;
void SetLookupStarterForTest(LookupStarter starter);
// Look-ups of the present starter still running, of one name or (empty) of
// all; left: only those all their callers gave up on.
int RunningLookups(const std::string& host = std::string(), bool left = false);
