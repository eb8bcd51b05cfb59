#include "views/settings/aircraft_sub_view.h"

#include <cmath>
#include <string>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/sim_services.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/buy_airplane_view.h"
#include "views/settings/settings_sub_view.h"
#include "views/settings/settings_view.h"

namespace {

uint32_t PlaneIdOf(const DataCont& v) { return static_cast<uint32_t>(settings_page::AsInt(v)); }

const DBField* PlaneCell(const DBRow& row, const char* column) {
    for (const DBField& f : row.cells) {
        if (f.colName == column) return &f;
    }
    return nullptr;
}

}  // namespace

AircraftSubView::AircraftSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(dynamic_cast<XSettingsView*>(owner)) {
    SetDBBinding(GAME_DATA,
                 "ts_planes.plane_id, pic_file, plane_name, plane_description, max_weight, max_payload, max_weight, "
                 "max_fuel, max_seats, max_fuel, engine_type, engine_cnt, ap_type, is_heli, cruise_speed, "
                 "max_speed, pax, cargo, min_rwy_lenght, ignore, folder_name ",
                 "ts_planes ", "gesperrt = 0 ", "ignore ASC, max_weight, plane_name", "", "");
    SetUpdateTarget("ts_planes", "plane_id");
}

void AircraftSubView::OnPreCreateWindow() { LoadDBData(false, true); }

bool AircraftSubView::OnGetComboData(uint32_t, std::vector<ComboRow>&) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [] { return true; });
}

bool AircraftSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        const std::vector<DBRow>* loaded = GetDBRows();
        if (!loaded || loaded->empty()) return true;
        out.clear();
        for (const DBRow& row : *loaded) {
            texture_info t;
            t.column = "plane_id";
            const DBField* id = PlaneCell(row, "plane_id");
            const DBField* pic = PlaneCell(row, "pic_file");
            t.key = id ? static_cast<int32_t>(PlaneIdOf(id->value)) : 0;
            // A picture path that leaves the Aircraft folder is refused (empty).
            t.file = pic ? buy_airplane::PicturePath(pic->value.GetString(), false) : XString();
            out.push_back(t);
        }
        return true;
    });
}

void AircraftSubView::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, [](int, DataCont, int) {}, true);
}

void AircraftSubView::ThreadStart() {
    try {
        G_WRAPPER::StartAircraftReload(owner_);
    } catch (ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        error_log_write(2002032104, global_get_text(1) + "ThreadStart(...)");
    }
}

void AircraftSubView::OnButtonClicked(XString name) {
    if (name == "check_acf") {
        ThreadStart();
        if (owner_) owner_->SetVisible(true);
        return;
    }
    if (name != "reset_lights") return;
    SwallowStyle(2010172209u, "OnButtonClicked(...)", 0, [&] {
        const uint32_t id = PlaneIdOf(GetDBValue("plane_id"));
        if (id == 0) return 0;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params;
            params.Add(DataCont(id));
            aircraft_queries::ClearPlaneLightsSet(db, &params);
        }
        G_WRAPPER::SetCurrentAircraftOption(id, 0);
        return 0;
    });
}

bool AircraftSubView::OnUpdateDBData(DataContList&) {
    // The settings pages' one rule for number fields: a refused field writes
    // nothing, a clamped one is written clamped and named afterwards.
    settings_page::NumberReport numbers;
    for (const char* name : {"max_seats", "min_rwy_lenght", "cruise_speed", "max_speed"}) {
        const settings_page::NumberField* field = settings_page::FindNumberField(name);
        if (!field) continue;
        double value = 0.0;
        if (numbers.Check(*field, GetElementValue(name), value)) SetElementValue(name, DataCont(value), "");
    }
    if (numbers.Refused()) {
        ShowMessageBox(DataCont(0), numbers.Title(), numbers.Text(), [](int, DataCont, int) {}, true);
        return false;
    }
    const uint32_t planeId = PlaneIdOf(GetDBValue("plane_id"));
    const double payload = settings_page::AsDecimal(GetDBValue("max_payload"));
    const double fuel = settings_page::AsDecimal(GetDBValue("max_fuel"));
    const int32_t storedSeats = settings_page::AsInt(GetDBValue("max_seats"));

    const int32_t seats = settings_page::AsInt(GetElementValue("max_seats"));
    const int32_t runway = settings_page::AsInt(GetElementValue("min_rwy_lenght"));
    const double cruise = settings_page::AsDecimal(GetElementValue("cruise_speed"));
    const double maxSpeed = settings_page::AsDecimal(GetElementValue("max_speed"));
    const bool pax = settings_page::AsFlag(GetElementValue("pax"));
    const bool cargo = settings_page::AsFlag(GetElementValue("cargo"));
    const bool ignore = settings_page::AsFlag(GetElementValue("ignore"));

    if (cruise <= 0.0 || maxSpeed <= 0.0) return false;
    if (cruise > maxSpeed) {
        Notice(1240, global_get_text(1241));
        return false;
    }
    if (seats > storedSeats) {
        const int32_t limit = static_cast<int32_t>(std::trunc(fuel + payload)) / 45;
        if (seats > limit) {
            std::string text = global_get_text(226);
            global_str_replace_all(text, "#?", std::to_string(limit));
            Notice(225, text);
            return false;
        }
    }

    busy_notice::Begin();
    bool stored = false;
    LocalDBData db(GAME_DATA, true);
    try {
        db.BeginTrans();
        DataContList params;
        params.Add(DataCont(seats));
        params.Add(DataCont(pax));
        params.Add(DataCont(cargo));
        params.Add(DataCont(ignore));
        params.Add(DataCont(runway));
        params.Add(DataCont(cruise));
        params.Add(DataCont(maxSpeed));
        params.Add(DataCont(planeId));
        aircraft_queries::UpdatePlaneConfig(db, &params);
        if (ignore) {
            DataContList id;
            id.Add(DataCont(planeId));
            aircraft_queries::RemoveIgnoredPlane(db, id);
        }
        db.CommitTrans();
        stored = true;
    } catch (ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        error_log_write(2008052333, global_get_text(1) + "OnUpdateDBData(...)");
    }
    refresh_ = stored;
    // Refused: answered, and the record button keeps the aircraft with the
    // values typed.
    if (!stored) {
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
        return false;
    }
    LoadDBData(false, true);
    if (!numbers.Empty())
        ShowMessageBox(DataCont(0), numbers.Title(), numbers.Text(), [](int, DataCont, int) {}, true);
    return false;
}

void AircraftSubView::OnReadFinished(int) {
    const uint32_t loaded = static_cast<uint32_t>(G_WRAPPER::GetActAirplane().plane_id);
    if (firstRead_) {
        const std::vector<DBRow>* rows = GetDBRows();
        if (!rows || rows->empty()) return;
        ClearRowColors();
        int index = 0;
        for (size_t i = 0; i < rows->size(); ++i) {
            const DBField* id = PlaneCell((*rows)[i], "plane_id");
            if ((id ? PlaneIdOf(id->value) : 0u) == loaded) {
                index = static_cast<int>(i);
                break;
            }
        }
        SelectListRow("airplane_list", index, true);
        firstRead_ = false;
    }
    if (refresh_ && loaded != 0 && PlaneIdOf(GetDBValue("plane_id")) == loaded) G_WRAPPER::ChangeAirplane(loaded);
    refresh_ = false;
}
