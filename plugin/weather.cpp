#include "plugin/weather.h"

#include <algorithm>

#include "XPLMDataAccess.h"
#include "core/units.h"
#include "plugin/datarefs.h"

namespace {

template <std::size_t N>
void read_floats(XPLMDataRef ref, std::array<float, N>& out) {
    out.fill(0.0f);
    if (ref) XPLMGetDatavf(ref, out.data(), 0, static_cast<int>(N));
}

float read_float(XPLMDataRef ref) { return ref ? XPLMGetDataf(ref) : 0.0f; }
int read_int(XPLMDataRef ref) { return ref ? XPLMGetDatai(ref) : 0; }

}  // namespace

void SortWindLayers(WeatherData& record) {
    std::array<float, 3> sorted = record.wind_alt;
    std::sort(sorted.begin(), sorted.end());
    std::array<float, 3> alt{}, speed{}, dir{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (global_is_equal(sorted[i], record.wind_alt[j], 0.01)) {
                alt[i] = record.wind_alt[j];
                speed[i] = record.wind_speed[j];
                dir[i] = record.wind_dir[j];
                break;
            }
        }
    }
    record.wind_alt = alt;
    record.wind_speed = speed;
    record.wind_dir = dir;
}

void GetWeatherData(WeatherData& out) {
    const SimDataRefs& r = sim_refs();
    const bool xp12 = global_get_xp_version() >= 12000;
    if (xp12) {
        read_floats(r.wind_alt, out.wind_alt_all);
        for (float& a : out.wind_alt_all) a = static_cast<float>(global_m_to_ft(a));
        read_floats(r.wind_dir, out.wind_dir_all);
        read_floats(r.wind_speed, out.wind_speed_all);
        for (std::size_t i = 0; i < 3; ++i) {
            out.wind_alt[i] = out.wind_alt_all[i];
            out.wind_dir[i] = out.wind_dir_all[i];
            out.wind_speed[i] = out.wind_speed_all[i];
        }
        std::array<float, 3> types{};
        read_floats(r.cloud_type, types);
        for (std::size_t i = 0; i < 3; ++i) out.cloud_type[i] = static_cast<int32_t>(types[i]);
        read_floats(r.cloud_base, out.cloud_base_m);
    } else {
        const XPLMDataRef alt[3] = {r.wind_alt, r.wind_alt_1, r.wind_alt_2};
        const XPLMDataRef dir[3] = {r.wind_dir, r.wind_dir_1, r.wind_dir_2};
        const XPLMDataRef speed[3] = {r.wind_speed, r.wind_speed_1, r.wind_speed_2};
        const XPLMDataRef type[3] = {r.cloud_type, r.cloud_type_1, r.cloud_type_2};
        const XPLMDataRef base[3] = {r.cloud_base, r.cloud_base_1, r.cloud_base_2};
        for (std::size_t i = 0; i < 3; ++i) {
            out.wind_alt[i] = static_cast<float>(global_m_to_ft(read_float(alt[i])));
            out.wind_dir[i] = read_float(dir[i]);
            out.wind_speed[i] = read_float(speed[i]);
            out.cloud_type[i] = read_int(type[i]);
            out.cloud_base_m[i] = read_float(base[i]);
        }
        SortWindLayers(out);
    }
    out.visibility_m = read_float(r.visibility);
    out.rain_percent = read_float(r.rain);
    out.temperature_c = read_float(r.temperature);
    out.baro_sealevel_inhg = read_float(r.baro_sealevel);
    out.elevation_ft = static_cast<float>(
        global_m_to_ft(r.elevation ? XPLMGetDatad(r.elevation) : 0.0));
    out.pressure_inhg =
        global_hpa_to_inhg(global_inhg_to_hpa(out.baro_sealevel_inhg) - out.elevation_ft / 27.0);
}
