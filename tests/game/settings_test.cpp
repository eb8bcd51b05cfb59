// The settings loader and the accessors with rules of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/aircraft_position.h"
#include "game/driver_links.h"
#include "game/flight_plan.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/settings_loader.h"
#include "game_fixture.h"
#include "plugin/datarefs.h"
#include "plugin/sim_time.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace {

using gametest::GameTest;

class Settings : public GameTest {
protected:
    XString ini_text(const char* section, const char* key, bool* found = nullptr) {
        DataCont v;
        IniWorker worker;
        const bool ok = worker.GetValue(section, key, &v);
        if (found) *found = ok;
        return v.GetString();
    }
    void set_key(const char* section, const char* key, const char* value) {
        global_set_ini_value(section, key, DataCont(XString(value)));
    }
};

TEST_F(Settings, EmptyIniGainsEveryKeyWithItsDefault) {
    write(plugin_dir() + "zoltair.ini", "");
    global_clear_ini_cache();
    G_WRAPPER::InitWrapper(12000);

    struct Row {
        const char* section;
        const char* key;
        const char* value;
    };
    const Row rows[] = {
        {"SETTINGS", "no_weight_lock", "0"},       {"MISC", "act_vers", "V1.413"},
        {"SETTINGS", "time_mashine_offset", "15"}, {"SETTINGS", "date_format", "1"},
        {"SETTINGS", "time_format", "1"},          {"SETTINGS", "max_legs_dest", "8"},
        {"SETTINGS", "waeh_seperator", "1"},       {"SETTINGS", "start_always_with_xp", "1"},
        {"SETTINGS", "only_water_runways", "0"},   {"SETTINGS", "ignore_small_airfields", "1"},
        {"SETTINGS", "min_rnw_lenght", "0"},       {"SETTINGS", "ignore_grass_runways", "0"},
        {"SETTINGS", "ignore_no_features_airfields", "1"},
        {"SETTINGS", "ignore_running_engines", "0"},
        {"SETTINGS", "ignore_lights", "0"},        {"SETTINGS", "no_low_flying_fine", "0"},
        {"SETTINGS", "color_scheme", "3"},         {"SETTINGS", "unit_system_weight", "2"},
        {"SETTINGS", "unit_system_distance", "2"}, {"SETTINGS", "currency", "1"},
        {"SETTINGS", "max_flighttime", "30"},      {"SETTINGS", "min_flighttime", "10"},
        {"SETTINGS", "ignore_laminar", "0"},       {"SETTINGS", "al_max_flighttime", "60"},
        {"SETTINGS", "al_min_flighttime", "35"},   {"SETTINGS", "spawn_ramp_statics", "1"},
        {"SETTINGS", "spawn_rescue_smoke", "1"},   {"SETTINGS", "heli_parachute", "1"},
        {"SETTINGS", "real_time_shedule", "0"},    {"SETTINGS", "try_oly_helipads", "0"},
        {"SETTINGS", "no_heli_rwy_calc", "0"},     {"SETTINGS", "enable_maintenance", "1"},
        {"SETTINGS", "enable_xplane_failures", "1"},
        {"SETTINGS", "hide_vr_keyboard", "0"},     {"SETTINGS", "bold_font", "0"},
        {"SETTINGS", "ignore_laminar_planes", "0"}, {"SETTINGS", "only_own_routes", "0"},
        {"SETTINGS", "ignore_seat_number", "0"},   {"SETTINGS", "realistic_income", "1"},
        {"SETTINGS", "menu_placement", "1"},       {"SETTINGS", "rescue_mode", "0"},
        {"MISC", "last_tip", "0"},                 {"SETTINGS", "play_baording_sounds", "1"},
        {"SETTINGS", "play_chatter_sounds", "1"},  {"SETTINGS", "sound_volume", nullptr},
        {"SETTINGS", "sound_fmod", "1"},           {"MISC", "last_path", ""},
        {"SETTINGS", "rep_disable_maintenance", "1"},
        {"SETTINGS", "rep_disable_failures", "0"}, {"SETTINGS", "rep_disable_annual", "0"},
        {"SETTINGS", "rep_disable_detection", "0"}, {"SETTINGS", "chatter_output", "1"},
        {"SETTINGS", "chatter_loudness", nullptr}, {"SETTINGS", "ferry_al_min_flighttime", nullptr},
        {"SETTINGS", "ferry_al_max_flighttime", nullptr},
        {"SETTINGS", "ferry_weight_from", nullptr}, {"SETTINGS", "ferry_weight_to", nullptr},
        {"SETTINGS", "ferry_ignore_laminar", "0"}, {"SETTINGS", "ferry_heli_allowed", "1"},
        {"SETTINGS", "ferry_plane_allowed", "1"},  {"SETTINGS", "disable_fps_cnt", "0"},
        {"SETTINGS", "allow_charter_everywhere", "0"},
        {"SETTINGS", "allow_image_storing", "1"},  {"SETTINGS", "allow_autosync", "1"},
        {"SETTINGS", "upd_info_done", "0"},        {"SETTINGS", "auto_set_payload", "1"},
        {"SETTINGS", "win_x_offset", "0"},         {"SETTINGS", "win_y_offset", "0"},
    };
    for (const Row& row : rows) {
        bool found = false;
        const XString value = ini_text(row.section, row.key, &found);
        EXPECT_TRUE(found) << row.key;
        if (row.value) {
            EXPECT_EQ(value, row.value) << row.key;
        }
    }
    const struct {
        const char* key;
        double value;
    } doubles[] = {{"sound_volume", 1.0},
                   {"chatter_loudness", 0.8},
                   {"ferry_al_min_flighttime", 60.0},
                   {"ferry_al_max_flighttime", 400.0},
                   {"ferry_weight_from", 800.0},
                   {"ferry_weight_to", 80000.0}};
    for (const auto& d : doubles)
        EXPECT_NEAR(std::atof(ini_text("SETTINGS", d.key).c_str()), d.value, 1e-6) << d.key;

    bool found = true;
    ini_text("MISC", "notify_re", &found);
    EXPECT_FALSE(found);
    ini_text("MISC", "notify_ek", &found);
    EXPECT_FALSE(found);

    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 3u);
    EXPECT_EQ(G_WRAPPER::GetCurrency(), 1);
    EXPECT_EQ(G_WRAPPER::GetWeightUnitSystem(), 2);
    EXPECT_TRUE(G_WRAPPER::GetShowVrKeyboard());
    EXPECT_FLOAT_EQ(G_WRAPPER::GetChatterLoudness(), 0.8f);
    EXPECT_EQ(G_WRAPPER::GetChatterOutput(), 0);  // 1 is stored as 0
    EXPECT_EQ(error_lines("200302242") + error_lines("200302244") + error_lines("200302245"), 0);
}

TEST_F(Settings, EachKeyOfTheTableIsLoadedOnce) {
    std::set<std::string> seen;
    for (const SavedSetting& row : G_WRAPPER::SavedSettings())
        EXPECT_TRUE(seen.insert(std::string(row.section) + "/" + row.key).second) << row.key;
}

TEST_F(Settings, RangesCorrectOnlyTheirOwnOutliers) {
    const SettingRange units{1, 2, 1, 0, ""};
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{1, 1}, {2, 2}, {0, 1}, {3, 1}, {-4, -4}};
    for (const auto& c : cases) EXPECT_EQ(units.Correct(c.in), c.out) << c.in;
    EXPECT_EQ(SettingRange{}.Correct(77), 77) << "a row without a range takes every value";
}

TEST_F(Settings, ResetBringsBackTheDefaultsAndAFreshSession) {
    G_WRAPPER::SetNoWeightLock(true);
    G_WRAPPER::StoreCurrency(3);
    G_WRAPPER::SetAccountCache(2, 90, "Ann", "logo.png");
    G_WRAPPER::SetInitRunning(true);
    G_WRAPPER::SetAircraftPosition({47.0, 8.0, 90.0});
    G_WRAPPER::AddUserDataRequest("DELETE FROM x");
    G_WRAPPER::ResetSettingsState();
    EXPECT_FALSE(G_WRAPPER::GetNoWeightLock());
    EXPECT_EQ(G_WRAPPER::GetCurrency(), 1);
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 3u);
    EXPECT_EQ(G_WRAPPER::GetDifficulty(), 0u);
    EXPECT_EQ(G_WRAPPER::GetManagerName(), "");
    EXPECT_FALSE(G_WRAPPER::IsInitRunning());
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition().heading, 0.0);
    std::vector<XString> requests;
    G_WRAPPER::TakeUserDataRequests(requests);
    EXPECT_TRUE(requests.empty());
}

TEST_F(Settings, StoredValuesAreReadWithTheirRules) {
    set_key("SETTINGS", "date_format", "5");
    set_key("SETTINGS", "time_format", "0");
    set_key("SETTINGS", "hide_vr_keyboard", "1");
    set_key("SETTINGS", "disable_fps_cnt", "1");
    set_key("SETTINGS", "chatter_output", "3");
    set_key("MISC", "act_vers", "V1.300");
    set_key("MISC", "notify_re", "1");
    set_key("MISC", "notify_ek", "0");
    set_key("SETTINGS", "ignore_laminar_planes", "1");
    set_key("SETTINGS", "min_rnw_lenght", "3281");
    set_key("SETTINGS", "color_scheme", "2");
    G_WRAPPER::InitWrapper(12000);

    EXPECT_EQ(G_WRAPPER::GetDateFormat(), 1);
    EXPECT_EQ(G_WRAPPER::GetTimeFormat(), 0);
    EXPECT_FALSE(G_WRAPPER::GetShowVrKeyboard());
    EXPECT_FALSE(G_WRAPPER::IsFpsCounterEnabled());
    EXPECT_EQ(G_WRAPPER::GetChatterOutput(), 2);
    EXPECT_EQ(ini_text("MISC", "act_vers"), "V1.413");
    EXPECT_TRUE(G_WRAPPER::GetNotifyRE());
    EXPECT_FALSE(G_WRAPPER::GetNotifyEK());
    EXPECT_TRUE(G_WRAPPER::GetIgnoreLaminarPlanes());
    EXPECT_EQ(G_WRAPPER::GetMinRunwayLength(), 1000);
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 2u);
}

TEST_F(Settings, DecimalsThatAreNoFiniteNumberReadAsTheDefault) {
    for (const char* written : {"nan", "NaN", "inf", "-inf"}) {
        SCOPED_TRACE(written);
        set_key("SETTINGS", "chatter_loudness", written);
        G_WRAPPER::InitWrapper(12000);
        EXPECT_FLOAT_EQ(G_WRAPPER::GetChatterLoudness(), 0.8f);
    }
    set_key("SETTINGS", "chatter_loudness", "0.25");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_FLOAT_EQ(G_WRAPPER::GetChatterLoudness(), 0.25f);
}

TEST_F(Settings, FlagsLoadedTogetherKeepEachItsOwnValue) {
    struct Case {
        const char* maintenance;
        const char* failures;
        const char* annual;
        const char* statics;
        const char* laminar;
        const char* boarding;
        const char* sound;
    };
    for (const Case c : {Case{"0", "1", "0", "0", "1", "0", "0"}, Case{"1", "0", "1", "1", "0", "1", "0"},
                         Case{"0", "0", "1", "0", "0", "1", "0"}}) {
        set_key("SETTINGS", "rep_disable_maintenance", c.maintenance);
        set_key("SETTINGS", "rep_disable_failures", c.failures);
        set_key("SETTINGS", "rep_disable_annual", c.annual);
        set_key("SETTINGS", "spawn_ramp_statics", c.statics);
        set_key("SETTINGS", "ignore_laminar_planes", c.laminar);
        set_key("SETTINGS", "play_baording_sounds", c.boarding);
        set_key("SETTINGS", "sound_fmod", c.sound);
        set_key("SETTINGS", "win_x_offset", c.statics[0] == '1' ? "12" : "0");
        set_key("SETTINGS", "win_y_offset", "-7");
        G_WRAPPER::InitWrapper(12000);
        G_WRAPPER::SetMaintenanceEnabled(true);
        G_WRAPPER::SetRepActive(true);
        EXPECT_EQ(G_WRAPPER::IsMaintenanceEnabled(false), c.maintenance[0] == '0') << c.maintenance;
        EXPECT_EQ(G_WRAPPER::IsRepFailuresEnabled(), c.failures[0] == '0') << c.failures;
        EXPECT_EQ(G_WRAPPER::IsRepAnnualEnabled(), c.annual[0] == '0') << c.annual;
        EXPECT_EQ(G_WRAPPER::GetSpawnRampStatics(), c.statics[0] == '1');
        EXPECT_EQ(G_WRAPPER::GetIgnoreLaminarPlanes(), c.laminar[0] == '1');
        EXPECT_EQ(G_WRAPPER::GetPlayBoardingSounds(), c.boarding[0] == '1');
        EXPECT_FALSE(G_WRAPPER::IsSoundEnabled());
        int32_t x = 0, y = 0;
        G_WRAPPER::GetWindowOffset(&x, &y);
        EXPECT_EQ(x, c.statics[0] == '1' ? 12 : 0);
        EXPECT_EQ(y, -7);
        G_WRAPPER::SetRepActive(false);
    }
}

TEST_F(Settings, OutOfRangeUnitsAndCurrencyBecomeOneWithOneErrorLineEach) {
    set_key("SETTINGS", "currency", "7");
    set_key("SETTINGS", "unit_system_weight", "3");
    set_key("SETTINGS", "unit_system_distance", "0");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(G_WRAPPER::GetCurrency(), 1);
    EXPECT_EQ(G_WRAPPER::GetWeightUnitSystem(), 1);
    EXPECT_EQ(G_WRAPPER::GetDistanceUnitSystem(), 1);
    EXPECT_EQ(error_lines("200302242"), 1);
    EXPECT_EQ(error_lines("200302244"), 1);
    EXPECT_EQ(error_lines("200302245"), 1);
    G_WRAPPER::SetCurrency(-2);  // negative values pass
    EXPECT_EQ(G_WRAPPER::GetCurrency(), -2);
    EXPECT_EQ(error_lines("200302242"), 1);
}

TEST_F(Settings, SoundStartsOnlyWhenSwitchedOn) {
    struct : DriverOps {
        int started = 0;
        void InitSoundSystems() override { ++started; }
    } driver;
    ScopedSeam<DriverOps> seam(driver);
    int& started = driver.started;
    set_key("SETTINGS", "sound_fmod", "0");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(G_WRAPPER::IsSoundEnabled());
    set_key("SETTINGS", "sound_fmod", "1");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(started, 1);
}

TEST_F(Settings, LoaderClearsTheDoneFlagsAndBusy) {
    G_WRAPPER::SetAirportLoaderDone();
    G_WRAPPER::SetWorkerBusy(1);
    G_WRAPPER::InitWrapper(12000);
    EXPECT_FALSE(G_WRAPPER::IsAirportLoaderDone());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    EXPECT_EQ(G_WRAPPER::GetXPVersion(), 12000u);
}

TEST_F(Settings, AccessorRules) {
    struct Case {
        int32_t in;
        int32_t date;
        int32_t chatter;
    };
    for (const Case c : {Case{5, 1, 4}, Case{2, 2, 1}, Case{-1, -1, -1}, Case{0, 0, 0}, Case{3, 1, 2}}) {
        G_WRAPPER::SetDateFormat(c.in);
        G_WRAPPER::SetChatterOutput(c.in);
        EXPECT_EQ(G_WRAPPER::GetDateFormat(), c.date) << c.in;
        EXPECT_EQ(G_WRAPPER::GetChatterOutput(), c.chatter) << c.in;
    }

    G_WRAPPER::SetMinRunwayLength(3281);
    EXPECT_EQ(G_WRAPPER::GetMinRunwayLength(), 1000);
    G_WRAPPER::SetMinRunwayLength(3280);
    EXPECT_EQ(G_WRAPPER::GetMinRunwayLength(), 999);

    G_WRAPPER::SetMaxLegsDest(0);
    EXPECT_EQ(G_WRAPPER::GetMaxLegsDest(), 10);
    G_WRAPPER::SetMaxLegsDest(4);
    EXPECT_EQ(G_WRAPPER::GetMaxLegsDest(), 4);

    int32_t x = -1, y = -1;
    G_WRAPPER::SetWindowOffset(0, 40);
    EXPECT_FALSE(G_WRAPPER::GetWindowOffset(&x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 40);
    G_WRAPPER::SetWindowOffset(-5, 40);
    EXPECT_TRUE(G_WRAPPER::GetWindowOffset(&x, &y));

    double lat = 0, lon = 0;
    G_WRAPPER::SetSarPosition(47.0, 8.0);
    G_WRAPPER::SetAccountCache(1, 80, "", "");
    EXPECT_FALSE(G_WRAPPER::GetSarPosition(&lat, &lon));
    G_WRAPPER::SetAccountCache(2, 80, "", "");
    EXPECT_TRUE(G_WRAPPER::GetSarPosition(&lat, &lon));
    EXPECT_EQ(lat, 47.0);
    G_WRAPPER::SetRequirementPosition(47.0, 0.0);
    EXPECT_FALSE(G_WRAPPER::GetRequirementPosition(&lat, &lon));

    const struct {
        double condition;
        int32_t chance;
    } chances[] = {{10.0, 20}, {10.5, 35}, {20.0, 35}, {30.0, 50}, {40.0, 60},
                   {50.0, 75}, {60.0, 85}, {60.1, 100}, {-3.0, 20}};
    for (const auto& c : chances) EXPECT_EQ(G_WRAPPER::GetFailureChance(c.condition), c.chance) << c.condition;

    EXPECT_FLOAT_EQ(G_WRAPPER::GetHeadingDifference(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(G_WRAPPER::GetHeadingDifference(10.0f, 350.0f), 20.0f);
    EXPECT_FLOAT_EQ(G_WRAPPER::GetHeadingDifference(0.0f, 180.0f), 180.0f);

    struct SimTimeShell : gametest::RecordingShell {
        bool IsSystemTimeUsed() override { return ::IsSystemTimeUsed(); }
    } sim_time_shell;
    ScopedShellStandIn seam(sim_time_shell);
    FindSimDataRefs();
    simhost::set_int("sim/time/use_system_time", 0);
    G_WRAPPER::SetRealTimeSchedule(false);
    EXPECT_FALSE(G_WRAPPER::IsRealTimeSchedule());
    simhost::set_int("sim/time/use_system_time", 1);
    EXPECT_TRUE(G_WRAPPER::IsRealTimeSchedule());
    simhost::set_int("sim/time/use_system_time", 0);
    G_WRAPPER::SetRealTimeSchedule(true);
    EXPECT_TRUE(G_WRAPPER::IsRealTimeSchedule());
}

TEST_F(Settings, EnginesCountUnlessIgnored) {
    struct Shell : gametest::RecordingShell {
        bool IsEngineRunning() override { return true; }
    } shell;
    InstallShellStandIn(&shell);
    AircraftData aircraft;
    G_WRAPPER::SetIgnoreRunningEngines(false);
    EXPECT_FALSE(G_WRAPPER::CheckIgnoreRunningEngines(aircraft));
    EXPECT_TRUE(G_WRAPPER::AreEnginesRunning(aircraft));
    aircraft.no_fuel_capacity = true;
    EXPECT_TRUE(G_WRAPPER::CheckIgnoreRunningEngines(aircraft));
    EXPECT_FALSE(G_WRAPPER::AreEnginesRunning(aircraft));
    aircraft.no_fuel_capacity = false;
    G_WRAPPER::SetIgnoreRunningEngines(true);
    EXPECT_FALSE(G_WRAPPER::AreEnginesRunning(aircraft));
    InstallShellStandIn(&shell_);
}

TEST_F(Settings, InitBasicsReportsTheDatabaseCheck) {
    write(plugin_dir() + "error.log", "old\n");
    struct : DriverOps {
        bool check = false;
        bool PreCheckDB() override { return check; }
    } driver;
    auto seam = std::make_unique<ScopedSeam<DriverOps>>(driver);
    bool& check = driver.check;
    EXPECT_FALSE(G_WRAPPER::InitBasics(0));
    EXPECT_FALSE(std::filesystem::exists(plugin_dir() + "error.log")) << "the last run's logs go";
    check = true;
    EXPECT_TRUE(G_WRAPPER::InitBasics(0));
    seam.reset();
    XString gameDb;
    global_get_db_file_path(GAME_DATA, gameDb);
    std::filesystem::create_directories(std::string(gameDb));  // no database can open there
    EXPECT_FALSE(G_WRAPPER::InitBasics(0)) << "a game database that does not open is no success";
    EXPECT_EQ(error_lines("2009201555"), 1);
}

TEST_F(Settings, MaintenanceFollowsTheMaintenancePlugin) {
    G_WRAPPER::SetMaintenanceEnabled(true);
    G_WRAPPER::SetRepDisables(true, true, false);
    G_WRAPPER::SetRepActive(false);
    EXPECT_TRUE(G_WRAPPER::IsMaintenanceEnabled(false));
    G_WRAPPER::SetRepActive(true);
    EXPECT_FALSE(G_WRAPPER::IsMaintenanceEnabled(false));
    EXPECT_TRUE(G_WRAPPER::IsMaintenanceEnabled(true));
    EXPECT_FALSE(G_WRAPPER::IsRepFailuresEnabled());
    EXPECT_TRUE(G_WRAPPER::IsRepAnnualEnabled());
    G_WRAPPER::SetRepDisables(false, false, false);
    EXPECT_TRUE(G_WRAPPER::IsMaintenanceEnabled(false));
    G_WRAPPER::SetRepActive(false);
}

TEST_F(Settings, MiscStateKeys) {
    set_key("MISC", "crashed", "1");
    EXPECT_TRUE(G_WRAPPER::CheckCrashedFlag());
    EXPECT_EQ(ini_text("MISC", "crashed"), "0");
    EXPECT_FALSE(G_WRAPPER::CheckCrashedFlag());

    EXPECT_FALSE(G_WRAPPER::HasDBVersionKey());
    set_key("MISC", "zolt_db_version", "V1.413");
    EXPECT_TRUE(G_WRAPPER::HasDBVersionKey());

    uint32_t state = 0;
    G_WRAPPER::SetServerComState(666, 1, 2);
    EXPECT_FALSE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 666u);
    EXPECT_EQ(ini_text("MISC", "srv_data_error"), "2");
    G_WRAPPER::SetServerComState(static_cast<uint32_t>(-1), 1, 2);
    EXPECT_TRUE(G_WRAPPER::CheckSrvDataState(&state));

    G_WRAPPER::SetNotifyEK(true);
    EXPECT_EQ(ini_text("MISC", "notify_ek"), "1");
    G_WRAPPER::SetActVersion("V1.500");
    EXPECT_EQ(ini_text("MISC", "zolt_version"), "V1.500");
    EXPECT_EQ(G_WRAPPER::GetActVersion(), "V1.500");
    G_WRAPPER::SetEnableXPlaneFailures(false);
    EXPECT_EQ(ini_text("SETTINGS", "enable_xplane_failures"), "0");
    EXPECT_FALSE(G_WRAPPER::GetEnableXPlaneFailures());
}

class WithTexts : public Settings {
protected:
    void SetUp() override {
        Settings::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        const fs::path target = fs::path(plugin_dir()) / "64";
        fs::create_directories(target);
        fs::copy_file(built / "ZOLTENG.dll", target / "ZOLTENG.dll", fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        global_free_language_library();
        Settings::TearDown();
    }
};

TEST_F(WithTexts, LoaderWritesEveryPlaceholderFileAgainAtEachStart) {
    G_WRAPPER::InitWrapper(12000);
    const std::string objects = global_get_objects_path();
    const char* folders[] = {"RampStarts/Vehicles/Bus/",  "RampStarts/Vehicles/Limo/",
                             "RampStarts/Pax/Casual/",    "Parachute/",
                             "RampStarts/Luggage/Cargo/", "Custom/",
                             "Emergency/",                "Rescue/CrashedAircraft/"};
    for (const char* folder : folders)
        EXPECT_TRUE(std::filesystem::exists(objects + folder + "place_your_objects_here.txt")) << folder;
    const std::string file = objects + "Custom/place_your_objects_here.txt";
    write(file, "old text that is much longer than the placeholder text of any language, surely");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(read(file), global_get_text(191));
    EXPECT_FALSE(global_get_text(191).empty());
}

TEST_F(WithTexts, AnObjectFolderThatCannotBeMadeIsLoggedAndTheStartGoesOn) {
    const std::string objects = global_get_objects_path();
    std::filesystem::create_directories(objects);
    write(objects + "Custom", "a file where the folder belongs");
    EXPECT_NO_THROW(G_WRAPPER::InitWrapper(12000));
    EXPECT_TRUE(std::filesystem::is_regular_file(objects + "Custom"));
    EXPECT_TRUE(std::filesystem::exists(objects + "Emergency/place_your_objects_here.txt"));
    EXPECT_TRUE(std::filesystem::exists(objects + "Rescue/CrashedAircraft/place_your_objects_here.txt"));
    EXPECT_EQ(error_lines("2003011308"), 1);
}

TEST_F(WithTexts, AfterTheLastTipTheFirstComesTwice) {
    G_WRAPPER::StoreTipCounter(13);
    EXPECT_EQ(G_WRAPPER::GetNextTip(), global_get_text(486));
    EXPECT_EQ(ini_text("MISC", "last_tip"), "14");
    EXPECT_EQ(G_WRAPPER::GetNextTip(), global_get_text(469));
    EXPECT_EQ(ini_text("MISC", "last_tip"), "14") << "the wrap does not write";
    EXPECT_EQ(G_WRAPPER::GetNextTip(), global_get_text(469));
    EXPECT_EQ(ini_text("MISC", "last_tip"), "1");
    EXPECT_FALSE(global_get_text(469).empty());
}

}  // namespace
