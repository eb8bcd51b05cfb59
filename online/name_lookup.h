// The IPv4 address of a host name without holding the caller past its stop
// or deadline. The look-up runs in the C library's own resolver threads
// (getaddrinfo_a), which hold nothing of the game's state; one the caller
// leaves ends there on its own, its result handed to nobody and freed by a
// later look-up.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/xstring.h"

enum class NameLookup { Found, NotFound, Stopped, TimedOut };

// A dotted address is read at once; a name is looked up while *stop stays
// unset and the deadline has not come. error: a text for the log.
NameLookup LookupIpv4(const XString& host, const std::atomic<bool>* stop,
                      std::chrono::steady_clock::time_point deadline, in_addr& out, XString& error);

// A look-up under way. Dropped before it has ended, it is left to end on
// its own.
class PendingLookup {
public:
    virtual ~PendingLookup() = default;
    // Waits at most ms; true once the look-up has ended.
    virtual bool Wait(int ms) = 0;
    // 0 and the address once found, else a getaddrinfo error code.
    virtual int Result(in_addr& out) = 0;
};

// Tests: replaces how a look-up of a name starts (empty: the C library's).
using LookupStarter = std::function<std::unique_ptr<PendingLookup>(const std::string& host)>;
void SetLookupStarterForTest(LookupStarter starter);
// Look-ups left by their callers that have not ended yet.
int AbandonedLookups();
