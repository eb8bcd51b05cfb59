#include "views/main/airline_routes_view.h"

#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/sim_services.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/offer_pages.h"
#include "views/main/zoltair_view.h"

namespace {

uint32_t AirportId(const XString& icao) {
    LocalDBData loc(LOC_DATA, true);
    DataContList p = MakeParamList({DataCont(icao)});
    location_queries::AirportLocation(loc, &p);
    return loc.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(loc.GetValue(0u, 0))) : 0u;
}

}  // namespace

AirlineRouteSubView::AirlineRouteSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "ts_airline_route.airline_id, airline_pos_id, icao_from, icao_to, pic_file, "
                 "ts_airline_route.plane_id, plane_name, distance, miss_type_bez, ts_airline_route.provision, "
                 "airline_bez, min_flights, offer_date, ts_mission_type.miss_type_id ",
                 "ts_airline_route INNER JOIN ts_airline ON ts_airline_route.airline_id = ts_airline.airline_id "
                 "INNER JOIN ts_planes ON ts_airline_route.plane_id = ts_planes.plane_id INNER JOIN "
                 "ts_mission_type ON ts_mission_type.miss_type = ts_airline_route.miss_type INNER JOIN "
                 "ts_mission_type_bez ON ts_mission_type.miss_type_id = ts_mission_type_bez.miss_type_id AND "
                 "sprach_id = @sprache@ ",
                 "ts_airline.account_id = @account@ ", "airline_bez, ts_airline_route.plane_id, distance ", "", "");
}

void AirlineRouteSubView::OnPreCreateWindow() {
    SetElementValue("accept_offer", DataCont(global_get_textures_path() + "reload.png"), "");
    LoadDBData(false, true);
}

void AirlineRouteSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                       DataContList& params) {
    const uint32_t airline = owner_ ? static_cast<uint32_t>(ValueToDouble(owner_->GetDBValue("airline_id"))) : 0u;
    if (airline == 0) {
        ClearElements(false);
        return;
    }
    offerpages::AppendAirlineFilter(where, params, airline);
}

bool AirlineRouteSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    try {
        offerpages::AircraftPictures(GetDBRows(), global_get_aircraft_path(), out);
        return true;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004271259, global_get_text(1) + "OnGetTextureData(...)");
    }
}

void AirlineRouteSubView::OnButtonClicked(XString name) {
    if (name != "accept_offer") return;
    const uint32_t pos = static_cast<uint32_t>(ValueToDouble(GetDBValue("airline_pos_id")));
    if (pos == 0) return;
    ShowMessageBoxWithId(
        80, DataCont(0), global_get_text(949), global_get_text(950),
        [this](int r, DataCont v, int id) { OnAcceptAnswer(r, v, id); }, true);
}

void AirlineRouteSubView::OnAcceptAnswer(int result, DataCont, int msgId) {
    if (msgId != 80 || result != 6) return;
    const XString here = G_WRAPPER::GetActIcao();
    const AircraftData current = G_WRAPPER::GetActAirplane();
    const XString from = GetDBValue("icao_from").GetString();
    const XString to = GetDBValue("icao_to").GetString();
    const uint32_t plane = static_cast<uint32_t>(ValueToDouble(GetDBValue("plane_id")));
    const uint32_t type = static_cast<uint32_t>(ValueToDouble(GetDBValue("miss_type_id")));
    const double provision = ValueToDouble(GetDBValue("provision"));
    // A refused acceptance has changed nothing: no tablet, no move; the
    // player is told.
    busy_notice::Begin();
    if (!CheckIfPax(type, plane, from, to, provision)) {
        busy_notice::AnswerFailure(this);
        return;
    }
    G_WRAPPER::OpenTabletWindow();
    if ((from != here || static_cast<uint32_t>(current.plane_id) != plane) &&
        !G_WRAPPER::RelocatePlayer(from, plane)) {
        // The offer is taken; only the move to its airport failed.
        busy_notice::AnswerFailure(this, G_WRAPPER::kNotRelocatedText);
    }
    LoadDBData(false, true);
}

bool AirlineRouteSubView::CheckIfPax(uint32_t missionTypeId, uint32_t planeId, XString icaoFrom, XString icaoTo,
                                     double provision) {
    try {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const uint32_t airline = static_cast<uint32_t>(ValueToDouble(GetDBValue("airline_id")));
        const uint32_t position = static_cast<uint32_t>(ValueToDouble(GetDBValue("airline_pos_id")));
        AircraftData ac;
        // Without the model's row answered no load can be drawn.
        if (!G_WRAPPER::GetAirplaneData(planeId, ac, false)) return false;
        const uint32_t idFrom = AirportId(icaoFrom);
        const uint32_t idTo = AirportId(icaoTo);
        float latFrom = 0.0f, lonFrom = 0.0f, latTo = 0.0f, lonTo = 0.0f;
        G_WRAPPER::GetIcaoLatLon(icaoFrom, latFrom, lonFrom);
        G_WRAPPER::GetIcaoLatLon(icaoTo, latTo, lonTo);
        const offerpages::AirlineLoad load =
            offerpages::DrawAirlineLoad(missionTypeId, ac.max_seats, ac.max_fuel, ac.max_payload);
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList queue = MakeParamList({DataCont(1), DataCont(2), DataCont(account)});
            mission_queries::SetStatusOfMissionsInStatus(db, &queue);
            DataContList offer = MakeParamList({DataCont(airline), DataCont(position)});
            mission_queries::DeleteAirlineRoute(db, &offer);
            DataContList line = MakeParamList({DataCont(airline)});
            mission_queries::AirlineRouteCount(db, &line);
            if (!db.HasRow(0) || ValueToDouble(db.GetValue(0u, 0)) < 1.0) {
                DataContList gone = MakeParamList({DataCont(airline)});
                mission_queries::DeleteAirline(db, &gone);
            }
            mission_queries::HighestMissionId(db);
            const uint32_t id =
                (db.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(db.GetValue(0u, 0))) : 0u) + 1u;
            DataContList row = MakeParamList(
                {DataCont(id), DataCont(static_cast<uint32_t>(ac.plane_id)), DataCont(ac.ap_type), DataCont(0),
                 DataCont(account), DataCont(0), DataCont(XDateTime()), DataCont(missionTypeId), DataCont(0),
                 DataCont(load.passengers), DataCont(load.passengerWeight), DataCont(load.cargo), DataCont(icaoFrom),
                 DataCont(static_cast<double>(latFrom)), DataCont(static_cast<double>(lonFrom)), DataCont(XString()),
                 DataCont(0.0), DataCont(0.0), DataCont(icaoTo), DataCont(static_cast<double>(latTo)),
                 DataCont(static_cast<double>(lonTo)), DataCont(0.0), DataCont(2), DataCont(provision), DataCont(0),
                 DataCont(0), DataCont(0), DataCont(0), DataCont(0), DataCont(4), DataCont(false), DataCont(0),
                 DataCont(0), DataCont(0), DataCont(idFrom), DataCont(idTo), DataCont(false)});
            mission_queries::InsertMissionWithAirports(db, &row);
        }
        LoadDBData(false, true);
        return true;
    } catch (ErrorList&) {
        // Logged where it failed; the unit rolled back: queue, offer and
        // airline stay as they were.
        return false;
    } catch (...) {
        error_log_write(2002282345, global_get_text(1) + "CheckIfPax(...)");
        return false;
    }
}
