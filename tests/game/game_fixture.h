// A fresh stand-in simulator and plug-in folder for each game-driver test,
// with a recording shell and controllable fake workers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/ini.h"
#include "core/paths.h"
#include "game/economy/economy_services.h"
#include "game/flight_loops.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "simhost/host.h"
#include "support/game_threads.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

namespace gametest {

// Records what the driver asks of the shell.
class RecordingShell : public ShellStandIn {
public:
    std::vector<std::string> calls;
    double teleport_heading = 0.0;
    bool skip_loc_init = false;
    bool game_started = true;
    bool plane_changed = false;
    bool recorder_running = false;
    bool reinit_missions_result = true;

    bool IsSkipLocInit() override { return skip_loc_init; }
    bool IsGameStarted() override { return game_started; }
    bool IsPlaneChanged() override { return plane_changed; }
    bool IsFlightRecorderRunning() override { return recorder_running; }
    void StopZoltair() override { calls.push_back("StopZoltair"); }
    void StopGameAndRebuildMenu() override { calls.push_back("StopGameAndRebuildMenu"); }
    void StopFlightRecorder(uint64_t) override { calls.push_back("StopFlightRecorder"); }
    void StartFlightRecorder(const ActiveLegInfo& leg) override {
        calls.push_back("StartFlightRecorder " + leg.icao_from + "-" + leg.icao_to);
    }
    void TeleportPlane(double, double, double heading) override {
        calls.push_back("TeleportPlane");
        teleport_heading = heading;
    }
    void CheckNearbyAirports(bool force) override { calls.push_back(force ? "CheckNearbyAirports forced" : "CheckNearbyAirports"); }
    bool ReInitMissionsIf(XWindow*, uint8_t, uint8_t) override {
        calls.push_back("ReInitMissionsIf");
        return reinit_missions_result;
    }
    void CreateWindowByName(const XString& name, int, const DataCont&, const XString&) override {
        calls.push_back("CreateWindow " + name);
    }
    void ShowTabletTab(uint32_t tab, bool) override { calls.push_back("ShowTabletTab " + std::to_string(tab)); }
    void StopGameLoop() override { calls.push_back("StopGameLoop"); }
    void SetLoadingMessage(const XString& text) override { calls.push_back("Loading " + text); }

    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// What a test sees of one fake worker.
struct WorkerProbe {
    bool done = false;         // set by the test: the thread has finished
    float interval = 2.0f;     // returned while running
    float final_result = 0.0f; // returned once done
    int polls = 0;
    bool destroyed = false;
    std::vector<std::string>* log = nullptr;
    std::string name;
};

class FakeWorker : public PolledWorker {
public:
    explicit FakeWorker(std::shared_ptr<WorkerProbe> probe) : probe_(std::move(probe)) {}
    ~FakeWorker() override {
        probe_->destroyed = true;
        if (probe_->log) probe_->log->push_back("destroy " + probe_->name);
    }
    float Poll() override {
        ++probe_->polls;
        return probe_->done ? probe_->final_result : probe_->interval;
    }

private:
    std::shared_ptr<WorkerProbe> probe_;
};

// Hands out fake workers and keeps their probes, newest last.
struct FakeFactory {
    std::vector<std::shared_ptr<WorkerProbe>> made;
    float interval = 2.0f;
    std::vector<std::string>* log = nullptr;
    std::string name;

    std::unique_ptr<PolledWorker> make() {
        auto probe = std::make_shared<WorkerProbe>();
        probe->interval = interval;
        probe->log = log;
        probe->name = name;
        made.push_back(probe);
        return std::make_unique<FakeWorker>(probe);
    }
    WorkerProbe& last() { return *made.back(); }
};

// Worker factories a test fills in; an empty one makes no worker.
struct TestWorkers : WorkerFactory {
    std::function<std::unique_ptr<DBInitWorker>(bool)> db_init;
    std::function<std::unique_ptr<PolledWorker>()> cities;
    std::function<std::unique_ptr<PolledWorker>()> airports;
    std::function<std::unique_ptr<PolledWorker>()> install_data;
    std::function<std::unique_ptr<PolledWorker>()> airplanes;
    std::function<std::unique_ptr<PolledWorker>()> airport_data;
    std::function<std::unique_ptr<PolledWorker>(bool)> object_files;
    std::function<std::unique_ptr<PolledWorker>(bool)> mission_generator;
    std::function<std::unique_ptr<EmployeeWorker>(bool)> employee;
    std::function<std::unique_ptr<PolledWorker>(uint32_t)> data_sync;
    std::function<std::unique_ptr<PolledWorker>(std::vector<XString>)> user_data_download;
    std::function<std::unique_ptr<PolledWorker>()> mpl_user_data;
    std::function<std::unique_ptr<PositionWorker>(bool)> position_update;
    std::function<std::unique_ptr<PolledWorker>()> version_check;

    std::unique_ptr<DBInitWorker> MakeDBInit(bool open) override { return db_init ? db_init(open) : nullptr; }
    std::unique_ptr<PolledWorker> MakeCities() override { return cities ? cities() : nullptr; }
    std::unique_ptr<PolledWorker> MakeAirports() override { return airports ? airports() : nullptr; }
    std::unique_ptr<PolledWorker> MakeInstallData() override { return install_data ? install_data() : nullptr; }
    std::unique_ptr<PolledWorker> MakeAirplanes() override { return airplanes ? airplanes() : nullptr; }
    std::unique_ptr<PolledWorker> MakeAirportData() override { return airport_data ? airport_data() : nullptr; }
    std::unique_ptr<PolledWorker> MakeObjectFiles(bool check) override {
        return object_files ? object_files(check) : nullptr;
    }
    std::unique_ptr<PolledWorker> MakeMissionGenerator(bool staging) override {
        return mission_generator ? mission_generator(staging) : nullptr;
    }
    std::unique_ptr<EmployeeWorker> MakeEmployee(bool open) override { return employee ? employee(open) : nullptr; }
    std::unique_ptr<PolledWorker> MakeDataSync(uint32_t code) override { return data_sync ? data_sync(code) : nullptr; }
    std::unique_ptr<PolledWorker> MakeUserDataDownload(std::vector<XString> statements) override {
        return user_data_download ? user_data_download(std::move(statements)) : nullptr;
    }
    std::unique_ptr<PolledWorker> MakeMplUserData() override { return mpl_user_data ? mpl_user_data() : nullptr; }
    std::unique_ptr<PositionWorker> MakePositionUpdate(bool flag) override {
        return position_update ? position_update(flag) : nullptr;
    }
    std::unique_ptr<PolledWorker> MakeVersionCheck() override { return version_check ? version_check() : nullptr; }
};

class GameTest : public testing::Test {
protected:
    void SetUp() override {
        // No thread of an earlier test may read the folders as they change.
        testsupport::end_game_threads();
        simhost::Config cfg;
        cfg.root = dir_.path() / "sim";
        simhost::init(cfg);
        ResetCoreState();
        G_WRAPPER::ResetSettingsState();
        root_ = (dir_.path() / "sim").string() + "/";
        std::filesystem::create_directories(root_ + "Resources/plugins/Zoltair");
        testsupport::use_sim_root(root_, (dir_.path() / "xdg").string());
        G_WRAPPER::ForgetFlightLoops();
        InstallShellStandIn(&shell_);
    }
    void TearDown() override {
        testsupport::end_game_threads();
        InstallShellStandIn(nullptr);
        G_WRAPPER::ForgetFlightLoops();
        testsupport::forget_path_caches();
    }

    std::string plugin_dir() const { return root_ + "Resources/plugins/Zoltair/"; }
    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Lines of error.log that carry the code.
    int error_lines(const std::string& code) const {
        std::ifstream in(plugin_dir() + "error.log");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.find("[" + code + "]") != std::string::npos;
        return n;
    }
    std::string event_log() const { return read(plugin_dir() + "event.log"); }

    testsupport::TempDir dir_;
    std::string root_;
    RecordingShell shell_;
    TestWorkers workers_;
    ScopedSeam<WorkerFactory> workers_seam_{workers_};
    EconomyServices economy_;
    ScopedSeam<EconomyPort> economy_seam_{economy_};
};

}  // namespace gametest
