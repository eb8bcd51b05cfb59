// The player's custom missions: the job of one definition, the pass's
// offers of every definition not yet open, and the two entries of the
// custom-mission views (simulator thread, direct mode, no owner).
#pragma once

#include <cstdint>

#include "core/records.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionbuild {

// Removes the open offers (status below 2) of the custom mission with their
// requirement rows, then builds the job of its definition (none when the
// definition is missing). Throws ErrorList.
JobList CreateCustomMissions(MissionGenerator& gen, const AircraftData& cls, uint32_t customId);

// Offers every custom mission of the account without an open offer. Never
// throws: failures are logged and the pass goes on.
void GenerateCustomMission(MissionGenerator& gen, const AircraftData& cls);

// View entry: replaces the open offers of one custom mission by the job of
// its definition, in one unit of work (a failure leaves the old offers); the
// last mission id stored, 0 when nothing was built. Throws ErrorList.
int32_t AddCustomMissions(MissionGenerator& gen, const AircraftData& aircraft, uint32_t customId);

// View entry: one search-and-rescue job from the airport at the aircraft's
// live position (CurrentAircraftPosition), whose requirements carry the
// scene code n (digits 7 and 8: the rescue kind). The last mission id
// stored, or 0. Throws ErrorList (also for a value of fewer than six digits).
int32_t CreateCustomMissionSet(MissionGenerator& gen, const AircraftData& aircraft, double n);

}  // namespace missionbuild
