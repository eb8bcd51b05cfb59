// Ferry aircraft and ferry airports.
#include "game/missions/queries/ferry_queries.h"

#include <algorithm>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/random.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_search.h"
#include "game/settings.h"

namespace missionquery {

namespace {

constexpr uint32_t kErrFerryIcaos = 2112311552u;
constexpr uint32_t kErrFerryAircraft = 2112311554u;
constexpr size_t kMaxFerryAirports = 500;  // one more ends the search

// A SETTINGS value as a number; fallback when missing or not a number.
double SettingNumber(const char* key, double fallback) {
    DataCont value;
    if (!global_get_ini_value("SETTINGS", key, &value) || value.IsNull()) return fallback;
    try {
        return value.AsDouble();
    } catch (...) {
        return fallback;
    }
}

// The planes of a query whose open ferry jobs past their date are fewer than 2.
void AddFerryPlanes(LocalDBData& game, const std::string& sql, DataContList& params,
                    std::vector<AircraftData>& out) {
    game.DoSQL(sql, &params, false);
    std::vector<AircraftData> rows;
    for (uint32_t r = 0; game.HasRow(r); ++r) {
        const int32_t row = static_cast<int32_t>(r);
        AircraftData plane;
        plane.Clear();
        plane.plane_id = game.GetValue(0, row).GetInt();
        plane.plane_name = game.GetValue(1, row).GetString();
        plane.is_heli = game.GetValue(2, row).AsDouble() != 0.0;
        plane.cruise_speed = static_cast<float>(game.GetValue(3, row).AsDouble());
        plane.engine_type = static_cast<int32_t>(game.GetValue(4, row).AsDouble());
        plane.engine_cnt = static_cast<int32_t>(game.GetValue(5, row).AsDouble());
        rows.push_back(std::move(plane));
    }
    const XDateTime now;
    for (AircraftData& plane : rows) {
        DataContList count =
            MakeParamList({DataCont(15), DataCont(2), DataCont(plane.plane_id), DataCont(now)});
        mission_queries::CountPlaneMissionsOfTypeDueBefore(game, &count);
        if (!game.HasRow(0) || game.GetValue(0, 0).GetInt() < 2) out.push_back(std::move(plane));
    }
}

}  // namespace

bool GetRandomFerryAircraft(MissionGenerator& gen, AircraftData& out) {
    return RethrowStyle(kErrFerryAircraft, "GetRandomFerryAircraft(...)", [&] {
        // aircraft_cache_1: ferry aircraft not yet handed out; aircraft_cache_2: handed out.
        std::vector<AircraftData>& left = gen.aircraft_cache_1;
        std::vector<AircraftData>& used = gen.aircraft_cache_2;
        const bool ignoreLaminar = SettingNumber("ferry_ignore_laminar", 0.0) != 0.0;
        const double weightFrom = std::max(SettingNumber("ferry_weight_from", 800.0), 250.0);
        double weightTo = SettingNumber("ferry_weight_to", 80000.0);
        if (weightTo < weightFrom) weightTo = weightFrom + 2000.0;
        const bool heli = SettingNumber("ferry_heli_allowed", 1.0) != 0.0;
        const bool plane = SettingNumber("ferry_plane_allowed", 1.0) != 0.0;

        if (left.empty() && used.empty()) {
            LocalDBData game(GAME_DATA, true);
            const std::string base =
                "SELECT plane_id, plane_name, is_heli, cruise_speed, engine_type, engine_cnt FROM ts_planes "
                "WHERE "
                "gesperrt = 0 AND ignore = 0 AND max_weight > ? AND max_weight <= ? ";
            std::string sql = base + (ignoreLaminar ? "AND standard = 0 " : "");
            if (plane && !heli) sql += "AND is_heli = 0 ";
            if (heli && !plane) sql += "AND is_heli = 1 ";
            DataContList params = MakeParamList({DataCont(weightFrom), DataCont(weightTo)});
            AddFerryPlanes(game, sql, params, left);
            if (left.empty() && ignoreLaminar) {
                DataContList again = MakeParamList({DataCont(weightFrom), DataCont(weightTo)});
                AddFerryPlanes(game, base, again, left);
            }
        }
        if (left.empty()) return false;
        const int idx = global_get_random(0, static_cast<int>(left.size()) - 1);
        out = left[static_cast<size_t>(idx)];
        used.push_back(left[static_cast<size_t>(idx)]);
        left.erase(left.begin() + idx);
        return true;
    });
}

std::vector<DestinationData> GetFerryIcaos(MissionGenerator& gen, const AircraftData& aircraft,
                                           FBOData origin, bool standard, double minDistance,
                                           double maxDistance) {
    return RethrowStyle(kErrFerryIcaos, "GetFerryIcaos(...)", [&] {
        std::vector<DestinationData> out;
        if (origin.lat == 0.0 && origin.lon == 0.0) {
            std::vector<FBOListEntry> fbos;
            G_WRAPPER::GetFBOList(fbos, false, false);
            const auto main =
                std::find_if(fbos.begin(), fbos.end(), [](const FBOListEntry& f) { return f.main_fbo; });
            if (main == fbos.end()) return out;
            origin.lat = main->lat;
            origin.lon = main->lon;
        }
        if (origin.lat == 0.0 || origin.lon == 0.0) return out;

        const bool small = G_WRAPPER::GetIgnoreSmallAirfields();
        const bool grass = G_WRAPPER::GetIgnoreGrassRunways();
        const bool noFeatures = G_WRAPPER::GetIgnoreNoFeaturesAirfields();
        double north = 0.0, east = 0.0, south = 0.0, west = 0.0;
        global_get_bounding_box(origin.lat, origin.lon, maxDistance, north, east, south, west);

        std::string sql =
            "SELECT icao_nr, icao_lat, icao_lon, apsz_size, ts_icao_loc.icao_id, max_rwy_lenght, standard, "
            "ts_icao_loc.icao_id FROM ts_icao_loc INNER JOIN (\tSELECT DISTINCT ts_icao_runways.icao_id "
            "\tFROM "
            "ts_icao_runways \tINNER JOIN ts_icao_rampstarts ON ts_icao_runways.icao_id = "
            "ts_icao_rampstarts.icao_id \tWHERE rwy_type = ? ";
        if (!aircraft.is_heli && aircraft.max_weight > 50000.0f)
            sql += " AND (rst_size_type = 'D' OR rst_size_type = 'E' OR rst_size_type = 'F')";
        sql +=
            ") AS runways ON runways.icao_id = ts_icao_loc.icao_id WHERE (icao_lat BETWEEN ? AND ?) AND "
            "(icao_lon BETWEEN ? AND ?) AND standard = ? ";
        DataContList params = MakeParamList({DataCont(kLandRunway), DataCont(std::min(north, south)),
                                             DataCont(std::max(north, south)), DataCont(std::min(east, west)),
                                             DataCont(std::max(east, west)), DataCont(standard)});
        if (grass) {
            sql += " AND apsz_size != ? AND apsz_size != ? ";
            params.Add(DataCont(1));
            params.Add(DataCont(8));
        }
        if (small) {
            sql += " AND apsz_size != ? ";
            params.Add(DataCont(8));
        }
        if (noFeatures) {
            sql += " AND apsz_size != ? ";
            params.Add(DataCont(9));
        }

        struct Row {
            DestinationData dest;
            int32_t max_rwy = 0;
        };
        // Read first, test afterwards: the runway-length repair writes to
        // the same database.
        std::vector<Row> rows;
        {
            LocalDBData loc(LOC_DATA, true);
            loc.DoSQL(sql, &params, true);
            for (uint32_t r = 0; loc.HasRow(r); ++r) {
                if (gen.StopRequested()) return out;
                Row row;
                row.dest.icao = loc.GetValue(0, 0).GetString();
                row.dest.lat = loc.GetValue(1, 0).AsDouble();
                row.dest.lon = loc.GetValue(2, 0).AsDouble();
                row.dest.apsz_size = static_cast<int32_t>(loc.GetValue(3, 0).AsDouble());
                row.dest.icao_id = static_cast<uint32_t>(loc.GetValue(4, 0).AsDouble());
                row.max_rwy = static_cast<int32_t>(loc.GetValue(5, 0).AsDouble());
                row.dest.standard = loc.GetValue(6, 0).AsDouble() != 0.0;
                rows.push_back(std::move(row));
            }
        }

        const int32_t minSetting = G_WRAPPER::GetMinRunwayLength();
        const std::vector<XString> heavy = {XString("heavy")};
        for (Row& row : rows) {
            if (gen.StopRequested()) return out;
            DestinationData& d = row.dest;
            const XString upper = XString::ToUpper(d.icao);
            if (std::find(gen.ignore_list.begin(), gen.ignore_list.end(), upper) != gen.ignore_list.end())
                continue;
            if (minDistance != 0.0) {
                d.distance = global_get_distance(origin.lat, origin.lon, d.lat, d.lon);
                if (d.distance < minDistance) continue;
            }
            if (!aircraft.is_heli) {
                if (aircraft.max_weight >= 130000.0f && !GetRampSizes(gen, d.icao_id, heavy)) continue;
                if (minSetting > 0 || aircraft.min_rwy_lenght > 0) {
                    int32_t need = static_cast<int32_t>(global_ft_to_m(aircraft.min_rwy_lenght));
                    if (minSetting > 0 && minSetting > need) need = minSetting;
                    const int32_t length =
                        row.max_rwy >= 1 ? row.max_rwy : GetRunwayLenght(gen, d.icao_id) + 5;
                    if (length <= need) continue;
                }
            }
            if (out.size() > kMaxFerryAirports) break;
            out.push_back(std::move(d));
        }
        return out;
    });
}

FerryAirportSearch FerrySearch(MissionGenerator& gen) {
    return [&gen](const AircraftData& aircraft, const FBOData& origin, bool standard, double minDistance,
                  double maxDistance) {
        return GetFerryIcaos(gen, aircraft, origin, standard, minDistance, maxDistance);
    };
}

}  // namespace missionquery
