#include "online/udp_report.h"

#include <cstring>

#include "core/errorlist.h"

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
