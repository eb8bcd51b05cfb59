#include "online/tls_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <vector>

#include "online/name_lookup.h"
#include "online/server_answer.h"

namespace {

// A send that makes no progress for this long has failed.
constexpr int kSendStallMs = 30000;

using Clock = TlsStream::Clock;

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// 1 ready, 0 time-out, -1 error (errno).
int wait_fd(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        return r > 0 ? 1 : r;
    }
}

XString ssl_error_text() {
    XString text;
    while (const unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!text.empty()) text += "; ";
        text += buf;
    }
    return text;
}

}  // namespace

TlsStream::~TlsStream() { Close(); }

int TlsStream::Wait(short events, Clock::time_point until) {
    for (;;) {
        if (stop_ && stop_->load()) {
            errno = ECANCELED;
            return -1;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline_) {
            errno = ETIMEDOUT;
            return -1;
        }
        if (now >= until) return 0;
        const Clock::time_point end = std::min({until, deadline_, now + std::chrono::milliseconds(kSliceMs)});
        const int w = wait_fd(fd_, events, std::max(1, remaining_ms(end)));
        if (w != 0) return w;
    }
}

bool TlsStream::Connect(const XString& host, uint16_t port, const XString& caFile, int timeoutMs,
                        int& sysError, XString& reason) {
    Close();
    sysError = 0;
    noSocket_ = false;
    stage_ = Stage::LookUp;
    const auto wait = std::chrono::milliseconds(timeoutMs);

    // The look-up counts towards the job's deadline, and a stop does not
    // wait for it.
    std::vector<in_addr> addresses;
    const NameLookup found = LookupIpv4(host, stop_, std::min(Clock::now() + wait, deadline_), addresses, reason);
    if (found != NameLookup::Found) {
        sysError = found == NameLookup::Stopped    ? ECANCELED
                   : found == NameLookup::TimedOut ? ETIMEDOUT
                                                   : EHOSTUNREACH;
        return false;
    }
    // The furthest stage any address reached is the one reported.
    stage_ = Stage::Connect;
    // The addresses in turn, each with its own time for the connect and the
    // handshake, all within the job's deadline.
    XString reasons;
    for (size_t i = 0; i < addresses.size(); ++i) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr = addresses[i];
        reason.clear();
        if (ConnectTo(addr, host, caFile, std::min(Clock::now() + wait, deadline_), sysError, reason)) {
            reason.clear();
            NoteServerAnswer(addr.sin_addr);
            return true;
        }
        if (addresses.size() > 1) {
            char text[INET_ADDRSTRLEN] = "";
            ::inet_ntop(AF_INET, &addresses[i], text, sizeof text);
            reasons += (reasons.empty() ? "" : "; ") + XString(text) + ": " + reason;
        }
        if (noSocket_ || sysError == ECANCELED || (stop_ && stop_->load()) || Clock::now() >= deadline_) break;
    }
    if (!reasons.empty()) reason = reasons;
    return false;
}

bool TlsStream::ConnectTo(const sockaddr_in& addr, const XString& host, const XString& caFile,
                          Clock::time_point deadline, int& sysError, XString& reason) {
    sysError = 0;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        sysError = errno;
        reason = "No socket";
        noSocket_ = true;
        return false;
    }
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS) {
            sysError = errno;
            reason = "Connect failed";
            Close();
            return false;
        }
        const int w = Wait(POLLOUT, deadline);
        int soError = 0;
        socklen_t len = sizeof soError;
        if (w <= 0)
            soError = w == 0 ? ETIMEDOUT : errno;
        else if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
            soError = errno;
        if (soError != 0) {
            sysError = soError;
            reason = "Connect failed";
            Close();
            return false;
        }
    }
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    stage_ = Stage::Handshake;

    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) {
        reason = "TLS: " + ssl_error_text();
        Close();
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    const int anchors = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx_)
                                       : SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr);
    if (anchors != 1) {
        reason = "TLS: trust anchor not usable: " + caFile;
        Close();
        return false;
    }
    ssl_ = SSL_new(ctx_);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
        reason = "TLS: " + ssl_error_text();
        Close();
        return false;
    }
    in_addr probe{};
    if (::inet_pton(AF_INET, host.c_str(), &probe) == 1) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl_, host.c_str());
        SSL_set1_host(ssl_, host.c_str());
    }
    for (;;) {
        const int r = SSL_connect(ssl_);
        if (r == 1) break;
        const int e = SSL_get_error(ssl_, r);
        int w = -2;
        if (e == SSL_ERROR_WANT_READ)
            w = Wait(POLLIN, deadline);
        else if (e == SSL_ERROR_WANT_WRITE)
            w = Wait(POLLOUT, deadline);
        if (w > 0) continue;
        if (w == 0) sysError = ETIMEDOUT;
        if (w == -1) sysError = errno;
        const long verify = SSL_get_verify_result(ssl_);
        reason = "TLS handshake failed";
        if (verify != X509_V_OK) reason += XString(": ") + X509_verify_cert_error_string(verify);
        const XString detail = ssl_error_text();
        if (!detail.empty()) reason += " (" + detail + ")";
        Close();
        return false;
    }
    if (SSL_get_verify_result(ssl_) != X509_V_OK || !SSL_get0_peer_certificate(ssl_)) {
        reason = "TLS: server certificate not verified";
        Close();
        return false;
    }
    stage_ = Stage::Connected;
    return true;
}

bool TlsStream::Send(const char* data, size_t length, int& sysError) {
    sysError = 0;
    if (!ssl_) {
        sysError = ENOTCONN;
        return false;
    }
    size_t sent = 0;
    while (sent < length) {
        size_t n = 0;
        const int r = SSL_write_ex(ssl_, data + sent, length - sent, &n);
        if (r == 1) {
            sent += n;
            continue;
        }
        const int e = SSL_get_error(ssl_, r);
        const Clock::time_point stall = Clock::now() + std::chrono::milliseconds(kSendStallMs);
        int w = -1;
        errno = 0;
        if (e == SSL_ERROR_WANT_WRITE)
            w = Wait(POLLOUT, stall);
        else if (e == SSL_ERROR_WANT_READ)
            w = Wait(POLLIN, stall);
        if (w > 0) continue;
        sysError = w == 0 ? ETIMEDOUT : (errno ? errno : EPIPE);
        ERR_clear_error();
        return false;
    }
    return true;
}

TlsStream::Recv TlsStream::Receive(char* buffer, size_t capacity, int timeoutMs, size_t& received,
                                   int& sysError) {
    received = 0;
    sysError = 0;
    if (!ssl_) {
        sysError = ENOTCONN;
        return Recv::Error;
    }
    const auto silence = std::chrono::milliseconds(timeoutMs);
    Clock::time_point deadline = Clock::now() + silence;
    BIO* const in = SSL_get_rbio(ssl_);
    for (;;) {
        if (SSL_pending(ssl_) == 0) {
            const int w = Wait(POLLIN, deadline);
            if (w == 0) return Recv::Timeout;
            if (w < 0) {
                sysError = errno;
                return sysError == ECANCELED || sysError == ETIMEDOUT ? Recv::Stopped : Recv::Error;
            }
        }
        const uint64_t before = in ? BIO_number_read(in) : 0;
        const int r = SSL_read_ex(ssl_, buffer, capacity, &received);
        if (r == 1) return Recv::Data;
        const int e = SSL_get_error(ssl_, r);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            // Part of a record came: the silence starts again.
            if (in && BIO_number_read(in) != before) deadline = Clock::now() + silence;
            if (remaining_ms(deadline) == 0) return Recv::Timeout;
            continue;
        }
        if (e == SSL_ERROR_ZERO_RETURN) return Recv::Closed;
        // An end of the connection without close_notify: the stream was cut.
        const bool eof = (e == SSL_ERROR_SYSCALL && errno == 0) ||
                         (e == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING);
        const bool reset = e == SSL_ERROR_SYSCALL && (errno == ECONNRESET || errno == EPIPE);
        sysError = eof ? ECONNRESET : e == SSL_ERROR_SYSCALL ? errno : ECONNABORTED;
        ERR_clear_error();
        return eof || reset ? Recv::Cut : Recv::Error;
    }
}

bool TlsStream::ShutdownSend(int& sysError) {
    sysError = 0;
    if (fd_ < 0) return true;
    if (ssl_) {
        SSL_shutdown(ssl_);
        ERR_clear_error();
    }
    if (::shutdown(fd_, SHUT_WR) != 0 && errno != ENOTCONN) {
        sysError = errno;
        return false;
    }
    return true;
}

void TlsStream::Close() {
    if (ssl_) SSL_free(ssl_);
    ssl_ = nullptr;
    if (ctx_) SSL_CTX_free(ctx_);
    ctx_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
