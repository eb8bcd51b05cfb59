// Where the aircraft of a finished leg now stands: the company's own
// aircraft in its ownership row (with flight hours and wear), a ferry job's
// aircraft in tt_ferry until delivered, a chartered one in tt_charter until
// it is back home.
#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/mission_queries.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace {

constexpr double kHomeKm = 5.0;

bool empty_icao(const XString& icao) { return icao.empty() || (icao.size() == 1 && icao[0] == '\0'); }

struct Here {
    XString icao;
    double lat = 0.0;
    double lon = 0.0;
    double heading = 0.0;
};

// At a place: within 5 km of it, or at the airport of its ICAO; without
// both ICAO codes a distance of exactly 0 (no position) does not count.
bool is_at(const Here& here, const XString& icao, double lat, double lon) {
    const bool icaoMissing = empty_icao(here.icao) || empty_icao(icao);
    if (!icaoMissing && here.icao == icao) return true;
    const double d = global_get_distance(here.lat, here.lon, lat, lon);
    if (icaoMissing && d == 0.0) return false;
    return d <= kHomeKm;
}

double f(float factor) { return static_cast<double>(factor); }

}  // namespace

XString GameLogic::SetAirplaneLocation(Wear wear, double minutes, bool owned) {
    XString result;
    SwallowStyle(2005181425u, "SetAirplaneLocation(...)", 0, [&] {
        const double h = minutes / 60.0;
        const int account = G_WRAPPER::GetActAccount();
        const uint32_t firstMission = mission_ids.empty() ? 0u : mission_ids.front();
        const XDateTime now;
        // A completion on a worker had the position read before it started.
        if (!sim_reads_taken) Seam<ShellAircraft>::Get().UpdatePlanePosition();
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        Here here;
        const G_WRAPPER::AircraftPosition position = G_WRAPPER::CurrentAircraftPosition();
        here.lat = position.latitude;
        here.lon = position.longitude;
        here.heading = position.heading;
        airport_location loc;
        G_WRAPPER::GetActLocation(loc);
        here.icao = empty_icao(loc.icao_nr) ? XString() : loc.icao_nr;
        LocalDBData db(GAME_DATA, true);

        if (ac.owner_id != 0) {
            wear[1] -= f(0.6f) * h;
            wear[2] -= f(0.6f) * h;
            DataContList p = MakeParamList({DataCont(here.lat), DataCont(here.lon), DataCont(here.heading),
                                            DataCont(here.icao), DataCont(owned ? 2 : 3), DataCont(minutes),
                                            DataCont(ac.plane_id), DataCont(ac.owner_id), DataCont(account)});
            db.DoSQL(
                "UPDATE ts_planes_ownership SET act_lat = ?, act_lon = ?, act_bearing = ?, act_icao = ?, "
                "owner_status = ?, flighthours = flighthours + ? WHERE plane_id = ? AND owner_id = ? AND "
                "account_id = ? ",
                &p);
            if (!(G_WRAPPER::IsRepActive() && !G_WRAPPER::IsRepFailuresEnabled())) {
                DataContList c = MakeParamList({DataCont(wear[0]), DataCont(wear[1]), DataCont(wear[3]),
                                                DataCont(wear[2]), DataCont(wear[4]), DataCont(wear[5]),
                                                DataCont(ac.plane_id), DataCont(ac.owner_id), DataCont(account)});
                db.DoSQL(
                    "UPDATE ts_planes_condition SET cond_powerplant = cond_powerplant + ?, cond_controls = "
                    "cond_controls + ?, cond_gear = cond_gear + ?, cond_cabin = cond_cabin + ?, cond_fuselage = "
                    "cond_fuselage + ?, cond_electric = cond_electric + ? WHERE plane_id = ? AND owner_id = ? AND "
                    "account_id = ? ",
                    &c);
            }
            return 0;
        }

        if (mission_type == mission_type::MISS_FERRY_JOB) {
            DataContList key = MakeParamList({DataCont(ac.plane_id), DataCont(account), DataCont(firstMission)});
            mission_queries::FerryHome(db, &key);
            if (!db.HasRow(0)) {
                if (!is_at(here, destination.icao_nr, destination.latitude, destination.longitude)) {
                    DataContList p = MakeParamList(
                        {DataCont(ac.plane_id), DataCont(account), DataCont(firstMission), DataCont(0.0),
                         DataCont(0.0), DataCont(here.lat), DataCont(here.lon), DataCont(here.heading),
                         DataCont(here.icao), DataCont(destination.icao_nr), DataCont(destination.latitude),
                         DataCont(destination.longitude), DataCont(now)});
                    mission_queries::InsertFerry(db, &p);
                }
                return 0;
            }
            bool home = false;
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)) && !home; ++row) {
                home = is_at(here, db.GetValue(0u, row).GetString(), db.GetValue(1u, row).AsDouble(),
                             db.GetValue(2u, row).AsDouble());
            }
            if (home) {
                mission_queries::DeleteFerry(db, &key);
            } else {
                DataContList p = MakeParamList({DataCont(here.lat), DataCont(here.lon), DataCont(here.heading),
                                                DataCont(here.icao), DataCont(now), DataCont(ac.plane_id),
                                                DataCont(account), DataCont(firstMission)});
                mission_queries::UpdateFerryPosition(db, &p);
            }
            return 0;
        }

        auto new_row = [&](const FBOListEntry& home) {
            db.DoSQL("SELECT MAX(charter_id) FROM tt_charter ");
            const uint32_t id = db.GetValue(0u, 0).GetUInt() + 1;
            DataContList p = MakeParamList({DataCont(id), DataCont(ac.plane_id), DataCont(account), DataCont(0.0),
                                            DataCont(0.0), DataCont(here.lat), DataCont(here.lon),
                                            DataCont(here.heading), DataCont(here.icao), DataCont(home.icao),
                                            DataCont(home.lat), DataCont(home.lon), DataCont(now)});
            db.DoSQL(
                "INSERT INTO tt_charter (charter_id, plane_id, account_id, start_fuel, act_fuel, act_lat, act_lon, "
                "act_bearing, act_icao, home_icao, home_lat, home_lon, last_used)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?) ",
                &p);
        };
        DataContList key = MakeParamList({DataCont(ac.plane_id), DataCont(account)});
        db.DoSQL("SELECT charter_id, home_icao, home_lat, home_lon FROM tt_charter WHERE plane_id = ? AND "
                 "account_id = ? ",
                 &key);
        if (!db.HasRow(0)) {
            FBOListEntry home;
            FindRelocationTarget(position, home);
            result = home.icao;
            if (!is_at(here, home.icao, home.lat, home.lon)) new_row(home);
            return 0;
        }
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
            const XString homeIcao = db.GetValue(1u, row).GetString();
            if (is_at(here, homeIcao, db.GetValue(2u, row).AsDouble(), db.GetValue(3u, row).AsDouble())) {
                DataContList d = MakeParamList({DataCont(db.GetValue(0u, row).GetUInt())});
                result = homeIcao;
                db.DoSQL("DELETE FROM tt_charter WHERE charter_id = ? ", &d);
                return 0;
            }
        }
        uint32_t id = 0;
        if (!empty_icao(departure.icao_nr)) {
            DataContList p = MakeParamList({DataCont(departure.icao_nr), DataCont(ac.plane_id), DataCont(account)});
            db.DoSQL("SELECT charter_id FROM tt_charter WHERE act_icao = ? AND plane_id = ? AND account_id = ? ", &p);
            id = db.GetValue(0u, 0).GetUInt();
            result = departure.icao_nr;
        }
        if (id == 0) {
            db.DoSQL("SELECT act_lat, act_lon, home_icao, charter_id FROM tt_charter WHERE plane_id = ? AND "
                     "account_id = ? ",
                     &key);
            // The home named is that of the row that moves (else the last row's).
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
                result = db.GetValue(2u, row).GetString();
                if (global_get_distance(db.GetValue(0u, row).AsDouble(), db.GetValue(1u, row).AsDouble(),
                                        departure.latitude, departure.longitude) <= kHomeKm) {
                    id = db.GetValue(3u, row).GetUInt();
                    break;
                }
            }
        }
        if (id == 0) {
            FBOListEntry home;
            FindRelocationTarget(position, home);
            result = home.icao;
            new_row(home);
            return 0;
        }
        DataContList p = MakeParamList({DataCont(here.lat), DataCont(here.lon), DataCont(here.heading),
                                        DataCont(here.icao), DataCont(now), DataCont(id)});
        db.DoSQL("UPDATE tt_charter SET act_lat = ?, act_lon = ?, act_bearing = ?, act_icao = ?, last_used = ? "
                 "WHERE charter_id = ? ",
                 &p);
        return 0;
    });
    return result;
}
