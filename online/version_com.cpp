#include "online/version_com.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/worker_thread.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/server_answer.h"
#include "online/server_endpoint.h"
#include "online/udp_report.h"

namespace {

std::atomic<int> g_wait_step_ms{2000};
std::atomic<int> g_web_deadline_ms{20000};

// Closes a socket when it leaves scope.
struct SocketGuard {
    int fd = -1;
    ~SocketGuard() {
        if (fd >= 0) ::close(fd);
    }
};

void remove_all(XString& text, const std::string& what) {
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p)) text.erase(p, what.size());
}

void rest_error(const char* text) { error_log_write(2510262132u, XString("Rest Error: ") + text); }

// Only an https link from the reply, printable as it stands, is kept; else
// the configured page.
XString safe_download_page(const XString& link, const ServerEndpoint& endpoint) {
    if (link.rfind("https://", 0) == 0 && global_printable_text(link) == link) return link;
    return endpoint.download_page;
}

}  // namespace

VersionCom::VersionCom(uint8_t flag) : flag_(flag) {}

VersionCom::~VersionCom() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void VersionCom::SetWaitStepMs(int ms) { g_wait_step_ms = ms; }
void VersionCom::SetWebDeadlineMs(int ms) { g_web_deadline_ms = ms > 0 ? ms : 20000; }

int VersionCom::WaitReady(int fd, short events, int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    for (;;) {
        if (stop_) return -2;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return 0;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
        if (r < 0 && errno == EINTR) continue;
        if (r != 0) return r < 0 ? -1 : 1;
    }
}

float VersionCom::Poll() {
    if (done_) {
        started_ = false;
        return 0.0f;
    }
    if (!started_) {
        started_ = true;
        thread_ = StartWorkerThread([this] { ClientListener(); });
    }
    return 5.0f;
}

std::string VersionCom::BuildQuery(int32_t userId) {
    std::string text;
    if (userId > 0) {
        XString body = "GETVERS|" + std::to_string(userId) + "|";
        global_str_trim(body);
        text = std::to_string(body.size()) + "|" + body;
    } else {
        text = "GetVersion";
    }
    if (text.size() > 1023) text.resize(1023);
    text.push_back('\0');
    return text;
}

bool VersionCom::IsServerAnswer(const XString& text) {
    if (text.empty()) return true;
    long n = 0;
    try {
        n = std::stol(text.substr(0, text.find('|')));
    } catch (const std::exception&) {
        n = 0;
    }
    return n >= 1 && static_cast<size_t>(n) <= text.size();
}

std::optional<XString> VersionCom::ReplyPayload(const XString& text) {
    if (text.empty()) return XString();
    const size_t bar = text.find('|');
    const XString first = text.substr(0, bar);
    long n = 0;
    try {
        n = std::stol(first);
    } catch (const std::exception&) {
        n = 0;
    }
    if (n <= 0 || bar == XString::npos || first.find_first_not_of("0123456789") != XString::npos)
        return std::nullopt;
    if (static_cast<size_t>(n) > text.size()) throw std::out_of_range("announced length beyond the reply");
    // The payload is every field after the length, and exactly as long as
    // announced: a tail cut from a longer text would be read as a version
    // and a link that the server never sent. The answer still counts as the
    // server's (IsServerAnswer).
    XString payload = text.substr(bar + 1);
    if (payload.size() != static_cast<size_t>(n)) {
        event_log_write("Version answer refused: its length field does not match.");
        return std::nullopt;
    }
    return payload;
}

std::string VersionCom::BuildWebRequest(const XString& host, const XString& path) {
    return "GET " + (path.empty() ? std::string(kDefaultWebPath) : std::string(path)) +
           " HTTP/1.1\r\nHost: " + std::string(host) + " \r\nConnection: close\r\n\r\n";
}

XString VersionCom::ExtractWebVersion(const std::string& answer) {
    static const std::string open = "\"content\":{\"rendered\":\"<p>";
    static const std::string close = ",\"protected\":";
    const size_t at = answer.find(open);
    if (at == std::string::npos) return XString();
    const size_t start = at + open.size();
    const size_t end = answer.find(close, at);
    XString text;
    if (end == std::string::npos) {
        text = answer.substr(start);
    } else if (end >= start + 1) {
        text = answer.substr(start, end - 1 - start);
    }
    remove_all(text, "<p>");
    remove_all(text, "</p>");
    remove_all(text, "<\\/p>");
    remove_all(text, "</p>");
    global_str_trim(text);
    return text;
}

bool VersionCom::IsValidWebVersion(const XString& text) { return text.size() == 6 && text[0] == 'V'; }

void VersionCom::ReportNetError(int socketError, int startupResult) {
    G_WRAPPER::SetSrvConnection(false);
    ReportUdpNetError(ServerEndpoint::kVersionPort, socketError, startupResult);
}

void VersionCom::ParseVersionReply(const XString& payload, const ServerEndpoint& endpoint) {
    G_WRAPPER::SetSrvConnection(true);
    std::vector<XString> fields;
    size_t from = 0;
    while (true) {
        const size_t bar = payload.find('|', from);
        fields.emplace_back(payload.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    fields.resize(std::max<size_t>(fields.size(), 5));
    for (XString& f : fields) global_str_trim(f);
    // The server's text is logged and kept as one printable line.
    const XString version = global_printable_text(fields[0]);
    event_log_write("Server version: " + version);
    if (G_WRAPPER::IsNewerVersion(G_WRAPPER::GetActVersion(), version))
        G_WRAPPER::SetNewVersionInfo(true, version, safe_download_page(fields[1], endpoint), fields[3], fields[4]);
}

std::optional<XString> VersionCom::AskServer(const ServerEndpoint& endpoint, int& lastError) {
    lastError = 0;
    std::vector<sockaddr_in> addresses;
    // The look-up takes at most as long as one question's wait.
    const auto lookupDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5 * g_wait_step_ms.load());
    if (!ResolveIpv4(endpoint.host, endpoint.version_port, addresses, &stop_, lookupDeadline)) return std::nullopt;
    SocketGuard sock{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    // No UDP socket (UDP may be barred where TCP is not) counts as no
    // answer: the web post is still asked.
    if (sock.fd < 0) {
        lastError = errno;
        return std::nullopt;
    }
    int32_t userId = 0;
    if (const auto identity = ReadInstallationIdentity()) userId = identity->user_id;
    const std::string query = BuildQuery(userId);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (stop_) break;
        // The question goes to every address of the name; the first answer counts.
        int sent = 0;
        for (const sockaddr_in& to : addresses) {
            if (::sendto(sock.fd, query.data(), query.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
                0) {
                lastError = errno;
                continue;
            }
            ++sent;
        }
        if (sent == 0) {
            ReportNetError(lastError, 0);
            continue;
        }
        for (int step = 0; step < 5; ++step) {
            if (stop_) return std::nullopt;
            const int ready = WaitReady(sock.fd, POLLIN, g_wait_step_ms);
            if (ready == -2) return std::nullopt;
            if (ready <= 0) {
                if (ready < 0) lastError = errno;
                continue;
            }
            char buf[1024];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(sock.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0) {
                lastError = errno;
                continue;
            }
            // Only a reply from the port asked at one of the server's
            // addresses tells where the server answers.
            const bool fromServer = std::any_of(addresses.begin(), addresses.end(), [&](const sockaddr_in& to) {
                return to.sin_addr.s_addr == from.sin_addr.s_addr && to.sin_port == from.sin_port;
            });
            if (fromServer && fromLength >= sizeof from && from.sin_family == AF_INET)
                NoteServerAnswer(from.sin_addr);
            return XString(buf, strnlen(buf, static_cast<size_t>(n)));
        }
    }
    return std::nullopt;
}

void VersionCom::ClientListener() {
    event_log_write("Ask Server for Version ... ");
    ServerEndpoint endpoint;
    try {
        endpoint = LoadServerEndpoint();
        int lastError = 0;
        const std::optional<XString> reply = AskServer(endpoint, lastError);
        const bool answered = reply && IsServerAnswer(*reply);
        if (reply) {
            if (std::optional<XString> payload = ReplyPayload(*reply)) {
                ParseVersionReply(*payload, endpoint);
                done_ = true;
                return;
            }
        }
        if (answered) {
            // The server answered, though its version fields were refused:
            // connected, and the version comes from the web post.
            G_WRAPPER::SetSrvConnection(true);
        } else if (!stop_) {
            // A stop is neither a network error nor a server gone.
            ReportNetError(lastError, 0);
        }
    } catch (const ErrorList&) {
        ReportNetError(0, 0);
    } catch (...) {
        error_log_write(2006161129u, global_get_text(1) + "ClientListener(...)");
        ReportNetError(0, 0);
    }
    try {
        // A stop skips the web fallback whole, its name resolution, connect
        // and request included: they can each block for seconds on a dead
        // network, and the plug-in that is stopping reads no answer.
        if (!stop_) AskVersionRest(endpoint);
    } catch (...) {
        error_log_write(2006161129u, global_get_text(1) + "ClientListener(...)");
    }
    done_ = true;
}

bool VersionCom::AskVersionRest(const ServerEndpoint& endpoint) {
    event_log_write("Ask for Version via REST ... ");
    // One deadline for the whole exchange; every wait looks at the stop flag.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_web_deadline_ms.load());
    const auto left_ms = [&deadline] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                   .count()));
    };
    std::vector<sockaddr_in> addresses;
    if (!ResolveIpv4(endpoint.version_web_host, endpoint.version_web_port, addresses, &stop_, deadline)) {
        rest_error("Error, no such host.");
        return false;
    }
    // The addresses in turn, each for at most one question's wait.
    SocketGuard sock;
    int soError = 0;
    for (const sockaddr_in& to : addresses) {
        if (sock.fd >= 0) ::close(sock.fd);
        sock.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (sock.fd < 0) return false;
        soError = 0;
        if (::connect(sock.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            soError = errno;
            if (soError == EINPROGRESS) {
                const int ready = WaitReady(sock.fd, POLLOUT, std::min(left_ms(), 5 * g_wait_step_ms.load()));
                socklen_t len = sizeof soError;
                if (ready == -2) return false;
                if (ready == 0)
                    soError = ETIMEDOUT;
                else if (ready < 0 || ::getsockopt(sock.fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
                    soError = errno;
            }
        }
        if (soError == 0 || left_ms() == 0) break;
    }
    if (soError != 0) {
        // The connect is waited for with a deadline here: a server that never
        // answers gets its own text, so the log tells it from one that refuses.
        rest_error(soError == ETIMEDOUT ? "Error connecting to server: no answer in time."
                                        : "Error connecting to server.");
        return false;
    }
    const std::string request = BuildWebRequest(endpoint.version_web_host, endpoint.version_web_path);
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(sock.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitReady(sock.fd, POLLOUT, left_ms()) == 1)
            continue;
        rest_error("Error sending request.");
        return false;
    }
    std::string answer;
    int counter = 0;
    while (!stop_) {
        if (left_ms() == 0) {
            rest_error("Error, the answer took too long.");
            return false;
        }
        const int ready = WaitReady(sock.fd, POLLIN, std::min(g_wait_step_ms.load(), left_ms()));
        if (ready == -2) return false;
        ssize_t n = -1;
        if (ready > 0) {
            char buf[4096];
            n = ::recv(sock.fd, buf, sizeof buf, 0);
            if (n == 0) break;
            if (n > 0) answer.append(buf, static_cast<size_t>(n));
        }
        ++counter;
        if (answer.size() > kMaxWebAnswer) return false;
        if (n < 0 && counter >= 5) break;
    }
    if (answer.empty()) return false;
    const XString found = ExtractWebVersion(answer);
    if (!IsValidWebVersion(found)) return false;
    const XString text = global_printable_text(found);
    if (G_WRAPPER::IsNewerVersion(G_WRAPPER::GetActVersion(), text))
        G_WRAPPER::SetNewVersionInfo(true, text, endpoint.download_page, XString(), XString());
    event_log_write("Server version: " + text);
    return true;
}

std::unique_ptr<PolledWorker> MakeVersionCheckJob() {
    const ServerEndpoint endpoint = LoadServerEndpoint();
    if (!endpoint.HasServer() && endpoint.version_web_host.empty()) return nullptr;
    return std::make_unique<VersionCom>(0);
}
