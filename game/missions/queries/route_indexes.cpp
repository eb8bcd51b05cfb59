// Route indexes and open missions: where each route-index range of the open
// offers ends, and the destinations the open offers of an FBO serve.
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_generator.h"

namespace {

constexpr uint32_t kErrGetMaxRouteIDX = 2006160659u;
constexpr uint32_t kErrGetOpenMissions = 2007161950u;

}  // namespace

uint32_t MissionGenerator::GetMaxRouteIDX(RouteRange range)
{
    return RethrowStyle(kErrGetMaxRouteIDX, "GetMaxRouteIDX(...)", [&]() -> uint32_t {
        // The mode's table: in direct mode the live offers hold the indexes
        // in use.
        const std::string table = MissionTable();
        const DataCont account(G_WRAPPER::GetActAccount());
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        if (range == RouteRange::Single) {
            params = MakeParamList({DataCont(2), DataCont(10000), account});
            db.DoSQL("SELECT MAX(route_idx) FROM " + table + " WHERE status < ? AND route_idx > ? AND account_id = ? ",
                     &params, false);
        } else {
            const bool connect = range == RouteRange::Connect;
            params = MakeParamList({DataCont(2), DataCont(connect ? 3000 : 6000), DataCont(connect ? 6000 : 10000),
                                    account});
            db.DoSQL("SELECT MAX(route_idx) FROM " + table +
                         " WHERE status < ? AND route_idx >= ? AND route_idx < ? AND account_id = ? ",
                     &params, false);
        }
        if (!db.HasRow(0)) return 0;
        const DataCont value = db.GetValue(0, 0);
        return value.IsNull() ? 0u : value.GetUInt();
    });
}

std::vector<DestinationData>& MissionGenerator::GetOpenMissions(std::vector<DestinationData>& out,
                                                                const FBOData& origin, const AircraftData& cls,
                                                                uint32_t genType, bool cascadeRange)
{
    RethrowStyle(kErrGetOpenMissions, "GetOpenMissions(...)", [&] {
        out.clear();
        DataContList params = MakeParamList({DataCont(origin.fbo_id), DataCont(G_WRAPPER::GetActAccount()),
                                             DataCont(2), DataCont(origin.icao), DataCont(genType)});
        params.Add(DataCont(cascadeRange ? 6000 : 10000));
        if (cascadeRange) params.Add(DataCont(10000));
        params.Add(DataCont(aircraftclass::DistBracket(cls)));
        params.Add(DataCont(aircraftclass::WeightBracket(cls)));
        params.Add(DataCont(cls.is_heli));
        params.Add(DataCont(aircraftclass::IsVip(cls)));
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(std::string("SELECT DISTINCT icao_to, lat_to, lon_to FROM ") + MissionTable() +
                     " WHERE fbo_id = ? AND account_id = ? AND status <= ? AND icao_from = ? AND miss_gen_type = ? "
                     "AND route_idx >= ? " +
                     (cascadeRange ? "AND route_idx < ? " : "") +
                     "AND dist_bracket = ? AND weight_bracket = ? AND is_heli = ? AND is_vip = ? GROUP BY icao_to, "
                     "lat_to, lon_to ",
                 &params, true);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            DestinationData dest;
            dest.icao = db.GetValue(0, row).GetString();
            dest.lat = db.GetValue(1, row).AsDouble();
            dest.lon = db.GetValue(2, row).AsDouble();
            dest.bearing = global_get_bearing(origin.lat, origin.lon, dest.lat, dest.lon);
            out.push_back(std::move(dest));
        }
    });
    return out;
}
