// Aircraft records: the models of ts_planes, the one current aircraft (the
// model the player flies), matching the aircraft loaded in the simulator to
// its model, and the small per-model services around it (model list,
// livery and registration, best ground speed, weather). The simulator thread
// changes the current record; one lock guards it, so any thread may read a
// whole copy. GetAirplaneData may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/records.h"
#include "core/xstring.h"
#include "game/aircraft_classes.h"
#include "game/shell_link.h"

namespace G_WRAPPER {

// Fills the record from the model's row (any: locked rows too) and derives
// the brackets, the VIP mark and the load allowance; without a row the
// record keeps every value it had. False when the database was busy (the
// record unchanged: no answer, ask again); other failures are logged.
bool GetAirplaneData(uint32_t planeId, AircraftData& rec, bool any);
// A copy of the current aircraft record, taken under its lock (any thread).
AircraftData GetActAirplane();
// Replaces the current aircraft record under its lock.
void SetActAirplane(const AircraftData& rec);
// Changes fields of the current aircraft record under its lock; `change`
// must not call back into these functions.
void UpdateActAirplane(const std::function<void(AircraftData&)>& change);
// The plane and owner ids of the current aircraft, read under its lock.
int32_t ActPlaneId();
uint32_t ActOwnerId();
// After a change of the active company: the loaded aircraft's record read
// again (its owner id 0, as at a start, until an aircraft of the new company
// is taken). False while the database was busy: the read is still due and
// a later call tries again; true when nothing is due.
bool RereadActAirplaneForAccount();
// Makes the aircraft loaded in the simulator the current aircraft: the
// record (with the simulator's texts) is matched to its model and takes the
// row's values, or is emptied when no model matches. The same aircraft
// reported again only refreshes the is_rep flag. False after a failure, and
// when the database was busy (then the record and the current aircraft stay
// as they were: ask again).
bool ChangeAirplane(AircraftData& rec);
// Makes the unlocked model the current aircraft (an empty record when there
// is none).
bool ChangeAirplane(uint32_t planeId);
// The model of the record's simulator texts (trimmed in the record), 0 when
// none matches (the record is then emptied). Writes [MISC] acf_failed.
uint32_t GetPlaneId(AircraftData& rec);
// As GetPlaneId; nullopt when the database was busy (acf_failed untouched).
std::optional<uint32_t> MatchPlaneId(AircraftData& rec);
// The current aircraft's model is maintained by the outside maintenance
// plug-in.
bool IsActAirplaneRep();
// True when at least one model that is not ignored exists.
bool CheckAirplanes();
// Newline-separated names of the usable models up to the pilot level
// apType: at most 21, then "\n" and ".......".
XString GetListOfAircrafts(int32_t apType);
// The stored livery and registration of an owned aircraft (the model's
// livery when ownerId is 0); 0 and empty when nothing is stored. The
// livery index also goes into the current record. False only when another
// connection held the database (nothing read, the record unchanged): the
// caller may ask again later.
bool GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration);
// The registration of an ownership row of the active account; throws
// ErrorList on a failure.
XString GetTailNumber(uint32_t ownerId);
// Bytes of a registration the simulator holds (its data reference keeps 40
// with the closing NUL).
constexpr size_t kTailNumberBytes = 39;
// Writes the registration into the loaded aircraft, cut to whole characters.
void SetTailNumber(XString registration);
// Stores the livery the simulator shows for the current aircraft (kept while
// the database is busy, a newer one replacing it); nothing while no aircraft
// is current.
void UpdateApLivery();
// Stores a model's best ground speed and puts it into the current record.
void UpdateGroundspeed(float speed, uint32_t planeId);
// The simulator's weather around the aircraft.
void GetWeather(WeatherData& out);
inline void GetPlaneState(WeatherData& out) { GetWeather(out); }
// When planeId is the current aircraft's: sets its lights-checked mark,
// loads the model again and hands its light options to the simulator data.
void SetCurrentAircraftOption(uint32_t planeId, uint8_t value);
void SetCurrentAircraftOptionOn();

// Back to the state at plug-in load: no current aircraft.
void ResetAircraftRecordsState();

}  // namespace G_WRAPPER
