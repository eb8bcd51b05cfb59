// The catalogue folders the handler picks its objects from, by category
// (1 luggage, 2 people, 3 vehicles) and kind. The texts are those of the
// object library table, so they match the catalogue's zolt_folder keys.
#pragma once

#include <cstdint>

// The folder of the kind, or null when the category has no such kind.
const char* ObjectFolderFor(int32_t category, int32_t kind);
// The rescue vehicles' folder.
const char* RescueVehicleFolder();
