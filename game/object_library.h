// The library folders of the scenery objects below the data folder's objects
// folder, in scan order: the object sync stores the folder of each object as
// its zolt_folder, and the placing code finds its objects by the same texts.
#pragma once

#include <cstddef>

enum class ObjectGroup { Vehicles, Passengers, Luggage, Custom, Rescue };

struct ObjectLibraryFolder {
    const char* folder;  // relative to the objects folder, ending with "/"
    ObjectGroup group;
    int category;        // the object loader's category and kind
    int kind;
};

inline constexpr ObjectLibraryFolder kObjectLibraryFolders[] = {
    {"RampStarts/Vehicles/Bus/", ObjectGroup::Vehicles, 3, 2},
    {"RampStarts/Vehicles/Car/", ObjectGroup::Vehicles, 3, 3},
    {"RampStarts/Vehicles/Van/", ObjectGroup::Vehicles, 3, 4},
    {"RampStarts/Vehicles/Transporter/", ObjectGroup::Vehicles, 3, 5},
    {"RampStarts/Vehicles/Limo/", ObjectGroup::Vehicles, 3, 0},
    {"RampStarts/Pax/Business/", ObjectGroup::Passengers, 2, 2},
    {"RampStarts/Pax/Casual/", ObjectGroup::Passengers, 2, 4},
    {"Parachute/", ObjectGroup::Passengers, 2, 0},
    {"RampStarts/Luggage/Business/", ObjectGroup::Luggage, 1, 2},
    {"RampStarts/Luggage/Casual/", ObjectGroup::Luggage, 1, 3},
    {"RampStarts/Luggage/Cargo/", ObjectGroup::Luggage, 1, 0},
    {"Custom/", ObjectGroup::Custom, 6, 0},
    {"Emergency/", ObjectGroup::Custom, 6, 0},
    {"Rescue/Injured/", ObjectGroup::Rescue, 6, 0},
    {"Rescue/RescuePersonnel/", ObjectGroup::Rescue, 6, 0},
    {"Rescue/Vehicles/", ObjectGroup::Rescue, 6, 0},
    {"Rescue/CrashedCar/", ObjectGroup::Rescue, 6, 0},
    {"Rescue/CrashedAircraft/", ObjectGroup::Rescue, 6, 0},
};

inline constexpr size_t kObjectLibraryFolderCount = sizeof(kObjectLibraryFolders) / sizeof(kObjectLibraryFolders[0]);
static_assert(kObjectLibraryFolderCount == 18);
