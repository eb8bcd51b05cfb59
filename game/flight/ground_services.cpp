// The fast per-frame tick that moves the car, the emergency vehicles and the
// parachutists and plays the car's engine, and the cabin and baggage sounds
// of the update loop.
#include <cmath>

#include "core/clock.h"
#include "core/geo.h"
#include "core/random.h"
#include "game/aircraft_position.h"
#include "game/flight/game_logic.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

const char* const kChatter[] = {"3_people.wav", "4_people.wav", "4_poeple_loud.wav", "2_peoples.wav",
                                "east_1.wav",   "east_2.wav",   "east_3.wav",        "east_4.wav"};

// A number from 1 to n, drawn once more when it equals the last one.
int DrawOther(int n, int last) {
    int v = global_get_random(1, n);
    if (v == last) v = global_get_random(1, n);
    return v;
}

Int_3FPOINT Point(double x, double y, double z) {
    return Int_3FPOINT(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace

void GameLogic::UpdateGroundServices(float elapsed) {
    frame_time = elapsed;
    if (Seam<ShellSimData>::Get().IsSimPaused()) {
        sim_paused = true;
        return;
    }
    sim_paused = false;
    if (emergency_active) TickEmergencyScene();
    if (!ground_services_started) {
        ground_services_started = true;
        return;
    }
    if (car_spawned) {
        if (car_moving) MoveCar();
        car_sound_playing = true;
        if (sounds_allowed) {
            G_WRAPPER::PlaySoundAt(Point(car_x, car_y, car_z), false, car_object_is_bus ? "bus.wav" : "car.wav",
                                   false, car_moving ? 0.5 : 0.0, 0.0, true, car_speed, 0, false, false, false);
        }
    } else if (car_sound_playing && sounds_allowed) {
        car_sound_playing = false;
        G_WRAPPER::StopWav(car_object_is_bus ? "bus.wav" : "car.wav");
    }
    if (parachutes_active) TickParachutes();
    sound_player_ran = true;
    G_WRAPPER::UpdateSoundVolume();
}

// The sounds around the aircraft take its position and heading from the one
// live record (refreshed on every sample), not from the aircraft's copy.
void GameLogic::PlayBaggageSound() {
    if (miss_gen_type == 4 || !G_WRAPPER::GetPlayBoardingSounds()) return;
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    double x = 0, y = 0, z = 0;
    G_WRAPPER::WorldToLocal(here.latitude, here.longitude, &x, &y, &z);
    double h = here.heading;
    global_add_heading(h, 180.0);
    const double r = global_deg_to_rad(h);
    const double px = x + std::sin(r) * 2.5;
    const double pz = z - std::cos(r) * 2.5;
    const double py = G_WRAPPER::GetTerrainHeight(x, y, z) + 1.0;
    const XString file = global_get_random(1, 2) == 1 ? "baggage_close1.wav" : "baggage_close2.wav";
    G_WRAPPER::PlaySound(Point(px, py, pz), false, file, false, 0.0, 0.5, true, 0.0, 0, true, false, false, false);
}

void GameLogic::PlayBeltSound() {
    if (belts_played >= passenger_count) {
        belts_done = true;
        return;
    }
    if (!G_WRAPPER::GetPlayBoardingSounds()) {
        belts_played = passenger_count;
        return;
    }
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    double x = 0, y = 0, z = 0;
    G_WRAPPER::WorldToLocal(here.latitude, here.longitude, &x, &y, &z);
    struct Seat {
        double turn;
        double k;
    };
    static constexpr Seat kSeats[] = {{90, 0.1}, {270, 2.0}, {90, 2.5}, {270, 2.7}, {90, 2.9}, {270, 3.2}, {90, 3.2}};
    const Seat seat = belts_played < 7 ? kSeats[belts_played] : Seat{180, 0.0};
    double h = here.heading;
    global_add_heading(h, seat.turn);
    const double r = global_deg_to_rad(h);
    const double py = G_WRAPPER::GetTerrainHeight(x, y, z) + 1.0;
    const int number = DrawOther(5, last_belt_sound);
    const XString file = "belt" + std::to_string(number <= 4 ? number : 5) + ".wav";
    G_WRAPPER::PlaySound(Point(x + std::sin(r) * seat.k, py, z + std::cos(r) * seat.k), false, file, false, 0.0, 0.0,
                         true, 0.0, number, true, true, false, false);
    last_belt_sound = number;
    belts_played += 1;
}

void GameLogic::PlayCameraSound(bool) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - last_camera_ns) / 1e9 < camera_interval) return;
    if (!G_WRAPPER::GetPlayChatterSounds()) {
        camera_interval = 600.0;
        return;
    }
    static constexpr int kMinutes[] = {1, 2, 3};
    camera_interval = 60.0 * kMinutes[global_get_random(0, 2)];
    double x = 0, y = 0, z = 0;
    Seam<ShellCamera>::Get().GetPilotHeadPosition(&x, &y, &z);
    double h = G_WRAPPER::CurrentAircraftPosition().heading;
    global_add_heading(h, 180.0);
    const int32_t p = passenger_count;
    const double k = p < 2 ? 0.5 : p <= 3 ? 2.0 : p <= 5 ? 2.3 : p <= 9 ? 2.7 : p <= 15 ? 2.8 : 0.0;
    const double r = global_deg_to_rad(h);
    const double py = G_WRAPPER::GetTerrainHeight(x, y, z) + 1.0;
    const int number = DrawOther(4, last_camera_sound);
    const XString file = "cam" + std::to_string(number <= 3 ? number : 4) + ".wav";
    G_WRAPPER::PlaySound(Point(x + std::sin(r) * k, py, z + std::cos(r) * k), false, file, false, 0.0, 0.0, true, 0.0,
                         0, true, true, false, false);
    last_camera_sound = number;
    last_camera_ns = now;
}

void GameLogic::PlayCabinChatter(bool randomGate) {
    const int32_t p = passenger_count;
    if (mission_type == mission_type::MISS_SEARCH_RESCUE_MAX || p < 2 || p > 9) return;
    if (randomGate && global_get_random(0, 6) != 4) return;
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - last_chatter_ns) / 1e9 < chatter_interval) return;
    if (!G_WRAPPER::GetPlayChatterSounds()) {
        chatter_interval = 600.0;
        return;
    }
    static constexpr int kMinutes[] = {10, 12, 15};
    chatter_interval = 60.0 * kMinutes[global_get_random(0, 2)];
    double x = 0, y = 0, z = 0;
    Seam<ShellCamera>::Get().GetPilotHeadPosition(&x, &y, &z);
    double h = G_WRAPPER::CurrentAircraftPosition().heading;
    global_add_heading(h, 180.0);
    const double k = p == 2 ? 1.2 : p == 3 ? 1.6 : p <= 5 ? 2.0 : p == 6 ? 0.0 : 2.5;
    const double r = global_deg_to_rad(h);
    const double py = G_WRAPPER::GetTerrainHeight(x, y, z) + 1.0;
    XString file;
    int number = 0;
    if (p == 2) {
        number = DrawOther(2, last_chatter_sound);
        file = number == 1 ? "3_people.wav" : "2_peoples.wav";
    } else {
        static const char* const kFiles[] = {"3_people.wav", "4_people.wav", "4_poeple_loud.wav", "east_1.wav",
                                             "east_2.wav",   "east_3.wav",   "east_4.wav"};
        number = DrawOther(7, last_chatter_sound);
        file = kFiles[number - 1];
    }
    const bool light = aircraft.max_weight < 10000.0f;
    const Int_3FPOINT at = Point(x + std::sin(r) * k, py, z + std::cos(r) * k);
    if (p == 2) {
        G_WRAPPER::PlaySound(at, false, file, false, 0.4, 0.0, true, 0.0, 1, true, true, light, false);
    } else {
        G_WRAPPER::PlaySound(at, false, file, false, 0.0, -0.4, true, 0.0, 1, true, true, light, false);
    }
    last_chatter_sound = number;
    last_chatter_ns = now;
    chatter_playing = true;
}

void GameLogic::StopCabinChatter() {
    if (!chatter_playing) return;
    for (const char* file : kChatter) G_WRAPPER::StopWav(file);
    chatter_playing = false;
}

void GameLogic::StopAllServiceSounds() {
    for (const char* file : kChatter) G_WRAPPER::StopWav(file);
    G_WRAPPER::StopWav("bus.wav");
    G_WRAPPER::StopWav("car.wav");
    G_WRAPPER::UpdateSoundVolume();
}
