// The failure records of the owned aircraft (tb_planes_failures): the
// failures the simulator bridge sets, recorded once per aircraft, account and
// catalogue code, and applied again when the aircraft is loaded.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

// One flag per failure slot of the simulator bridge's failure list
// (kFailureSlots); a flag of 1 or more: that failure has just been set.
// All 0 when made.
struct FailureFlags {
    std::array<int32_t, kFailureSlots> flags{};
};

namespace G_WRAPPER {

// Records every catalogue entry whose data reference is flagged (both codes
// of a doubled data reference) for the aircraft and the company of now:
// kept while the database is busy (StoreOrKeep). Never throws.
void UpdateFailures(FailureFlags& flags, AircraftData& aircraft);
// Writes one row of status 0 unless the code is already recorded for the
// aircraft and the active account (whatever its status); nothing for an
// aircraft without owner. Throws ErrorList.
void SetFailure(XString failure, const AircraftData& aircraft, uint32_t failureType, double repairPrice,
                uint32_t code);
// SetFailure for the given company.
void SetFailureOf(XString failure, const AircraftData& aircraft, uint32_t failureType, double repairPrice,
                  uint32_t code, uint32_t account);
// Writes one row dated now; failureId 0 takes the next id above 2000 (of
// every account). Throws ErrorList.
void InsertFailure(uint32_t failureId, uint32_t ownerId, uint32_t planeId, uint32_t accountId, XString failure,
                   double repairPrice, uint32_t failureType, uint32_t conditionType, uint32_t status,
                   uint32_t failureIdx, double conditionValue);

// Applies the failures of the aircraft kept for a busy database, then its
// stored failures (every status and account; read once a busy database lets
// them, while the aircraft is still the current one) to the simulator
// again, without recording them; nothing without owner. Never throws.
void ResetAirplaneFailures(AircraftData& rec);
// The stored part of it, read now. Throws ErrorList.
void ApplyStoredFailures(AircraftData& rec);

}  // namespace G_WRAPPER
