// The upload-side server job (port 60013): here the server data check
// (code 2) and the code without a command word (105), which ends at once.
#pragma once

#include <cstdint>
#include <memory>

#include "online/tcp_server_com.h"

class SetUserDataCom : public TCPServerCom {
public:
    SetUserDataCom(uint8_t flag, uint32_t jobCode);
};

// The job of a data-sync request code, or null when this build has none for
// it or no game server is set.
std::unique_ptr<PolledWorker> MakeDataSyncJob(uint32_t requestCode);
// The query job of the queued statements; null without a game server.
std::unique_ptr<PolledWorker> MakeUserDataDownloadJob(std::vector<XString> statements);
