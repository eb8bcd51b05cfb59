// Start-up data corrections: the monthly reorganisation, the renumbering of
// open missions, the repair of employee aircraft assignments, and the
// one-off corrections of airport sizes and parking fees.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/startup/db_corrections.h"
#include "database/schema_handler.h"
#include "game/airport_flight_data.h"
#include "game/invoice_entry_points.h"
#include "game/mission_maintenance.h"
#include "game/worker_callbacks.h"

namespace {

void Run(LocalDBData& db, const char* sql, std::initializer_list<DataCont> values)
{
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params, false);
}

double AsDouble(const DataCont& value)
{
    return value.GetType() == DC_DOUBLE ? value.GetDouble() : value.ConvertTo(DC_DOUBLE).GetDouble();
}

void Compact(LocalDBData& db, const char* logLine)
{
    event_log_write(logLine);
    db.DoSQL("VACUUM", nullptr, false);
    db.DoSQL("REINDEX", nullptr, false);
}

// The class of one runway (not a helipad) from its length and width.
int RunwayClass(double lengthKm, double width)
{
    int w = 6;
    if (width < 15) {
        w = 1;
    } else if (width < 24) {
        w = 2;
    } else if (width < 35) {
        w = 3;
    } else if (width < 45) {
        w = 4;
    } else if (width < 55) {
        w = 5;
    }
    if (lengthKm <= 2.0) {
        return width > 15 ? 2 : 1;
    }
    if (lengthKm <= 3.0) {
        return width < 30 ? 3 : 4;
    }
    if (lengthKm <= 4.0) {
        if (width < 30) {
            return 3;
        }
        return width <= 40 ? 4 : 5;
    }
    if (width < 30) {
        return 4;
    }
    if (width > 30 && width < 45) {
        return 5;
    }
    if (width > 45) {
        return 6;
    }
    return w;
}

}  // namespace

int AirportSizeFromRunways(const std::vector<std::pair<double, double>>& runways, int runwayRows, bool heavy,
                           bool turbo)
{
    int m = 0;
    for (const auto& r : runways) {
        m = std::max(m, RunwayClass(r.first, r.second));
    }
    if (m >= 4 && !heavy) {
        m = 3;
    }
    if (m >= 3 && !turbo) {
        m = 2;
    }
    if (m >= 5 && runwayRows <= 1) {
        m = 4;
    }
    return m == 0 ? 2 : m + 1;
}

void DatabaseHandler::ReorgDatabase(LocalDBData& loc, LocalDBData& game, LocalDBData& usr)
{
    G_WRAPPER::SetStatusText("Merge old invoices.");
    G_WRAPPER::CreateAllSammelRech();
    G_WRAPPER::SetStatusText("Reorg primary keys.");
    ReorgMissionData();
    G_WRAPPER::SetStatusText("Reorg database. This can take a bit.");
    Compact(loc, "Reorg world-db.");
    Compact(game, "Reorg game-db.");
    Compact(usr, "Reorg user-db.");
    Run(game, "UPDATE tx_version SET last_cleaning = ? ", {DataCont(XDateTime())});
}

void DatabaseHandler::ReorgMissionData()
{
    try {
        G_WRAPPER::ClearExpiredMissions(false);
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT MIN(mission_id) FROM tb_missions", nullptr, false);
        const uint32_t min = db.GetValue(0, 0).GetUInt();
        DataContList params = MakeParamList({DataCont(2)});
        db.DoSQL("SELECT mission_id FROM tb_missions WHERE status < ? ORDER BY mission_id DESC ", &params, true);
        std::vector<uint32_t> ids;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            ids.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetUInt());
        }
        if (min == 0) {
            return;
        }
        // Every table that refers to a mission id moves with it, in one
        // transaction, or nothing moves.
        static const char* const kRenumber[] = {
            "UPDATE tb_missions SET mission_id = ? WHERE mission_id = ? ",
            "UPDATE tb_missions_req SET mission_id = ? WHERE mission_id = ? ",
            "UPDATE tb_employee_miss_zuord SET mission_id = ? WHERE mission_id = ? ",
            "UPDATE tt_ferry SET mission_id = ? WHERE mission_id = ? ",
        };
        db.BeginTrans();
        uint32_t n = 0;
        for (uint32_t id : ids) {
            ++n;
            if (n >= min) {
                break;
            }
            for (const char* sql : kRenumber) {
                Run(db, sql, {DataCont(n), DataCont(id)});
            }
        }
        db.CommitTrans();
    } catch (const ErrorList&) {
        // Rolled back by the connection; logged where raised.
    } catch (...) {
        error_log_write(2301142105u, global_get_text(1) + "ReorgMissionData(...)");
    }
}

void DatabaseHandler::ResetOwnerAircraft()
{
    try {
        LocalDBData a(GAME_DATA, true);
        LocalDBData b(GAME_DATA, true);
        // Committed on its own, before B's transaction takes the write lock.
        Run(a, "UPDATE ts_planes_parking SET parking_type = ? WHERE parking_type = ? ", {DataCont(1), DataCont(0)});
        b.BeginTrans();

        a.DoSQL("SELECT plane_id, owner_id FROM ts_employee_plane_zuord ", nullptr, false);
        std::vector<std::pair<uint32_t, uint32_t>> assignments;
        for (uint32_t row = 0; a.HasRow(row); ++row) {
            assignments.emplace_back(a.GetValue(0, static_cast<int32_t>(row)).GetUInt(),
                                     a.GetValue(1, static_cast<int32_t>(row)).GetUInt());
        }
        for (const auto& [plane, owner] : assignments) {
            Run(b, "SELECT plane_id FROM ts_planes_ownership WHERE plane_id = ? AND owner_id = ? ",
                {DataCont(plane), DataCont(owner)});
            if (b.HasRow(0)) {
                continue;
            }
            Run(b, "SELECT empl_id FROM ts_employee_plane_zuord WHERE plane_id = ? AND owner_id = ? ",
                {DataCont(plane), DataCont(owner)});
            const uint32_t empl = b.GetValue(0, 0).GetUInt();
            if (empl != 0) {
                Run(b, "UPDATE ts_employee SET status = ? WHERE empl_id = ? ", {DataCont(10), DataCont(empl)});
                Run(b,
                    "UPDATE tb_missions SET status = ? WHERE mission_id IN (SELECT mission_id FROM "
                    "tb_employee_miss_zuord WHERE empl_id = ?) ",
                    {DataCont(1), DataCont(empl)});
                Run(b, "DELETE FROM tb_employee_miss_zuord WHERE empl_id = ? ", {DataCont(empl)});
            }
            Run(b, "DELETE FROM ts_employee_plane_zuord WHERE plane_id = ? AND owner_id = ? ",
                {DataCont(plane), DataCont(owner)});
        }

        a.DoSQL("SELECT ts_planes.plane_id, owner_id, engine_type, empl_id, ts_planes.ap_type FROM "
                "ts_employee_plane_zuord LEFT OUTER JOIN ts_planes ON ts_employee_plane_zuord.plane_id = "
                "ts_planes.plane_id WHERE ts_employee_plane_zuord.empl_id NOT IN (SELECT empl_id FROM ts_employee) ",
                nullptr, false);
        if (a.HasRow(0)) {
            const uint32_t plane = a.GetValue(0, 0).GetUInt();
            const uint32_t owner = a.GetValue(1, 0).GetUInt();
            const uint32_t engine = a.GetValue(2, 0).GetUInt();
            const uint32_t empl = a.GetValue(3, 0).GetUInt();
            const uint32_t apType = a.GetValue(4, 0).GetUInt();
            Run(a, "SELECT fbo_id FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? ",
                {DataCont(plane), DataCont(owner)});
            const uint32_t fbo = a.GetValue(0, 0).GetUInt();
            Run(a, "SELECT icao, lat, lon FROM ts_fbo WHERE fbo_id = ? ", {DataCont(fbo)});
            const XString icao = a.GetValue(0, 0).GetString();
            double lat = AsDouble(a.GetValue(1, 0));
            double lon = AsDouble(a.GetValue(2, 0));
            double heading = 0.0;
            G_WRAPPER::GetMatchingRampstart(icao, engine, &lat, &lon, &heading, apType);
            Run(b,
                "UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, "
                "act_bearing = ?, gesperrt = 0 WHERE plane_id = ? AND owner_id = ? ",
                {DataCont(2), DataCont(icao), DataCont(lat), DataCont(lon), DataCont(heading), DataCont(plane),
                 DataCont(owner)});
            Run(b, "DELETE FROM ts_employee_plane_zuord WHERE empl_id = ? ", {DataCont(empl)});
        }
        b.CommitTrans();
    } catch (const ErrorList&) {
        // B rolled back while unwinding; the parking-type update stays.
    } catch (...) {
        error_log_write(2112121614u, global_get_text(1) + "ResetOwnerAircraft(...)");
    }
}

void DatabaseHandler::OneTimeCorrectAirportsizes()
{
    try {
        std::vector<std::pair<uint32_t, int32_t>> airports;
        {
            LocalDBData a(LOC_DATA, true);
            Run(a, "SELECT icao_id, apsz_size, standard FROM ts_icao_loc WHERE apsz_size != ? AND apsz_size != ? AND "
                   "apsz_size != ? ",
                {DataCont(1), DataCont(9), DataCont(8)});
            for (uint32_t row = 0; a.HasRow(row); ++row) {
                airports.emplace_back(a.GetValue(0, static_cast<int32_t>(row)).GetUInt(),
                                      a.GetValue(1, static_cast<int32_t>(row)).GetInt());
            }
        }
        LocalDBData b(LOC_DATA, true);
        LocalDBData c(LOC_DATA, true);
        c.BeginTrans();
        const double total = static_cast<double>(airports.size());
        for (size_t i = 0; i < airports.size(); ++i) {
            const auto [icaoId, stored] = airports[i];
            if (i % 2 == 1) {
                G_WRAPPER::SetLoadProgress(static_cast<double>(i + 1), total);
            }
            Run(b, "SELECT rst_ap_type FROM ts_icao_rampstarts WHERE icao_id = ? ", {DataCont(icaoId)});
            bool heavy = false;
            bool turbo = false;
            for (uint32_t row = 0; b.HasRow(row); ++row) {
                const XString kinds = b.GetValue(0, static_cast<int32_t>(row)).GetString();
                heavy = heavy || kinds.find("heavy") != std::string::npos;
                turbo = turbo || kinds.find("turboprops") != std::string::npos;
            }
            DataContList params = MakeParamList({DataCont(icaoId)});
            b.DoSQL("SELECT rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, "
                    "rwy_width, surface_type FROM ts_icao_runways WHERE icao_id = ? ",
                    &params, true);
            int rows = 0;
            std::vector<std::pair<double, double>> runways;
            for (uint32_t row = 0; b.HasRow(row); ++row) {
                ++rows;
                if (b.GetValue(6, 0).GetInt() == 3) {
                    continue;
                }
                const double length = global_get_distance(AsDouble(b.GetValue(0, 0)), AsDouble(b.GetValue(1, 0)),
                                                          AsDouble(b.GetValue(2, 0)), AsDouble(b.GetValue(3, 0)));
                runways.emplace_back(length, AsDouble(b.GetValue(7, 0)));
            }
            const int size = AirportSizeFromRunways(runways, rows, heavy, turbo);
            if (size != stored) {
                Run(c, "UPDATE ts_icao_loc SET apsz_size = ? WHERE icao_id = ? ", {DataCont(size), DataCont(icaoId)});
            }
        }
        c.CommitTrans();
    } catch (const ErrorList&) {
        // C rolled back while unwinding.
    } catch (...) {
        error_log_write(2009301944u, global_get_text(1) + "OneTimeCorrectAirportsizes(...)");
    }
}

void DatabaseHandler::CorrectParkingFees()
{
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("DELETE FROM ts_airport_cost ", nullptr, false);
        db.DoSQL("SELECT re_id FROM tb_re_pos WHERE re_pos_txt = 'Correction of the fees' ", nullptr, false);
        if (db.GetValue(0, 0).GetUInt() != 0) {
            return;
        }
        Run(db,
            "SELECT SUM(ek_sum) FROM tb_ek_pos WHERE (ek_pos_txt = 'Parken' OR ek_pos_txt = 'Parking') AND "
            "ek_sum > ? ",
            {DataCont(500.0)});
        const double sum = AsDouble(db.GetValue(0, 0));
        if (sum > 0.0) {
            G_WRAPPER::SetVKInvoice(sum, "Correction of the fees");
        }
    } catch (const ErrorList&) {
        // Logged where raised; what was booked stays.
    } catch (...) {
        error_log_write(2302141127u, global_get_text(1) + "CorrectParkingFees(...)");
    }
}
