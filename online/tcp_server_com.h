// The base of every job that talks to the game server over TCP (TLS): one
// job object, one thread, one connection, one request and its reply.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/xstring.h"
#include "game/worker_types.h"

class TlsStream;

// One block of image bytes.
struct ServerBuffer {
    std::shared_ptr<char[]> data;
    int64_t length = 0;
};

// An outgoing chunk of a request, or a received image.
struct ServerDataBlock {
    XString text;        // the chunk's bytes, or the image's name
    uint32_t index = 0;  // 1-based chunk number; 0 for images
    int64_t length = 0;  // chunk length, or the image's announced size
    std::vector<ServerBuffer> buffers;
};

class TCPServerCom : public PolledWorker {
public:
    // Bytes on the wire per chunk, and the split header's size.
    static constexpr size_t kChunkBytes = 10240;
    static constexpr size_t kHeaderBytes = 14;
    // What the client refuses to take or send.
    static constexpr int64_t kMaxReplyBytes = 32ll * 1024 * 1024;
    static constexpr int64_t kMaxImageBytes = 8ll * 1024 * 1024;
    static constexpr size_t kMaxImages = 10000;
    static constexpr size_t kMaxRequestBytes = 10000000;
    // Rows and cells of one query reply, checked before they are built.
    static constexpr size_t kMaxReplyRows = 100000;
    static constexpr size_t kMaxReplyCells = 1000000;

    // The end statuses of a reply that did not end as the protocol ends it.
    static constexpr uint32_t kStatusInvalid = 8;
    static constexpr uint32_t kStatusCut = 23;
    static constexpr uint32_t kStatusSilent = 24;
    static constexpr uint32_t kStatusOverLimit = 25;
    static constexpr uint32_t kStatusTooSlow = 26;
    // A save, upload or logo upload whose reply does not confirm it.
    static constexpr uint32_t kStatusUnconfirmed = 28;
    // An upload that went out whole and whose answer then did not end as
    // the protocol ends it: the server may have stored it.
    static constexpr uint32_t kStatusStoreUnknown = 29;
    // No identity file of the installation: nothing was sent.
    static constexpr uint32_t kStatusNoIdentity = 42;

    // port: the job's standard port (60013 or 60014); the endpoint maps it.
    TCPServerCom(uint8_t flag, uint32_t jobCode, uint16_t port);
    ~TCPServerCom() override;
    TCPServerCom(const TCPServerCom&) = delete;
    TCPServerCom& operator=(const TCPServerCom&) = delete;

    // Starts the thread on the first call; 0 once the job has ended.
    float Poll() override;
    void AskStop() override { stop_ = true; }

    virtual void GetSendData(XString& packets, int32_t& packetNumber, int32_t& expectedCount);
    virtual bool ReadData(std::vector<XString>& replyPieces);
    virtual void SetLastSync() {}
    virtual void GetImageData(ServerDataBlock& image, XString& description);
    virtual void SaveImageData(std::vector<ServerDataBlock>& images);
    virtual void SaveImage(ServerDataBlock& image);

    static void AddPacket(XString& out, const XString& payload, uint32_t number);
    // The 14-byte split header of a packet stream.
    static XString SplitHeader(size_t streamLength);
    // Header and stream cut into chunks of at most 10240 bytes.
    static std::vector<ServerDataBlock> SplitPackets(const XString& stream);
    // The command word of a job code; empty for codes without one.
    static XString CommandWord(uint32_t jobCode);

    // The framing check of the reply pieces; its status line goes to ParseReply.
    bool CheckReply(const std::vector<XString>& pieces, int32_t expectedCount);
    bool ParseReply(XString statusLine);

    XString GetReply() const;
    void SetStatus(uint32_t value);
    uint32_t GetStatus() const { return status_.load(); }
    uint32_t EndStatus() const override { return GetStatus(); }
    void SetDone() { done_ = true; }
    bool IsDone() const { return done_.load(); }
    uint32_t GetJobCode() const { return job_code_; }
    // The receive wait; a reply from which no byte came for three of them
    // is given up as silent. Tests shorten it.
    static void SetReceiveWaitMs(int ms);
    static int GetReceiveWaitMs();
    // The whole job's time (connect, send and receive together); tests
    // shorten it.
    static void SetJobDeadlineMs(int ms);
    static int GetJobDeadlineMs();
    // Ends the job with a failure status: no handler runs.
    void EndWith(uint32_t status, const XString& line);

protected:
    bool IsStopRequested() const { return stop_.load(); }
    // The company the job was started for, taken when its thread starts: its
    // request, payload and stamp are that company's.
    uint32_t JobAccount() const { return job_account_; }
    // True once the active company is no longer the one the job took.
    bool AccountChangedSinceStart() const;
    // Sets stop and joins the thread: a derived job whose thread uses its
    // own members calls it first in its destructor.
    void StopAndJoin();

private:
    static void ClientListener(TCPServerCom* job, uint32_t jobCode);
    void Run();
    void Receive(TlsStream& tls, std::vector<XString>& pieces, std::vector<ServerDataBlock>& images,
                 ServerDataBlock& image, ServerDataBlock& upload);
    // 0 once all the image's bytes came, else the failure status.
    uint32_t ReadImageBytes(TlsStream& tls, ServerDataBlock& image);
    // The status of a receive that ended without the reply's end.
    uint32_t ReceiveFault(int result, int error) const;
    void ReportNetError(XString& out, int socketError, int startupResult);
    void SetProgress(uint32_t current, uint32_t maximum);
    void Finish(std::vector<XString>& pieces, std::vector<ServerDataBlock>& images, ServerDataBlock& image,
                ServerDataBlock& upload, int32_t expectedCount);

    std::thread thread_;
    std::atomic<bool> running_{false};
    uint8_t flag_;
    std::atomic<bool> done_{false};
    uint32_t job_code_;
    std::atomic<uint32_t> status_{1};
    uint16_t port_;
    mutable std::mutex reply_mutex_;
    XString reply_;
    std::atomic<bool> stop_{false};
    // The company taken at the start, with the count of changes then.
    std::atomic<uint32_t> job_account_{0};
    std::atomic<uint64_t> job_account_changes_{0};
    // The refusal of a reply or image too big to take: no handler runs.
    bool refused_ = false;
    // The failure status of a reply that did not end as the protocol ends
    // it (0: none); no handler runs.
    uint32_t fault_ = 0;
    // Logo upload: the server asked for the bytes ("[#GO]") and all went out.
    bool upload_sent_ = false;
    // Every chunk of the request went out.
    bool request_sent_ = false;
    // The configured host and port, for the log.
    XString net_host_;
    uint16_t net_port_ = 0;
};
