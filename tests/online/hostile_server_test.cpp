// Every server job against each hostile mode of the loopback server: the job
// ends within its deadline with the failure status the player sees, takes
// bounded memory and leaves what was stored before untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "company_world.h"
#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/mpl_user_data_com.h"
#include "online/set_user_data_com.h"

namespace {

namespace fs = std::filesystem;
using loopback::Hostile;

// The peak resident memory of the process in KiB.
long peak_kib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileServer : public onlinetest::CompanyWorld {
protected:
    void SetUp() override {
        CompanyWorld::SetUp();
        TCPServerCom::SetReceiveWaitMs(400);
        TCPServerCom::SetJobDeadlineMs(1500);
        MplUserDataCom::SetPollWaitMs(20);
        logos_ = std::string(global_get_tmp_images_path());
        fs::create_directories(logos_);
        std::ofstream(logos_ / "9_9.png") << "stored logo";
        exec_on(SYNC_DATA, "INSERT INTO tb_usr_img_data (img_idx, user_id, account_id, company_logo) "
                           "VALUES (1, 9, 9, '9_9.png')");
        exec_on(SYNC_DATA, "INSERT INTO tb_mpl_user (user_id, account_id, company_name, heli_flight_hours, "
                           "plane_flight_hours, account_sum) VALUES (9, 9, 'Stored', 1, 2, 3)");
        own_logo_ = fs::path(std::string(global_get_data_path_copy())) / "Company_Logo.png";
        std::ofstream(own_logo_) << "own logo";
        const fs::path upload = dir_.path() / "upload.png";
        std::ofstream(upload) << std::string(3000, 'u');
        exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + upload.string() + "'");
        G_WRAPPER::SetActAccount();
    }
    void TearDown() override {
        TCPServerCom::SetJobDeadlineMs(0);
        MplUserDataCom::SetPollWaitMs(250);
        CompanyWorld::TearDown();
    }
    // What was stored before the jobs: the logos, their index, the other
    // players and the own logo.
    std::string Stored() const {
        std::string out;
        for (const auto& e : fs::directory_iterator(logos_))
            out += e.path().filename().string() + "=" + read_all(e.path()) + ";";
        LocalDBData sync(SYNC_DATA, true);
        sync.DoSQL("SELECT company_logo FROM tb_usr_img_data");
        for (uint32_t r = 0; sync.HasRow(r); ++r) out += std::string(sync.GetValue(0, static_cast<int32_t>(r)).GetPlainText()) + ";";
        sync.DoSQL("SELECT company_name FROM tb_mpl_user");
        for (uint32_t r = 0; sync.HasRow(r); ++r) out += std::string(sync.GetValue(0, static_cast<int32_t>(r)).GetPlainText()) + ";";
        return out + read_all(own_logo_);
    }

    fs::path logos_;
    fs::path own_logo_;
};

TEST_F(HostileServer, EveryJobFailsInTimeAndKeepsTheStoredData) {
    loopback::ServerFixture fx;
    struct Job {
        const char* name;
        bool upload;
        std::function<std::unique_ptr<PolledWorker>()> make;
    };
    const Job jobs[] = {
        {"data check", false, [] { return std::make_unique<SetUserDataCom>(0, 2); }},
        {"company upload", true, [] { return std::make_unique<SetUserDataCom>(0, 100); }},
        {"logo upload", true, [] { return std::make_unique<SetUserDataCom>(0, 103); }},
        {"logo download", false, [] { return std::make_unique<SetUserDataCom>(0, 104); }},
        {"all logos", false, [] { return std::make_unique<SetUserDataCom>(0, 107); }},
        {"other players", false, [] { return std::make_unique<MplUserDataCom>(0); }},
    };
    struct Mode {
        const char* name;
        Hostile hostile;
        uint32_t status;
    };
    const Mode modes[] = {
        {"silent", Hostile::Silent, TCPServerCom::kStatusSilent},
        {"drip", Hostile::Drip, TCPServerCom::kStatusTooSlow},
        {"cut", Hostile::Cut, TCPServerCom::kStatusCut},
        {"oversize", Hostile::Oversize, TCPServerCom::kStatusOverLimit},
        {"malformed", Hostile::Malformed, TCPServerCom::kStatusInvalid},
        {"stalled handshake", Hostile::StallHandshake, TCPServerCom::kStatusSilent},
    };
    const std::string stored = Stored();
    const long peakBefore = peak_kib();
    for (const Mode& m : modes) {
        loopback::Faults f;
        f.hostile = m.hostile;
        f.drip_ms = 150;
        fx.server().SetFaults(f);
        for (const Job& j : jobs) {
            SCOPED_TRACE(std::string(m.name) + ", " + j.name);
            G_WRAPPER::SetServerComState(0, 0, j.upload ? 100 : 101);
            const auto start = std::chrono::steady_clock::now();
            std::unique_ptr<PolledWorker> job = j.make();
            onlinetest::run_job(*job);
            job.reset();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const uint32_t status = j.upload ? G_WRAPPER::GetUploadComStep() : G_WRAPPER::GetServerComStep();
            EXPECT_EQ(status, m.status);
            // The job's own deadline ends it, not the server (which never
            // would): a wide margin for a busy machine.
            EXPECT_LT(seconds, 6.0);
            EXPECT_EQ(Stored(), stored);
        }
    }
    // A 64 GiB logo or a reply announced over 32 MiB takes no memory.
    EXPECT_LT(peak_kib() - peakBefore, 64 * 1024);
}

}  // namespace
