// Parachutists of skydiving legs: released one by one from the aircraft,
// drifting with the simulator's winds until they land, each shown by its own
// object of the "Parachute" group.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/errorlist.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "game/aircraft_records.h"
#include "game/flight/game_logic.h"
#include "game/flight/objects/object_folders.h"
#include "game/flight/wind_layers.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kAddFailed = 2011212046u;
constexpr uint32_t kMoveFailed = 2011212047u;
constexpr double kReleaseSeconds = 180.0;  // releasing ends three minutes after it began
constexpr double kLandingGrace = 60.0;     // beyond the longest descent

// Release gaps in seconds, one drawn per frame.
const float kReleaseGaps[] = {1.2f, 0.5f, 1.4f, 0.85f, 1.1f};

double DescentRate() { return global_kmh_to_ms(15.0); }

// Canopy tilt by wind speed in knots.
double TiltFor(double knots) {
    if (knots < 10.0) return 3.0;
    if (knots < 15.0) return 5.0;
    if (knots < 20.0) return 8.0;
    if (knots < 22.0) return 12.0;
    if (knots < 25.0) return 18.0;
    return 20.0;
}

ObjectGroup* FindParachuteGroup(std::vector<ObjectGroup>& groups) {
    for (ObjectGroup& g : groups)
        if (g.name == "Parachute") return &g;
    return nullptr;
}

}  // namespace

// ---- object handler ----

// One catalogue read per drop; each jump draws from its rows.
bool ObjectHandler::AddParachutistObject(ObjectGroup& group) {
    return get_random_object(2, 1, group.objects, ObjectFolderFor(2, 4), &parachute_catalogue);
}

bool ObjectHandler::AddParachute(double x, double y, double z, double heading, uint32_t& number) {
    try {
        number = 0;
        ObjectGroup* group = FindParachuteGroup(groups);
        if (group) {
            if (!AddParachutistObject(*group)) return false;
        } else {
            ObjectGroup fresh;
            fresh.name = "Parachute";
            fresh.id = 0;
            if (!AddParachutistObject(fresh)) return false;
            groups.push_back(std::move(fresh));
            group = &groups.back();
        }
        // Each object carries its position in the group: every pick is numbered 0.
        for (size_t i = 0; i < group->objects.size(); ++i) group->objects[i].number = static_cast<int32_t>(i);
        for (size_t i = 0; i < group->objects.size(); ++i) {
            PlacedObject& o = group->objects[i];
            if (o.object || o.load_failed) continue;
            if (!LoadAndInstance(o, kAddFailed) || !o.instance) continue;
            SetLevelDraw(o, x, y, z, heading);
            Position(o);
            number = static_cast<uint32_t>(i);
            return true;
        }
        return false;
    } catch (...) {
        // Ends quietly: no parachutist is counted.
        return false;
    }
}

void ObjectHandler::MoveParachute(uint32_t number, double x, double y, double z, double heading,
                                  double pitch) {
    try {
        ObjectGroup* group = FindParachuteGroup(groups);
        // The number is the object's position in the group.
        if (!group || number >= group->objects.size()) return;
        PlacedObject& o = group->objects[number];
        if (!LoadAndInstance(o, kMoveFailed) || !o.instance) return;
        o.draw.x = static_cast<float>(x);
        o.draw.y = static_cast<float>(y);
        o.draw.z = static_cast<float>(z);
        o.draw.heading = static_cast<float>(heading);
        o.draw.pitch = static_cast<float>(pitch);
        o.draw.roll = 0.0f;
        Position(o);
    } catch (...) {
        // Ends quietly: the object stays where it was and the frame goes on.
    }
}

// ---- game object ----

void GameLogic::TickParachutes() {
    parachute_elapsed += frame_time;
    UpdateParachutes();
    if (parachute_elapsed <= kReleaseSeconds) return;
    bool airborne = false;
    for (const ParachutistRec& r : parachutists) airborne = airborne || !r.landed;
    if (!airborne || parachute_elapsed > parachute_deadline) parachutes_active = false;
}

void GameLogic::UpdateParachutes() {
    if (parachutists.size() != parachute_target && parachute_elapsed <= kReleaseSeconds) {
        parachute_timer += frame_time;
        const int r = global_get_random(0, 4);
        if (static_cast<double>(parachute_timer) >= static_cast<double>(kReleaseGaps[r])) {
            JumpParachutist();
            parachute_timer = 0.0f;
            if (!payload_drop_done) LoadPayloadStep(true, true, false);
        }
    }
    MoveParachutists(frame_time);
}

bool GameLogic::JumpParachutist() {
    const AircraftData plane = G_WRAPPER::GetActAirplane();
    const double heading = G_WRAPPER::CurrentAircraftPosition().heading;
    double x = 0.0, y = 0.0, z = 0.0;
    Seam<ShellAircraft>::Get().GetPlaneLocalPosition(&x, &y, &z);
    ParachutistRec r;
    if (!EnsureObjectHandler()->AddParachute(x, y, z, heading, r.object_number)) return false;
    ++parachutes_jumped;
    r.x = x;
    r.y = y;
    r.z = z;
    r.heading = heading;
    global_add_heading(r.heading, -180.0);
    r.forward_speed = global_kt_to_ms(global_ms_to_kt(plane.true_airspeed) * 0.6);
    parachutists.push_back(r);
    // The last of them lands a minute after the longest descent at the latest.
    const double ground = G_WRAPPER::GetTerrainHeight(x, y, z);
    const double descent = std::max(0.0, y - ground) / DescentRate();
    parachute_deadline = std::max(parachute_deadline, parachute_elapsed + descent + kLandingGrace);
    return true;
}

void GameLogic::MoveParachutists(float dt) {
    G_WRAPPER::SetGameStatusText(std::to_string(parachutists.size()) + " Parachutes on the way! ");
    std::optional<WeatherData> weather;
    // The camera and the sounds follow the last jumper, unless the car needs its position.
    const bool followJumpers = !IsCarPlaced();
    for (ParachutistRec& r : parachutists) {
        if (r.landed) continue;
        if (!ParachuteStep(r, dt, weather)) {
            r.landed = true;
            continue;
        }
        if (followJumpers) {
            car_x = r.x;
            car_y = r.y;
            car_z = r.z;
        }
        if (object_handler) object_handler->MoveParachute(r.object_number, r.x, r.y, r.z, r.heading, r.pitch);
    }
}

bool GameLogic::ParachuteStep(ParachutistRec& r, float dt) {
    std::optional<WeatherData> weather;
    return ParachuteStep(r, dt, weather);
}

bool GameLogic::ParachuteStep(ParachutistRec& r, float dt, std::optional<WeatherData>& frameWeather) {
    r.time += dt;
    double speed = 0.0;      // knots
    double direction = 0.0;  // degrees
    if (r.forward_speed > 15.0) {
        r.forward_speed -= 3.0;
        r.pitch = 3.0;
    } else {
        if (!frameWeather) G_WRAPPER::GetPlaneState(frameWeather.emplace());
        // The layers' altitudes are feet.
        const LayerWind wind = WindAtAltitude(*frameWeather, global_m_to_ft(r.y));
        if (!wind.found) {
            r.pitch = 3.0;
        } else {
            speed = wind.speed;
            direction = wind.direction;
            r.pitch = TiltFor(speed);
        }
    }
    if (direction != 0.0 && r.heading > direction) r.heading += 1.0;
    const double v = speed < 0.0 ? global_kmh_to_ms(1.0) : global_kmh_to_ms(global_nm_to_km(speed));
    double a = global_deg_to_rad(r.heading);
    if (std::fabs(a) < 0.0001) a = 1.0;
    const double t = frame_time;
    r.y -= t * DescentRate();
    r.z -= std::cos(a) * t * v;
    r.x += std::sin(a) * t * v;
    const double ground = G_WRAPPER::GetTerrainHeight(r.x, r.y, r.z);
    if (ground >= r.y) {
        r.y = ground;
        return false;
    }
    return true;
}
