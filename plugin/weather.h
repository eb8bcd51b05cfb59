// The simulator's weather around the aircraft, for both simulator
// generations: X-Plane 12 publishes 13 wind layers as arrays, X-Plane 11
// three separate layers.
#pragma once

#include <array>
#include <cstdint>

struct WeatherData {
    float elevation_ft = 0.0f;
    std::array<float, 3> wind_alt{};       // feet
    std::array<float, 13> wind_alt_all{};  // feet, X-Plane 12 only
    std::array<float, 3> wind_dir{};       // degrees true
    std::array<float, 13> wind_dir_all{};
    std::array<float, 3> wind_speed{};  // knots
    std::array<float, 13> wind_speed_all{};
    double pressure_inhg = 0.0;  // at the aircraft's elevation
    float baro_sealevel_inhg = 0.0f;
    float visibility_m = 0.0f;
    float temperature_c = 0.0f;
    std::array<int32_t, 3> cloud_type{};
    std::array<float, 3> cloud_base_m{};  // metres above sea level
    float rain_percent = 0.0f;
};

// Fills out from the simulator. Under X-Plane 11 the 13-layer arrays keep
// what the caller put there.
void GetWeatherData(WeatherData& out);

// Orders the three wind layers by altitude; each sorted altitude takes the
// speed and direction of the first layer within 0.01 ft of it.
void SortWindLayers(WeatherData& record);
