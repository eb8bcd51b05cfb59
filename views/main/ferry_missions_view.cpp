#include "views/main/ferry_missions_view.h"

#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/sim_services.h"
#include "ui/binding.h"
#include "views/main/offer_pages.h"
#include "views/main/zoltair_view.h"

namespace {

bool FerryMiscFlag(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return false;
    return v.GetString() == "1" || v.GetString() == "true" || v.GetBool();
}

}  // namespace

FerryMissionsSubView::FerryMissionsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    // Ferry jobs are made per account: the offers of the active one only.
    SetDBBinding(GAME_DATA,
                 "tb_missions.mission_id, tb_missions.fbo_id, ts_mission_type.miss_type_id, special, icao_from, "
                 "lat_from, lon_from, icao_to, lat_to, lon_to, passangers, passangers_weight + cargo_weight AS "
                 "payload, distance, date_to, amount, distance, ts_mission_type_bez.miss_type_bez,plane_name, "
                 "tb_missions.plane_id, pic_file ",
                 "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
                 "INNER JOIN ts_mission_type_bez ON ts_mission_type_bez.miss_type_id = ts_mission_type.miss_type_id "
                 "AND ts_mission_type_bez.sprach_id = @sprache@ INNER JOIN ts_planes ON tb_missions.plane_id = "
                 "ts_planes.plane_id ",
                 "tb_missions.status = 1 AND tb_missions.miss_type_id = 15 AND ts_planes.gesperrt = 0 AND "
                 "tb_missions.account_id = @account@ ",
                 "tb_missions.icao_from, ts_mission_type.miss_type_id ", "", "");
}

void FerryMissionsSubView::OnElementsCreated() {
    const XString tex = global_get_textures_path();
    SetElementValue("queue_mission", DataCont(tex + "contracts_small.png"), "");
    SetElementValue("open_tablet", DataCont(tex + "tablet_icon.png"), "");
    SetElementValue("open_map", DataCont(tex + "map.png"), "");
    SetElementValue("ferry_missions_info", DataCont(global_get_text(1334)), "");
}

void FerryMissionsSubView::OnPreCreateWindow() { LoadDBData(false, true); }

bool FerryMissionsSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    try {
        offerpages::AircraftPictures(GetDBRows(), global_get_aircraft_path(), out);
        return true;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2101020007, global_get_text(1) + "OnGetTextureData(...)");
    }
}

void FerryMissionsSubView::OnButtonClicked(XString name) {
    if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "open_tablet") {
        G_WRAPPER::OpenTabletWindow();
    } else if (name == "queue_mission") {
        const uint32_t plane = static_cast<uint32_t>(ValueToDouble(GetDBValue("plane_id")));
        const uint32_t mission = static_cast<uint32_t>(ValueToDouble(GetDBValue("mission_id")));
        if (plane == 0 || mission == 0) return;
        OpenModalWindow(
            "FerryMessage", this, [this](DataCont v, bool ok) { OnFerryMessageResult(v, ok); }, DataCont(120),
            DataCont(mission), DataCont(plane), DataCont(), DataCont());
    }
}

void FerryMissionsSubView::OnFerryMessageResult(DataCont value, bool confirmed) {
    const uint32_t mission = static_cast<uint32_t>(ValueToDouble(value));
    if (!confirmed || mission == 0 || !owner_) return;
    if (owner_->AddToQueue(mission)) {
        LoadDBData(false, true);
        G_WRAPPER::ShowTabletTab(0, true);
    }
}

void FerryMissionsSubView::OnReadFinished(int rows) {
    if (rows <= 0 && owner_ && owner_->MainPage() == 12) {
        ShowMessageBox(DataCont(0), global_get_text(1170), global_get_text(1171));
    }
    if (G_WRAPPER::GetPosUnknown()) {
        if (FerryMiscFlag("pos_unknown")) ShowMessageBox(DataCont(0), global_get_text(741), global_get_text(742));
        G_WRAPPER::SetPosUnknown(false);
    }
}
