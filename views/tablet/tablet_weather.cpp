// The weather page of the tablet: the wind at the aircraft's altitude, then
// temperature, visibility, rain, clouds and the two pressure settings.
#include "core/language.h"
#include "core/units.h"
#include "game/aircraft_records.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Number;

XString Whole(int v) { return DataCont(v).GetText(0); }

XString CloudTypeText(int32_t type) { return global_get_text(type >= 0 && type <= 3 ? 574 + type : 578); }

// The compass sector of a direction; a direction on a boundary has none.
XString SectorLabel(double d) {
    if ((d >= 0.0 && d < 22.5) || (d > 337.5 && d <= 360.0)) return "(N)";
    static const char* const kSectors[] = {"(N/E)", "(E)", "(S/E)", "(S)", "(S/W)", "(W)", "(N/W)"};
    for (int i = 0; i < 7; ++i) {
        const double low = 22.5 + 45.0 * i;
        if (d > low && d < low + 45.0) return kSectors[i];
    }
    return "";
}

// The wind layer for the altitude, -1 when none covers it.
int WindLayer(const WeatherData& w, double altitude) {
    if (global_get_xp_version() < 12000) {
        for (int i = 0; i < 3; ++i) {
            if (altitude <= w.wind_alt[i] && (i == 0 || altitude > w.wind_alt[i - 1])) return i;
        }
        return -1;
    }
    double lower = 0.0;
    for (int i = 0; i < 13; ++i) {
        if (lower < altitude && altitude <= w.wind_alt_all[i]) return i;
        lower = w.wind_alt_all[i];
    }
    return -1;
}

}  // namespace

void XMissionTablet::ShowWeather() {
    WeatherData w;
    G_WRAPPER::GetPlaneState(w);
    const XString cloud1 = CloudTypeText(w.cloud_type[0]);
    const XString cloud2 = CloudTypeText(w.cloud_type[1]);
    // Whole feet, cut toward zero.
    const int base1 = static_cast<int>(global_m_to_ft(w.cloud_base_m[0]));
    const int base2 = static_cast<int>(global_m_to_ft(w.cloud_base_m[1]));

    const int layer = WindLayer(w, w.elevation_ft);
    if (layer >= 0) {
        const bool xp11 = global_get_xp_version() < 12000;
        windSpeed_ = xp11 ? w.wind_speed[layer] : w.wind_speed_all[layer];
        windDirection_ = xp11 ? w.wind_dir[layer] : w.wind_dir_all[layer];
    }

    XString wind;
    if (windSpeed_ > 0.0f) {
        const double d = windDirection_;
        wind = global_get_text(581) + " " + Number(d, 2) + " " + SectorLabel(d) + " " + global_get_text(580) +
               " " + Number(windSpeed_, 2) + " " + global_get_text(571) + "\n\n";
    }
    SetElementValue("weather_text", DataCont(wind), "");

    const double t = w.temperature_c;
    // The degree sign is the single byte 0xB0 of the program's character set.
    XString text = global_get_text(579) + ": " + Number(global_celsius_to_fahrenheit(t), 2) + " \xB0" "F" +
                   " (" + Number(t, 2) + " \xB0" "C)\n";
    text += global_get_text(572) + ": " + Number(w.visibility_m / 1000.0, 2) + " " + global_get_text(583) +
            "\n";
    text += global_get_text(1335) + ": " + Number(w.rain_percent, 2) + " % " + "\n\n";
    const bool c1 = w.cloud_type[0] != 0;
    const bool c2 = w.cloud_type[1] != 0;
    text += global_get_text(573) + ":\n";
    const XString feet = " " + global_get_text(582) + " - ";
    if (c1 && c2) text += Whole(base1) + feet + cloud1 + "\n" + Whole(base2) + feet + cloud2 + "\n";
    else if (c1) text += Whole(base1) + feet + cloud1;
    else if (c2) text += Whole(base2) + feet + cloud2 + "\n";
    else text += global_get_text(574) + "\n";
    text += "\n\n";
    const double qnh = w.baro_sealevel_inhg;
    text += "QNH: " + Number(qnh, 2) + " / " + Number(global_inhg_to_hpa(qnh), 2) + "\n";
    text += "QFE: " + Number(w.pressure_inhg, 2) + " / " + Number(global_inhg_to_hpa(w.pressure_inhg), 2);
    SetElementValue("weather_text2", DataCont(text), "");
}
