#include "views/settings/scene_location_page.h"

#include <cmath>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/game_control.h"
#include "game/location_queries.h"
#include "game/sim_services.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/exchange_file.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/scene_exchange.h"
#include "views/settings/scene_geometry.h"
#include "views/settings/scene_page.h"

namespace {

// Text of the notice that an export had no location to write.
constexpr int kNothingToExport = static_cast<int>(2612158201u);
// Title of the box that refuses a typed value.
constexpr int kInvalidValue = static_cast<int>(2612159860u);

}  // namespace

RescueLocSubView::RescueLocSubView(ElementDesc desc, XCustomMission* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, "loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, spawn_random_scene",
                 "ts_scene_locations ", "", "loc_id", "", "");
    SetUpdateTarget("ts_scene_locations", "loc_id");
}

void RescueLocSubView::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, [](int, DataCont, int) {}, true);
}

void RescueLocSubView::OnPreCreateWindow() { LoadDBData(false, true); }

void RescueLocSubView::OnSelectionChanged(int32_t) {
    if (owner_ && owner_->ScenePage()) owner_->ScenePage()->LoadDBData(false, true);
}

void RescueLocSubView::OnReadFinished(int) {
    if (owner_ && owner_->ScenePage()) owner_->ScenePage()->LoadDBData(false, true);
}

bool RescueLocSubView::CheckPosition(DataContList& values) {
    struct Field {
        const char* name;
        int label;
        double limit;
    };
    for (const Field f : {Field{"loc_lat", 447, 90.0}, Field{"loc_lon", 448, 180.0}}) {
        const DataCont given = values.Contains(f.name) ? values.GetValue(f.name) : DataCont();
        double v = 0.0;
        const exchange_file::Verdict why =
            exchange_file::RangeCheck(given, global_get_text(f.label), -f.limit, f.limit, false, v);
        if (why.refused) {
            SetItemColor(f.name, Int_COLOR(0, 185, 0, 1.0f));
            Notice(kInvalidValue, why.Text());
            return false;
        }
        // Stored as the number, whatever form it was typed in.
        values.SetValue(f.name, DataCont(v));
    }
    // The name as it is stored: UTF-8, of a bounded length.
    if (values.Contains("loc_name")) {
        const DataCont given = values.GetValue("loc_name");
        XString name;
        const exchange_file::Verdict why = exchange_file::NameCheck(
            given.GetType() == DC_TEXT ? given.GetString() : XString(), global_get_text(449), false, name);
        if (why.refused) {
            SetItemColor("loc_name", Int_COLOR(0, 185, 0, 1.0f));
            Notice(kInvalidValue, why.Text());
            return false;
        }
        if (given.GetType() == DC_TEXT) values.SetValue("loc_name", DataCont(name));
    }
    return true;
}

bool RescueLocSubView::OnInsertDBData(DataContList& values, uint32_t&) {
    if (!CheckPosition(values)) return false;
    // A new location is placed automatically, whatever the check button shows.
    values.SetValue("auto_load_in_range", DataCont(true));
    return true;
}

bool RescueLocSubView::OnUpdateDBData(DataContList& values) { return CheckPosition(values); }

bool RescueLocSubView::OnDeleteDBData(uint32_t&) {
    busy_notice::Begin();
    try {
        const uint32_t loc = scene_editor::IdOf(GetDBValue("loc_id"));
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(loc)});
        location_queries::SceneIdsOfLocation(db, &p);
        if (db.HasRow(0)) {
            Notice(TextId(493), global_get_text(494));
            return false;
        }
        return true;
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(2005010018, global_get_text(1) + "OnDeleteDBData(...)");
    }
    // Unchecked, the location is kept: its scenes may still be linked.
    busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    return false;
}

void RescueLocSubView::OnButtonClicked(XString name) {
    if (name == "import_scene") {
        OpenModalWindow("FileDlg", this, [this](DataCont v, bool ok) { OnModalWinRet(v, ok); },
                        DataCont(global_get_import_path()), DataCont(".xscenes"), DataCont(), DataCont(),
                        DataCont());
    } else if (name == "export_scene") {
        ExportScenes();
    } else if (name == "cam_position") {
        TakeCameraPosition();
    } else if (name == "preview") {
        PreviewLocation();
    }
}

void RescueLocSubView::OnModalWinRet(DataCont value, bool) {
    const XString path = value.GetType() == DC_TEXT ? value.GetString() : XString();
    if (scene_editor::IsEmptyText(path)) return;
    ImportScenes(path);
}

void RescueLocSubView::ExportScenes() {
    XString path;
    switch (scene_exchange::ExportLocation(scene_editor::IdOf(GetDBValue("loc_id")),
                                           GetDBValue("loc_name").GetString(), path)) {
        case scene_exchange::ExportResult::Written: {
            std::string text = global_get_text(796);
            global_str_replace_all(text, "#?", path);
            Notice(TextId(795), text);
            break;
        }
        case scene_exchange::ExportResult::NothingSelected:
            Notice(TextId(795), global_get_text(kNothingToExport));
            break;
        case scene_exchange::ExportResult::NotWritten:
            Notice(TextId(797), global_get_text(798));
            break;
    }
}

void RescueLocSubView::ImportScenes(XString path) {
    // Read, checked and written on a job at the simulator thread's priority
    // (the player waits for it behind the button); the page takes the
    // outcome later.
    const bool started = import_.Start([path](const JobStop& stop) {
        ImportOutcome out;
        out.path = path;
        out.result = scene_exchange::ImportFile(path, out.detail, &stop);
        return out;
    }, JobPriority::Waited);
    if (!started) return;
    importButton_.Started(*this);
}

void RescueLocSubView::PollImport() {
    std::optional<ImportOutcome> done = importButton_.Poll(*this, import_);
    if (!done) return;
    switch (done->result) {
        case scene_exchange::ImportResult::Unreadable:
            Notice(TextId(783), global_get_text(784) + done->path + "\n" + done->detail);
            break;
        case scene_exchange::ImportResult::MissingObjects:
            Notice(TextId(801), global_get_text(802) + done->detail);
            break;
        case scene_exchange::ImportResult::Refused:
            Notice(TextId(808), done->detail);
            break;
        case scene_exchange::ImportResult::Imported:
            LoadDBData(false, true);
            Notice(TextId(810), done->detail);
            break;
        case scene_exchange::ImportResult::Failed:
            Notice(TextId(783), done->detail);  // and logged; nothing inserted
            break;
    }
}

bool RescueLocSubView::OnDraw(Int_RECT) {
    PollImport();
    return true;
}

void RescueLocSubView::TakeCameraPosition() {
    scene_geometry::CameraView cam;
    G_WRAPPER::GetCameraPosition(&cam.x, &cam.y, &cam.z, &cam.heading, &cam.pitch, true);
    const scene_geometry::LocalPoint p = scene_geometry::CameraLookPoint(
        cam, [](double x, double z) { return G_WRAPPER::GetTerrainHeight(x, 0.0, z); });
    double lat = 0.0, lon = 0.0;
    G_WRAPPER::LocalToWorld(p.x, p.y, p.z, &lat, &lon);
    SetElementValue("loc_name", DataCont("camera"), "");
    SetElementValue("loc_lat", DataCont(lat), "");
    SetElementValue("loc_lon", DataCont(lon), "");
    MarkElementKept("loc_name");
}

void RescueLocSubView::PreviewLocation() {
    const double lat = ValueToDouble(GetElementValue("loc_lat"));
    const double lon = ValueToDouble(GetElementValue("loc_lon"));
    double x = 0.0, y = 0.0, z = 0.0;
    G_WRAPPER::WorldToLocal(lat, lon, &x, &y, &z);
    const double h = G_WRAPPER::GetTerrainHeight(x, 0.0, z);
    G_WRAPPER::StartCameraAt(x, h + 15.0, z);
}
