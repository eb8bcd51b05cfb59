// The upload-side server job (port 60013): the server data check (code 2),
// the company upload (100, 102), the logo upload (103), the logo download
// (104), the logos of all companies (107) and the code without a command
// word (105), which ends at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "online/copy_check.h"
#include "online/tcp_server_com.h"

class SetUserDataCom : public TCPServerCom {
public:
    SetUserDataCom(uint8_t flag, uint32_t jobCode);
    ~SetUserDataCom() override;

    void GetSendData(XString& packets, int32_t& packetNumber, int32_t& expectedCount) override;
    void SetLastSync() override;
    void GetImageData(ServerDataBlock& image, XString& description) override;
    void SaveImageData(std::vector<ServerDataBlock>& images) override;
    void SaveImage(ServerDataBlock& image) override;

    // The 13 tagged sections of the active company; hasData false (payload
    // empty) without an active account or when gathering failed. values:
    // the values written that may hold a mark of the payload's grammar.
    static void BuildPayload(XString& payload, bool& hasData, int32_t& recordCount,
                             std::vector<UploadValue>* values = nullptr);
    // Cleans the value and appends "[$n]value[$n]".
    static void AppendSection(uint32_t section, XString value, XString& payload);
    // The player's message when a value of the payload holds a mark of its
    // grammar (UploadGrammarMark), or when the copy the payload would leave
    // on the server is one the game's download refuses (CheckCopyRows, the
    // Save's way): the value, its record, why and where it is changed; none
    // when it is taken.
    static std::optional<XString> CheckUpload(const XString& payload, const std::vector<UploadValue>& values,
                                              int32_t user);
    // The message of the last upload that was not sent for CheckUpload.
    static XString LastRefusal();
    // The end status of an upload not sent for CheckUpload.
    static constexpr uint32_t kStatusRefusedHere = 41;
    // True for a logo extension the game stores: "png", "jpg" or "bmp".
    static bool IsLogoExtension(const XString& ext);
    // True for "<digits>_<digits>.<logo extension>".
    static bool IsPlayerLogoName(const XString& name);
    // The company logo kept in a folder: "Company_Logo.<logo extension>"
    // exactly, the newest when more than one is there; empty when none.
    static XString CompanyLogoIn(const XString& folder);

private:
    uint32_t job_code_;
};

// The job of a data-sync request code, or null when this build has none for
// it or no game server is set.
std::unique_ptr<PolledWorker> MakeDataSyncJob(uint32_t requestCode);
// The query job of the queued statements; null without a game server.
std::unique_ptr<PolledWorker> MakeUserDataDownloadJob(std::vector<XString> statements);
