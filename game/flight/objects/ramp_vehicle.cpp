// The vehicle that drives to the aircraft at the ramp: chosen from the
// catalogue, else from the simulator's own library.
#include "core/errorlist.h"
#include "core/paths.h"
#include "core/random.h"
#include "game/flight/objects/object_folders.h"
#include "game/flight/objects/object_handler.h"
#include "game/flight/objects/ramp_vehicle.h"
#include "game/settings.h"

namespace {

constexpr const char* kCarGroup = "MovingCar";

const char* const kBuses[] = {"1000 roads/objects/cars_EU/dynamic/d_busIC_02.obj",
                              "1000 roads/objects/cars/dynamic/BusXTran_D.obj",
                              "1000 roads/objects/cars_EU/dynamic/d_busIC_01.obj"};
const char* const kCars[] = {"1000 roads/objects/cars_EU/dynamic/d_mercedes_C1.obj",
                             "1000 roads/objects/cars_EU/dynamic/d_mercedes_C4.obj",
                             "1000 roads/objects/cars/dynamic/VolvoXC-90_D.obj",
                             "1000 roads/objects/cars/dynamic/VWPassat_D.obj"};
const char* const kVans[] = {"900 roads/cars/RedVan.obj", "900 roads/cars/MercedesVanRed.obj",
                             "900 roads/cars/MercedesVanGrey.obj"};
const char* const kTransporters[] = {"1000 roads/objects/cars_EU/dynamic/d_truckVFE1_01.obj",
                                     "1000 roads/objects/cars_EU/dynamic/d_truckVFE2_01.obj"};
const char* const kSportsCars[] = {"900 roads/cars/Corvette.obj", "900 roads/cars/Ferrari.obj",
                                   "1000 roads/objects/cars_EU/dynamic/d_mercedes_C4.obj"};

template <size_t N>
XString Draw(const char* const (&list)[N]) {
    return list[global_get_random(1, static_cast<int>(N)) - 1];
}

XString LibraryObject(RampVehicleKind kind, int32_t passengers) {
    switch (kind) {
        case RampVehicleKind::Bus: return Draw(kBuses);
        case RampVehicleKind::Van: return Draw(kVans);
        case RampVehicleKind::Transporter: return Draw(kTransporters);
        case RampVehicleKind::Limousine:
            if (passengers >= 3) {
                return G_WRAPPER::GetXPVersion() >= 12000 ? "sim objects/apt_vehicles/limo/Limo.obj"
                                                          : "airport scenery/Dynamic_Vehicles/Limo.obj";
            }
            return Draw(kSportsCars);
        default: return Draw(kCars);
    }
}

}  // namespace

RampVehicleKind ChooseRampVehicleKind(int32_t missionType, int32_t passengers, int32_t payloadKg, bool& isBus) {
    switch (missionType) {
        case 1: case 3: case 4: case 5: case 11:
            isBus = passengers >= 5;
            return isBus ? RampVehicleKind::Bus : RampVehicleKind::Car;
        case 2: case 8: case 9:
            if (payloadKg < 60) return RampVehicleKind::Car;
            if (payloadKg > 60 && payloadKg < 250) return RampVehicleKind::Van;
            return RampVehicleKind::Transporter;
        case 7: return RampVehicleKind::Limousine;
        case 12:
            return payloadKg > 60 && payloadKg < 250 ? RampVehicleKind::Van : RampVehicleKind::Transporter;
        case 14: return RampVehicleKind::Rescue;
        default: return RampVehicleKind::Car;
    }
}

void ObjectHandler::ChooseRampVehicle(ObjectGroup& group, bool& isBus) {
    const RampVehicleKind kind = ChooseRampVehicleKind(miss_type, pax_count, payload_weight, isBus);
    const char* folder = ObjectFolderFor(3, static_cast<int32_t>(kind));
    if (get_random_object(3, 1, group.objects, folder ? folder : "")) return;
    XString path;
    if (kind != RampVehicleKind::Rescue) {
        path = global_get_default_scenery_path() + LibraryObject(kind, pax_count);
    } else {
        std::vector<XString> found;
        try {
            found = CatalogueFolderPaths(RescueVehicleFolder());
        } catch (const ErrorList&) {
            // Already logged. Read as an empty catalogue: ending the choice
            // here would leave the group unmade, so the moving car would run
            // the failing read again on every frame of its drive.
        }
        PickRandomEntries(found, 1);
        if (!found.empty()) {
            path = found.front();
        } else {
            if (get_random_object(3, 1, group.objects, ObjectFolderFor(3, 4))) return;
            path = global_get_default_scenery_path() + Draw(kVans);
        }
    }
    PlacedObject vehicle;
    vehicle.path = path;
    vehicle.category = 3;
    vehicle.number = static_cast<int32_t>(group.objects.size()) + 1;
    group.objects.push_back(std::move(vehicle));
    SetObjectData(group.objects);
}

bool ObjectHandler::PrepareMovingCar(double, double, bool& isBus) {
    try {
        if (!FindGroup(kCarGroup)) {
            ObjectGroup group;
            group.name = kCarGroup;
            ChooseRampVehicle(group, isBus);
            groups.push_back(std::move(group));
        }
        bool loaded = false;
        for (PlacedObject& o : FindGroup(kCarGroup)->objects) {
            if (o.object || o.load_failed) continue;
            loaded = LoadAndInstance(o, 2011212044u, false) || loaded;
        }
        return loaded;
    } catch (...) {
        return false;
    }
}

void ObjectHandler::PlaceMovingCar(double x, double y, double z, double heading, bool& isBus, double speed) {
    try {
        if (!FindGroup(kCarGroup)) {
            ObjectGroup group;
            group.name = kCarGroup;
            ChooseRampVehicle(group, isBus);
            groups.push_back(std::move(group));
        }
        for (ObjectGroup& group : groups) {
            if (group.name != kCarGroup) continue;
            for (PlacedObject& o : group.objects) {
                if (o.load_failed) continue;
                if (!LoadAndInstance(o, 2011212045u)) continue;
                SetLevelDraw(o, x, y, z, HeadingByRotation(heading, o.rotation));
                o.speed = static_cast<float>(speed);
                Position(o);
            }
        }
    } catch (...) {
    }
}
