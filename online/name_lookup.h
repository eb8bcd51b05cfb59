// The IPv4 addresses of a host name without holding the caller past its
// stop or deadline. The look-up runs in the C library's own resolver threads
// (getaddrinfo_a), which hold nothing of the game's state and cannot be
// cancelled. At most one look-up per name runs: a caller that finds one
// still running for its name waits on that one instead of starting another,
// and a look-up its callers left runs on to its end, where it is dropped.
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
// Look-ups of the present starter still running, of one name or (empty) of all.
int RunningLookups(const std::string& host = std::string());
