// FBO queries: the active account's usable FBOs with their flags and kinds,
// one FBO by ICAO code, the kinds of an FBO and its connected FBOs.
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/location_queries.h"
#include "game/missions/mission_generator.h"

namespace {

constexpr uint32_t kErrGetFBOIcaos = 2002111641u;
constexpr uint32_t kErrGetFBOTypeList = 2007232204u;
constexpr uint32_t kErrGetConnectedFBOs = 2010232132u;
constexpr uint32_t kErrFboNotLoaded = 2303201515u;

// Elevation and location id of the airport from the location database.
void ReadLocation(LocalDBData& loc, FBOData& fbo)
{
    DataContList params = MakeParamList({DataCont(fbo.icao)});
    location_queries::AirportLocation(loc, &params);
    if (!loc.HasRow(0)) return;
    fbo.elevation = loc.GetValue(3, 0).AsDouble();
    const DataCont id = loc.GetValue(0, 0);
    fbo.icao_id = id.IsNull() ? 0 : id.GetUInt();
}

bool Flag(LocalDBData& db, uint32_t col, uint32_t row) { return db.GetValue(col, static_cast<int32_t>(row)).GetInt() != 0; }

}  // namespace

void MissionGenerator::GetFBOIcaos(std::vector<FBOData>* out)
{
    if (!out) return;
    RethrowStyle(kErrGetFBOIcaos, "GetFBOIcaos(...)", [&] {
        out->clear();
        LocalDBData game(GAME_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(G_WRAPPER::GetActAccount())});
        game.DoSQL("SELECT ts_fbo.fbo_id, icao, main_fbo, lat, lon, rand_missions, multilegs_acive, CASE WHEN "
                   "fbo_connect.fbo_id IS NULL THEN 0 ELSE 1 END AS fbo_connections FROM ts_fbo LEFT OUTER JOIN "
                   "(SELECT DISTINCT fbo_id FROM ts_fbo_connection) AS fbo_connect ON ts_fbo.fbo_id = "
                   "fbo_connect.fbo_id WHERE account_id = ? AND gesperrt = 0 ",
                   &params, false);
        std::vector<FBOData> rows;
        for (uint32_t r = 0; game.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            FBOData fbo;
            fbo.fbo_id = game.GetValue(0, row).GetUInt();
            fbo.icao = game.GetValue(1, row).GetString();
            fbo.main_fbo = Flag(game, 2, r);
            fbo.lat = game.GetValue(3, row).AsDouble();
            fbo.lon = game.GetValue(4, row).AsDouble();
            fbo.rand_missions = Flag(game, 5, r);
            fbo.multilegs_acive = Flag(game, 6, r);
            fbo.fbo_connections = Flag(game, 7, r);
            rows.push_back(std::move(fbo));
        }
        for (FBOData& fbo : rows) {
            ReadLocation(loc, fbo);
            if (fbo.icao_id == 0) {
                error_log_write(kErrFboNotLoaded,
                                "Could not find FBO: " + fbo.icao + ". Please load the corresponding region! ");
                continue;
            }
            GetFBOTypeList(fbo.fbo_id, fbo.kinds);
            out->push_back(std::move(fbo));
        }
    });
}

FBOData MissionGenerator::GetFBOIcaos(const XString& icao)
{
    return RethrowStyle(kErrGetFBOIcaos, "GetFBOIcaos(...)", [&] {
        FBOData fbo;
        LocalDBData game(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(G_WRAPPER::GetActAccount()), DataCont(icao)});
        game.DoSQL("SELECT fbo_id, icao, main_fbo, lat, lon FROM ts_fbo WHERE account_id = ? AND icao = ? AND "
                   "gesperrt = 0 ",
                   &params, false);
        if (!game.HasRow(0)) return fbo;
        fbo.fbo_id = game.GetValue(0, 0).GetUInt();
        fbo.icao = game.GetValue(1, 0).GetString();
        fbo.main_fbo = Flag(game, 2, 0);
        fbo.lat = game.GetValue(3, 0).AsDouble();
        fbo.lon = game.GetValue(4, 0).AsDouble();
        LocalDBData loc(LOC_DATA, true);
        ReadLocation(loc, fbo);
        return fbo;
    });
}

void MissionGenerator::GetFBOTypeList(uint32_t fboId, std::vector<uint32_t>& out)
{
    RethrowStyle(kErrGetFBOTypeList, "GetFBOTypeList(...)", [&] {
        out.clear();
        LocalDBData game(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(5), DataCont(4), DataCont(fboId)});
        location_queries::FboMissionTypesUpTo(game, &params);
        for (uint32_t r = 0; game.HasRow(r); ++r) out.push_back(game.GetValue(0, static_cast<int32_t>(r)).GetUInt());
    });
}

std::vector<FBOData>& MissionGenerator::GetConnectedFBOs(std::vector<FBOData>& out, uint32_t fboId)
{
    RethrowStyle(kErrGetConnectedFBOs, "GetConnectedFBOs(...)", [&] {
        out.clear();
        LocalDBData game(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(fboId)});
        game.DoSQL("SELECT icao, lat, lon, fbo_id_to FROM ts_fbo_connection INNER JOIN ts_fbo ON ts_fbo.fbo_id = "
                   "ts_fbo_connection.fbo_id_to WHERE ts_fbo_connection.fbo_id = ? ",
                   &params, false);
        for (uint32_t r = 0; game.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            FBOData fbo;
            fbo.icao = game.GetValue(0, row).GetString();
            fbo.lat = game.GetValue(1, row).AsDouble();
            fbo.lon = game.GetValue(2, row).AsDouble();
            fbo.fbo_id = game.GetValue(3, row).GetUInt();
            out.push_back(std::move(fbo));
        }
    });
    return out;
}
