// The settings loader run once at plug-in start, and the start-up setters
// that come before it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/datacont.h"
#include "core/xstring.h"

enum class SettingType { Bool, Int, Double, Text, Null };

// How the loader treats a key.
enum class SettingLoad {
    Default,    // read; a missing key gets the default, written back
    Write,      // the default is written at every load
    IfPresent,  // read when present (else the default), never written
};

// The values an integer setting may take; an unset range (highest below
// lowest) takes every value.
struct SettingRange {
    int32_t lowest = 0;
    int32_t highest = -1;
    int32_t fallback = 0;     // what a value out of range becomes
    uint32_t error_code = 0;  // when not 0, the correction logs this code
    const char* error_text = "";

    constexpr bool IsSet() const { return highest >= lowest; }
    // Negative values are kept as they are.
    bool Holds(int32_t value) const;
    // The value, or the fallback (with its error line) when out of range.
    int32_t Correct(int32_t value) const;
};

// One saved setting of "zoltair.ini".
struct SavedSetting {
    const char* section;
    const char* key;
    SettingType type;
    double number;     // the default of Bool, Int and Double
    const char* text;  // the default of Text
    SettingLoad load;
    SettingRange range;
    void (*apply)(const DataCont& value);  // stores the loaded value; may be null
};

namespace G_WRAPPER {

// Every setting the loader reads, in the order of the keys it writes back.
const std::vector<SavedSetting>& SavedSettings();
// The row's value as the loader takes it: read, written back when missing,
// corrected to the range.
DataCont LoadSetting(const SavedSetting& row);
// The number default of a row of SavedSettings() (0 without one).
double SettingDefault(const char* section, const char* key);

// Resets the driver's state, loads every row of SavedSettings() in turn and
// applies it (scheme, units, currency and sound among them), creates the
// object folders and reads the AIRAC cycle.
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
