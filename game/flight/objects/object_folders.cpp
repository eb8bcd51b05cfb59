#include "game/flight/objects/object_folders.h"

#include <string_view>

#include "game/object_library.h"

namespace {

// A folder of the library table; a text that is not there does not compile.
constexpr const char* Library(std::string_view folder) {
    for (const ObjectLibraryFolder& entry : kObjectLibraryFolders) {
        if (std::string_view(entry.folder) == folder) return entry.folder;
    }
    throw "not a library folder";
}

struct FolderRow {
    int32_t category;
    int32_t kind;
    const char* folder;
};

constexpr FolderRow kFolderTable[] = {
    {3, 1, Library("RampStarts/Vehicles/Bus/")},
    {3, 2, Library("RampStarts/Vehicles/Car/")},
    {3, 3, Library("RampStarts/Vehicles/Van/")},
    {3, 4, Library("RampStarts/Vehicles/Transporter/")},
    {3, 5, Library("RampStarts/Vehicles/Limo/")},
    {2, 1, Library("RampStarts/Pax/Business/")},
    {2, 2, Library("RampStarts/Pax/Casual/")},
    {2, 4, Library("Parachute/")},
    {1, 1, Library("RampStarts/Luggage/Business/")},
    {1, 2, Library("RampStarts/Luggage/Casual/")},
    {1, 3, Library("RampStarts/Luggage/Cargo/")},
};

constexpr const char* kRescueVehicles = Library("Rescue/Vehicles/");

}  // namespace

const char* ObjectFolderFor(int32_t category, int32_t kind) {
    for (const FolderRow& row : kFolderTable) {
        if (row.category == category && row.kind == kind) return row.folder;
    }
    return nullptr;
}

const char* RescueVehicleFolder() { return kRescueVehicles; }
