// The game's sounds with the plug-in's seams in the stand-in simulator: the
// simulator is read on its main thread only, also when a worker plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/cppsqlite3.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"
#include "plugin/seams.h"
#include "plugin_fixture.h"
#include "simhost/host.h"
#include "source/threads/sound_player.h"

namespace {

class PluginSoundTest : public plugintest::BridgeTest {
protected:
    void SetUp() override {
        setenv("ZOLTAIR_AUDIO", "null", 1);
        BridgeTest::SetUp();
        zfmod::BankEntry paperwork;
        paperwork.name = "paperwork";
        paperwork.pcm.assign(48000, 8000);
        zfmod::BankEntry bus = paperwork;
        bus.name = "bus";
        std::filesystem::create_directories(PluginFile("sounds"));
        std::string why;
        ASSERT_TRUE(zfmod::WriteBank(PluginFile("sounds/zolt_sounds.fsb"), {paperwork, bus}, &why)) << why;
        InstallSeams();
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
        G_WRAPPER::StoreLoaderFlags(false, false, true, true);
        InitSoundSystems();
        old_ = simhost::set_thread_violation_handler([this](const std::string& m) {
            std::lock_guard<std::mutex> lock(m_);
            violations_.push_back(m);
        });
    }
    void TearDown() override {
        simhost::set_thread_violation_handler(old_);
        KillFMOD();
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        RemoveSeams();
        BridgeTest::TearDown();
    }

    static std::vector<zfmod::ProbeChannel> Channels(const std::string& name) {
        std::vector<zfmod::ProbeChannel> out;
        for (const auto& s : zfmod::ProbeSystems())
            for (const auto& c : s.channels)
                if (c.sound == name) out.push_back(c);
        return out;
    }

    simhost::ThreadViolationHandler old_;
    std::mutex m_;
    std::vector<std::string> violations_;
};

TEST_F(PluginSoundTest, PaperworkFromAWorkerMakesNoSimulatorCall) {
    simhost::set_float("sim/operation/sound/master_volume_ratio", 0.6f);
    G_WRAPPER::PlaySoundAt(Int_3FPOINT(5.0f, 0.0f, 5.0f), false, "bus.wav", false, 0.0, 0.0, true, 10.0, 1, false,
                           false, false);
    G_WRAPPER::UpdateSoundVolume();
    std::thread worker([] {
        G_WRAPPER::PlaySound(Int_3FPOINT(), true, "paperwork.wav", false, 0.0, 0.0, false, 0.0, 0, false, false,
                             false, false);
    });
    worker.join();
    EXPECT_TRUE(violations_.empty()) << violations_.front();
    const auto paper = Channels("paperwork");
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_NEAR(paper[0].volume, 0.6f, 1e-6) << "the master volume the last pass read";
    EXPECT_EQ(Channels("bus").size(), 1u);
}

}  // namespace
