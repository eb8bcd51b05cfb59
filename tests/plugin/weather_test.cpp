#include <vector>

#include "core/units.h"
#include "plugin/weather.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

void set_layer11(int i, float alt_m, float dir, float kts) {
    const std::string n = "[" + std::to_string(i) + "]";
    simhost::set_float("sim/weather/wind_altitude_msl_m" + n, alt_m);
    simhost::set_float("sim/weather/wind_direction_degt" + n, dir);
    simhost::set_float("sim/weather/wind_speed_kt" + n, kts);
}

TEST_F(BridgeTest, WeatherFromTheTwelveArrays) {
    std::vector<float> alt(13), dir(13), speed(13);
    for (int i = 0; i < 13; ++i) {
        alt[i] = i == 0 ? 0.0f : 1000.0f * static_cast<float>(i);
        dir[i] = 10.0f * static_cast<float>(i);
        speed[i] = 2.0f + static_cast<float>(i);
    }
    simhost::set_floats("sim/weather/region/wind_altitude_msl_m", alt);
    simhost::set_floats("sim/weather/region/wind_direction_degt", dir);
    simhost::set_floats("sim/weather/aircraft/wind_speed_kts", speed);
    simhost::set_floats("sim/weather/aircraft/cloud_type", {2.7f, 1.0f, 0.0f});
    simhost::set_floats("sim/weather/aircraft/cloud_base_msl_m", {900.0f, 2500.0f, 7000.0f});
    simhost::set_float("sim/weather/region/rain_percent", 0.4f);
    simhost::set_float("sim/weather/visibility_reported_m", 8000.0f);
    simhost::set_float("sim/weather/temperature_le_c", -3.0f);
    simhost::set_float("sim/weather/barometer_sealevel_inhg", 29.92f);
    simhost::set_double("sim/flightmodel/position/elevation", 2700.0 / 3.281);

    WeatherData w;
    GetWeatherData(w);
    EXPECT_EQ(w.wind_alt_all[0], 0.0f);                   // 0 m stays 0 ft
    EXPECT_NEAR(w.wind_alt_all[1], 3281.0f, 0.01f);       // x 3.281
    EXPECT_NEAR(w.wind_alt_all[12], 12000.0f * 3.281f, 0.1f);
    EXPECT_EQ(w.wind_alt[2], w.wind_alt_all[2]);
    EXPECT_EQ(w.wind_dir_all[12], 120.0f);
    EXPECT_EQ(w.wind_dir[1], 10.0f);
    EXPECT_EQ(w.wind_speed_all[12], 14.0f);
    EXPECT_EQ(w.wind_speed[2], 4.0f);
    EXPECT_EQ(w.cloud_type, (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(w.cloud_base_m[2], 7000.0f);
    EXPECT_FLOAT_EQ(w.rain_percent, 0.4f);
    EXPECT_EQ(w.visibility_m, 8000.0f);
    EXPECT_EQ(w.temperature_c, -3.0f);
    EXPECT_NEAR(w.elevation_ft, 2700.0f, 0.01f);
    // One hectopascal less for every 27 ft.
    EXPECT_NEAR(w.pressure_inhg, 29.92 - 100 * 0.02953, 0.001);
}

class Weather11Test : public BridgeTest {
protected:
    void SetUp() override { StartSim(11); }
};

TEST_F(Weather11Test, LayersAreSortedByAltitudeWithTheirOwnWinds) {
    set_layer11(0, 9000.0f / 3.281f, 90.0f, 30.0f);
    set_layer11(1, 3000.0f / 3.281f, 180.0f, 10.0f);
    set_layer11(2, 6000.0f / 3.281f, 270.0f, 20.0f);
    for (int i = 0; i < 3; ++i)
        simhost::set_int("sim/weather/cloud_type[" + std::to_string(i) + "]", i + 1);
    simhost::set_float("sim/weather/rain_percent", 0.25f);

    WeatherData w;
    w.wind_alt_all.fill(-1.0f);  // not touched under 11
    GetWeatherData(w);
    EXPECT_NEAR(w.wind_alt[0], 3000.0f, 0.01f);
    EXPECT_NEAR(w.wind_alt[1], 6000.0f, 0.01f);
    EXPECT_NEAR(w.wind_alt[2], 9000.0f, 0.01f);
    EXPECT_EQ(w.wind_speed, (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(w.wind_dir, (std::array<float, 3>{180.0f, 270.0f, 90.0f}));
    EXPECT_EQ(w.cloud_type, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(w.rain_percent, 0.25f);
    for (float a : w.wind_alt_all) EXPECT_EQ(a, -1.0f);
}

TEST(SortWindLayers, NearlyEqualAltitudesTakeTheFirstLayersWind) {
    WeatherData w;
    w.wind_alt = {3000.0f, 3000.005f, 8000.0f};
    w.wind_speed = {11.0f, 22.0f, 33.0f};
    w.wind_dir = {100.0f, 200.0f, 300.0f};
    SortWindLayers(w);
    EXPECT_EQ(w.wind_alt[0], 3000.0f);
    EXPECT_EQ(w.wind_alt[1], 3000.0f);
    EXPECT_EQ(w.wind_alt[2], 8000.0f);
    EXPECT_EQ(w.wind_speed, (std::array<float, 3>{11.0f, 11.0f, 33.0f}));
    EXPECT_EQ(w.wind_dir, (std::array<float, 3>{100.0f, 100.0f, 300.0f}));
}

}  // namespace
