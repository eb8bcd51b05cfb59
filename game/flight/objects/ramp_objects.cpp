// Passengers and luggage beside the aircraft at the ramp.
#include <cmath>

#include "core/geo.h"
#include "core/records.h"
#include "game/aircraft_position.h"
#include "game/flight/objects/object_folders.h"
#include "game/flight/objects/object_handler.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr const char* kPaxGroup = "PassangersAndCargo";
constexpr uint32_t kPaxLoadFailed = 2011212041u;

// Passenger kind by mission type; 0 for none.
int32_t PaxKind(int32_t missionType) {
    switch (missionType) {
        case 1: case 3: case 4: case 5: case 11: return 2;
        case 7: return 1;
        default: return 0;
    }
}

int32_t LuggageKind(int32_t missionType) {
    switch (missionType) {
        case 1: case 3: case 4: case 5: case 11: return 2;
        case 7: return 1;
        case 2: case 8: case 9: case 12: return 3;
        default: return 0;
    }
}

}  // namespace

void ObjectHandler::AddPaxObjects(ObjectGroup& group) {
    const char* folder = ObjectFolderFor(2, PaxKind(miss_type));
    if (folder) get_random_object(2, pax_count, group.objects, folder);
}

void ObjectHandler::AddLuggageObjects(ObjectGroup& group) {
    const char* folder = ObjectFolderFor(1, LuggageKind(miss_type));
    if (!folder || payload_weight <= 0) return;
    const int32_t count = std::max(1, payload_weight / 150);
    get_random_object(1, count, group.objects, folder);
}

bool ObjectHandler::SpawnPaxAndCargo(std::vector<PlacedObject>& out, int32_t missionType, int32_t passengers,
                                     int32_t payloadKg, bool arrival) {
    SetPaxData(missionType, passengers, payloadKg);
    RemovePaxAndCargo();
    ObjectGroup group;
    group.name = kPaxGroup;
    AddPaxObjects(group);
    AddLuggageObjects(group);
    groups.push_back(std::move(group));
    SetObjectData(groups.back().objects);
    out = groups.back().objects;
    return PlacePaxAndCargo(arrival);
}

void ObjectHandler::BuildPaxGroup(std::vector<PlacedObject>& objects) {
    ObjectGroup group;
    group.name = kPaxGroup;
    group.objects = std::move(objects);
    groups.push_back(std::move(group));
}

bool ObjectHandler::SpawnPaxAndCargoAtRamp(bool arrival, std::vector<PlacedObject>& saved) {
    bool built = false;
    bool builtEmpty = false;
    if (!FindGroup(kPaxGroup)) {
        std::vector<PlacedObject> objects;
        if (!arrival || saved.empty()) {
            ObjectGroup generated;
            AddPaxObjects(generated);
            AddLuggageObjects(generated);
            objects = std::move(generated.objects);
            if (!arrival) saved = objects;
        } else {
            objects = saved;
        }
        built = !arrival;
        builtEmpty = objects.empty();
        BuildPaxGroup(objects);
    }
    for (ObjectGroup& group : groups)
        if (group.name == kPaxGroup) SetObjectData(group.objects);
    const bool placed = PlaceSkippingMissing(arrival);
    // The arrival builds from the saved list: a file that failed stays marked.
    if (built)
        if (const ObjectGroup* group = FindGroup(kPaxGroup); group && group->objects.size() == saved.size())
            for (size_t i = 0; i < saved.size(); ++i) saved[i].load_failed = group->objects[i].load_failed;
    return built && !builtEmpty && placed;
}

bool ObjectHandler::ShowPaxAndCargoProgress(int32_t done, int32_t, std::vector<PlacedObject>& saved, bool arrival) {
    const size_t n = saved.size();
    if (n == 0) return false;
    bool haveGroup = false;
    for (const ObjectGroup& group : groups)
        if (group.name == kPaxGroup && !group.objects.empty()) haveGroup = true;
    if (!haveGroup) {
        RemovePaxAndCargo();
        std::vector<PlacedObject> copy = saved;
        BuildPaxGroup(copy);
        SetObjectData(groups.back().objects);
        for (PlacedObject& o : groups.back().objects) o.shown = 0;
    }
    for (ObjectGroup& group : groups) {
        if (group.name != kPaxGroup) continue;
        const double k = static_cast<double>(group.objects.size());
        const double share = (static_cast<double>(done) / (static_cast<double>(n) / 100.0)) / 100.0;
        // At least one: done 0 and done 1 both show the first object.
        size_t m = static_cast<size_t>(std::max(1.0, std::trunc(share * k)));
        m = std::min(m, group.objects.size());
        for (size_t i = 0; i < m; ++i) group.objects[i].shown = 1;
    }
    const bool placed = PlaceSkippingMissing(arrival);
    bool nonEmpty = false;
    for (const ObjectGroup& group : groups)
        if (group.name == kPaxGroup && !group.objects.empty()) nonEmpty = true;
    return placed && nonEmpty;
}

bool ObjectHandler::RefreshPaxAndCargo() {
    for (ObjectGroup& group : groups)
        if (group.name == kPaxGroup) SetObjectData(group.objects);
    return PlaceSkippingMissing(arriving);
}

// A pass ends at the first file that fails to load and marks it; the next
// pass skips it. So the update loop's calls place the rest at once, and only
// a failure that marks nothing blocks the placement for the handler's life.
bool ObjectHandler::PlaceSkippingMissing(bool arrival) {
    const auto marked = [this] {
        size_t n = 0;
        for (const ObjectGroup& group : groups)
            if (group.name == kPaxGroup)
                for (const PlacedObject& o : group.objects) n += o.load_failed && !o.object;
        return n;
    };
    for (size_t before = marked();;) {
        if (PlacePaxAndCargo(arrival)) return true;
        const size_t after = marked();
        if (after == before) break;
        before = after;
    }
    pax_placement_failed = true;
    return false;
}

bool ObjectHandler::PlacePaxAndCargo(bool arrival) {
    if (pax_placement_failed) return false;
    arriving = arrival;
    try {
        Seam<ShellAircraft>::Get().UpdatePlanePosition();
        const G_WRAPPER::AircraftPosition plane = G_WRAPPER::CurrentAircraftPosition();
        double rowDistance = 7.5;
        int32_t inRow = 0;
        double paxAngle = 0.0;
        double luggageAngle = 0.0;
        for (ObjectGroup& group : groups) {
            if (group.name != kPaxGroup) continue;
            for (PlacedObject& o : group.objects) {
                if (!o.shown) continue;
                // Marked by an earlier pass: stays invisible, the rest is placed.
                if (o.load_failed && !o.object) continue;
                if (!LoadAndInstance(o, kPaxLoadFailed)) return false;
                if (!o.instance) continue;
                double distance = 7.5;
                double offset = 0.0;
                if (o.category == 2) {
                    if (++inRow == 5) {
                        rowDistance += 1.2;
                        paxAngle = 0.0;
                        inRow = 0;
                    }
                    distance = rowDistance;
                    offset = (arrival ? -70.0 : -60.0) + paxAngle;
                } else if (o.category == 1) {
                    distance = 5.5;
                    offset = luggageAngle - 150.0;
                }
                double h = plane.heading;
                global_add_heading(h, offset);
                double x = 0.0, y = 0.0, z = 0.0;
                G_WRAPPER::WorldToLocal(plane.latitude, plane.longitude, &x, &y, &z);
                const double rad = global_deg_to_rad(h);
                x += std::sin(rad) * distance;
                z -= std::cos(rad) * distance;
                double lat = 0.0, lon = 0.0;
                G_WRAPPER::LocalToWorld(x, 0.0, z, &lat, &lon);
                double heading = global_get_bearing(lat, lon, plane.latitude, plane.longitude);
                global_add_heading(heading, (arrival ? offset : 180.0) + o.rotation);
                SetLevelDraw(o, x, G_WRAPPER::GetTerrainHeight(x, 0.0, z), z, heading);
                Position(o);
                if (o.category == 2) paxAngle += 10.0;
                if (o.category == 1) luggageAngle += 8.0;
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}
