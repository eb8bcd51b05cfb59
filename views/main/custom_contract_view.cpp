#include "views/main/custom_contract_view.h"

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/aircraft_records.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/missions/builders/custom_builders.h"
#include "game/missions/mission_generator.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"
#include "views/settings/import_guard.h"
#include "database/table_defs.h"

namespace {

void AddRows(uint32_t elementId, LocalDBData& db, std::vector<ComboRow>& items) {
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        ComboRow row;
        row.elementId = elementId;
        row.value = static_cast<int32_t>(ValueToDouble(db.GetValue(0u, r)));
        row.text = db.GetValue(1u, r).GetString();
        items.push_back(row);
    }
}

}  // namespace

CustomContractSubView::CustomContractSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA,
                 "miss_type_id, custom_id, loc_id, custom_bez, icao_from, icao_to, pax_cnt, payload_weight, "
                 "req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, altitude, "
                 "req_overflight, overflight_dest, overflight_loc_id, overflight_poi_id, account_id",
                 "ts_custom_missions", "account_id = @account@", "", "", "");
    SetUpdateTarget("ts_custom_missions", "custom_id");
}

void CustomContractSubView::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text);
}

void CustomContractSubView::OnElementsCreated() {
    // The mission's texts reach the server copy: no edit takes more than its column.
    for (const char* name : {"custom_bez", "icao_from", "icao_to", "overflight_dest"})
        SetEditMaxLength(name, kCopyNameChars);
}

void CustomContractSubView::OnPreCreateWindow() {
    SetElementInfoText("generate_miss", global_get_text(865), global_get_text(1512));
    const XString tex = global_get_textures_path();
    SetElementValue("generate_miss", DataCont(tex + "reload.png"), "");
    SetElementValue("open_map", DataCont(tex + "map.png"), "");
    SetElementValue("export_scene", DataCont(tex + "save.png"), "");
    SetElementValue("import_scene", DataCont(tex + "folder.png"), "");
    LoadDBData(false, true);
}

bool CustomContractSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        if (elementId == 1206) {
            LocalDBData db(USR_DATA, true);
            location_queries::AllPois(db);
            AddRows(elementId, db, items);
        } else if (elementId == 1115 || elementId == 1205) {
            LocalDBData db(USR_DATA, true);
            location_queries::AllSceneLocationNames(db);
            AddRows(elementId, db, items);
        } else if (elementId == 1111) {
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(5), DataCont(4)});
            mission_queries::MissionTypeNamesUpToExcept(db, &p);
            AddRows(elementId, db, items);
            ComboRow crop;
            crop.elementId = elementId;
            crop.value = 12;
            crop.text = global_get_text(893);
            items.push_back(crop);
        }
        return true;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2003142052, global_get_text(1) + "OnGetComboData(...)");
    }
}

// The form follows the mission type: chosen in the combo (with the flags
// and values a choice sets) or read with a record.
void CustomContractSubView::AdaptToType(uint32_t type, bool chosen) {
    auto lockPax = [this] {
        SetElementDisabled("pax_cnt", true);
        SetElementValue("pax_cnt", DataCont(0), "");
    };
    switch (type) {
    case 1:
    case 5:
    case 7:
        if (chosen) SetElementValue("req_altitude", DataCont(false), "");
        SetElementText("req_overflight", global_get_text(853));
        SetElementDisabled("pax_cnt", false);
        break;
    case 2:
    case 8:
    case 9:
        if (chosen) SetElementValue("req_altitude", DataCont(false), "");
        SetElementText("req_overflight", global_get_text(853));
        lockPax();
        break;
    case 3:
    case 4:
        if (chosen) {
            SetElementValue("req_overflight", DataCont(true), "");
            SetElementValue("req_altitude", DataCont(true), "");
        }
        SetElementText("req_overflight", global_get_text(868));
        break;
    case 12:
        if (chosen) {
            SetElementValue("req_overflight", DataCont(true), "");
            SetElementValue("req_altitude", DataCont(true), "");
        }
        SetElementText("req_overflight", global_get_text(894));
        lockPax();
        if (chosen) {
            SetElementValue("altitude", DataCont(35), "");
            SetElementValue("payload_weight", DataCont(50), "");
        }
        break;
    default:
        break;
    }
}

void CustomContractSubView::OnReadFinished(int) {
    try {
        const double type = ValueToDouble(GetDBValue("miss_type_id"));
        if (type < 1.0 || type > 12.0) return;
        AdaptToType(static_cast<uint32_t>(type), false);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003142047, global_get_text(1) + "OnReadFinished(...)");
    }
}

void CustomContractSubView::OnComboSelected(XString name, DataCont v) {
    const uint32_t id = import_guard::IdOf(v);
    if (name == "miss_type_id") {
        AdaptToType(id, true);
    } else if (name == "loc_id") {
        if (id != 0) SetElementValue("icao_to", DataCont(XString()), "");
        SetElementDisabled("icao_to", id != 0);
    } else if (name == "overflight_poi_id" || name == "overflight_loc_id") {
        const char* other = name == "overflight_poi_id" ? "overflight_loc_id" : "overflight_poi_id";
        if (id != 0) {
            SetElementValue(other, DataCont(0), "");
            SetElementValue("overflight_dest", DataCont(XString()), "");
        }
        SetElementDisabled(other, id != 0);
        SetElementDisabled("overflight_dest", id != 0);
    }
}

void CustomContractSubView::OnValueChanged(XString name, DataCont v) {
    const bool on = v.GetType() == DC_BOOL ? v.GetBool() : ValueToDouble(v) != 0.0;
    if (name == "req_max_timelimit" || name == "req_min_timelimit") {
        if (!on) return;
        const bool max = name == "req_max_timelimit";
        SetElementDisabled(max ? "max_timelimit" : "min_timelimit", false);
        SetElementDisabled(max ? "min_timelimit" : "max_timelimit", true);
        SetElementValue(max ? "min_timelimit" : "max_timelimit", DataCont(XString()), "");
        SetElementValue(max ? "req_min_timelimit" : "req_max_timelimit", DataCont(false), "");
    } else if (name == "req_altitude") {
        SetElementDisabled("altitude", !on);
        if (!on) SetElementValue("altitude", DataCont(XString()), "");
    } else if (name == "overflight_dest") {
        if (v.GetText(2).empty()) return;
        SetElementValue("overflight_loc_id", DataCont(0), "");
        SetElementValue("overflight_poi_id", DataCont(0), "");
    }
}

bool CustomContractSubView::OnUpdateDBData(DataContList& values) { return CheckMissionData(values); }

bool CustomContractSubView::OnInsertDBData(DataContList& values, uint32_t&) { return CheckMissionData(values); }

void CustomContractSubView::OnButtonClicked(XString name) {
    if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "generate_miss") {
        const uint32_t id = import_guard::IdOf(GetDBValue("custom_id"));
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        if (id == 0) return;
        busy_notice::Begin();
        try {
            MissionGenerator gen;
            missionbuild::AddCustomMissions(gen, ac, id);
        } catch (ErrorList&) {
            // Logged when made; the template's old offers stay.
            busy_notice::AnswerFailure(this);
            return;
        }
        Notice(889, global_get_text(890));
        if (owner_) owner_->ReloadSubViews(false, XString(), 0, false);
    } else if (name == "export_scene") {
        XString path;
        if (ExportScenes(path)) {
            XString text = global_get_text(796);
            global_str_replace_all(text, "#?", path);
            Notice(795, text);
        } else {
            Notice(797, global_get_text(798));
        }
    } else if (name == "import_scene") {
        OpenModalWindow(
            "FileDlg", this, [this](DataCont v, bool) { OnImportFileChosen(v); },
            DataCont(global_get_import_path()), DataCont(".xmission"));
    }
}

bool CustomContractSubView::OnDraw(Int_RECT) {
    PollImport();
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastGenerateCheckNs_) / 1e9 < 2.5) return true;
    if (!G_WRAPPER::IsMissionGeneratorRunning()) {
        SetElementDisabled("generate_miss", false);
    } else {
        double cur = 0.0, max = 0.0;
        G_WRAPPER::GetLoadProgress(&cur, &max);
        double percent = 0.0;
        if (contracts::ReloadProgress(cur, max, percent)) SetButtonProgress("generate_miss", percent);
        SetElementDisabled("generate_miss", true);
    }
    lastGenerateCheckNs_ = now;
    return true;
}
