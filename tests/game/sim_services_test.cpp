// The driver's window openers, simulator forwarders, static descriptors,
// sounds and music.
#include "game/sim_services.h"
#include "game/sound_services.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/datacont.h"
#include "core/ini.h"
#include "core/xstring.h"
#include "game/aircraft_records.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "game_fixture.h"
#include "support/seams.h"
#include "simhost/world_host.h"
#include "support/shell_stand_in.h"

namespace {

// Records the shell calls of the services.
class ServiceShell : public gametest::RecordingShell {
public:
    float start_agl = 0.0f;
    bool door = false;
    bool canopy = false;
    void ReInitAircrafts(XWindow*) override { calls.push_back("ReInitAircrafts"); }
    void ShowTabletTab(uint32_t tab, bool create) override {
        calls.push_back("ShowTabletTab " + std::to_string(tab) + (create ? " made" : ""));
    }
    double GetFailureMtbf(const AircraftData& aircraft) override {
        calls.push_back("Mtbf " + std::to_string(aircraft.plane_id));
        return 1234.5;
    }
    void ReInitCitiesFor(XWindow*) override { calls.push_back("ReInitCitiesFor"); }
    float GetStartYAgl() override { return start_agl; }
    bool IsAnyDoorOpen() override { return door; }
    bool IsCanopyOpen() override { return canopy; }
    void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch,
                           bool useView) override {
        *x = 1.0;
        *y = 2.0;
        *z = 3.0;
        *heading = 90.0;
        *pitch = 5.0;
        calls.push_back(useView ? "Camera view" : "Camera");
    }
};

// A music player and sound port that note what they are asked.
struct MusicLog {
    std::vector<std::string> calls;
    int players = 0;
};

class FakePlayer : public MusicWorker {
public:
    explicit FakePlayer(MusicLog* log) : log_(log) {}
    void StopThread() override { log_->calls.push_back("StopThread"); }
    void Play(const XString& track, uint32_t position, float) override {
        log_->calls.push_back("Play " + track + " " + std::to_string(position));
    }

private:
    MusicLog* log_;
};

class FakeSound : public SoundPort {
public:
    explicit FakeSound(MusicLog* log) : log_(log) {}
    void PlaySound(Int_3FPOINT, bool, const XString& file, double, bool, double, int32_t, bool, bool, bool,
                   bool, bool loop, float master) override {
        log_->calls.push_back("Sound " + file + (loop ? " looping" : " once") + Tenths(master));
    }
    void StopWav(const XString& file) override { log_->calls.push_back("Stop " + file); }
    void RunPass(float master) override { log_->calls.push_back("Pass" + Tenths(master)); }
    static std::string Tenths(float v) { return " " + std::to_string(static_cast<int>(v * 10.0f + 0.5f)); }
    std::unique_ptr<MusicWorker> MakeMusicPlayer() override {
        ++log_->players;
        return std::make_unique<FakePlayer>(log_);
    }
    void SetTrackName(const XString& track) override { log_->calls.push_back("Name " + track); }
    void SetPosition(uint32_t seconds) override { log_->calls.push_back("Seek " + std::to_string(seconds)); }

private:
    MusicLog* log_;
};

class Services : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InstallShellStandIn(&services_shell_);
    }
    ServiceShell services_shell_;
};

TEST_F(Services, OpenersPassTheirWindowNames) {
    const std::pair<void (*)(), const char*> openers[] = {
        {G_WRAPPER::OpenMainWindow, "ZOLT-Pilot"}, {G_WRAPPER::OpenEmployeeWindow, "ZOLT-Employee"},
        {G_WRAPPER::OpenMapWindow, "XMap"},        {G_WRAPPER::OpenNotepadWindow, "Notepad"},
        {G_WRAPPER::OpenRestoreWindow, "Restore"}, {G_WRAPPER::OpenSettingsWindow, "ZOLT-Settings"},
        {G_WRAPPER::OpenTabletWindow, "XTablet"},  {G_WRAPPER::OpenForceSetFBOWindow, "ForceSetFBO"},
    };
    for (const auto& [open, name] : openers) {
        services_shell_.calls.clear();
        open();
        EXPECT_EQ(services_shell_.calls, (std::vector<std::string>{std::string("CreateWindow ") + name}));
    }
    services_shell_.calls.clear();
    G_WRAPPER::StartAircraftReload(nullptr);
    G_WRAPPER::StartCityReload(nullptr);
    EXPECT_EQ(services_shell_.calls,
              (std::vector<std::string>{"ReInitAircrafts", "CreateWindow SplashScreen", "ReInitCitiesFor",
                                        "CreateWindow SplashScreen"}));
}

TEST_F(Services, AirborneAboveFiveMetresAndOpenings) {
    services_shell_.start_agl = 5.0f;
    EXPECT_FALSE(G_WRAPPER::IsAirborne());
    services_shell_.start_agl = 5.01f;
    EXPECT_TRUE(G_WRAPPER::IsAirborne());

    EXPECT_FALSE(G_WRAPPER::IsDoorOrCanopyOpen());
    services_shell_.canopy = true;
    EXPECT_TRUE(G_WRAPPER::IsDoorOrCanopyOpen());
    services_shell_.canopy = false;
    services_shell_.door = true;
    EXPECT_TRUE(G_WRAPPER::IsDoorOrCanopyOpen());
}

TEST_F(Services, CameraAndCoordinates) {
    double x = 0, y = 0, z = 0;
    G_WRAPPER::GetCameraPosition(&x, &y, &z);
    EXPECT_EQ(services_shell_.calls.back(), "Camera");
    EXPECT_EQ(z, 3.0);

    double lx = 0, ly = 0, lz = 0;
    G_WRAPPER::WorldToLocal(47.5, 8.25, &lx, &ly, &lz);
    DOUBLE3_POINT point;
    G_WRAPPER::WorldToLocalPoint(47.5, 8.25, point);
    EXPECT_EQ(point.x, lx);
    EXPECT_EQ(point.z, lz);
    double lat = 0, lon = 0;
    G_WRAPPER::LocalToWorld(lx, ly, lz, &lat, &lon);
    EXPECT_NEAR(lat, 47.5, 1e-6);
    EXPECT_NEAR(lon, 8.25, 1e-6);
}

TEST_F(Services, ForwardersReachTheShellAndTheSimulator) {
    G_WRAPPER::OpenTabletPage(0);
    G_WRAPPER::OpenTabletPage(2);
    G_WRAPPER::StopGameAndCloseWindows();
    AircraftData current;
    current.plane_id = 42;
    G_WRAPPER::SetActAirplane(current);
    EXPECT_EQ(G_WRAPPER::GetMeanTimeBetweenFailures(), 1234.5);
    EXPECT_EQ(services_shell_.calls, (std::vector<std::string>{"ShowTabletTab 54 made", "ShowTabletTab 56 made",
                                                               "StopZoltair", "Mtbf 42"}));
    G_WRAPPER::SetActAirplane(AircraftData());

    const auto path = simhost::root() / "Custom Scenery/objs/box.obj";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "I\n800\nOBJ\n";
    XPLMObjectRef object = G_WRAPPER::LoadObject(path.string());
    ASSERT_NE(object, nullptr);
    const char* refs[] = {"sim/custom/door", "sim/custom/light", nullptr};
    XPLMInstanceRef lit = G_WRAPPER::CreateInstanceWithDataRefs(object, refs);
    XPLMInstanceRef plain = G_WRAPPER::CreateInstanceWithDataRefs(object, nullptr);
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(simhost::world::instance(lit).datarefs, (std::vector<std::string>{"sim/custom/door", "sim/custom/light"}));
    EXPECT_TRUE(simhost::world::instance(plain).datarefs.empty());
    XPLMDestroyInstance(lit);
    XPLMDestroyInstance(plain);
    XPLMUnloadObject(object);
}

TEST_F(Services, UnknownStaticDescriptorIsAnEmptyBlackRecord) {
    for (uint32_t id : {0u, 1u, 29u, 4711u}) {
        const StaticDescriptor d = G_WRAPPER::GetStaticDescriptor(id);
        EXPECT_EQ(d.id, 0u);
        EXPECT_EQ(d.color.red, 0);
        EXPECT_EQ(d.color.green, 0);
        EXPECT_EQ(d.color.blue, 0);
        EXPECT_EQ(d.color.alpha, 1.0f);
        EXPECT_TRUE(d.text1.empty() && d.text2.empty() && d.text3.empty());
    }
}

TEST_F(Services, UpperCaseChangesOnlyTheLettersAToZ) {
    // A Latin-1 locale would upper-case the accented letters too.
    const std::string old = std::setlocale(LC_CTYPE, nullptr);
    const bool latin = std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1") || std::setlocale(LC_CTYPE, "de_DE");
    const XString source = "abz \xE9\xFC\xDF 1.x";
    EXPECT_EQ(source.ToUpper(), "ABZ \xE9\xFC\xDF 1.X");
    EXPECT_EQ(source, "abz \xE9\xFC\xDF 1.x");
    std::setlocale(LC_CTYPE, old.c_str());
    if (!latin) GTEST_SKIP() << "no Latin-1 locale installed: checked in the C locale only";
}

TEST_F(Services, SoundsOnlyWhileSoundIsOn) {
    MusicLog log;
    FakeSound sound(&log);
    ScopedSeam<SoundPort> seam(sound);
    struct Volume : ShellSound {
        double GetMasterVolume() override { return 0.7; }
    } volume;
    ScopedSeam<ShellSound> sim(volume);
    const auto requestAll = [] {
        G_WRAPPER::PlaySound(Int_3FPOINT(), true, "butt_up.wav", false, 0.0, 1.0, false, 0.0, 0, false, false,
                             false, false);
        G_WRAPPER::PlaySoundAt(Int_3FPOINT(), false, "bus.wav", false, 0.0, 0.0, true, 20.0, 3, false, false, false);
        G_WRAPPER::StopWav("bus.wav");
        G_WRAPPER::UpdateSoundVolume();
    };
    G_WRAPPER::StoreLoaderFlags(true, false, true, false);
    requestAll();
    EXPECT_TRUE(log.calls.empty());
    G_WRAPPER::StoreLoaderFlags(true, false, true, true);
    requestAll();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Sound butt_up.wav once 7", "Sound bus.wav looping 7",
                                                   "Stop bus.wav", "Pass 7"}));
}

TEST_F(Services, PlayingMusicMakesTheOnePlayerOnFirstUse) {
    MusicLog log;
    FakeSound sound(&log);
    ScopedSeam<SoundPort> seam(sound);
    global_set_ini_value("MISC", "music_track", DataCont(XString("before.mp3")));
    auto stored = [] {
        DataCont v;
        global_get_ini_value("MISC", "music_track", &v);
        return v.GetString();
    };

    G_WRAPPER::PlayMusicTrack("", 10, 1.0f);
    G_WRAPPER::PlayMusicTrack(XString(1, '\0'), 10, 1.0f);
    EXPECT_EQ(stored(), "before.mp3");
    EXPECT_EQ(log.players, 0);
    EXPECT_FALSE(G_WRAPPER::HasMusicWorker());

    G_WRAPPER::PlayMusicTrack("one.mp3", 0, 0.5f);
    G_WRAPPER::PlayMusicTrack("two.mp3", 42, 0.5f);
    EXPECT_EQ(stored(), "two.mp3");
    EXPECT_EQ(log.players, 1);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Play one.mp3 0", "Play two.mp3 42", "Name two.mp3", "Seek 42"}));

    G_WRAPPER::StopMusicThread();
    EXPECT_EQ(log.calls.back(), "StopThread");
    EXPECT_FALSE(G_WRAPPER::HasMusicWorker());
}

TEST_F(Services, MusicEntryPointsReachTheMusicPlayer) {
    setenv("ZOLTAIR_AUDIO", "null", 1);
    SoundServices sound;
    ScopedSeam<SoundPort> seam(sound);
    MusicThread::ResetState();

    // Artist, title and album of the track's list record; unknown tracks
    // leave the texts as they were.
    MusicTrack t;
    t.file_path = "/music/a.mp3";
    t.artist = "Artist";
    t.title = "Title";
    t.album = "Album";
    MusicThread::UsePlaylistForTest({t}, 0, 0);
    XString artist = "x", title = "y", album = "z";
    G_WRAPPER::GetMusicTrackInfo("/music/a.mp3", &artist, &title, &album);
    EXPECT_EQ(artist + "|" + title + "|" + album, "Artist|Title|Album");
    artist = "x";
    G_WRAPPER::GetMusicTrackInfo("/music/b.mp3", &artist, &title, &album);
    EXPECT_EQ(artist, "x");

    // The devices by number (index + 1) with the current driver.
    std::vector<MusicDriver> drivers;
    int32_t current = -1;
    ASSERT_TRUE(G_WRAPPER::GetSoundDrivers(drivers, &current));
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[1].number, 2);
    EXPECT_EQ(drivers[1].name, "Output 2");
    EXPECT_EQ(current, 0);

    // Device numbers count from 1; below 1 they pass unchanged.
    struct Case {
        int32_t number;
        int32_t driver;
    };
    for (const Case c : {Case{2, 1}, Case{1, 0}, Case{0, 0}, Case{-1, -1}}) {
        G_WRAPPER::SetMusicDevice(c.number);
        EXPECT_EQ(MusicThread::GetDriver(), c.driver) << c.number;
    }
    MusicThread::ResetState();
}

}  // namespace
