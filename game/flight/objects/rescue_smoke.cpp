// The smoke column of a search-and-rescue site and its two alternating sets.
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/language.h"
#include "game/flight/objects/object_handler.h"
#include "game/settings.h"
#include "game/sim_services.h"

namespace {

constexpr uint32_t kSpawnSmokeFailed = 210610725u;

// Site position, terrain height, level, heading toward the site.
void PlaceAtSite(PlacedObject& o, double siteLat, double siteLon) {
    double x = 0.0, y = 0.0, z = 0.0;
    G_WRAPPER::WorldToLocal(siteLat, siteLon, &x, &y, &z);
    o.draw.structSize = 28;
    const float ground = static_cast<float>(G_WRAPPER::GetTerrainHeight(x, 0.0, z));
    double lat = 0.0, lon = 0.0;
    G_WRAPPER::LocalToWorld(x, ground, z, &lat, &lon);
    o.lat = lat;
    o.lon = lon;
    ObjectHandler::SetLevelDraw(o, x, ground, z, global_get_bearing(lat, lon, siteLat, siteLon));
}

}  // namespace

bool ObjectHandler::SpawnSmokeSet(const MissionRequirement& requirement, bool withCrew) {
    int32_t set = 1;
    if (!G_WRAPPER::GetSpawnRescueSmoke() || !smoke_spawned) {
        smoke_spawned = true;
        last_smoke_set_one = true;
        smoke_set_two_removed = false;
    } else if (last_smoke_set_one) {
        set = 2;
        last_smoke_set_one = false;
        smoke_set_one_removed = false;
    } else {
        last_smoke_set_one = true;
        smoke_set_two_removed = false;
    }
    return SpawnSmoke(requirement, set, withCrew);
}

bool ObjectHandler::SpawnSmoke(const MissionRequirement& requirement, int32_t set, bool withCrew) {
    // A smoke loaded but not yet handed to the free list is released on failure.
    PlacedObject smoke;
    bool kept = false;
    try {
        const double siteLat = requirement.site_lat;
        const double siteLon = requirement.site_lon;
        bool fresh = true;
        if (!G_WRAPPER::GetSpawnRescueSmoke()) {
            if (!free_objects.empty()) return false;
        } else {
            fresh = free_objects.empty();
            if (!fresh) RemoveFreeObjects(0, set);
            smoke.path = global_get_missiondata_path() + "smoke/sr_smoke.obj";
            smoke.object = G_WRAPPER::LoadObject(smoke.path);
            if (!smoke.object) return false;
            smoke.instance = G_WRAPPER::CreateInstance(smoke.object);
            if (!smoke.instance) {
                Release(smoke);
                return false;
            }
        }
        PlaceAtSite(smoke, siteLat, siteLon);
        Position(smoke);
        smoke.smoke_anchor = 1;
        smoke.set_id = set;
        ++smoke_counter;
        free_objects.push_back(smoke);
        kept = true;
        if (fresh)
            DrawAdditionalRescueObjects(smoke.draw.x, smoke.draw.z, smoke.lat, smoke.lon, siteLat, siteLon, withCrew,
                                        requirement.value);
        return true;
    } catch (const ErrorList&) {
        if (!kept) Release(smoke);
        return false;
    } catch (...) {
        if (!kept) Release(smoke);
        ErrorList logged(kSpawnSmokeFailed, global_get_text(1) + "SpawnSmoke(...)");
        return false;
    }
}
