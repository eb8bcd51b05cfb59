#include "views/main/rescue_missions_page.h"

#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/missions/builders/custom_builders.h"
#include "game/missions/mission_generator.h"
#include "game/session_state.h"
#include "game/sim_services.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/setting_write.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/folder_open.h"
#include "views/main/contract_rules.h"
#include "views/main/offer_pages.h"
#include "views/main/zoltair_view.h"

namespace {

const Int_COLOR kBaseBlink(0, 185, 0, 1.0f);

int32_t RescueMiscInt(const char* key, int32_t fallback) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return fallback;
    return static_cast<int32_t>(ValueToDouble(v));
}

bool RescueMiscFlag(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return false;
    return v.GetString() == "1" || v.GetString() == "true" || v.GetBool();
}

int32_t RescueElementInt(XWindow* w, const char* name) {
    return static_cast<int32_t>(ValueToDouble(w->GetElementValue(name)));
}

}  // namespace

SpecialMissionsSubView::SpecialMissionsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "tb_missions.mission_id, tb_missions.fbo_id, ts_mission_type.miss_type_id, special, icao_from, "
                 "lat_from, lon_from, icao_to, lat_to, lon_to, passangers, passangers_weight + cargo_weight AS "
                 "payload, distance, date_to, amount, distance, ts_mission_type_bez.miss_type_bez, "
                 "wayp_alts.wayp_name ",
                 "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
                 "LEFT OUTER JOIN (SELECT mission_id, wayp_name FROM tb_missions_req WHERE req_type_id = 6) AS "
                 "wayp_alts ON tb_missions.mission_id = wayp_alts.mission_id INNER JOIN ts_mission_type_bez ON "
                 "ts_mission_type_bez.miss_type_id = ts_mission_type.miss_type_id AND ts_mission_type_bez.sprach_id "
                 "= @sprache@ ",
                 "tb_missions.status = 1 AND account_id = @account@ AND tb_missions.miss_type_id = 14 ",
                 "tb_missions.icao_from, ts_mission_type.miss_type_id ", "", "");
}

void SpecialMissionsSubView::OnElementsCreated() {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    const int nearest = contracts::NearestFbo(fbos, here.latitude, here.longitude);
    baseFilter_ = nearest >= 0 ? fbos[nearest].fbo_id : 0u;
    SetElementValue("fbo_id_to_find", DataCont(baseFilter_), "");

    const XString tex = global_get_textures_path();
    SetElementValue("queue_mission", DataCont(tex + "contracts_small.png"), "");
    SetElementValue("open_tablet", DataCont(tex + "tablet_icon.png"), "");
    SetElementValue("open_map", DataCont(tex + "map.png"), "");
    SetElementValue("special_missions_info", DataCont(global_get_text(ac.is_heli ? 1234 : 1541)), "");

    SetElementValue("sar_radius", DataCont(RescueMiscInt("sar_radius", 10)), "");
    SetElementValue("spawn_effects", DataCont(RescueMiscInt("spawn_effects", 20)), "");
    SetElementValue("spawn_vehicle", DataCont(RescueMiscInt("spawn_vehicle", 20)), "");
    SetElementValue("oly_usr_objects", DataCont(RescueMiscFlag("oly_usr_objects")), "");
    SetElementValue("sar_type", DataCont(ac.is_heli ? RescueMiscInt("sar_type", 20) : 30), "");
}

void SpecialMissionsSubView::OnPreCreateWindow() { LoadDBData(false, true); }

bool SpecialMissionsSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        auto add = [&](int value, const XString& text) {
            ComboRow r;
            r.elementId = elementId;
            r.value = value;
            r.text = text;
            items.push_back(r);
            return &items.back();
        };
        switch (elementId) {
        case 1011: {
            std::vector<FBOListEntry> fbos;
            G_WRAPPER::GetFBOList(fbos, false, false);
            for (const FBOListEntry& f : fbos) {
                if (!f.main_fbo) continue;
                ComboRow* r = add(static_cast<int>(f.fbo_id), f.icao + " - " + f.icao_name);
                r->back = GetColorButtonBack();
                r->textColor = GetColorButtonText();
            }
            break;
        }
        case 1020:
            add(20, global_get_text(1562));
            add(30, global_get_text(1563));
            add(40, global_get_text(1564));
            add(50, global_get_text(1578));
            break;
        case 1021:
            add(20, global_get_text(1562));
            add(30, global_get_text(1569));
            add(40, global_get_text(1570));
            add(50, global_get_text(1578));
            break;
        case 1022:
            add(20, global_get_text(1574));
            add(30, global_get_text(1575));
            break;
        default:
            break;
        }
        return true;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2001112020, global_get_text(1) + "OnGetComboData(...)");
    }
}

void SpecialMissionsSubView::OnComboSelected(XString name, DataCont v) {
    if (name != "fbo_id_to_find") return;
    baseFilter_ = static_cast<uint32_t>(ValueToDouble(v));
    SetElementValue("fbo_id_to_find", DataCont(baseFilter_), "");
    LoadDBData(false, false);
}

void SpecialMissionsSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                          DataContList& params) {
    offerpages::AppendRescueOfferFilter(where, params, G_WRAPPER::GetActAirplane().is_heli, baseFilter_);
}

void SpecialMissionsSubView::OnReadFinished(int rows) {
    if (rows > 0) {
        ResetItemColor("fbo_id_to_find");
    } else {
        if (owner_ && owner_->MainPage() == 11) {
            ShowMessageBox(DataCont(0), global_get_text(1170), global_get_text(1171));
        }
        SetItemColor("fbo_id_to_find", kBaseBlink);
    }
    if (G_WRAPPER::GetPosUnknown()) {
        if (RescueMiscFlag("pos_unknown")) ShowMessageBox(DataCont(0), global_get_text(741), global_get_text(742));
        G_WRAPPER::SetPosUnknown(false);
    }
}

void SpecialMissionsSubView::OnButtonClicked(XString name) {
    if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "open_tablet") {
        G_WRAPPER::OpenTabletWindow();
    } else if (name == "queue_mission") {
        const uint32_t id = static_cast<uint32_t>(ValueToDouble(GetDBValue("mission_id")));
        if (id != 0 && owner_ && owner_->AddToQueue(id)) {
            LoadDBData(false, true);
            G_WRAPPER::ShowTabletTab(0, true);
        }
    } else if (name == "create_mission") {
        CreateOnTheFlyMission();
    } else if (name == "resc_obj_path") {
        folder_open::OpenOrTell(this, global_get_objects_path() + "Rescue");
    }
}

void SpecialMissionsSubView::CreateOnTheFlyMission() {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    offerpages::RescueSettings s;
    s.effects = RescueElementInt(this, "spawn_effects");
    s.vehicles = RescueElementInt(this, "spawn_vehicle");
    s.radius = RescueElementInt(this, "sar_radius");
    s.kind = RescueElementInt(this, "sar_type");
    const DataCont own = GetElementValue("oly_usr_objects");
    s.ownObjects = own.GetType() == DC_BOOL ? own.GetBool() : ValueToDouble(own) != 0.0;
    s = offerpages::ResolveRescueSettings(s, ac.is_heli);
    if (!ac.is_heli) SetElementValue("sar_type", DataCont(30), "");
    const double code = DataCont(offerpages::RescueSceneCode(s)).ConvertTo(DC_DOUBLE).GetDouble();
    int32_t id = 0;
    busy_notice::Begin();
    try {
        MissionGenerator gen;
        id = missionbuild::CreateCustomMissionSet(gen, ac, code);
    } catch (ErrorList&) {
        // Logged when made; nothing was made.
        busy_notice::AnswerFailure(this);
        return;
    }
    if (id == 0) {
        // A failure the builders logged and passed over is told too.
        if (busy_notice::Failed()) busy_notice::AnswerFailure(this);
        return;
    }
    // The page's choices are kept for the next mission, in one write.
    setting_write::Store(this, {IniData("MISC", "sar_radius", DataCont(s.radius)),
                                IniData("MISC", "spawn_effects", DataCont(s.effects)),
                                IniData("MISC", "spawn_vehicle", DataCont(s.vehicles)),
                                IniData("MISC", "oly_usr_objects", DataCont(s.ownObjects)),
                                IniData("MISC", "sar_type", DataCont(s.kind))});
    if (owner_ && owner_->AddToQueue(static_cast<uint32_t>(id))) {
        LoadDBData(false, true);
        G_WRAPPER::ShowTabletTab(0, true);
    }
}
