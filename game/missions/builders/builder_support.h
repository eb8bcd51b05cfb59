// Helpers the charter builders share: the search passes, the leg record and
// the failure wrapper of a builder.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/catch_all.h"
#include "core/records.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionbuild::detail {

inline constexpr uint32_t kErrBuilder = 1912201828u;

// The FBO offers cargo or passenger charters.
bool OffersCharter(const FBOData& fbo);
bool HasId(const std::vector<DestinationData>& list, uint32_t icaoId);

// Up to six searches, each a quarter of max_flighttime longer, until the
// main list holds 6 airports; nearList is the near list of the last one.
void SearchPasses(MissionGenerator& gen, const FBOData& origin, const AircraftData& cls,
                  std::vector<DestinationData>& main, std::vector<DestinationData>& nearList);

// A leg from the origin to the destination with its great-circle distance.
MissionData LegRecord(const FBOData& from, const DestinationData& to, uint32_t fboId, uint32_t routeIdx);

// An ErrorList passes; anything else becomes one with the builder's name.
template <class F>
auto Guarded(const char* name, F&& f) -> decltype(f()) {
    return RethrowStyle(kErrBuilder, name, std::forward<F>(f));
}

}  // namespace missionbuild::detail
