#include "views/settings/settings_sub_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/ini.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/paths.h"
#include "core/units.h"
#include "game/settings.h"
#include "game/settings_loader.h"
#include "game/sim_services.h"
#include "ui/text_render.h"
#include "views/settings/ap_exclusion_view.h"
#include "views/settings/settings_view.h"

namespace settings_page {

const std::vector<Key>& Keys() {
    using K = Kind;
    static const std::vector<Key> kKeys = {
        {"start_always", "start_always_with_xp", K::Flag},
        {"unit_system_weight", "unit_system_weight", K::Integer},
        {"unit_system_distance", "unit_system_distance", K::Integer},
        {"currency", "currency", K::Integer},
        {"date_format", "date_format", K::Integer},
        {"time_format", "time_format", K::Integer},
        {"waeh_seperator", "waeh_seperator", K::Integer},
        {"color_scheme", "color_scheme", K::Integer},
        {"menu_placement", "menu_placement", K::Integer},
        {"win_x_offset", "win_x_offset", K::Integer},
        {"win_y_offset", "win_y_offset", K::Integer},
        {"font_size", "font_size", K::Integer},
        {"font", "font", K::Integer},
        {"hide_vr_keyboard", "hide_vr_keyboard", K::Flag},
        {"disable_fps_cnt", "disable_fps_cnt", K::Flag},
        {"allow_charter_everywhere", "allow_charter_everywhere", K::Flag},
        {"ignore_running_engines", "ignore_running_engines", K::Flag},
        {"ignore_lights", "ignore_lights", K::Flag},
        {"set_weight_auto", "auto_set_payload", K::Flag},
        {"play_baording_sounds", "play_baording_sounds", K::Flag},
        {"play_chatter_sounds", "play_chatter_sounds", K::Flag},
        {"chatter_output", "chatter_output", K::Integer},
        {"chatter_loudness", "chatter_loudness", K::Decimal},
        {"no_heli_rwy_calc", "no_heli_rwy_calc", K::Flag},
        {"enable_maintenance_sys", "enable_maintenance", K::Flag},
        {"enable_xplane_failures", "enable_xplane_failures", K::Flag},
        {"rep_disable_maintenance", "rep_disable_maintenance", K::Flag},
        {"rep_disable_condition", "rep_disable_condition", K::Flag},
        {"rep_disable_annual", "rep_disable_annual", K::Flag},
        {"allow_img", "allow_image_storing", K::Flag},
        {"auto_sync", "allow_autosync", K::Flag},
        {"real_time_shedule", "real_time_shedule", K::Flag},
        {"min_flighttime", "min_flighttime", K::Minutes},
        {"max_flighttime", "max_flighttime", K::Minutes},
        {"boarding_offset", "time_mashine_offset", K::Integer},
        {"max_legs_dest", "max_legs_dest", K::Integer},
        {"only_own_routes", "only_own_routes", K::Flag},
        {"no_low_flying_fine", "no_low_flying_fine", K::Flag},
        {"no_weight_lock", "no_weight_lock", K::Flag},
        {"heli_parachute", "heli_parachute", K::Flag},
        {"try_oly_helipads", "try_oly_helipads", K::Flag},
        {"spawn_rescue_smoke", "spawn_rescue_smoke", K::Flag},
        {"only_water_runways", "only_water_runways", K::Flag},
        {"ignore_small_airfields", "ignore_small_airfields", K::Flag},
        {"ignore_grass_runways", "ignore_grass_runways", K::Flag},
        {"ignore_no_features_airfields", "ignore_no_features_airfields", K::Flag},
        {"min_rnw_lenght", "min_rnw_lenght", K::Integer},
        {"ignore_laminar", "ignore_laminar", K::Flag},
        {"al_min_flighttime", "al_min_flighttime", K::Minutes},
        {"al_max_flighttime", "al_max_flighttime", K::Minutes},
        {"ferry_ignore_laminar", "ferry_ignore_laminar", K::Flag},
        {"ferry_al_min_flighttime", "ferry_al_min_flighttime", K::Integer},
        {"ferry_al_max_flighttime", "ferry_al_max_flighttime", K::Integer},
        {"ferry_weight_from", "ferry_weight_from", K::Integer},
        {"ferry_weight_to", "ferry_weight_to", K::Integer},
        {"ferry_heli_allowed", "ferry_heli_allowed", K::Flag},
        {"ferry_plane_allowed", "ferry_plane_allowed", K::Flag},
    };
    return kKeys;
}

int32_t AsInt(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 0;
    switch (v.GetType()) {
        case DC_BOOL: return v.GetBool() ? 1 : 0;
        case DC_INT:
        case DC_UINT: return v.GetInt();
        case DC_DOUBLE: {
            // Saturated: a double outside the integers has no int32 value.
            const double d = std::trunc(v.GetDouble());
            if (std::isnan(d)) return 0;
            if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
            if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
            return static_cast<int32_t>(d);
        }
        default: return v.ConvertTo(DC_INT).GetInt();
    }
}

bool AsFlag(const DataCont& v) { return AsInt(v) != 0; }

double AsDecimal(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 0.0;
    switch (v.GetType()) {
        case DC_BOOL: return v.GetBool() ? 1.0 : 0.0;
        case DC_INT: return static_cast<double>(v.GetInt());
        case DC_UINT: return static_cast<double>(v.GetUInt());
        case DC_DOUBLE: return v.GetDouble();
        default: return v.ConvertTo(DC_DOUBLE).GetDouble();
    }
}

bool IsEmptyValue(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return true;
    if (v.GetType() != DC_TEXT) return false;
    const XString s = v.GetString();
    return s.empty() || (s.size() == 1 && s[0] == '\0');
}

namespace {

constexpr int kOutOfRangeTitle = static_cast<int>(2612198801u);
constexpr int kOutOfRangeLine = static_cast<int>(2612198802u);
constexpr int kNotANumberLine = static_cast<int>(2612198803u);
constexpr int kNotSavedTitle = static_cast<int>(2612198804u);
constexpr int kWindowOffsetY = static_cast<int>(2612198805u);
constexpr int kFileNotWritten = static_cast<int>(2612270501u);

constexpr double kDay = 1440.0;
// The boarding offset is in seconds; the day-wrap of the departure window
// takes it in, so it stays well under half a day.
constexpr double kBoardMax = 3 * 3600.0;

XString NumberText(double v) {
    char buf[64];
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

XString Filled(int textId, std::initializer_list<XString> values) {
    std::string text = global_get_text(textId);
    int n = 1;
    for (const XString& v : values) global_str_replace_all(text, "#?" + std::to_string(n++), v);
    return text;
}

}  // namespace

const std::vector<NumberField>& NumberFields() {
    // Page captions: 666 general, 971 flights, 972 airports, 946 airline,
    // 738 ferry flights; the fields of the aircraft and accounts pages have
    // none.
    // clang-format off
    static const std::vector<NumberField> kFields = {
        // element                    page  caption          lowest  highest     below   above
        {"win_x_offset",             666,  1593,            -20000, 20000,      -20000, 20000},
        {"win_y_offset",             666,  kWindowOffsetY,  -20000, 20000,      -20000, 20000},
        {"min_flighttime",           971,  526,             1,      kDay,       20,     kDay},
        {"max_flighttime",           971,  99,              1,      kDay,       45,     kDay},
        {"boarding_offset",          971,  639,             0,      kBoardMax,  0,      kBoardMax},
        {"max_legs_dest",            971,  945,             2,      10,         2,      10},
        {"min_rnw_lenght",           972,  969,             0,      20000,      0,      20000},
        {"al_min_flighttime",        946,  526,             1,      kDay,       20,     kDay},
        {"al_max_flighttime",        946,  99,              1,      kDay,       40,     kDay},
        {"ferry_al_min_flighttime",  738,  526,             60,     kDay - 60,  60,     kDay - 60},
        {"ferry_al_max_flighttime",  738,  99,              0,      kDay,       0,      kDay},
        {"ferry_weight_from",        738,  1353,            250,    999000,     250,    999000},
        {"ferry_weight_to",          738,  54,              0,      1000000,    0,      1000000},
        // the aircraft page
        {"cruise_speed",             0,    1238,            0,      2000,       0,      2000},
        {"max_speed",                0,    1239,            0,      2000,       0,      2000},
        {"max_seats",                0,    188,             0,      1000,       0,      1000},
        {"min_rwy_lenght",           0,    969,             0,      20000,      0,      20000},
        // the accounts page: outside the range the weight becomes 60 kg
        {"pilot_weight",             0,    1430,            50,     400,        60,     60},
    };
    // clang-format on
    return kFields;
}

const NumberField* FindNumberField(const XString& element) {
    for (const NumberField& f : NumberFields())
        if (element == f.element) return &f;
    return nullptr;
}

NumberVerdict CheckNumber(const NumberField& field, const DataCont& typed, double& value) {
    value = 0.0;
    double number = 0.0;
    if (typed.GetType() == DC_TEXT) {
        XString text = typed.GetString();
        global_str_trim(text);
        if (!IsEmptyValue(DataCont(text))) {
            XString plain = text;
            DataCont::NormalizeNumberText(plain);
            std::replace(plain.begin(), plain.end(), ',', '.');
            char* end = nullptr;
            number = std::strtod(plain.c_str(), &end);
            if (plain.empty() || end == nullptr || *end != '\0') return NumberVerdict::Refused;
        }
    } else if (!IsEmptyValue(typed)) {
        number = AsDecimal(typed);
    }
    if (!std::isfinite(number)) return NumberVerdict::Refused;
    if (number < field.lowest) {
        value = field.below;
        return NumberVerdict::Clamped;
    }
    if (number > field.highest) {
        value = field.above;
        return NumberVerdict::Clamped;
    }
    value = number;
    return NumberVerdict::Kept;
}

XString FieldLabel(const NumberField& field) {
    XString label = global_get_text(field.caption);
    if (field.page != 0) label = global_get_text(field.page) + ": " + label;
    return label;
}

bool NumberReport::Check(const NumberField& field, const DataCont& typed, double& value) {
    const NumberVerdict verdict = CheckNumber(field, typed, value);
    const XString typedText = typed.GetType() == DC_TEXT ? typed.GetString() : NumberText(AsDecimal(typed));
    const XString lowest = NumberText(field.lowest), highest = NumberText(field.highest);
    if (verdict == NumberVerdict::Refused) {
        refused_ = true;
        refusedLines_.push_back(Filled(kNotANumberLine, {FieldLabel(field), typedText, lowest, highest}));
        return false;
    }
    if (verdict == NumberVerdict::Clamped)
        lines_.push_back(
            Filled(kOutOfRangeLine, {FieldLabel(field), typedText, lowest, highest, NumberText(value)}));
    return true;
}

XString NumberReport::Title() const { return global_get_text(refused_ ? kNotSavedTitle : kOutOfRangeTitle); }

XString NumberReport::Text() const {
    XString text;
    for (const XString& line : refused_ ? refusedLines_ : lines_) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace settings_page

using namespace settings_page;

namespace {

ComboRow Item(uint32_t id, int32_t value, XString text) {
    ComboRow r;
    r.elementId = id;
    r.value = value;
    r.text = std::move(text);
    return r;
}

}  // namespace

SettingsSubView::SettingsSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(dynamic_cast<XSettingsView*>(owner)) {
    // No rows: the toolkit's record handling never touches the elements.
    SetDBBinding(GAME_DATA, "", "", "", "", binding.group, "");
}

// A listing still going when the page goes ends on its own; the reaper
// joins it.
SettingsSubView::~SettingsSubView() = default;

void SettingsSubView::StartDeviceList() {
    if (devices_ || !deviceJob_.Idle()) return;
    deviceJob_.Start([](const JobStop&) {
        DeviceList list;
        list.ok = G_WRAPPER::GetSoundDrivers(list.devices, &list.current);
        return list;
    });
}

bool SettingsSubView::TakeDevices(uint32_t id, std::vector<ComboRow>& items) {
    if (!devices_) devices_ = deviceJob_.Take();
    if (!devices_) return false;
    if (!devices_->ok) return true;
    chatterDevice_ = devices_->current;
    for (const MusicDriver& d : devices_->devices) items.push_back(Item(id, d.number, d.name));
    return true;
}

bool SettingsSubView::OnDraw(Int_RECT) {
    if (devicesPending_) {
        std::vector<ComboRow> probe;
        if (TakeDevices(512, probe)) {
            devicesPending_ = false;
            ReloadComboData("chatter_output");
        }
    }
    return true;
}

bool SettingsSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "ap_exclusion") return false;
    out = new ApExclusionView(d, this, area);
    return true;
}

bool SettingsSubView::OnGetComboDataDefault(uint32_t id, std::vector<ComboRow>& items, bool& flag) {
    flag = true;
    auto add = [&](int32_t value, XString text) { items.push_back(Item(id, value, std::move(text))); };
    switch (id) {
        case 3:
            add(1, global_get_text(103));
            add(2, global_get_text(102));
            break;
        case 68: {
            // The formats' own letters in the player's language (1 is German),
            // with the four-digit year that format 1 writes.
            const bool german = G_WRAPPER::GetLanguage() == 1;
            add(1, german ? "TT-MM-JJJJ" : "DD-MM-YYYY");
            add(2, german ? "MM/TT/JJ" : "MM/DD/YY");
            break;
        }
        case 69:
            add(1, "24");
            add(2, "12");
            break;
        case 82:
            add(1, global_get_text(904));
            add(2, global_get_text(905));
            break;
        case 70:
            add(1, "Standard");
            add(2, "Dark");
            add(3, "Glass");
            add(4, "X-Plane");
            break;
        case 83:
            add(1, global_get_text(912));
            add(2, global_get_text(913));
            add(3, global_get_text(914));
            break;
        case 84:
            for (int size = 11; size <= 16; ++size) add(size, std::to_string(size));
            break;
        case 85:
            for (int face = 1; face <= 4; ++face) add(face, std::to_string(face));
            break;
        case 71:
            add(1, "EUR" + global_add_euro_sign());
            add(2, "USD" + global_add_dollar_sign());
            add(3, "GBR" + global_add_pound_sign());
            break;
        case 512:
            StartDeviceList();
            if (!TakeDevices(id, items)) devicesPending_ = true;
            break;
        default: break;
    }
    return true;
}

void SettingsSubView::OnButtonClicked(XString name) {
    if (name == "save_butt") SaveSettings();
}

void SettingsSubView::OnValueChanged(XString name, DataCont v) {
    if (name == "rep_disable_maintenance" && AsFlag(v)) {
        SetElementValue("rep_disable_condition", DataCont(false), "");
        SetElementValue("rep_disable_annual", DataCont(false), "");
    } else if (name == "rep_disable_condition" && AsFlag(v)) {
        SetElementValue("rep_disable_maintenance", DataCont(false), "");
    } else if (name == "chatter_loudness") {
        G_WRAPPER::SetMusicVolume(static_cast<float>(AsDecimal(v)));
    }
}

void SettingsSubView::OnSelectionChanged(int32_t) {
    const bool maintenance = AsFlag(GetElementValue("rep_disable_maintenance"));
    for (const char* other : {"rep_disable_condition", "rep_disable_annual"}) {
        SetElementDisabled(other, maintenance);
        if (maintenance) SetElementValue(other, DataCont(false), "");
    }
}

void SettingsSubView::OnElementsCreated() {
    SetElementValue("save_butt", DataCont(global_get_textures_path() + "save.png"), "");
    SetElementInfoText("save_butt", global_get_text(213), global_get_text(1509));
    LoadSettings();
    StartDeviceList();
}

void SettingsSubView::LoadSettings() {
    for (const Key& k : Keys()) {
        DataCont stored;
        global_get_ini_value("SETTINGS", k.key, &stored);
        const XString element = k.element;
        if (element == "chatter_output") {
            chatterDevice_ = std::max(AsInt(stored), 1);
            storedChatter_ = chatterDevice_;
            SetElementValue(element, DataCont(chatterDevice_), "");
            continue;
        }
        if (element == "chatter_loudness") {
            double loudness = AsDecimal(stored);
            // nan or infinity in the file would reach the music volume.
            if (!std::isfinite(loudness)) loudness = G_WRAPPER::SettingDefault("SETTINGS", k.key);
            chatterLoudness_ = static_cast<float>(loudness);
            SetElementValue(element, DataCont(static_cast<double>(chatterLoudness_)), "");
            continue;
        }
        switch (k.kind) {
            case Kind::Flag: SetElementValue(element, DataCont(AsFlag(stored)), ""); break;
            case Kind::Integer: SetElementValue(element, DataCont(AsInt(stored)), ""); break;
            case Kind::Minutes:
                SetElementValue(element, DataCont(static_cast<int>(std::trunc(AsDecimal(stored)))), "");
                break;
            case Kind::Decimal: SetElementValue(element, DataCont(AsDecimal(stored)), ""); break;
        }
    }
}

int32_t SettingsSubView::ReadInt(const char* element) { return AsInt(GetElementValue(element)); }
bool SettingsSubView::ReadFlag(const char* element) { return AsFlag(GetElementValue(element)); }
double SettingsSubView::ReadDecimal(const char* element) { return AsDecimal(GetElementValue(element)); }

bool SettingsSubView::CheckNumberFields(NumberReport& report) {
    std::vector<std::pair<const char*, double>> checked;
    for (const NumberField& f : NumberFields()) {
        if (!FindElement(f.element)) continue;
        double value = 0.0;
        if (report.Check(f, GetElementValue(f.element), value)) checked.emplace_back(f.element, value);
    }
    if (report.Refused()) {
        ShowMessageBox(DataCont(0), report.Title(), report.Text(), [](int, DataCont, int) {}, true);
        return false;
    }
    // The save reads the checked numbers (clamped ones clamped).
    for (const auto& [element, value] : checked) SetElementValue(element, DataCont(value), "");
    return true;
}

void SettingsSubView::SaveSettings() {
    namespace G = G_WRAPPER;
    // Every number field by the one rule first: a refused field saves nothing.
    NumberReport numbers;
    if (!CheckNumberFields(numbers)) return;
    // Every key in one rewrite of the file at the end.
    std::vector<IniData> writes;
    const auto Write = [&writes](const char* key, DataCont v) { writes.emplace_back("SETTINGS", key, v); };
    const int32_t onlyOwnRoutes = ReadInt("only_own_routes");
    const uint32_t colorScheme = static_cast<uint32_t>(ReadInt("color_scheme"));
    const uint32_t menuPlacement = static_cast<uint32_t>(ReadInt("menu_placement"));
    const int32_t fontSize = ReadInt("font_size");
    const int32_t font = ReadInt("font");
    const int32_t rescueSmoke = ReadInt("spawn_rescue_smoke");
    const int32_t boardingOffset = ReadInt("boarding_offset");

    // Flight times of missions and of airline routes.
    auto correctTimes = [this](const char* maxName, const char* minName, double maxDefault, double& max,
                               double& min) {
        max = ReadDecimal(maxName);
        min = ReadDecimal(minName);
        if (max <= 0.0) {
            max = maxDefault;
            SetElementValue(maxName, DataCont(max), "");
        }
        if (min <= 0.0) {
            min = 20.0;
            SetElementValue(minName, DataCont(min), "");
        }
        if (min >= max) {
            min = max - max * 0.5;
            SetElementValue(minName, DataCont(min), "");
        }
    };
    double maxTime = 0.0, minTime = 0.0, alMaxTime = 0.0, alMinTime = 0.0;
    correctTimes("max_flighttime", "min_flighttime", 45.0, maxTime, minTime);
    correctTimes("al_max_flighttime", "al_min_flighttime", 40.0, alMaxTime, alMinTime);

    const int32_t dateFormat = ReadInt("date_format");
    const int32_t timeFormat = ReadInt("time_format");
    const int32_t separator = ReadInt("waeh_seperator");
    int32_t maxLegs = ReadInt("max_legs_dest");
    if (maxLegs <= 2) maxLegs = 2;
    if (maxLegs > 10) maxLegs = 10;
    const int32_t minRunway = ReadInt("min_rnw_lenght");

    const int32_t ignoreSmall = ReadInt("ignore_small_airfields");
    const int32_t ignoreGrass = ReadInt("ignore_grass_runways");
    const int32_t ignoreNoFeatures = ReadInt("ignore_no_features_airfields");
    const int32_t ignoreEngines = ReadInt("ignore_running_engines");
    const int32_t ignoreLights = ReadInt("ignore_lights");
    const bool autoPayload = ReadFlag("set_weight_auto");
    const int32_t noLowFlyingFine = ReadInt("no_low_flying_fine");
    const int32_t noWeightLock = ReadInt("no_weight_lock");
    const int32_t realTime = ReadInt("real_time_shedule");
    const int32_t heliParachute = ReadInt("heli_parachute");
    const int32_t onlyHelipads = ReadInt("try_oly_helipads");
    const int32_t ignoreLaminar = ReadInt("ignore_laminar");
    const int32_t noHeliRunway = ReadInt("no_heli_rwy_calc");

    const int32_t unitWeight = ReadInt("unit_system_weight");
    const int32_t unitDistance = ReadInt("unit_system_distance");
    const bool ferryIgnoreLaminar = ReadFlag("ferry_ignore_laminar");
    int32_t ferryMin = ReadInt("ferry_al_min_flighttime");
    int32_t ferryMax = ReadInt("ferry_al_max_flighttime");
    const bool ferryHeli = ReadFlag("ferry_heli_allowed");
    const bool ferryPlane = ReadFlag("ferry_plane_allowed");

    if (static_cast<float>(ferryMin) < 60.0f) {
        ferryMin = 60;
        SetElementValue("ferry_al_min_flighttime", DataCont(ferryMin), "");
    }
    if (ferryMax < ferryMin) {
        ferryMax = ferryMin + 60;
        SetElementValue("ferry_al_max_flighttime", DataCont(ferryMax), "");
    }
    int32_t weightFrom = ReadInt("ferry_weight_from");
    int32_t weightTo = ReadInt("ferry_weight_to");
    if (weightFrom < 250) {
        weightFrom = 250;
        SetElementValue("ferry_weight_from", DataCont(weightFrom), "");
    }
    if (weightTo < weightFrom) {
        weightTo = weightFrom + 1000;
        SetElementValue("ferry_weight_to", DataCont(weightTo), "");
    }

    const int32_t currency = ReadInt("currency");
    const int32_t startAlways = ReadInt("start_always");
    const int32_t onlyWater = ReadInt("only_water_runways");
    const int32_t maintenance = ReadInt("enable_maintenance_sys");
    const int32_t simFailures = ReadInt("enable_xplane_failures");
    const int32_t hideVrKeyboard = ReadInt("hide_vr_keyboard");
    const int32_t noFps = ReadInt("disable_fps_cnt");
    const int32_t charterEverywhere = ReadInt("allow_charter_everywhere");
    const bool repMaintenance = ReadFlag("rep_disable_maintenance");
    const bool repCondition = ReadFlag("rep_disable_condition");
    const bool repAnnual = ReadFlag("rep_disable_annual");

    Write("rep_disable_maintenance", DataCont(repMaintenance));
    Write("rep_disable_condition", DataCont(repCondition));
    Write("rep_disable_annual", DataCont(repAnnual));

    const bool boardingSounds = ReadFlag("play_baording_sounds");
    const bool chatterSounds = ReadFlag("play_chatter_sounds");
    int32_t chatterOutput = ReadInt("chatter_output");
    // Before the device list came (or when it failed) the combo selects
    // nothing: the stored device stays.
    if (chatterOutput < 1) chatterOutput = storedChatter_;
    const double chatterLoudness = ReadDecimal("chatter_loudness");
    const bool allowImages = ReadFlag("allow_img");
    const bool autoSync = ReadFlag("auto_sync");
    Write("allow_image_storing", DataCont(allowImages));
    Write("allow_autosync", DataCont(autoSync));

    Write("max_flighttime", DataCont(maxTime));
    Write("min_flighttime", DataCont(minTime));
    Write("al_max_flighttime", DataCont(alMaxTime));
    Write("al_min_flighttime", DataCont(alMinTime));

    Write("spawn_rescue_smoke", DataCont(rescueSmoke));
    Write("unit_system_weight", DataCont(unitWeight));
    Write("unit_system_distance", DataCont(unitDistance));
    Write("currency", DataCont(currency));
    Write("color_scheme", DataCont(colorScheme));
    Write("menu_placement", DataCont(menuPlacement));
    Write("font_size", DataCont(fontSize));
    Write("font", DataCont(font));
    Write("start_always_with_xp", DataCont(startAlways));
    Write("only_own_routes", DataCont(onlyOwnRoutes));
    Write("only_water_runways", DataCont(onlyWater));
    Write("enable_maintenance", DataCont(maintenance));
    Write("enable_xplane_failures", DataCont(simFailures));
    Write("hide_vr_keyboard", DataCont(hideVrKeyboard));
    Write("disable_fps_cnt", DataCont(noFps));
    Write("allow_charter_everywhere", DataCont(charterEverywhere));
    Write("ignore_small_airfields", DataCont(ignoreSmall));
    Write("ignore_grass_runways", DataCont(ignoreGrass));
    Write("ignore_no_features_airfields", DataCont(ignoreNoFeatures));
    Write("ignore_running_engines", DataCont(ignoreEngines));
    Write("ignore_lights", DataCont(ignoreLights));
    Write("no_low_flying_fine", DataCont(noLowFlyingFine));
    Write("no_weight_lock", DataCont(noWeightLock));
    Write("heli_parachute", DataCont(heliParachute));
    Write("try_oly_helipads", DataCont(onlyHelipads));
    Write("no_heli_rwy_calc", DataCont(noHeliRunway));
    Write("date_format", DataCont(dateFormat));
    Write("time_format", DataCont(timeFormat));
    Write("time_mashine_offset", DataCont(boardingOffset));
    Write("real_time_shedule", DataCont(realTime));
    Write("waeh_seperator", DataCont(separator));
    Write("max_legs_dest", DataCont(maxLegs));
    Write("ignore_laminar", DataCont(ignoreLaminar));
    Write("min_rnw_lenght", DataCont(minRunway));
    Write("ferry_ignore_laminar", DataCont(ferryIgnoreLaminar));
    Write("ferry_al_min_flighttime", DataCont(ferryMin));
    Write("ferry_al_max_flighttime", DataCont(ferryMax));
    Write("ferry_weight_from", DataCont(weightFrom));
    Write("ferry_weight_to", DataCont(weightTo));
    Write("ferry_heli_allowed", DataCont(ferryHeli));
    Write("ferry_plane_allowed", DataCont(ferryPlane));
    Write("play_baording_sounds", DataCont(boardingSounds));
    Write("play_chatter_sounds", DataCont(chatterSounds));
    Write("chatter_output", DataCont(chatterOutput));
    Write("chatter_loudness", DataCont(static_cast<double>(static_cast<float>(chatterLoudness))));
    Write("auto_set_payload", DataCont(autoPayload));

    const int32_t offsetX = ReadInt("win_x_offset");
    const int32_t offsetY = ReadInt("win_y_offset");
    Write("win_x_offset", DataCont(offsetX));
    Write("win_y_offset", DataCont(offsetY));

    // No element of the page holds event_prob, auto_post_invoices or
    // use_text_cache: their keys are neither read here nor written.
    if (!global_set_ini_values(writes)) {
        // Neither applied nor said to be saved: the page keeps what was
        // typed, so the same press stores it once the file can be written.
        ShowMessageBox(DataCont(0), global_get_text(kNotSavedTitle), global_get_text(kFileNotWritten),
                       [](int, DataCont, int) {}, true);
        return;
    }
    // The running game takes the values once the file holds them.
    G::SetOnlyOwnRoutes(onlyOwnRoutes == 1);
    G::LoadColorScheme(colorScheme, true);
    G::SetMenuPlacement(menuPlacement);
    G::SetFontSize(static_cast<uint32_t>(fontSize));
    G::SetFont(static_cast<uint32_t>(font));
    G::SetSpawnRescueSmoke(rescueSmoke == 1);
    G::SetTimeMashineOffset(boardingOffset);
    G::SetDateFormat(dateFormat);
    G::SetTimeFormat(timeFormat);
    G::SetWaehSeperator(static_cast<uint32_t>(separator));
    G::SetMaxLegsDest(maxLegs);
    G::SetMinRunwayLength(minRunway);
    G::SetIgnoreSmallAirfields(ignoreSmall != 0);
    G::SetIgnoreGrassRunways(ignoreGrass != 0);
    G::SetIgnoreNoFeaturesAirfields(ignoreNoFeatures != 0);
    G::SetIgnoreRunningEngines(ignoreEngines != 0);
    G::SetIgnoreLights(ignoreLights != 0);
    G::SetAutoSetPayload(autoPayload);
    G::SetNoLowFlyingFine(noLowFlyingFine != 0);
    G::SetNoWeightLock(noWeightLock != 0);
    G::SetRealTimeSchedule(realTime != 0);
    G::SetHeliParachute(heliParachute != 0);
    G::SetTryOnlyHelipads(onlyHelipads != 0);
    G::SetNoHeliRunwayCalc(noHeliRunway != 0);
    // The loader takes the second flag from rep_disable_failures at start.
    G::SetRepDisables(repMaintenance, repCondition, repAnnual);
    G::SetAllowCharterEverywhere(charterEverywhere != 0);
    G::SetDisableFpsCounter(noFps != 0);
    G::SetHideVrKeyboard(hideVrKeyboard != 0);
    G::SetMaintenanceEnabled(maintenance != 0);
    G::StoreEnableXPlaneFailures(simFailures != 0);
    G::SetAllowAutosync(autoSync);
    G::SetAllowImageStoring(allowImages);
    G::SetWindowOffset(offsetX, offsetY);
    G::SetChatterOutput(chatterOutput);
    G::SetChatterLoudness(static_cast<float>(chatterLoudness));
    G::SetUnitSystems(unitWeight, unitDistance);
    G::SetPlayChatterSounds(chatterSounds);
    G::SetCurrency(currency);
    ClearChanged();
    LoadSettings();
    if (!numbers.Empty())
        ShowMessageBox(DataCont(0), numbers.Title(), numbers.Text(), [](int, DataCont, int) {}, true);
}
