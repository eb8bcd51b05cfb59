// The game session's state: the few flags kept in [MISC] and the state in
// memory (busy marks, search results, positions, queued requests), read
// through G_WRAPPER from the main and the worker threads.
#pragma once

#include <cstdint>
#include <vector>

#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// ---- state kept in [MISC] (the setter writes the key) ----
bool GetNotifyEK();
void SetNotifyEK(bool on);
bool GetNotifyRE();
void SetNotifyRE(bool on);
bool GetPosUnknown();
void SetPosUnknown(bool on);
XString GetActVersion();
void SetActVersion(XString version);
// Reads [MISC] crashed; a true value is written back as false.
bool CheckCrashedFlag();
bool HasDBVersionKey();
void ClearSupporterInfo();

// Load-time stores of the flags the loader reads.
void StoreNotifyFlags(bool ek, bool re);

// ---- state in memory ----
bool IsInitRunning();
void SetInitRunning(bool on);
bool IsStagedDataReady();
void SetStagedDataReady(bool on);
bool IsEmployeeUpdateRunning();
void SetEmployeeUpdateRunning(bool on);
bool IsInvoiceUpdateRunning();
void SetInvoiceUpdateRunning(bool on);
// Raises the invoice flag only when it is down (one compare-and-set); true
// when this call raised it.
bool TrySetInvoiceUpdateRunning();
bool GetEmployeeSignal();
void SetEmployeeSignal(bool on);
bool IsEmployeeControlPending();
void ClearEmployeeControlPending();
void SetEmployeeControlPending();
// The same flag as the employee control sees it: set by the mission swap.
inline bool IsMissionSwapDone() { return IsEmployeeControlPending(); }
inline void ClearMissionSwapDone() { ClearEmployeeControlPending(); }
bool GetMainViewFlag();
void SetMainViewFlag(bool on);
bool GetNoMissionsFound();
// Stores the flag and writes it to [MISC] under the key of the kind (1
// no_land_found, 2 no_water_found, 3 no_heli_found, else region_missing),
// and the destinations to [MISC] no_fbo_dests.
void SetMissionSearchResult(bool noneFound, XString destinations, int32_t kind);
// which != 0: flag 1, else flag 0.
bool GetLegsChanged(int which);
// set: both flags on (which is ignored); else the flag of which off.
void SetLegsChanged(bool set, int32_t which);
void GetListenerCounters(uint32_t* a, uint32_t* b);
void SetListenerCounters(uint32_t a, uint32_t b);
void GetRequirementPosition2(double* lat, double* lon);
void SetRequirementPosition2(double lat, double lon);
// False when either value is 0.0.
bool GetRequirementPosition(double* lat, double* lon);
void SetRequirementPosition(double lat, double lon);
// False unless the difficulty is 2 and both values are non-zero.
bool GetSarPosition(double* lat, double* lon);
void SetSarPosition(double lat, double lon);
bool IsDBInitFailed();
// The corrupt flag is the database layer's (database/db_state.h).
void SetDBState(bool corrupt, bool newerThanPlugin);
void SetFuelDelta(float delta);
bool IsEmergencyObjectsLoaded();
void SetEmergencyObjectsLoaded();
void ClearEmergencyObjectsLoaded();

XDateTime GetDateTimeFrom(uint32_t* seconds);
// The game's current date-time: the simulator's (the shell's GetSimDateTime).
XDateTime GetActDateTime();
Int_RECT GetScreenBounds();
// User id of the installation's identity, as the game-server client read
// it; 0 while none is known.
int32_t GetOwnUserId();
void SetOwnUserId(int32_t id);
void AddUserDataRequest(XString sql);
// Moves the queued requests out (the worker protocol's second list).
void TakeUserDataRequests(std::vector<XString>& out);

// Every value of the session back to its start (the [MISC] keys stay).
void ResetSessionState();

// The shell reports a new position of the aircraft (no game reaction).
void OnLocationChanged();
// The shell hands over the simulator's VR reference (not kept: the VR test
// goes through the shell).
void SetVRDataRef(void* handle);

}  // namespace G_WRAPPER
