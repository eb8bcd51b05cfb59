// The attributes of a job: its kind and the kind's database id, the number
// of jobs and passengers, the weights of passengers, luggage and cargo, the
// requirements and the airport fees of the destination. Mostly random draws
// from built-in tables; the lookups are cached in the generator for its pass.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "game/mission_requirement.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionquery {

// The kind code of a miss_type_id; 0 when ts_mission_type has no such row.
int32_t GetMissionType(MissionGenerator& gen, int32_t missTypeId);
// The miss_type_id of a kind code; 0 for codes below 1 and unknown codes.
int32_t GetMissionTypeID(MissionGenerator& gen, int32_t kind);

// The kind for a wanted charter (1 passengers, 2 cargo) at the FBO, with the
// special kinds (VIP, pharma, prime) drawn by the pilot rating when allowed.
// Returns the miss_type_id; kind gets the code (untouched for an FBO
// without kinds, 0 when the FBO does not offer the wanted one).
int32_t GetCharterType(MissionGenerator& gen, uint32_t wanted, const FBOData& fbo, uint32_t& kind,
                       bool allowSpecial);
// Skydiving (3) or a high jump (4, only for twin turbines and up).
int32_t GetParachuteType(MissionGenerator& gen, uint32_t& kind, const AircraftData& aircraft);

// The odds N of a special kind (one in N) by the pilot rating.
int32_t SpecialKindOdds(double pilotRating);

int32_t GetJobCount(uint32_t kind, const AircraftData& cls);
int32_t GetPassengerCount(MissionGenerator& gen, int32_t missTypeId, const AircraftData& cls, int32_t jobs);
int32_t GetPassengerWeight(int32_t passengers);
int32_t GetCargoWeight(MissionGenerator& gen, int32_t missTypeId, const AircraftData& cls, int32_t passengers,
                       int32_t jobs);
// Destinations a cascaded job fans out to at the level.
int32_t GetLegCount(const AircraftData& cls, int32_t level);

// The requirements of the kind for a job of the distance (km) from the
// origin; false when the altitude a requirement leaves is 2000 ft or less.
bool GetRequirement(MissionGenerator& gen, const FBOData& origin, int32_t missTypeId,
                    std::vector<MissionRequirement>& out, double distance, const AircraftData& cls);

// The fee total of the job's destination for the class (cached per airport).
double GetAirportFees(MissionGenerator& gen, const MissionData& job, const AircraftData& cls);

}  // namespace missionquery
