// The settings window, its general page and the save.
#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <typeinfo>

#include "settings_fixture.h"
#include "support/idle_game_object.h"
#include "support/wait_until.h"

namespace settingstest {
namespace {

using settings_page::AsDecimal;
using settings_page::AsFlag;
using settings_page::AsInt;

struct PreviewWatch : testsupport::IdleGameObject {
    int* removed;
    explicit PreviewWatch(int* r) : removed(r) {}
    void RemovePreviewObject() override { ++*removed; }
};

TEST_F(SettingsTest, WindowBuildsEveryPage) {
    SettingsSubView* general = General();
    ASSERT_NE(general, nullptr);
    const bool flags[7] = {true, true, true, false, true, true, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(settings_->f[i], flags[i]) << "flag " << i + 1;

    EXPECT_NE(dynamic_cast<RegionSubView*>(settings_->FindElement("settings_regions")), nullptr);
    EXPECT_NE(dynamic_cast<AccountsSubView*>(settings_->FindElement("settings_accounts")), nullptr);
    EXPECT_NE(dynamic_cast<AircraftSubView*>(settings_->FindElement("aircrafts_subview")), nullptr);
    EXPECT_NE(dynamic_cast<ApExclusionView*>(general->FindElement("ap_exclusion")), nullptr);
    EXPECT_NE(dynamic_cast<PoiSubView*>(settings_->FindElement("settings_pois")), nullptr);
    EXPECT_NE(dynamic_cast<ObjectsSubView*>(settings_->FindElement("objects_subview")), nullptr);
    auto* emergency = dynamic_cast<EmergencySubView*>(settings_->FindElement("emergency_admin"));
    ASSERT_NE(emergency, nullptr);
    EXPECT_EQ(emergency->Picker(), emergency->FindElement("objects_to_add_subview"));
}

TEST_F(SettingsTest, ClosingRemovesThePreviewObjectAndSavesNothing) {
    int removed = 0;
    testsupport::GameFactoryOf factory([&] { return std::make_unique<PreviewWatch>(&removed); });
    ScopedSeam<GameObjectFactory> seam(factory);
    WriteIni("max_flighttime=50\n");
    SettingsSubView* general = General();
    ASSERT_NE(general, nullptr);
    general->SetElementValue("max_flighttime", DataCont(99));
    settings_->RequestClose(false);
    simhost::advance_seconds(2.0);
    EXPECT_FALSE(testshell::IsListed(settings_));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(AsInt(Stored("max_flighttime")), 50);
}

TEST_F(SettingsTest, LoadShowsEveryKeyByItsKind) {
    WriteIni(
        "max_flighttime=45.9\nal_max_flighttime=-7.8\nchatter_output=0\nchatter_loudness=0.5\ncurrency=3\n"
        "rep_disable_maintenance=1\nstart_always_with_xp=1\nauto_set_payload=1\nferry_weight_to=3000\n"
        "time_mashine_offset=15\n");
    SettingsSubView* general = General();
    ASSERT_NE(general, nullptr);
    auto shown = [&](const char* name) { return general->GetElementValue(name); };
    EXPECT_EQ(shown("max_flighttime").GetType(), DC_INT);
    EXPECT_EQ(AsInt(shown("max_flighttime")), 45);
    EXPECT_EQ(AsInt(shown("al_max_flighttime")), -7);
    EXPECT_EQ(general->ChatterDevice(), 1);
    EXPECT_DOUBLE_EQ(AsDecimal(shown("chatter_loudness")), 0.5);
    EXPECT_EQ(AsInt(shown("currency")), 3);
    EXPECT_TRUE(AsFlag(shown("rep_disable_maintenance")));
    EXPECT_FALSE(AsFlag(shown("rep_disable_condition")));  // missing key
    EXPECT_TRUE(AsFlag(shown("start_always")));
    EXPECT_TRUE(AsFlag(shown("set_weight_auto")));
    EXPECT_EQ(AsInt(shown("ferry_weight_to")), 3000);
    EXPECT_EQ(AsInt(shown("boarding_offset")), 15);
    EXPECT_EQ(AsInt(shown("win_x_offset")), 0);  // missing key
    EXPECT_EQ(shown("save_butt").GetString(), global_get_textures_path() + "save.png");
}

TEST_F(SettingsTest, CombosOfferTheirItemsAndTheDevicesOfTheSoundSide) {
    auto items = [](XWindow* page, const char* name) {
        std::vector<std::pair<int, std::string>> out;
        auto* combo = dynamic_cast<XCombo*>(page->FindElement(name));
        if (!combo) return out;
        for (const ComboRow& r : combo->Items()) out.emplace_back(r.value, r.text);
        return out;
    };
    {
        SettingsSubView* general = General();
        ASSERT_NE(general, nullptr);
        using Items = std::vector<std::pair<int, std::string>>;
        EXPECT_EQ(items(general, "currency"), (Items{{1, "EUR \x80"}, {2, "USD $"}, {3, "GBR \xA3"}}));
        EXPECT_EQ(items(general, "font_size").size(), 6u);
        EXPECT_EQ(items(general, "color_scheme").back(), (std::pair<int, std::string>{4, "X-Plane"}));
        EXPECT_EQ(items(general, "unit_system_weight"), (Items{{1, T(103)}, {2, T(102)}}));
        // The menu bar's column: 1 at the left screen edge, 2 at the right, 3 none.
        EXPECT_EQ(items(general, "menu_placement"), (Items{{1, "Left"}, {2, "Right"}, {3, "Hidden"}}));
        EXPECT_TRUE(items(general, "chatter_output").empty());  // no sound side
    }
    TwoDevices devices;
    ScopedSeam<SoundPort> sound(devices);
    SettingsSubView* general = General();
    ASSERT_NE(general, nullptr);
    // The devices are listed on a thread of their own and reach the combo
    // a few frames later; the device in use becomes the page's.
    const std::vector<std::pair<int, std::string>> both{{1, "Speakers"}, {2, "Headset"}};
    testsupport::RunUntilReal([&] { return items(general, "chatter_output") == both; }, [] {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_EQ(items(general, "chatter_output"), both);
    EXPECT_EQ(general->ChatterDevice(), 2);
    {
        std::lock_guard<std::mutex> lock(devices.m);
        ASSERT_EQ(devices.listedOn.size(), 1u);
        EXPECT_NE(devices.listedOn[0], std::this_thread::get_id());
    }
    general->OnValueChanged("chatter_loudness", DataCont(0.25));
    EXPECT_EQ(devices.volumes, std::vector<float>{0.25f});
}

TEST_F(SettingsTest, MaintenanceOptionsExcludeEachOther) {
    SettingsSubView* g = General();
    ASSERT_NE(g, nullptr);
    auto set = [&](const char* n, bool on) { g->SetElementValue(n, DataCont(on)); };
    auto on = [&](const char* n) { return AsFlag(g->GetElementValue(n)); };

    set("rep_disable_condition", true);
    set("rep_disable_annual", true);
    set("rep_disable_maintenance", true);
    g->OnValueChanged("rep_disable_maintenance", DataCont(true));
    EXPECT_FALSE(on("rep_disable_condition"));
    EXPECT_FALSE(on("rep_disable_annual"));

    set("rep_disable_annual", true);
    set("rep_disable_condition", true);
    g->OnValueChanged("rep_disable_condition", DataCont(true));
    EXPECT_FALSE(on("rep_disable_maintenance"));
    EXPECT_TRUE(on("rep_disable_annual"));

    // Clearing a box changes nothing else.
    g->OnValueChanged("rep_disable_condition", DataCont(false));
    EXPECT_TRUE(on("rep_disable_annual"));

    set("rep_disable_maintenance", true);
    set("rep_disable_annual", true);
    g->OnSelectionChanged(0);
    EXPECT_TRUE(g->FindElement("rep_disable_condition")->IsDisabled());
    EXPECT_TRUE(g->FindElement("rep_disable_annual")->IsDisabled());
    EXPECT_FALSE(on("rep_disable_annual"));
    set("rep_disable_maintenance", false);
    g->OnSelectionChanged(0);
    EXPECT_FALSE(g->FindElement("rep_disable_condition")->IsDisabled());
    EXPECT_FALSE(g->FindElement("rep_disable_annual")->IsDisabled());
}

struct TimesCase {
    double max, min, alMax, alMin;
    int ferryMin, ferryMax, weightFrom, weightTo, legs;
    double wantMax, wantMin, wantAlMax, wantAlMin;
    int wantFerryMin, wantFerryMax, wantFrom, wantTo, wantLegs;
};

TEST_F(SettingsTest, SaveCorrectsOutOfRangeValues) {
    const TimesCase cases[] = {
        {0, 0, -5, 50, 59, 50, 100, 200, 0, 45, 20, 40, 20, 60, 120, 250, 1250, 2},
        {30, 30, 40, 30, 90, 90, 300, 300, 11, 30, 15, 40, 30, 90, 90, 300, 300, 10},
        {30, 40, 0, 0, 60, 59, 250, 100, 1, 30, 15, 40, 20, 60, 120, 250, 1250, 2},
        {60, 25, 90, 30, 120, 240, 500, 2000, 5, 60, 25, 90, 30, 120, 240, 500, 2000, 5},
        {45.5, 45.5, 10, 10, 30, 30, 249, 250, 2, 45.5, 22.75, 10, 5, 60, 120, 250, 250, 2},
    };
    for (const TimesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " min " << c.min << " legs " << c.legs);
        WriteIni("");
        SettingsSubView* g = General();
        ASSERT_NE(g, nullptr);
        g->SetElementValue("max_flighttime", DataCont(c.max));
        g->SetElementValue("min_flighttime", DataCont(c.min));
        g->SetElementValue("al_max_flighttime", DataCont(c.alMax));
        g->SetElementValue("al_min_flighttime", DataCont(c.alMin));
        g->SetElementValue("ferry_al_min_flighttime", DataCont(c.ferryMin));
        g->SetElementValue("ferry_al_max_flighttime", DataCont(c.ferryMax));
        g->SetElementValue("ferry_weight_from", DataCont(c.weightFrom));
        g->SetElementValue("ferry_weight_to", DataCont(c.weightTo));
        g->SetElementValue("max_legs_dest", DataCont(c.legs));
        g->OnButtonClicked("save_butt");

        EXPECT_DOUBLE_EQ(AsDecimal(Stored("max_flighttime")), c.wantMax);
        EXPECT_DOUBLE_EQ(AsDecimal(Stored("min_flighttime")), c.wantMin);
        EXPECT_DOUBLE_EQ(AsDecimal(Stored("al_max_flighttime")), c.wantAlMax);
        EXPECT_DOUBLE_EQ(AsDecimal(Stored("al_min_flighttime")), c.wantAlMin);
        EXPECT_EQ(AsInt(Stored("ferry_al_min_flighttime")), c.wantFerryMin);
        EXPECT_EQ(AsInt(Stored("ferry_al_max_flighttime")), c.wantFerryMax);
        EXPECT_EQ(AsInt(Stored("ferry_weight_from")), c.wantFrom);
        EXPECT_EQ(AsInt(Stored("ferry_weight_to")), c.wantTo);
        EXPECT_EQ(AsInt(Stored("max_legs_dest")), c.wantLegs);
        EXPECT_EQ(G_WRAPPER::GetMaxLegsDest(), c.wantLegs);
        // The reload shows what the file holds.
        EXPECT_EQ(AsInt(g->GetElementValue("max_legs_dest")), c.wantLegs);
        EXPECT_EQ(AsInt(g->GetElementValue("min_flighttime")), static_cast<int>(c.wantMin));
        EXPECT_FALSE(g->changed);
        settings_->RequestClose(false);
        simhost::advance_seconds(2.0);
    }
}

TEST_F(SettingsTest, SaveHandsTheValuesToTheDriverAndWritesEveryKey) {
    WriteIni("rep_disable_failures=0\n");
    TwoDevices devices;
    ScopedSeam<SoundPort> sound(devices);
    SettingsSubView* g = General();
    ASSERT_NE(g, nullptr);
    for (const char* on : {"disable_fps_cnt", "hide_vr_keyboard", "rep_disable_condition", "only_own_routes",
                           "allow_charter_everywhere", "set_weight_auto", "no_weight_lock", "ignore_laminar",
                           "play_chatter_sounds", "auto_sync"}) {
        g->SetElementValue(on, DataCont(true));
    }
    g->SetElementValue("currency", DataCont(2));
    g->SetElementValue("chatter_output", DataCont(2));
    g->SetElementValue("chatter_loudness", DataCont(0.3));
    g->SetElementValue("boarding_offset", DataCont(15));
    g->SetElementValue("min_rnw_lenght", DataCont(3281));
    g->SetElementValue("win_x_offset", DataCont(20));
    g->SetElementValue("win_y_offset", DataCont(-30));
    g->SetElementValue("unit_system_weight", DataCont(2));
    g->SetElementValue("date_format", DataCont(2));
    g->OnButtonClicked("save_butt");

    namespace G = G_WRAPPER;
    EXPECT_FALSE(G::IsFpsCounterEnabled());
    EXPECT_FALSE(G::GetShowVrKeyboard());
    // The second flag follows "rep_disable_condition" until the next start.
    EXPECT_FALSE(G::IsRepFailuresEnabled());
    EXPECT_FALSE(G::GetRepDisableMaintenance());
    EXPECT_TRUE(G::GetOnlyOwnRoutes());
    EXPECT_TRUE(G::GetAllowCharterEverywhere());
    EXPECT_TRUE(G::GetAutoSetPayload());
    EXPECT_TRUE(G::GetNoWeightLock());
    EXPECT_TRUE(G::GetPlayChatterSounds());
    EXPECT_TRUE(G::GetAllowAutosync());
    EXPECT_EQ(G::GetCurrency(), 2);
    EXPECT_EQ(G::GetChatterOutput(), 1);
    EXPECT_FLOAT_EQ(G::GetChatterLoudness(), 0.3f);
    EXPECT_EQ(G::GetTimeMashineOffset(), 15);
    EXPECT_EQ(G::GetMinRunwayLength(), 1000);
    EXPECT_EQ(G::GetWeightUnitSystem(), 2);
    EXPECT_EQ(G::GetDateFormat(), 2);
    int32_t x = 0, y = 0;
    G::GetWindowOffset(&x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, -30);

    for (const char* key : {"disable_fps_cnt", "hide_vr_keyboard", "rep_disable_condition", "only_own_routes",
                            "allow_charter_everywhere", "auto_set_payload", "no_weight_lock", "ignore_laminar",
                            "play_chatter_sounds", "allow_autosync"}) {
        EXPECT_TRUE(AsFlag(Stored(key))) << key;
    }
    for (const char* key : {"rep_disable_maintenance", "enable_maintenance", "start_always_with_xp",
                            "allow_image_storing", "ferry_heli_allowed"}) {
        EXPECT_NE(Stored(key).GetType(), DC_UNDEFINED) << key;
        EXPECT_FALSE(AsFlag(Stored(key))) << key;
    }
    EXPECT_EQ(AsInt(Stored("time_mashine_offset")), 15);
    EXPECT_EQ(AsInt(Stored("win_y_offset")), -30);
    EXPECT_EQ(AsInt(Stored("currency")), 2);
    EXPECT_NEAR(AsDecimal(Stored("chatter_loudness")), 0.3, 1e-6);
    // The failures flag of the start stays as it was.
    EXPECT_FALSE(AsFlag(Stored("rep_disable_failures")));
}

}  // namespace
}  // namespace settingstest

namespace settingstest {
namespace {

std::string FileText(const std::string& path);

// The one rule of the number fields: typed values kept, clamped (and named
// in a box) or refused (nothing saved).
TEST_F(SettingsTest, NumberFieldsAreClampedOrRefusedWithAMessage) {
    enum Outcome { Kept, Clamped, Refused };
    struct Case {
        const char* element;
        const char* key;
        DataCont typed;
        Outcome outcome;
        double stored;  // Refused: the value before
    };
    const Case cases[] = {
        {"max_legs_dest", "max_legs_dest", DataCont(99999999999.0), Clamped, 10},
        {"max_legs_dest", "max_legs_dest", DataCont(5), Kept, 5},
        {"ferry_weight_from", "ferry_weight_from", DataCont(99999999999.0), Clamped, 999000},
        {"ferry_weight_to", "ferry_weight_to", DataCont(99999999999.0), Clamped, 1000000},
        // Seconds: two hours are kept, the cap stays well under half a day.
        {"boarding_offset", "time_mashine_offset", DataCont(7200), Kept, 7200},
        {"boarding_offset", "time_mashine_offset", DataCont(99999999999.0), Clamped, 10800},
        {"boarding_offset", "time_mashine_offset", DataCont(-99999999999.0), Clamped, 0},
        {"min_rnw_lenght", "min_rnw_lenght", DataCont(-5), Clamped, 0},
        {"min_rnw_lenght", "min_rnw_lenght", DataCont(99999999999.0), Clamped, 20000},
        {"win_x_offset", "win_x_offset", DataCont(XString("2147483648")), Clamped, 20000},
        {"win_y_offset", "win_y_offset", DataCont(XString("-99999999999")), Clamped, -20000},
        {"win_y_offset", "win_y_offset", DataCont(XString(" -30 ")), Kept, -30},
        {"win_x_offset", "win_x_offset", DataCont(XString("12abc")), Refused, 7},
        {"max_flighttime", "max_flighttime", DataCont(std::nan("")), Refused, 7},
        {"max_flighttime", "max_flighttime", DataCont(HUGE_VAL), Refused, 7},
        {"max_flighttime", "max_flighttime", DataCont(1e308), Clamped, 1440},
    };
    // Every other number field holds a value in its range.
    const std::string others =
        "min_flighttime=10\nmax_flighttime=30\nal_min_flighttime=35\nal_max_flighttime=60\n"
        "ferry_al_min_flighttime=60\nferry_al_max_flighttime=400\nferry_weight_from=800\n"
        "ferry_weight_to=80000\nmax_legs_dest=8\ntime_mashine_offset=15\nmin_rnw_lenght=0\n";
    const std::string ini = Db().plugin() + "zoltair.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.typed.GetFormattedText("", 2));
        WriteIni(std::string(c.key) + "=7\n" + others);
        SettingsSubView* g = General();
        ASSERT_NE(g, nullptr);
        g->SetElementValue(c.element, c.typed);
        g->SetElementValue("ignore_lights", DataCont(true));
        const std::string before = FileText(ini);
        g->OnButtonClicked("save_butt");
        EXPECT_DOUBLE_EQ(AsDecimal(Stored(c.key)), c.stored);
        const Shown box = Asked();
        const std::string label = settings_page::FieldLabel(*settings_page::FindNumberField(c.element));
        switch (c.outcome) {
            case Kept:
                EXPECT_EQ(box.title, "");
                EXPECT_TRUE(AsFlag(Stored("ignore_lights")));
                break;
            case Clamped:
                EXPECT_EQ(box.title, global_get_text(static_cast<int>(2612198801u)));
                EXPECT_EQ(box.text.rfind(label + ": ", 0), 0u) << box.text;
                EXPECT_EQ(box.text.find('\n'), std::string::npos) << box.text;
                EXPECT_TRUE(AsFlag(Stored("ignore_lights")));
                break;
            case Refused:
                EXPECT_EQ(box.title, global_get_text(static_cast<int>(2612198804u)));
                EXPECT_EQ(box.text.rfind(label + ": ", 0), 0u) << box.text;
                // Nothing else was saved either.
                EXPECT_EQ(FileText(ini), before);
                break;
        }
        if (box.title != "") Answer(true);
        settings_->RequestClose(false);
        simhost::advance_seconds(2.0);
    }
    // Every number field of the pages has its row, with a range.
    for (const char* element : {"win_x_offset", "win_y_offset", "min_flighttime", "max_flighttime",
                                "boarding_offset", "max_legs_dest", "min_rnw_lenght", "al_min_flighttime",
                                "al_max_flighttime", "ferry_al_min_flighttime", "ferry_al_max_flighttime",
                                "ferry_weight_from", "ferry_weight_to", "cruise_speed", "max_speed", "max_seats",
                                "min_rwy_lenght"}) {
        const settings_page::NumberField* f = settings_page::FindNumberField(element);
        ASSERT_NE(f, nullptr) << element;
        EXPECT_LT(f->lowest, f->highest) << element;
    }
    EXPECT_EQ(T(640), "seconds before departure");
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One save is one rewrite of the file: a crash cannot leave half of it.
TEST_F(SettingsTest, SaveRewritesTheFileOnce) {
    WriteIni("max_legs_dest=3\n");
    SettingsSubView* g = General();
    ASSERT_NE(g, nullptr);
    g->SetElementValue("max_legs_dest", DataCont(6));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, Db().plugin().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    g->OnButtonClicked("save_butt");
    int replaced = 0, written = 0;  // the file renamed into place; temporary files written
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_MOVED_TO) && name == "zoltair.ini") ++replaced;
            if ((e->mask & IN_CLOSE_WRITE) && name.rfind(".zoltair.ini.", 0) == 0) ++written;
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(AsInt(Stored("max_legs_dest")), 6);
    for (const auto& entry : std::filesystem::directory_iterator(Db().plugin()))
        EXPECT_EQ(entry.path().filename().string().rfind(".zoltair.ini.", 0), std::string::npos) << entry.path();
}

// A settings file that cannot be written: the box says nothing was saved
// (no correction "saved instead"), the running game keeps its values, the
// page keeps what was typed, and the same press stores it once the file can
// be written.
TEST_F(SettingsTest, AFailedWriteIsToldAndAppliesNothing) {
    WriteIni("max_legs_dest=3\nmin_rnw_lenght=0\n");
    G_WRAPPER::SetMaxLegsDest(3);
    SettingsSubView* g = General();
    ASSERT_NE(g, nullptr);
    g->SetElementValue("max_legs_dest", DataCont(6));
    g->SetElementValue("min_rnw_lenght", DataCont(99999));  // clamped to 20000
    const std::string ini = Db().plugin() + "zoltair.ini";
    const std::string before = FileText(ini);
    // A read-only file refuses the rewrite.
    std::filesystem::permissions(ini, std::filesystem::perms(0444));
    g->OnButtonClicked("save_butt");
    EXPECT_EQ(Asked().title, T(static_cast<int>(2612198804u)));
    EXPECT_EQ(Asked().text, T(static_cast<int>(2612270501u)));
    EXPECT_EQ(FileText(ini), before);
    EXPECT_EQ(G_WRAPPER::GetMaxLegsDest(), 3);
    EXPECT_EQ(G_WRAPPER::GetMinRunwayLength(), 0);
    EXPECT_EQ(AsInt(g->GetElementValue("max_legs_dest")), 6) << "what was typed stays";
    Answer(true);

    std::filesystem::permissions(ini, std::filesystem::perms(0644));
    g->OnButtonClicked("save_butt");
    EXPECT_EQ(AsInt(Stored("max_legs_dest")), 6);
    EXPECT_EQ(AsInt(Stored("min_rnw_lenght")), 20000);
    EXPECT_EQ(G_WRAPPER::GetMaxLegsDest(), 6);
    EXPECT_EQ(Asked().title, "") << "the field already shows the corrected value";
}

// Sound devices listed only once the test lets the listing go on.
struct LateDevices : TwoDevices {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    bool GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current) override {
        open.wait();
        return TwoDevices::GetSoundDrivers(drivers, current);
    }
};

// Before the device list came, or without a sound side, the combo offers
// nothing: a save keeps the player's device instead of storing none.
TEST_F(SettingsTest, SavingBeforeTheDeviceListCameKeepsTheChatterDevice) {
    WriteIni("chatter_output=2\n");
    {
        SettingsSubView* g = General();  // no sound side
        ASSERT_NE(g, nullptr);
        g->OnButtonClicked("save_butt");
        EXPECT_EQ(AsInt(Stored("chatter_output")), 2);
        settings_->RequestClose(false);
        simhost::advance_seconds(2.0);
    }
    G_WRAPPER::SetChatterOutput(1);
    LateDevices devices;
    ScopedSeam<SoundPort> sound(devices);
    SettingsSubView* g = General();
    ASSERT_NE(g, nullptr);
    g->OnButtonClicked("save_butt");
    devices.gate.set_value();
    EXPECT_EQ(AsInt(Stored("chatter_output")), 2);
    EXPECT_EQ(G_WRAPPER::GetChatterOutput(), 1) << "device 2 is the sound side's second";
    // Once listed, the combo shows the kept device.
    auto* combo = dynamic_cast<XCombo*>(g->FindElement("chatter_output"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(testsupport::RunUntilReal([&] { return !combo->Items().empty(); }, [] {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    EXPECT_EQ(combo->SelectedValue(), 2);
}

}  // namespace
}  // namespace settingstest
