// The settings loader run once at plug-in start, and the start-up setters
// that come before it.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace G_WRAPPER {

// Resets the driver's state, reads every setting of "zoltair.ini" (writing
// missing keys back with their defaults), applies scheme, units, currency
// and sound, creates the object folders and reads the AIRAC cycle.
void InitWrapper(uint32_t simulatorVersion);
// Clears the database-unusable flag, deletes the last run's logs and runs
// the first database check.
bool InitBasics(uint32_t);
void LoadColorScheme(uint32_t scheme, bool force);
void SetUnitSystems(int32_t weight, int32_t distance);
void SetCurrency(int32_t currency);
void CreateObjectFolders();
void WritePlaceholderFile(XString folder, XString fileName);

}  // namespace G_WRAPPER
