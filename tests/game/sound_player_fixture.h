// The sound effects as the game requests them: the player on the real sound
// layer (loopback output, a clock the test moves), the simulator through a
// stand-in shell, the requests through the game driver.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/settings.h"
#include "game/sim_services.h"
#include "game/sound_services.h"
#include "game_fixture.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"
#include "platform/sound_fixture.h"
#include "source/threads/sound_player.h"

namespace soundgame {

// The simulator's view, doors, headset, engine, camera and master volume.
class SoundShell : public gametest::RecordingShell {
public:
    bool external = false, door = false, canopy = false, headset = false, engine = false;
    double master = 1.0;
    double camera[3] = {0.0, 0.0, 0.0};
    double head[3] = {0.0, 0.0, 0.0};
    int condition_reads = 0;
    // Reads from any thread but the one that made the shell.
    std::atomic<int> off_thread_reads{0};

    bool IsExternalView() override { return Read(), ++condition_reads, external; }
    bool IsAnyDoorOpen() override { return Read(), ++condition_reads, door; }
    bool IsCanopyOpen() override { return Read(), ++condition_reads, canopy; }
    bool IsHeadsetOn() override { return Read(), ++condition_reads, headset; }
    bool IsEngineRunning() override { return Read(), ++condition_reads, engine; }
    double GetMasterVolume() override { return Read(), master; }
    void GetCameraPosition(double* x, double* y, double* z, double*, double*, bool) override {
        Read();
        *x = camera[0], *y = camera[1], *z = camera[2];
    }
    void GetPilotHeadPosition(double* x, double* y, double* z) override {
        Read();
        *x = head[0], *y = head[1], *z = head[2];
    }

private:
    void Read() {
        if (std::this_thread::get_id() != owner_) ++off_thread_reads;
    }
    std::thread::id owner_ = std::this_thread::get_id();
};

class SoundPlayerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        setenv("ZOLTAIR_AUDIO", audio_.c_str(), 1);
        soundtest::g_now = 1'000'000'000;
        zfmod::SetClockHook(soundtest::FakeNow);
        GameTest::SetUp();
        InstallShellStandIn(&sim_);
        G_WRAPPER::StoreLoaderFlags(false, false, true, true);
        G_WRAPPER::SetChatterOutput(1);
        if (with_bank_) WriteBank();
        InitSoundSystems();
        Seam<SoundPort>::Install(&services_);
    }
    void TearDown() override {
        Seam<SoundPort>::Install(nullptr);
        KillFMOD();
        zfmod::SetClockHook(nullptr);
        setenv("ZOLTAIR_AUDIO", "null", 1);
        GameTest::TearDown();
    }

    void WriteBank() {
        using soundtest::Entry;
        using soundtest::Tone;
        const std::vector<zfmod::BankEntry> entries = {
            Entry("butt_down", Tone(440, 1.0)), Entry("paperwork", Tone(300, 1.0)), Entry("bus", Tone(200, 1.0)),
            Entry("car", Tone(250, 0.5)),       Entry("imthere", Tone(500, 0.3)),   Entry("4_people", Tone(350, 1.0)),
            Entry("belt1", Tone(900, 1.0)),     Entry("siren1", Tone(700, 1.0)),
        };
        std::filesystem::create_directories(plugin_dir() + "sounds");
        std::string why;
        ASSERT_TRUE(zfmod::WriteBank(plugin_dir() + "sounds/zolt_sounds.fsb", entries, &why)) << why;
    }

    // The game's two systems: the main one was made first.
    static zfmod::ProbeSystem System(bool chatter) {
        std::vector<zfmod::ProbeSystem> all = zfmod::ProbeSystems();
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.serial < b.serial; });
        EXPECT_GE(all.size(), 2u);
        if (all.size() < 2) return {};
        return all[all.size() - (chatter ? 1 : 2)];
    }
    static std::vector<zfmod::ProbeChannel> Channels(const std::string& name, bool chatter = false) {
        std::vector<zfmod::ProbeChannel> out;
        for (const auto& c : System(chatter).channels)
            if (c.sound == name) out.push_back(c);
        return out;
    }

    static void Looping(const char* file, int32_t id = 0, double volume = 0.0, bool inCabin = false,
                        double pitch = 0.0, bool effects = false) {
        G_WRAPPER::PlaySoundAt(Int_3FPOINT(10.0f, 0.0f, 0.0f), false, file, false, 0.0, volume, true, pitch, id,
                               inCabin, false, effects);
    }
    static void Once3d(const char* file, int32_t id = 0, double volume = 0.0, bool inCabin = false,
                       bool effects = false) {
        G_WRAPPER::PlaySound(Int_3FPOINT(10.0f, 0.0f, 0.0f), false, file, false, 0.0, volume, true, 0.0, id, inCabin,
                             false, effects, false);
    }
    static void Once2d(const char* file) {
        G_WRAPPER::PlaySound(Int_3FPOINT(), true, file, false, 0.0, 0.0, false, 0.0, 0, false, false, false, false);
    }
    static void Pass() { G_WRAPPER::UpdateSoundVolume(); }
    // Game-loop passes while the clock moves on, 100 ms each.
    static void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            soundtest::g_now += 100'000'000;
            Pass();
        }
    }

    std::string audio_ = "null";
    bool with_bank_ = true;
    SoundShell sim_;
    SoundServices services_;
};

}  // namespace soundgame
