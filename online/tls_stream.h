// One TLS 1.2+ client connection over an IPv4 TCP socket: the server's
// certificate is checked against the trust anchor and the host name or IP
// before any request byte goes out.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "core/xstring.h"

struct sockaddr_in;
typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

class TlsStream {
public:
    // Closed: the peer ended with close_notify; Cut: the connection ended
    // without it; Stopped: the stop flag or the deadline ended the wait.
    enum class Recv { Data, Timeout, Closed, Cut, Error, Stopped };
    using Clock = std::chrono::steady_clock;
    // The longest single wait: every wait looks at the stop flag this often.
    static constexpr int kSliceMs = 100;

    TlsStream() = default;
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // Every later wait ends (ECANCELED) once *stop is set, or (ETIMEDOUT)
    // at the deadline, whatever its own time-out.
    void SetLimits(const std::atomic<bool>* stop, Clock::time_point deadline) {
        stop_ = stop;
        deadline_ = deadline;
    }
    // Looks the host up within timeoutMs, then tries its addresses in turn,
    // each with timeoutMs to connect and complete the verified handshake. On
    // failure: false, sysError the last socket error (ETIMEDOUT for a
    // time-out, 0 for a TLS refusal) and reason a text for the log (naming
    // each address when there were several).
    bool Connect(const XString& host, uint16_t port, const XString& caFile, int timeoutMs, int& sysError,
                 XString& reason);
    // Sends all bytes; false with sysError set on failure.
    bool Send(const char* data, size_t length, int& sysError);
    // One record's worth of bytes (one SSL_read). Timeout only when no byte
    // at all came from the peer for timeoutMs: the bytes of a record that is
    // not yet whole count as progress.
    Recv Receive(char* buffer, size_t capacity, int timeoutMs, size_t& received, int& sysError);
    // close_notify, then a half-close of the sending side.
    bool ShutdownSend(int& sysError);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The last Connect failed because no socket could be opened.
    bool NoSocket() const { return noSocket_; }
    // How far the last Connect came: the step it failed in, or Connected.
    enum class Stage { LookUp, Connect, Handshake, Connected };
    Stage ReachedStage() const { return stage_; }

private:
    // One address: the connect and the verified handshake until `until`.
    bool ConnectTo(const sockaddr_in& addr, const XString& host, const XString& caFile, Clock::time_point until,
                   int& sysError, XString& reason);
    // 1 ready, 0 its own time-out, -1 failure (errno: ECANCELED on stop,
    // ETIMEDOUT at the deadline).
    int Wait(short events, Clock::time_point until);

    const std::atomic<bool>* stop_ = nullptr;
    Clock::time_point deadline_ = Clock::time_point::max();
    int fd_ = -1;
    bool noSocket_ = false;
    Stage stage_ = Stage::LookUp;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
};
