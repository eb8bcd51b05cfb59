#include "views/settings/emergency_page.h"

#include <cstring>

#include "core/catch_all.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/game_control.h"
#include "game/location_queries.h"
#include "game/object_library.h"
#include "game/session_state.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/settings_view.h"

namespace {

// The emergency folder as the object loader stores it.
const char* EmergencyFolder() {
    for (const ObjectLibraryFolder& f : kObjectLibraryFolders) {
        if (std::strncmp(f.folder, "Emergency", 9) == 0) return f.folder;
    }
    return "";
}

}  // namespace

EmergencyObjToAddSubView::EmergencyObjToAddSubView(ElementDesc desc, EmergencySubView* parent, Int_RECT area,
                                                   XSettingsView* owner)
    : XSubView(desc, parent, area, false, false, false), parent_(parent), owner_(owner) {
    SetDBBinding(USR_DATA, "obj_id, file_name, favorite, rotate_by, folder, zolt_folder", "ts_objects ", "", "", "",
                 "");
}

void EmergencyObjToAddSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                            DataContList& params) {
    scene_editor::AppendFilter(where, params, "zolt_folder", DataCont(EmergencyFolder()));
}

EmergencySubView::EmergencySubView(ElementDesc desc, XSettingsView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, "emerg_id, ts_objects.obj_id, file_name, folder, x_offset, z_offset, zolt_folder ",
                 "ts_emergency_zuord INNER JOIN ts_objects ON ts_objects.obj_id = ts_emergency_zuord.obj_id ", "",
                 "ts_objects.obj_id", "", "");
}

bool EmergencySubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "objects_to_add_subview") return false;
    picker_ = new EmergencyObjToAddSubView(d, this, area, owner_);
    out = picker_;
    return true;
}

void EmergencySubView::OnPreCreateWindow() { LoadDBData(false, true); }

void EmergencySubView::OnReadFinished(int) {
    if (picker_) picker_->LoadDBData(false, true);
}

void EmergencySubView::OnButtonClicked(XString name) {
    if (name == "test_emergency") {
        TestScene();
        return;
    }
    busy_notice::Begin();
    if (name == "set_zurd") AssignPickedObject();
    else if (name == "erase_zurd") RemoveAssignment();
    // A refused write was logged and changed nothing; it is told.
    if (busy_notice::Failed()) busy_notice::AnswerFailure(this);
}

void EmergencySubView::AssignPickedObject() {
    SwallowStyle(2004291935, "OnButtonClicked(...)", false, [&] {
        LocalDBData db(USR_DATA, true);
        location_queries::HighestEmergencyAssignmentId(db);
        const uint32_t newId = (db.HasRow(0) ? scene_editor::IdOf(db.GetValue(0u, 0)) : 0u) + 1;
        const uint32_t obj = picker_ ? scene_editor::IdOf(picker_->GetDBValue("obj_id")) : 0u;
        if (obj == 0) return false;
        DataContList p =
            MakeParamList({DataCont(newId), DataCont(obj), DataCont(0.0), DataCont(0.0), DataCont(0.0)});
        location_queries::InsertEmergencyAssignment(db, &p);
        G_WRAPPER::SetEmergencyObjectsLoaded();
        LoadDBData(false, true);
        return true;
    });
}

void EmergencySubView::RemoveAssignment() {
    SwallowStyle(2004291935, "OnButtonClicked(...)", false, [&] {
        const uint32_t obj = scene_editor::IdOf(GetDBValue("obj_id"));
        const uint32_t id = scene_editor::IdOf(GetDBValue("emerg_id"));
        if (obj == 0 || id == 0) return false;
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(obj), DataCont(id)});
        location_queries::DeleteEmergencyAssignment(db, &p);
        LoadDBData(false, true);
        return true;
    });
}

void EmergencySubView::TestScene() {
    if (G_WRAPPER::StartEmergencyScene("", "")) return;
    ShowMessageBox(DataCont(0), global_get_text(979), global_get_text(980), [](int, DataCont, int) {}, true);
}
