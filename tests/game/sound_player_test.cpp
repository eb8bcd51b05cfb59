// The sound player and the sound requests of the game driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ini.h"
#include "game/settings_loader.h"
#include "game/toolkit_services.h"
#include "sound_player_fixture.h"
#include "ui/window_services.h"

namespace {

using soundgame::SoundPlayerTest;

TEST_F(SoundPlayerTest, CabinRulesSetTheVolumeAtTheStartAndOnEachPass) {
    struct Case {
        bool in_cabin, external, door, canopy, headset, engine;
        float at_start, after_pass;
    };
    // Master volume 1.0, the sound's own offset 0.2.
    const Case cases[] = {
        {false, false, false, false, false, false, 0.6f, 0.6f},  // cockpit, shut: -0.6
        {false, false, true, false, false, false, 0.9f, 0.9f},   // a door open: -0.3
        {false, false, false, true, false, false, 0.9f, 0.9f},   // the canopy open: -0.3
        {false, false, false, false, true, false, 0.3f, 0.3f},   // shut, headset: -0.9
        {false, false, true, false, true, true, 0.6f, 0.6f},     // open, headset: -0.6
        {false, true, false, false, true, true, 1.2f, 1.2f},     // outside view: no offset
        {true, false, false, false, false, false, 1.2f, 1.2f},
        {true, false, false, false, true, false, 0.9f, 0.9f},
        {true, false, false, false, false, true, 1.5f, 1.5f},
        {true, false, false, false, true, true, 1.2f, 1.2f},
        {true, true, false, false, false, false, 0.2f, 0.0f},  // outside view: silent after the first pass
        {true, true, false, false, false, true, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        sim_.external = c.external, sim_.door = c.door, sim_.canopy = c.canopy;
        sim_.headset = c.headset, sim_.engine = c.engine;
        Looping("bus.wav", 0, 0.2, c.in_cabin);
        auto ch = Channels("bus");
        ASSERT_EQ(ch.size(), 1u);
        EXPECT_NEAR(ch[0].volume, c.at_start, 1e-5) << &c - cases;
        Pass();
        ch = Channels("bus");
        ASSERT_EQ(ch.size(), 1u);
        EXPECT_NEAR(ch[0].volume, c.after_pass, 1e-5) << &c - cases;
        G_WRAPPER::StopWav("bus.wav");
        Pass();
        ASSERT_EQ(SoundThread::ListedCount(), 0u);
    }
}

TEST_F(SoundPlayerTest, APassReadsTheConditionsOnceAndNothingWhileTheListIsEmpty) {
    Pass();
    EXPECT_EQ(sim_.condition_reads, 0);
    for (int id = 1; id <= 3; ++id) Looping("bus.wav", id);
    sim_.condition_reads = 0;
    Pass();
    EXPECT_EQ(sim_.condition_reads, 5);
}

TEST_F(SoundPlayerTest, MasterVolumeZeroSilencesEveryListedEffect) {
    sim_.engine = true;
    Looping("bus.wav", 0, 0.2);
    Looping("belt1.wav", 0, 0.2, true);
    sim_.master = 0.0;
    Pass();
    for (const char* name : {"bus", "belt1"}) {
        const auto ch = Channels(name);
        ASSERT_EQ(ch.size(), 1u) << name;
        EXPECT_EQ(ch[0].volume, 0.0f) << name;
    }
    // A sound requested while muted starts silent, also outside in external view.
    sim_.external = true;
    Looping("siren1.wav", 0, 0.2);
    const auto siren = Channels("siren1");
    ASSERT_EQ(siren.size(), 1u);
    EXPECT_EQ(siren[0].volume, 0.0f);
}

TEST_F(SoundPlayerTest, PlacesSoundsFromTheCameraAndThePilotsHead) {
    sim_.camera[0] = 100.0, sim_.camera[1] = 5.0, sim_.camera[2] = -20.0;
    sim_.head[0] = 103.0, sim_.head[2] = -15.0;
    Looping("bus.wav");  // at (10, 0, 0)
    {
        const auto started = Channels("bus");  // placed by the request itself
        ASSERT_EQ(started.size(), 1u);
        EXPECT_NEAR(started[0].position.x, 90.0f, 1e-4);
        EXPECT_NEAR(started[0].position.y, 5.0f, 1e-4);
        EXPECT_NEAR(started[0].position.z, -20.0f, 1e-4);
    }
    G_WRAPPER::PlaySound(Int_3FPOINT(1.0f, 7.0f, 2.0f), false, "belt1.wav", false, 0.0, 0.0, true, 0.0, 5, true,
                         true, false, false);
    Pass();
    const auto bus = Channels("bus");
    const auto belt = Channels("belt1");
    ASSERT_EQ(bus.size(), 1u);
    ASSERT_EQ(belt.size(), 1u);
    EXPECT_TRUE(bus[0].is3d);
    EXPECT_NEAR(bus[0].position.x, 90.0f, 1e-4);
    EXPECT_NEAR(bus[0].position.y, 5.0f, 1e-4);
    EXPECT_NEAR(bus[0].position.z, -20.0f, 1e-4);
    // Head-relative: the head's offset from the camera plus x and z, level.
    EXPECT_NEAR(belt[0].position.x, 4.0f, 1e-4);
    EXPECT_NEAR(belt[0].position.y, 0.0f, 1e-4);
    EXPECT_NEAR(belt[0].position.z, 7.0f, 1e-4);
}

TEST_F(SoundPlayerTest, TwoDimensionalSoundsPlayOnceAndAreNeverListed) {
    Once2d("butt_down.wav");
    auto ch = Channels("butt_down");
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_FALSE(ch[0].is3d);
    EXPECT_FALSE(ch[0].loop);
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
    // A stop cannot reach it: the name waits on the stop list.
    G_WRAPPER::StopWav("butt_down.wav");
    Looping("bus.wav");
    Pass();
    EXPECT_EQ(Channels("butt_down").size(), 1u);
    EXPECT_EQ(SoundThread::StopListSize(), 1u);

    // A looping 2-D sound is not listed either.
    G_WRAPPER::PlaySoundAt(Int_3FPOINT(), true, "siren1.wav", false, 0.0, 0.0, true, 0.0, 0, false, false, false);
    ch = Channels("siren1");
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_TRUE(ch[0].loop);
    EXPECT_EQ(SoundThread::ListedCount(), 1u);

    // An untracked 3-D sound (a footstep) plays where it is, unlisted.
    G_WRAPPER::PlaySound(Int_3FPOINT(10.0f, 0.0f, 0.0f), false, "imthere.wav", false, 0.0, 0.0, false, 0.0, 0,
                         false, false, false, true);
    ch = Channels("imthere");
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_TRUE(ch[0].is3d);
    EXPECT_EQ(SoundThread::ListedCount(), 1u);
}

TEST_F(SoundPlayerTest, AWidgetPressPlaysThroughTheToolkit) {
    GameToolkitServices toolkit;
    ScopedSeam<ui::GamePort> seam(toolkit);
    ui::Game().PlaySoundFile("butt_down.wav");
    const auto ch = Channels("butt_down");
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_FALSE(ch[0].is3d);
    EXPECT_NEAR(ch[0].volume, 1.0f, 1e-6);
}

TEST_F(SoundPlayerTest, ChatterPlaysOnItsOwnSystemWithItsLoudnessAndDevice) {
    G_WRAPPER::SetChatterOutput(2);
    sim_.master = 0.5;
    const float loud = G_WRAPPER::GetChatterLoudness();
    Once3d("4_people.wav", 1, 0.5, true);
    EXPECT_TRUE(Channels("4_people", false).empty());
    auto ch = Channels("4_people", true);
    ASSERT_EQ(ch.size(), 1u);
    // At the start: loudness x master + own, then + own again.
    EXPECT_NEAR(ch[0].volume, loud * 0.5f + 0.5f + 0.5f, 1e-5);
    EXPECT_EQ(System(true).driver, 1);
    EXPECT_EQ(System(false).driver, 0);
    Pass();
    ch = Channels("4_people", true);
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_NEAR(ch[0].volume, loud * (0.5f + 0.5f) * 0.5f, 1e-5);
}

TEST_F(SoundPlayerTest, LoopingSoundsTakeTheirPitchAndAnUpdateMovesThem) {
    const struct {
        double percent;
        float pitch;
    } cases[] = {{20.0, 1.2f}, {0.0, 1.0f}, {-15.0, 1.0f}, {150.0, 2.5f}};
    int id = 0;
    for (const auto& c : cases) {
        Looping("bus.wav", ++id, 0.0, false, c.percent);
        Pass();
        bool seen = false;
        for (const auto& ch : Channels("bus")) seen |= std::abs(ch.pitch - c.pitch) < 1e-5f;
        EXPECT_TRUE(seen) << c.percent;
    }
    // An update of a listed one (its name and id) moves it and sets its pitch.
    G_WRAPPER::PlaySoundAt(Int_3FPOINT(30.0f, 0.0f, 4.0f), false, "bus.wav", false, 0.0, 0.0, true, 50.0, 1, false,
                           false, false);
    const auto buses = Channels("bus");
    EXPECT_EQ(buses.size(), 4u);
    const auto updated = std::find_if(buses.begin(), buses.end(), [](const auto& ch) { return ch.pitch == 1.5f; });
    ASSERT_NE(updated, buses.end());
    EXPECT_NEAR(updated->position.x, -30.0f, 1e-4);
    EXPECT_NEAR(updated->position.z, -4.0f, 1e-4);
    // A one-shot sound keeps its pitch.
    G_WRAPPER::PlaySound(Int_3FPOINT(), false, "siren1.wav", false, 0.0, 0.0, false, 20.0, 0, false, false, false,
                         false);
    Pass();
    const auto siren = Channels("siren1");
    ASSERT_EQ(siren.size(), 1u);
    EXPECT_EQ(siren[0].pitch, 1.0f);
}

TEST_F(SoundPlayerTest, AStopReachesEveryRecordOfItsNameAndEmptiesTheListAtTheEnd) {
    Looping("bus.wav", 1);
    Looping("bus.wav", 2);
    Looping("car.wav", 3);
    G_WRAPPER::StopWav("bus.wav");
    Pass();
    EXPECT_TRUE(Channels("bus").empty());
    EXPECT_EQ(Channels("car").size(), 1u);
    EXPECT_EQ(SoundThread::StopListSize(), 0u);
    EXPECT_EQ(SoundThread::ListedCount(), 3u) << "stopped records stay listed";

    G_WRAPPER::StopWav("car.wav");
    Pass();
    EXPECT_TRUE(Channels("car").empty());
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
}

TEST_F(SoundPlayerTest, AStopForANameNotListedWaitsForTheNextSoundOfThatName) {
    Looping("car.wav");
    G_WRAPPER::StopWav("bus.wav");
    Pass();
    EXPECT_EQ(SoundThread::StopListSize(), 1u);
    Looping("bus.wav");
    EXPECT_EQ(Channels("bus").size(), 1u);
    Pass();
    EXPECT_TRUE(Channels("bus").empty());
    EXPECT_EQ(Channels("car").size(), 1u);
    EXPECT_EQ(SoundThread::StopListSize(), 0u);

    // Unless a pass that stops every listed sound empties the stop list first.
    G_WRAPPER::StopWav("siren1.wav");
    G_WRAPPER::StopWav("car.wav");
    Pass();
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
    EXPECT_EQ(SoundThread::StopListSize(), 0u);
    Looping("siren1.wav");
    Pass();
    EXPECT_EQ(Channels("siren1").size(), 1u);
}

// A stopped record of the name does not use the request up: it waits for
// the next sound of that name.
TEST_F(SoundPlayerTest, AStopIsNotUsedUpByAnAlreadyStoppedRecord) {
    Looping("car.wav", 9);
    Looping("bus.wav", 1);
    G_WRAPPER::StopWav("bus.wav");
    Pass();
    ASSERT_TRUE(Channels("bus").empty());
    ASSERT_EQ(SoundThread::ListedCount(), 2u);
    G_WRAPPER::StopWav("bus.wav");
    Pass();
    EXPECT_EQ(SoundThread::StopListSize(), 1u);
    Looping("bus.wav", 2);
    ASSERT_EQ(Channels("bus").size(), 1u);
    Pass();
    EXPECT_TRUE(Channels("bus").empty());
    EXPECT_EQ(Channels("car").size(), 1u);
    EXPECT_EQ(SoundThread::StopListSize(), 0u);
}

TEST_F(SoundPlayerTest, AnUpdateOfAStoppedRecordStartsNothing) {
    Looping("car.wav", 9);
    Looping("bus.wav", 1);
    G_WRAPPER::StopWav("bus.wav");
    Pass();
    ASSERT_TRUE(Channels("bus").empty());
    Looping("bus.wav", 1, 0.0, false, 30.0);
    EXPECT_TRUE(Channels("bus").empty());
    EXPECT_EQ(SoundThread::ListedCount(), 2u);
    // Another id is another sound.
    Looping("bus.wav", 2);
    EXPECT_EQ(Channels("bus").size(), 1u);
}

TEST_F(SoundPlayerTest, AStolenChannelLeavesTheList) {
    Looping("bus.wav");
    for (int i = 0; i < 32; ++i) Once2d("butt_down.wav");  // the oldest channel goes
    EXPECT_EQ(SoundThread::ListedCount(), 1u);
    Pass();
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
}

TEST_F(SoundPlayerTest, TheRadioChainIsAttachedOnceWithItsSettings) {
    Once3d("4_people.wav", 1, -0.4, true, true);
    Pass();
    Pass();
    const auto ch = Channels("4_people", true);
    ASSERT_EQ(ch.size(), 1u);
    ASSERT_EQ(ch[0].dsps.size(), 4u);
    const int order[] = {FMOD_DSP_TYPE_HIGHPASS, FMOD_DSP_TYPE_LOWPASS, FMOD_DSP_TYPE_THREE_EQ,
                         FMOD_DSP_TYPE_DISTORTION};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ch[0].dsps[i].type, order[i]) << i;
        EXPECT_TRUE(ch[0].dsps[i].active) << i;
    }
    EXPECT_FLOAT_EQ(ch[0].dsps[0].params[FMOD_DSP_HIGHPASS_CUTOFF], 2000.0f);
    EXPECT_FLOAT_EQ(ch[0].dsps[1].params[FMOD_DSP_LOWPASS_CUTOFF], 3800.0f);
    EXPECT_FLOAT_EQ(ch[0].dsps[2].params[FMOD_DSP_THREE_EQ_MIDGAIN], 0.5f);
    EXPECT_FLOAT_EQ(ch[0].dsps[3].params[FMOD_DSP_DISTORTION_LEVEL], 0.981f);
}

TEST_F(SoundPlayerTest, AnUpdateThatTurnsTheRadioOnBuildsTheChain) {
    Once3d("4_people.wav", 1, -0.4, true, false);
    Once3d("4_people.wav", 1, -0.4, true, true);  // the update runs a pass
    const auto ch = Channels("4_people", true);
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0].dsps.size(), 4u);
    EXPECT_EQ(error_lines("2010172301"), 0);
}

TEST_F(SoundPlayerTest, TheCarsEngineLoopsPastItsSampleAndAOneShotEnds) {
    Looping("car.wav", 0, 0.0, false, 10.0);  // 0.5 s of sound
    Once3d("imthere.wav");                   // 0.3 s
    Run(2.0);
    EXPECT_EQ(Channels("car").size(), 1u);
    EXPECT_TRUE(Channels("imthere").empty());
    EXPECT_EQ(SoundThread::ListedCount(), 2u);
    G_WRAPPER::StopWav("car.wav");
    Pass();
    EXPECT_EQ(SoundThread::ListedCount(), 0u) << "the ended one counts as stopped";
}

TEST_F(SoundPlayerTest, ABusLoopingForTenMinutesWithRepeatedStopsKeepsTheStopListSmall) {
    size_t most = 0;
    bool bus = false;
    for (int frame = 0; frame < 6000; ++frame) {  // 10 minutes at 100 ms
        soundtest::g_now += 100'000'000;
        const int second = frame / 10;
        const bool want = second % 20 >= 5;  // 5 s gone, 15 s driving
        if (want) {
            Looping("bus.wav", 4, 0.5, false, 5.0);
            if (frame % 50 == 0) Once3d("imthere.wav", frame);  // ends by itself
        } else if (bus) {
            G_WRAPPER::StopWav("bus.wav");
        }
        bus = want;
        Pass();
        most = std::max(most, SoundThread::StopListSize());
    }
    EXPECT_EQ(most, 0u);
    EXPECT_EQ(Channels("bus").size(), 1u) << "driving again at the end";
}

TEST_F(SoundPlayerTest, BadNamesPlayNothingAndUnknownOnesAreLogged) {
    for (const char* file : {"", ".wav", ".wav.wav"}) Once2d(file);
    EXPECT_TRUE(System(false).channels.empty());
    EXPECT_EQ(read(plugin_dir() + "error.log"), "");
    Once2d("nothing_like_it.wav");
    EXPECT_EQ(error_lines("2010291351"), 1);
    EXPECT_NE(read(plugin_dir() + "error.log").find("Unable to initialize FMOD-Channel!"), std::string::npos);
    EXPECT_TRUE(System(false).channels.empty());
}

TEST_F(SoundPlayerTest, TheOldVersionLineIsWrittenOnlyBelowTheExpectedOne) {
    EXPECT_EQ(SoundThread::VersionLine(0x20204), "");
    EXPECT_EQ(SoundThread::VersionLine(0x20203), "");
    EXPECT_EQ(SoundThread::VersionLine(0x20202), "FMOD version 2.02.02 loaded but 2.02.04 expected. Try anyway ...");
    EXPECT_EQ(event_log().find("FMOD version"), std::string::npos);
    // Each system has its own copy of the bank and plays only from it.
    Once2d("butt_down.wav");
    Once3d("4_people.wav");
    EXPECT_EQ(System(false).channels.size(), 1u);
    EXPECT_EQ(System(true).channels.size(), 1u);
}

class SoundWithoutBankTest : public SoundPlayerTest {
protected:
    SoundWithoutBankTest() { with_bank_ = false; }
};

TEST_F(SoundWithoutBankTest, TheSystemsStartAndEveryRequestIsLogged) {
    EXPECT_TRUE(System(false).initialised);
    EXPECT_TRUE(System(true).initialised);
    Once2d("butt_down.wav");
    Looping("bus.wav");
    Once3d("4_people.wav");
    EXPECT_EQ(error_lines("2010291351"), 3);
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
    Pass();
}

class SoundToFilesTest : public SoundPlayerTest {
protected:
    SoundToFilesTest() { audio_ = "wav:" + (dir_.path() / "out").string(); }
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "out");
        SoundPlayerTest::SetUp();
    }
};

TEST_F(SoundToFilesTest, ChatterLandsOnTheSecondDeviceAndEffectsOnTheFirst) {
    G_WRAPPER::SetChatterOutput(2);
    EXPECT_EQ(G_WRAPPER::GetChatterOutput(), 1);
    Once3d("4_people.wav", 1, 0.5, true);
    Once2d("butt_down.wav");
    Looping("bus.wav");  // a pass renders the systems of the listed sounds
    Run(0.5);
    const auto heard = [](const zfmod::ProbeSystem& s, int driver) {
        for (const auto& d : s.devices)
            if (d.driver == driver && d.peak > 0.01 && std::filesystem::exists(d.wav_path)) return true;
        return false;
    };
    EXPECT_TRUE(heard(System(true), 1));
    EXPECT_FALSE(heard(System(true), 0));
    EXPECT_TRUE(heard(System(false), 0));
    EXPECT_FALSE(heard(System(false), 1));
}

// The settings loader starts the systems only with sound on; with it off
// nothing reaches the player.
class SoundSwitchTest : public gametest::GameTest {};

TEST_F(SoundSwitchTest, SoundOffMakesNoSystemAndRequestsDoNothing) {
    setenv("ZOLTAIR_AUDIO", "null", 1);
    for (const int on : {0, 1}) {
        const size_t before = zfmod::ProbeSystems().size();
        write(plugin_dir() + "zoltair.ini", "[SETTINGS]\nsound_fmod=" + std::to_string(on) + "\n");
        global_clear_ini_cache();
        G_WRAPPER::InitWrapper(12000);
        EXPECT_EQ(G_WRAPPER::IsSoundEnabled(), on == 1);
        EXPECT_EQ(zfmod::ProbeSystems().size(), before + (on ? 2u : 0u)) << on;
        KillFMOD();
    }
    SoundServices services;
    ScopedSeam<SoundPort> seam(services);
    G_WRAPPER::StoreLoaderFlags(false, false, true, false);
    G_WRAPPER::PlaySoundAt(Int_3FPOINT(), false, "bus.wav", false, 0.0, 0.0, true, 0.0, 0, false, false, false);
    G_WRAPPER::StopWav("bus.wav");
    G_WRAPPER::UpdateSoundVolume();
    EXPECT_EQ(SoundThread::ListedCount(), 0u);
    EXPECT_EQ(SoundThread::StopListSize(), 0u);
    EXPECT_EQ(error_lines("2010291351"), 0);
}

}  // namespace
