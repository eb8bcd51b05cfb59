#include "game/flight/wind_layers.h"

#include "core/units.h"

LayerWind WindAtAltitude(const WeatherData& w, double feet) {
    LayerWind out;
    if (global_get_xp_version() >= 12000) {
        double below = 0.0;
        for (size_t i = 0; i < w.wind_alt_all.size(); ++i) {
            const double top = w.wind_alt_all[i];
            if (top >= feet && below < feet) {
                out = {true, w.wind_speed_all[i], w.wind_dir_all[i]};
                return out;
            }
            below = top;
        }
        return out;
    }
    for (size_t i = 0; i < w.wind_alt.size(); ++i) {
        if (feet <= w.wind_alt[i]) {
            out = {true, w.wind_speed[i], w.wind_dir[i]};
            return out;
        }
    }
    return out;
}
