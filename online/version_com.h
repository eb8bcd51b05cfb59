// The version check at each game start: a UDP question to the game server,
// else the version post of the product's web site over HTTP.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/xstring.h"
#include "game/worker_types.h"

struct ServerEndpoint;

class VersionCom : public PolledWorker {
public:
    // The web answer is refused beyond this size.
    static constexpr size_t kMaxWebAnswer = 64 * 1024;
    static constexpr const char* kDefaultWebPath = "/wp-json/wp/v2/posts/4862";

    explicit VersionCom(uint8_t flag = 0);
    ~VersionCom() override;
    VersionCom(const VersionCom&) = delete;
    VersionCom& operator=(const VersionCom&) = delete;

    float Poll() override;
    void AskStop() override { stop_ = true; }

    // The question's bytes, NUL included; user id 0 means no identity.
    static std::string BuildQuery(int32_t userId);
    // Whether a reply text counts as the server's answer (the server
    // connection flag): an empty text, or one whose first field's integer n
    // is at least 1 and no larger than the text.
    static bool IsServerAnswer(const XString& text);
    // The payload of a reply text "<n>|<payload>"; none when the reply is
    // unusable or its payload is not n bytes long. Throws std::out_of_range
    // when the announced length exceeds the text.
    static std::optional<XString> ReplyPayload(const XString& text);
    // The web request for a host and post path.
    static std::string BuildWebRequest(const XString& host, const XString& path);
    // The version text in a web answer (cleaned, not yet checked).
    static XString ExtractWebVersion(const std::string& answer);
    static bool IsValidWebVersion(const XString& text);

    // One wait step of the UDP and web receptions (2000 ms; tests shorten it).
    static void SetWaitStepMs(int ms);
    // The web fallback's whole time (connect, send, receive: 20 s).
    static void SetWebDeadlineMs(int ms);

    void ParseVersionReply(const XString& payload, const ServerEndpoint& endpoint);
    bool AskVersionRest(const ServerEndpoint& endpoint);
    void ReportNetError(int socketError, int startupResult);

private:
    void ClientListener();
    std::optional<XString> AskServer(const ServerEndpoint& endpoint, int& lastError);
    // poll() in slices that look at the stop flag: 1 ready, 0 time-out,
    // -1 failure, -2 stopped.
    int WaitReady(int fd, short events, int ms) const;

    std::atomic<bool> stop_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
    uint8_t flag_;
    std::thread thread_;
};

// The check of a game start; none when neither the game server nor the web
// post is configured.
std::unique_ptr<PolledWorker> MakeVersionCheckJob();
