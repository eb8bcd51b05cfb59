// The IPv4 addresses of a host name. The look-up runs on the caller's own
// thread (c-ares over the hosts file and the system's resolver settings),
// so it ends with its caller's stop or deadline and leaves nothing running
// behind. Callers of a name that ask while one of them still waits share
// one look-up; it ends with the last of them, and the next try asks the
// name service afresh however many tries it left unanswered before.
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

// A look-up under way; shared by every caller of its name while it runs and
// ended when the last of them lets it go.
class PendingLookup {
public:
    virtual ~PendingLookup() = default;
    // Waits at most ms (driving the look-up on the waiting thread); true once
    // it has ended. Several threads may wait at once.
    virtual bool Wait(int ms) = 0;
    // 0 and the addresses once found, else a c-ares status.
    virtual int Result(std::vector<in_addr>& out) = 0;
};

// Tests: replaces how a look-up of a name starts (empty: c-ares). The
// look-ups already running are no longer shared.
using LookupStarter = std::function<std::unique_ptr<PendingLookup>(const std::string& host)>;
void SetLookupStarterForTest(LookupStarter starter);
// Tests: the name servers the look-ups started from now on ask, as
// "address:port" items separated by commas (empty: the system's own).
void SetNameServersForTest(const std::string& servers);
// Look-ups of the present starter that callers wait on now, of one name or
// (empty) of all.
int RunningLookups(const std::string& host = std::string());
