// Shared parts of the UDP services (version check, position reports): the
// address lookup and the network error lines.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/xstring.h"

// Writes the error lines of a failed UDP exchange on the given port.
void ReportUdpNetError(uint16_t port, int socketError, int startupResult);

// Every IPv4 address of a host name or dotted address, with the port; false
// when none, and when *stop was set or the deadline came first (the look-up
// is left to end on its own).
bool ResolveIpv4(const XString& host, uint16_t port, std::vector<sockaddr_in>& out, const std::atomic<bool>* stop,
                 std::chrono::steady_clock::time_point deadline);
