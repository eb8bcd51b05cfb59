// Rules of the main window's search-and-rescue, ferry and airline route
// pages that need no window: the scene code of a rescue mission made on the
// spot, the offer filters with their bound values, and the aircraft picture
// of each listed row.
#pragma once

#include <cstdint>
#include <vector>

#include "core/datacontlist.h"
#include "core/xstring.h"
#include "ui/element_desc.h"
#include "ui/binding.h"

namespace offerpages {

// The settings of a rescue mission made on the spot, as the page read them.
struct RescueSettings {
    int32_t effects = 0;
    int32_t vehicles = 0;
    bool ownObjects = false;
    int32_t kind = 0;
    int32_t radius = 0;
};

// The settings used and stored: effects and vehicles 0 become 50, kind 0
// becomes 30 (20 for a helicopter), an aeroplane always searches with kind
// 30, and a radius below 5 becomes 5.
RescueSettings ResolveRescueSettings(RescueSettings s, bool isHeli);

// The scene code of resolved settings: effects, vehicles, "10" or "20" for
// the own objects, the kind and the radius ("05" to "09" below 10).
XString RescueSceneCode(const RescueSettings& s);

// Appends the rescue offers' filter: aeroplanes see only aeroplane offers;
// a base keeps the offers of that base, of no base and to that base.
void AppendRescueOfferFilter(XString& where, DataContList& params, bool isHeli, uint32_t fboId);

// Appends the airline filter of the route offers (0: every airline).
void AppendAirlineFilter(XString& where, DataContList& params, uint32_t airlineId);

// One picture per loaded row: key the row's plane id, the aircraft folder
// followed by the row's picture file.
void AircraftPictures(const std::vector<DBRow>* rows, const XString& aircraftFolder,
                      std::vector<texture_info>& out);

// The load of a mission made from an airline route offer.
struct AirlineLoad {
    int32_t passengers = 0;
    int32_t passengerWeight = 0;
    int32_t cargo = 0;
};

// Draws the load factor (0.7 to 0.99) and, for a passenger type, one of the
// nine passenger weights per passenger; type 2 carries cargo only. Results
// are cut toward zero; a negative cargo stays as computed.
AirlineLoad DrawAirlineLoad(uint32_t missionType, int32_t maxSeats, double maxFuel, double maxPayload);

}  // namespace offerpages
