// Mission data maintenance: the copy of the staged missions into the live
// tables, outdated offers, unfinished work, the wipe after a change of
// difficulty and the checks of the start.
#pragma once

#include "core/records.h"

#include <optional>

class XWindow;

namespace G_WRAPPER {

// How a swap on its own thread ended: done, refused by a busy database
// (the staged set stays ready to be taken), or failed otherwise (logged).
enum class MissionSwapOutcome { Done, Busy, Failed };

// Copies the active account's staged missions, requirements and airline
// offers into the live tables after deleting every open offer, flown
// mission and live airline offer; staged ids that are taken move above the
// highest id. All of it is one transaction: a failure (logged) leaves both
// sides as they were. The swap flags are set in every case. Never throws.
void SwapMissionData();

// The same swap on its own thread, so that the simulator's thread does not
// wait for it: the generator's running flag is set at once, and a start
// while a swap runs is refused (false). Main thread.
bool StartMissionSwap();
// Once after a swap started by StartMissionSwap has ended (its thread
// joined), its outcome: the offers can be read again. Main thread, never
// waits.
std::optional<MissionSwapOutcome> TakeMissionSwapDone();
// Waits for a swap started by StartMissionSwap and drops its end (the
// driver's reset and the plug-in's stop). Main thread.
void WaitForMissionSwap();

// Removes the active account's completed missions and the routes with an
// outdated offer, except routes touching an airport where one of its planes
// stands away from its FBOs; with clearAll every open offer and the
// account's airlines. Each step is one transaction. Throws ErrorList.
void ClearExpiredMissions(bool clearAll);

// Deletes unfinished flights, the legs and accepted rescue and ferry-flight
// missions, and puts every mission being flown back to accepted, in one
// transaction (rolled back on a failure). Throws ErrorList.
void ErasePendingMissions();
// The same for the company and the aircraft of an ended leg, as they were
// when it ended: stored now, or kept while the database is busy and stored
// once it can be (StoreOrKeep). Never throws.
void FreePendingMissions(const AircraftData& aircraft);

// Deletes every mission of the active account and restarts the mission
// generation behind the splash screen. Failures are logged.
void ReloadDifficultyRelated(XWindow* window);

// True when the active account has an accepted mission that is not flown.
bool CheckIfMissions();
// True when any mission offer exists.
bool CheckIfHasMissionData();
// Marks the mission generator ready after the start-up: staging passes
// publish their status and progress from then on.
void SetMissionGeneratorFlag();
// The flag itself (any thread); false at load and after ResetDriverState.
void SetMissionGeneratorStatusEnabled(bool on);
bool IsMissionGeneratorStatusEnabled();

}  // namespace G_WRAPPER
