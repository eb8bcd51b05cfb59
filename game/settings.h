// The game's saved settings and the active account's cache, read through
// G_WRAPPER. Setters of settings change memory only (the settings window
// writes the key) unless noted. The session's in-memory state is in
// game/session_state.h.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// [SETTINGS] date_format / time_format: 1 or 2; values of 3 and above are stored as 1.
int32_t GetDateFormat();
void SetDateFormat(int32_t format);
int32_t GetTimeFormat();
void SetTimeFormat(int32_t format);
// [SETTINGS] waeh_seperator: 1 German grouping ("1.234,56"), else English.
uint32_t GetWaehSeperator();
void SetWaehSeperator(uint32_t style);

// The simulator's root folder (ending with the separator) and its separator
// (core's, core/core_state.h; the formats above are written through too).
XString GetSystemPath();
void SetSystemPath(XString path);
XString GetDirSeparator();
void SetDirSeparator(XString separator);

// The active account id currently held; 0 when none is loaded. Loads nothing.
int GetActAccountCached();
// Stores the id (any thread) and tells the open windows: at once on the
// simulator thread, else through the queued notice (TakeAccountChangeNotice).
void SetActiveAccountId(uint32_t accountId);
// The two halves of SetActiveAccountId: the id stored without a word, and
// the windows told.
void StoreActiveAccountId(uint32_t accountId);
void TellAccountChanged();
// True once after each change of the account made off the simulator thread:
// the caller tells the windows.
bool TakeAccountChangeNotice();
// The rest of the active account cache, filled with the account. The texts
// are handed out as copies (workers load the account too).
uint32_t GetDifficulty();
uint32_t GetPilotWeight();
XString GetManagerName();
XString GetAccountLogo();
XString GetManagerImagePath();
void SetAccountCache(uint32_t difficulty, uint32_t pilotWeight, XString managerName, XString logoPath,
                     XString managerImagePath = XString());
void SetAccountLogoPath(XString logoPath);

// The game's language id: 1 German, 2 English (0 before it is set).
int GetLanguage();
// Maps the simulator's language code (3 = German) to the language id and
// loads its library; true when the library is loaded.
bool SetLanguage(int simulatorLanguage);

// The simulator version given to the settings loader.
uint32_t GetXPVersion();
void SetXPVersion(uint32_t version);

// ---- settings (bool) ----
bool GetAllowAutosync();
void SetAllowAutosync(bool on);
bool GetAllowCharterEverywhere();
void SetAllowCharterEverywhere(bool on);
bool GetAllowImageStoring();
void SetAllowImageStoring(bool on);
bool GetHeliParachute();
void SetHeliParachute(bool on);
// True whenever the simulator runs on the system time, else the setting.
bool IsRealTimeSchedule();
void SetRealTimeSchedule(bool on);
bool GetIgnoreSmallAirfields();
void SetIgnoreSmallAirfields(bool on);
bool GetIgnoreGrassRunways();
void SetIgnoreGrassRunways(bool on);
bool GetIgnoreNoFeaturesAirfields();
void SetIgnoreNoFeaturesAirfields(bool on);
void SetIgnoreRunningEngines(bool on);
// The setting or the aircraft's own ignore flag.
bool CheckIgnoreRunningEngines(const AircraftData& aircraft);
// False when engines are ignored; otherwise whether an engine runs.
bool AreEnginesRunning(const AircraftData& aircraft);
bool GetIgnoreLights();
void SetIgnoreLights(bool on);
bool GetNoLowFlyingFine();
void SetNoLowFlyingFine(bool on);
bool GetNoWeightLock();
void SetNoWeightLock(bool on);
bool GetTryOnlyHelipads();
void SetTryOnlyHelipads(bool on);
bool GetNoHeliRunwayCalc();
void SetNoHeliRunwayCalc(bool on);
// With force, or without the maintenance plug-in: enable_maintenance.
// With that plug-in: false while it disables maintenance.
bool IsMaintenanceEnabled(bool force);
void SetMaintenanceEnabled(bool on);
bool GetEnableXPlaneFailures();
// Writes [SETTINGS] enable_xplane_failures, then stores the flag (also when
// the file could not take it); true when the file holds it.
bool SetEnableXPlaneFailures(bool on);
// The flag in memory only (the caller writes the key).
void StoreEnableXPlaneFailures(bool on);
// Stored as NOT the key's value.
bool GetShowVrKeyboard();
void SetHideVrKeyboard(bool hide);
bool IsFpsCounterEnabled();
void SetDisableFpsCounter(bool disable);
bool GetUpdInfoDone();
void SetUpdInfoDone(bool on);
bool GetAutoSetPayload();
void SetAutoSetPayload(bool on);
bool GetSpawnRampStatics();
bool GetSpawnRescueSmoke();
void SetSpawnRescueSmoke(bool on);
bool GetIgnoreLaminarPlanes();
bool GetOnlyOwnRoutes();
void SetOnlyOwnRoutes(bool on);
bool GetPlayBoardingSounds();
bool GetPlayChatterSounds();
void SetPlayChatterSounds(bool on);
bool IsSoundEnabled();  // sound_fmod
bool IsRepFailuresEnabled();
bool IsRepAnnualEnabled();
void SetRepDisables(bool maintenance, bool failures, bool annual);
bool GetRepDisableMaintenance();
bool IsRepActive();
void SetRepActive(bool found);

// ---- settings (numbers) ----
// Stored in feet; returned in metres (feet / 3.281, truncated).
int32_t GetMinRunwayLength();
void SetMinRunwayLength(int32_t feet);
// A stored value below 1 becomes 10 (stored).
int32_t GetMaxLegsDest();
void SetMaxLegsDest(int32_t legs);
uint32_t GetMenuPlacement();
void SetMenuPlacement(uint32_t placement);
int32_t GetTimeMashineOffset();
void SetTimeMashineOffset(int32_t minutes);
// The setter stores value - 1 for values of 1 and above.
int32_t GetChatterOutput();
void SetChatterOutput(int32_t output);
float GetChatterLoudness();
void SetChatterLoudness(float loudness);
// Fills both; true only when both are non-zero.
bool GetWindowOffset(int32_t* x, int32_t* y);
void SetWindowOffset(int32_t x, int32_t y);
uint32_t GetColorScheme();
void StoreColorScheme(uint32_t scheme);
int32_t GetWeightUnitSystem();
int32_t GetDistanceUnitSystem();
int32_t GetCurrency();
// Stores of the settings loader (no checks, no file write).
void StoreUnitSystems(int32_t weight, int32_t distance);
void StoreCurrency(int32_t currency);
void StoreLoaderFlags(bool spawnRampStatics, bool ignoreLaminarPlanes, bool playBoardingSounds,
                      bool soundFmod);
// Tip counter ([MISC] last_tip) as loaded.
void StoreTipCounter(int32_t counter);
// The next tip text (ids 469 ... 486), advancing [MISC] last_tip.
XString GetNextTip();
// Turn between two headings in whole degrees, 0 to 180.
float GetHeadingDifference(float a, float b);
// Chance (percent) that a system of that condition fails.
int32_t GetFailureChance(double condition);
double GetPilotLevelValue(const AircraftData& aircraft);

// Every setting and the account cache back to their defaults (before load),
// and the session's state and the aircraft's position back to their start.
// The formats and folders are core's (ResetCoreState). ResetAll() runs each
// of these once through its own entry.
void ResetSettingsState();

}  // namespace G_WRAPPER
