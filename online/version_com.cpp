#include "online/version_com.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/server_endpoint.h"
#include "online/udp_report.h"

namespace {

std::atomic<int> g_wait_step_ms{2000};

// Closes a socket when it leaves scope.
struct SocketGuard {
    int fd = -1;
    ~SocketGuard() {
        if (fd >= 0) ::close(fd);
    }
};

// One wait for data: 1 readable, 0 time-out, -1 failure.
int wait_readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, ms);
    if (r < 0) return -1;
    return r == 0 ? 0 : 1;
}

void remove_all(XString& text, const std::string& what) {
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p)) text.erase(p, what.size());
}

void rest_error(const char* text) { error_log_write(2510262132u, XString("Rest Error: ") + text); }

// Only an https link from the reply is kept; else the configured page.
XString safe_download_page(const XString& link, const ServerEndpoint& endpoint) {
    if (link.rfind("https://", 0) == 0) return link;
    return endpoint.download_page;
}

}  // namespace

VersionCom::VersionCom(uint8_t flag) : flag_(flag) {}

VersionCom::~VersionCom() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void VersionCom::SetWaitStepMs(int ms) { g_wait_step_ms = ms; }

float VersionCom::Poll() {
    if (done_) {
        started_ = false;
        return 0.0f;
    }
    if (!started_) {
        started_ = true;
        thread_ = std::thread([this] { ClientListener(); });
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
    if (n <= 0) return std::nullopt;
    if (static_cast<size_t>(n) > text.size()) throw std::out_of_range("announced length beyond the reply");
    return XString(text.substr(text.size() - static_cast<size_t>(n)));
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
    event_log_write("Server version: " + fields[0]);
    if (G_WRAPPER::IsNewerVersion(G_WRAPPER::GetActVersion(), fields[0]))
        G_WRAPPER::SetNewVersionInfo(true, fields[0], safe_download_page(fields[1], endpoint), fields[3], fields[4]);
}

std::optional<XString> VersionCom::AskServer(const ServerEndpoint& endpoint, int& lastError) {
    lastError = 0;
    sockaddr_in to{};
    if (!ResolveIpv4(endpoint.host, endpoint.version_port, to)) return std::nullopt;
    SocketGuard sock{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    if (sock.fd < 0) {
        lastError = errno;
        return std::nullopt;
    }
    int32_t userId = 0;
    if (const auto identity = ReadInstallationIdentity()) userId = identity->user_id;
    const std::string query = BuildQuery(userId);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (stop_) break;
        if (::sendto(sock.fd, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
            lastError = errno;
            ReportNetError(lastError, 0);
            continue;
        }
        for (int step = 0; step < 5; ++step) {
            if (stop_) return std::nullopt;
            const int ready = wait_readable(sock.fd, g_wait_step_ms);
            if (ready <= 0) {
                if (ready < 0) lastError = errno;
                continue;
            }
            char buf[1024];
            const ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
            if (n < 0) {
                lastError = errno;
                continue;
            }
            const XString text(buf, strnlen(buf, static_cast<size_t>(n)));
            return ReplyPayload(text);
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
        if (std::optional<XString> payload = AskServer(endpoint, lastError)) {
            ParseVersionReply(*payload, endpoint);
            done_ = true;
            return;
        }
        ReportNetError(lastError, 0);
    } catch (const ErrorList&) {
        ReportNetError(0, 0);
    } catch (...) {
        error_log_write(2006161129u, global_get_text(1) + "ClientListener(...)");
        ReportNetError(0, 0);
    }
    try {
        AskVersionRest(endpoint);
    } catch (...) {
        error_log_write(2006161129u, global_get_text(1) + "ClientListener(...)");
    }
    done_ = true;
}

bool VersionCom::AskVersionRest(const ServerEndpoint& endpoint) {
    event_log_write("Ask for Version via REST ... ");
    SocketGuard sock{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (sock.fd < 0) return false;
    sockaddr_in to{};
    if (!ResolveIpv4(endpoint.version_web_host, endpoint.version_web_port, to)) {
        rest_error("Error, no such host.");
        return false;
    }
    if (::connect(sock.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        rest_error("Error connecting to server.");
        return false;
    }
    const std::string request = BuildWebRequest(endpoint.version_web_host, endpoint.version_web_path);
    if (::send(sock.fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        rest_error("Error sending request.");
        return false;
    }
    std::string answer;
    int counter = 0;
    while (!stop_) {
        const int ready = wait_readable(sock.fd, g_wait_step_ms);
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
    const XString text = ExtractWebVersion(answer);
    if (!IsValidWebVersion(text)) return false;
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
