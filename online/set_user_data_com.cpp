#include "online/set_user_data_com.h"

#include "online/get_user_data_com.h"
#include "online/server_endpoint.h"

SetUserDataCom::SetUserDataCom(uint8_t flag, uint32_t jobCode)
    : TCPServerCom(flag, jobCode, ServerEndpoint::kUploadPort) {}

std::unique_ptr<PolledWorker> MakeDataSyncJob(uint32_t requestCode) {
    if (requestCode != 2 && requestCode != 105) return nullptr;
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<SetUserDataCom>(0, requestCode);
}

std::unique_ptr<PolledWorker> MakeUserDataDownloadJob(std::vector<XString> statements) {
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<GetUserDataCom>(0, std::move(statements));
}
