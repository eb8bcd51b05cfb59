#include "views/main/offer_pages.h"

#include <string>

#include "core/random.h"

namespace offerpages {

RescueSettings ResolveRescueSettings(RescueSettings s, bool isHeli) {
    if (s.effects == 0) s.effects = 50;
    if (s.vehicles == 0) s.vehicles = 50;
    if (s.kind == 0) s.kind = isHeli ? 20 : 30;
    if (!isHeli) s.kind = 30;
    if (s.radius < 5) s.radius = 5;
    return s;
}

XString RescueSceneCode(const RescueSettings& s) {
    XString code = std::to_string(s.effects) + std::to_string(s.vehicles) + (s.ownObjects ? "20" : "10") +
                   std::to_string(s.kind);
    const int32_t radius = s.radius < 5 ? 5 : s.radius;
    code += (radius < 10 ? "0" : "") + std::to_string(radius);
    return code;
}

void AppendRescueOfferFilter(XString& where, DataContList& params, bool isHeli, uint32_t fboId) {
    if (!isHeli) {
        where += " AND tb_missions.is_heli = ? ";
        params.Add(DataCont(0));
    }
    if (fboId != 0) {
        where += " AND (tb_missions.fbo_id = ? OR tb_missions.fbo_id = 0 OR tb_missions.fbo_id_to = ?)";
        params.Add(DataCont(fboId));
        params.Add(DataCont(fboId));
    }
}

void AppendAirlineFilter(XString& where, DataContList& params, uint32_t airlineId) {
    if (airlineId == 0) return;
    where += " AND ts_airline_route.airline_id = ? ";
    params.Add(DataCont(airlineId));
}

void AircraftPictures(const std::vector<DBRow>* rows, const XString& aircraftFolder,
                      std::vector<texture_info>& out) {
    if (!rows) return;
    for (const DBRow& row : *rows) {
        const DBField* plane = FindCell(row, "plane_id");
        const DBField* pic = FindCell(row, "pic_file");
        texture_info t;
        t.key = plane ? static_cast<int32_t>(ValueToDouble(plane->value)) : 0;
        t.column = "plane_id";
        t.file = aircraftFolder + (pic ? pic->value.GetString() : XString());
        out.push_back(t);
    }
}

AirlineLoad DrawAirlineLoad(uint32_t missionType, int32_t maxSeats, double maxFuel, double maxPayload) {
    static const int32_t kWeights[9] = {15, 45, 70, 66, 58, 82, 91, 98, 75};
    AirlineLoad load;
    const double r = global_get_random_double(0.7, 0.99);
    const double capacity = maxFuel * 0.3 + maxPayload;
    if (missionType == 2) {
        load.cargo = static_cast<int32_t>(capacity * r);
        return load;
    }
    load.passengers = static_cast<int32_t>(maxSeats * r);
    for (int32_t i = 0; i < load.passengers; ++i) load.passengerWeight += kWeights[global_get_random(0, 8)];
    load.cargo = static_cast<int32_t>((capacity - load.passengerWeight) * r);
    return load;
}

}  // namespace offerpages
