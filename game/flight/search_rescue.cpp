// The search-and-rescue site of the active leg, checked on every call of the
// requirement check: the smoke's published values, the spawn and refresh of
// the smoke and scene, the helicopter's hover or landing, and the removal of
// the scene as the aircraft flies away.
#include <cmath>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "core/units.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/flight/game_logic.h"
#include "game/flight/wind_layers.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr uint32_t kHandleFailed = 2302191659u;
constexpr uint32_t kSmokeAbort = 2106101729u;
constexpr int64_t kSecond = 1000000000;

constexpr double kNearKm = 0.15;
constexpr double kNearHeight = 65.0;
constexpr double kRangeKm = 1.0;
constexpr double kRefreshKm = 2.0;
constexpr double kCrewGoneKm = 3.0;
constexpr double kSceneGoneKm = 10.0;

// A value by the first band whose upper bound (included) holds x.
struct Band {
    double upper;
    float value;
};
template <size_t N>
float ByBand(const Band (&bands)[N], double x, float above) {
    for (const Band& b : bands)
        if (x <= b.upper) return b.value;
    return above;
}

// Near the site, by the distance (km).
constexpr Band kNearStrength[] = {{0.005, 1.0f}, {0.008, 0.8f}, {0.01, 0.7f}, {0.02, 0.6f}, {0.05, 0.5f},
                                  {0.1, 0.4f},   {0.11, 0.3f},  {0.13, 0.2f}};
constexpr Band kNearPitch[] = {{0.02, 1.0f}, {0.03, 0.9f}, {0.05, 0.8f}, {0.06, 0.7f},
                               {0.07, 0.6f}, {0.08, 0.5f}, {0.09, 0.4f}};
// In the wind, by its speed (kt).
constexpr Band kWindPitch[] = {{3, 0.0f},  {5, 0.1f},   {10, 0.2f},  {15, 0.25f}, {20, 0.3f}, {25, 0.35f},
                               {30, 0.4f}, {35, 0.5f},  {40, 0.65f}, {60, 0.7f},  {80, 0.75f}};
constexpr Band kWindStrength[] = {{5, 0.0f}, {10, 0.05f}, {20, 0.1f}, {30, 0.15f}, {50, 0.2f}, {60, 0.25f}, {70, 0.3f}};

float NearStrength(double d) {
    if (d >= kNearKm) return 0.0f;
    return ByBand(kNearStrength, d, 0.1f);
}

float NearPitch(double d, double h) {
    if (h >= 50.0 || d <= 0.01 || d > 0.1) return 0.0f;
    return ByBand(kNearPitch, d, 0.3f);
}

bool Elapsed(int64_t now, int64_t since, double seconds) {
    return static_cast<double>(now - since) / static_cast<double>(kSecond) >= seconds;
}

const char* const kSirens[] = {"siren1.wav", "siren2.wav", "siren3.wav", "siren4_long.wav", "small_siren.wav"};

}  // namespace

void GameLogic::RemoveOldSmoke() { EnsureObjectHandler()->RemoveOlderSmokeSet(); }

void GameLogic::HandleSearchAndRescue(MissionRequirement& r) {
    RethrowStyle(kHandleFailed, "HandleSearchAndRescue(...)", [&] {
        const int64_t now = zclock::SteadyNs();
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        const double d = global_get_distance(here.latitude, here.longitude, r.site_lat, r.site_lon);
        const double h = session.height_agl;
        const double v = session.groundspeed;
        ShellAircraftSystems& shell = Seam<ShellAircraftSystems>::Get();

        // The smoke's strength, pitch and direction.
        if (sar_smoke_placed) {
            if (d <= kNearKm && h < kNearHeight) {
                shell.SetSmoke(NearStrength(d));
                shell.SetSmokePitch(NearPitch(d, h));
                shell.SetSmokeAngle(static_cast<float>(
                    global_get_bearing(r.site_lat, r.site_lon, here.latitude, here.longitude)));
            } else if (global_get_xp_version() >= 12000 && Elapsed(now, sar_wind_ns, 5.0)) {
                double x = 0.0, y = 0.0, z = 0.0;
                G_WRAPPER::WorldToLocal(r.site_lat, r.site_lon, &x, &y, &z);
                const double ground = global_m_to_ft(G_WRAPPER::GetTerrainHeight(x, 0.0, z));
                WeatherData weather;
                G_WRAPPER::GetPlaneState(weather);
                // No layer holding the ground: calm.
                const LayerWind wind = WindAtAltitude(weather, ground);
                shell.SetSmokePitch(ByBand(kWindPitch, wind.speed, 0.95f));
                shell.SetSmoke(ByBand(kWindStrength, wind.speed, 0.4f));
                shell.SetSmokeAngle(static_cast<float>(wind.direction));
                sar_wind_ns = now;
            }
        }

        // The smoke cannot be placed: the flight is aborted.
        auto spawn = [&](bool withCrew) {
            if (SpawnRescueSmoke(r, withCrew)) return true;
            const XString text = global_get_text(1) + "Smoke could not be loaded -> ABORT MISSION ";
            state = flight_state::kAbort;
            ErrorList logged(kSmokeAbort, text);
            return false;
        };
        // Once rescued: the crew goes at 3 km, the whole scene at 10 km.
        auto clean_up = [&] {
            if (sar_crew_present && d >= kCrewGoneKm) {
                if (object_handler) object_handler->RemoveFreeObjects(2, 0);
                sar_crew_present = false;
            }
            if (sar_scene_present && d >= kSceneGoneKm) {
                if (object_handler) object_handler->RemoveFreeObjects(0, 0);
                sar_smoke_placed = false;
                sar_scene_present = false;
            }
        };
        const bool inReach = d <= 2.0 * r.search_radius + 10.0;
        // The first spawn within reach, a re-spawn every 120 s at 2 km or more
        // and the older set's removal 80 s after it. The kinds differ: only the
        // search kind clears a pending removal at the first spawn and times the
        // removal from sar_smoke_refresh_ns (also once the smoke is switched
        // off); the helicopter kind times it from the last spawn and only while
        // the smoke is on. False when the smoke could not be placed.
        auto place_smoke = [&](bool heli) {
            if (inReach && !sar_smoke_placed) {
                if (!spawn(heli)) return false;
                sar_smoke_placed = sar_crew_present = sar_scene_present = true;
                if (!heli) sar_smoke_refresh_pending = false;
                sar_smoke_spawn_ns = now;
                return true;
            }
            if (!sar_smoke_placed) return true;
            const bool smokeOn = G_WRAPPER::GetSpawnRescueSmoke();
            if (heli && !smokeOn) return true;
            if (smokeOn && Elapsed(now, sar_smoke_spawn_ns, 120.0) && d >= kRefreshKm) {
                if (!spawn(heli)) return false;
                sar_smoke_spawn_ns = now;
                if (!heli) sar_smoke_refresh_ns = now;
                sar_smoke_refresh_pending = true;
            }
            const bool due = heli ? now - sar_smoke_spawn_ns > 80 * kSecond : Elapsed(now, sar_smoke_refresh_ns, 80.0);
            if (sar_smoke_refresh_pending && due) {
                RemoveOldSmoke();
                sar_smoke_refresh_pending = false;
            }
            return true;
        };

        if (!r.heli_rescue) {
            if (r.rescued) {
                G_WRAPPER::SetSarPosition(0.0, 0.0);
                r.rescued = r.in_range = r.done = true;
                Seam<ShellFlightRecord>::Get().StopFlightRecorder(0);
                state = flight_state::kArrived;
                clean_up();
                return 0;
            }
            r.in_range = false;
            if (!place_smoke(false)) return 0;
            if (d <= kRangeKm) r.in_range = true;
            return 0;
        }

        // Helicopter rescue: sirens while the scene stands and the aircraft is near or low.
        if (sar_scene_present && (d < 2.0 || h < kNearHeight) && Elapsed(now, sar_siren_ns, 120.0)) {
            const int n = global_get_random(0, 4);
            double x = 0.0, y = 0.0, z = 0.0;
            G_WRAPPER::WorldToLocal(r.site_lat, r.site_lon, &x, &y, &z);
            G_WRAPPER::PlaySound(Int_3FPOINT(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                                 false, kSirens[n], false, 0.0, 1.3, true, 0.0, 0, false, false, false, false);
            sar_siren_ns = now;
        }
        if (r.rescued) {
            clean_up();
            return 0;
        }
        r.in_range = false;
        if (!place_smoke(true)) return 0;

        bool success = false;
        if (d > kRangeKm) {
            r.hovering = r.landed = false;
        } else {
            r.in_range = true;
            if (h > 80.0) {
                r.hovering = r.landed = false;
            } else if (h > 4.0 && std::fabs(h - r.last_height) < 1.5 && v <= 2.0) {
                r.landed = false;
                if (!r.hovering) r.hold_start_ns = now;
                r.hovering = true;
                success = Elapsed(now, r.hold_start_ns, 30.0);
            } else {
                r.hovering = false;
                if (h <= 1.5 && v <= 0.5 && !r.landed) {
                    r.hold_start_ns = now;
                    r.landed = true;
                }
                success = r.landed && Elapsed(now, r.hold_start_ns, 60.0);
            }
        }
        if (success) {
            G_WRAPPER::SetSarPosition(0.0, 0.0);
            r.rescued = r.done = true;
            LoadPayloadStep(false, false, false);
            if (object_handler) object_handler->RemoveFreeObjects(1, 0);
        }
        r.last_height = h;
        return 0;
    });
}
