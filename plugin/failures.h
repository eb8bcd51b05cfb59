// The simulator failures the game can break and restore: the failure
// table, the failure flags handed to the game's failure catalogue, and the
// writes of failure modes. Main thread only.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "game/failure_records.h"

// One simulator failure: "sim/operation/failures/" + name. index is the
// game's failure number (2..742); index2 a second number or 0; slot its
// place in FailureFlags.
struct FailureDef {
    const char* name;
    int16_t index;
    int16_t index2;
    int16_t slot;
};

constexpr int kFailureCount = 608;
extern const FailureDef kFailureTable[kFailureCount];

// Simulator failure modes written here.
constexpr int kFailureModeWorking = 0;
constexpr int kFailureModeInoperative = 6;

// The failure of a failure index, or null.
const FailureDef* FindFailureByIndex(int index);
// The failure of a name (without the "sim/operation/failures/" prefix), or null.
const FailureDef* FindFailureByName(const char* name);

// Looks up the handle of every failure; does nothing while the handle of
// rel_fuel_type is already known.
void FindFailureDataRefs();
// Drops the handles, the whole state of the failures (plug-in start and
// stop: the simulator's references of an earlier session are gone).
void ForgetFailureDataRefs();
// Whether the failure's handle was found.
bool HasFailureDataRef(const FailureDef& failure);

// Writes the mode into the failure's reference (when its handle is known);
// with record and a game aircraft (plane_id not 0) has the failure recorded
// in the game's failure catalogue (G_WRAPPER::UpdateFailures).
void SetSimFailure(AircraftData& aircraft, const FailureDef& failure, int value, bool record);
// SetSimFailure for the failure of an index; an index without one does nothing.
void ResetSimFailures(AircraftData& aircraft, int index, int value, bool record);
// Restore every failure (indexes 0..749), or one, without recording.
void ClearAllSimFailures();
void ClearSimFailure(int index);
