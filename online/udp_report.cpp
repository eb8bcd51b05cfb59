#include "online/udp_report.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

#include "core/errorlist.h"
#include "online/name_lookup.h"

void ReportUdpNetError(uint16_t port, int socketError, int startupResult) {
    if (socketError != 0) {
        const XString message = std::strerror(socketError);
        if (!message.empty()) {
            error_log_write(2111061301u, "WSA Network Error: " + message);
            error_log_write(2111061302u, "Check if UDP is open: " + std::to_string(port));
            return;
        }
    } else {
        error_log_write(2111061303u, XString("Network Error: ") + "No answer from server.");
    }
    // There is no socket start-up here: its result is always 0.
    if (startupResult != 0) error_log_write(2111061304u, XString("WSA Network Error: "));
}

bool ResolveIpv4(const XString& host, uint16_t port, std::vector<sockaddr_in>& out, const std::atomic<bool>* stop,
                 std::chrono::steady_clock::time_point deadline) {
    out.clear();
    std::vector<in_addr> addresses;
    XString error;
    const NameLookup found = LookupIpv4(host, stop, deadline, addresses, error);
    if (found != NameLookup::Found && found != NameLookup::Stopped && !host.empty())
        event_log_write("UDP: " + error);
    for (const in_addr& a : addresses) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr = a;
        out.push_back(to);
    }
    return found == NameLookup::Found && !out.empty();
}
