// Placing and relocating the aircraft, and where each aircraft was left. An
// owned aircraft is a row of ts_planes_ownership (owner id), a chartered one
// a row of tt_charter; both store where the aircraft last stood. Main
// thread: the simulator work goes through the shell.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Loads the model's aircraft file as the user aircraft, detached from any
// ownership row; the current model is not loaded again. Failures are logged.
void LoadAirplane(uint32_t planeId);
// The table that stores where an aircraft was left.
enum class StoredAt { Ownership, Charter, Ferry };

// Puts an owned (ownerId not 0) or chartered (ownerId 0) aircraft where it
// was left, loading its file unless it is the current model. Nothing
// without a stored row. Throws ErrorList.
void LoadAirplaneAtLocation(uint32_t planeId, uint32_t ownerId);
// The same from the given table: the ownership row (planeId, ownerId), the
// charter row of the account (planeId) or its ferry row of the mission
// (planeId, missionId): several accepted ferry jobs may move one model.
void LoadAirplaneAtLocation(uint32_t planeId, uint32_t ownerId, StoredAt source, uint32_t missionId = 0);
// Re-applies the stored state of the owned aircraft (ownerId 0: the
// detached state) to the loaded aircraft.
void RefreshAirplane(uint32_t ownerId);
// Places the model behind a ramp start of the airport, facing the ramp
// start's heading, and makes the airport the current airport. An airport
// the location database does not know changes nothing and is logged.
// Failures are logged; the steps done so far stay done. True when the
// aircraft was placed.
bool RelocatePlayer(XString icao, uint32_t planeId);
// The text that tells the player a relocation failed.
constexpr int kNotRelocatedText = static_cast<int>(2612280101u);
// Books the return of a chartered aircraft to its home airport and deletes
// its charter row (charterId 0: the plane's first charter row), both in one
// unit of work: a failure leaves both undone. Nothing without a row.
// Throws ErrorList.
void PickUpCharterAircraft(uint32_t charterId, uint32_t planeId);
// Where the game last stored the aircraft: its airport code as the result,
// the position and bearing in the outs (0 and empty when nothing is
// stored). Applies the ownership row's stored state first. Failures are
// logged; the outs keep what was set so far.
XString GetLastAirplanelocaton(uint32_t planeId, uint32_t ownerId, double* lat, double* lon, double* bearing);
// Deletes the charter row. Failures are logged.
void ClearAirplanelocaton(uint32_t charterId, uint32_t planeId);
// Applies the owned aircraft's stored state and marks it in use
// (owner_status 2); ownerId 0 only applies the detached state. The
// database step's failures are logged, the others thrown as ErrorList.
void UpdateAirplaneData(uint32_t ownerId);
// Replaces the current airport by a copy of the record.
void SetAirportLocation(const airport_location& airport);

}  // namespace G_WRAPPER
