#include "views/settings/scene_page.h"

#include "core/errorlist.h"
#include "core/language.h"
#include "database/changed_rows.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/game_control.h"
#include "game/location_queries.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/scene_object_pages.h"

using scene_editor::IdOf;

SceneSubView::SceneSubView(ElementDesc desc, XCustomMission* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, "ts_object_scenes.scene_id, scene_name, scene_sound_wav",
                 "ts_object_scenes INNER JOIN ts_loc_scene_zuord ON ts_object_scenes.scene_id = "
                 "ts_loc_scene_zuord.scene_id ",
                 "", "ts_object_scenes.scene_id", "", "");
    SetUpdateTarget("ts_object_scenes", "scene_id");
}

void SceneSubView::Notice(int title, int text) {
    ShowMessageBox(DataCont(0), global_get_text(title), global_get_text(text), [](int, DataCont, int) {}, true);
}

void SceneSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    scene_editor::AppendFilter(where, params, "loc_id", DataCont(owner_ ? owner_->GetActLocationId() : 0u));
}

bool SceneSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    if (n == "objects_added_subview") {
        added_ = new SceneAddedObjSubView(d, this, area);
        out = added_;
        return true;
    }
    if (n == "objects_to_add_subview") {
        catalogue_ = new SceneObjToAddSubView(d, this, area, owner_);
        out = catalogue_;
        return true;
    }
    if (n == "edit_scene_subview") {
        edit_ = new SceneObjEditSubView(d, this, area);
        out = edit_;
        return true;
    }
    return false;
}

void SceneSubView::OnPreCreateWindow() {
    if (catalogue_) catalogue_->LoadDBData(false, true);
}

bool SceneSubView::OnInsertDBData(DataContList& values, uint32_t& newKey) {
    if (values.IsEmpty()) return false;
    busy_notice::Begin();
    try {
        const uint32_t loc = owner_ ? owner_->GetActLocationId() : 0u;
        // The link and the scene in one unit: a failed insert leaves no link
        // behind to hold the next new scene's key (the link's key).
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        // No scene has the new key yet: a link that holds it is stale.
        DataContList stale = MakeParamList({DataCont(newKey)});
        location_queries::DeleteSceneLinks(db, &stale);
        if (ChangedRows(db) > 0)
            error_log_write(2005010015, "Neu Anlage einer Scene schon zur Location zugeordnet?");
        DataContList link = MakeParamList({DataCont(loc), DataCont(newKey)});
        location_queries::InsertSceneLocationLink(db, &link);
        DataContList scene = MakeParamList({DataCont(newKey), values.GetValue("scene_name"), DataCont()});
        location_queries::InsertObjectScene(db, &scene);
        unit.Commit();
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    } catch (...) {
        ErrorList logged(2005010018, global_get_text(1) + "OnInsertDBData(...)");
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    }
    // Inserted here or refused: the toolkit inserts nothing more; it reads
    // the page again after an insert, and leaves the typed name after a
    // refusal (busy_notice::Failed).
    return false;
}

bool SceneSubView::OnDeleteDBData(uint32_t& key) {
    busy_notice::Begin();
    try {
        const uint32_t scene = key;
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(scene)});
        location_queries::SceneObjectIds(db, &p);
        if (db.HasRow(0)) {
            Notice(TextId(495), TextId(496));
            return false;
        }
        {
            UnitOfWork unit(USR_DATA);
            LocalDBData w(USR_DATA, true);
            DataContList a = MakeParamList({DataCont(scene)});
            location_queries::DeleteSceneLinks(w, &a);
            DataContList b = MakeParamList({DataCont(scene)});
            location_queries::DeleteObjectScene(w, &b);
            unit.Commit();
        }
        LoadDBData(false, true);
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    } catch (...) {
        ErrorList logged(2005011246, global_get_text(1) + "OnDeleteDBData(...)");
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    }
    // Deleted here or refused: the toolkit deletes nothing more.
    return false;
}

void SceneSubView::OnButtonClicked(XString name) {
    const bool ours = name == "preview_scene" || name == "set_zurd" || name == "erase_zurd";
    if (!ours) return;
    const uint32_t scene = IdOf(GetDBValue("scene_id"));
    if (scene == 0) {
        Notice(TextId(932), TextId(933));
        return;
    }
    if (name == "preview_scene") {
        PreviewScene();
        sceneSelected_ = true;
        return;
    }
    try {
        if (name == "set_zurd") AddObject(scene);
        else RemoveObject(scene);
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(2004291935, global_get_text(1) + "OnButtonClicked(...)");
    }
}

void SceneSubView::AddObject(uint32_t scene) {
    LocalDBData db(USR_DATA, true);
    location_queries::HighestSceneAssignmentId(db);
    const uint32_t z = (db.HasRow(0) ? IdOf(db.GetValue(0u, 0)) : 0u) + 1;
    const uint32_t obj = catalogue_ ? IdOf(catalogue_->GetDBValue("obj_id")) : 0u;
    if (z == 0 || obj == 0) return;
    DataContList p = MakeParamList(
        {DataCont(z), DataCont(scene), DataCont(obj), DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(0.0)});
    location_queries::InsertSceneAssignment(db, &p);
    ReloadObjectPages();
    G_WRAPPER::UpdateSceneObjects(scene);
}

void SceneSubView::RemoveObject(uint32_t scene) {
    const uint32_t obj = added_ ? IdOf(added_->GetDBValue("obj_id")) : 0u;
    const uint32_t assignment = added_ ? IdOf(added_->GetDBValue("zuord_id")) : 0u;
    if (obj == 0 || assignment == 0) return;
    LocalDBData db(USR_DATA, true);
    DataContList p = MakeParamList({DataCont(scene), DataCont(obj), DataCont(assignment)});
    location_queries::DeleteSceneAssignment(db, &p);
    ReloadObjectPages();
    G_WRAPPER::UpdateSceneObjects(scene);
}

void SceneSubView::ReloadObjectPages() {
    for (XWindow* w : std::initializer_list<XWindow*>{added_, catalogue_, edit_}) {
        if (w) w->LoadDBData(false, true);
    }
}

void SceneSubView::PreviewScene() {
    const uint32_t scene = IdOf(GetDBValue("scene_id"));
    G_WRAPPER::RemoveSceneGroup(0);
    G_WRAPPER::SpawnScene(scene);
}

void SceneSubView::OnSelectionChanged(int32_t rowIndex) {
    if (rowIndex == selectedRecord_) return;
    selectedRecord_ = rowIndex;
    PreviewScene();
    sceneSelected_ = true;
    ReloadObjectPages();
}

int32_t RowOfObject(XWindow* w, uint32_t objId) {
    std::vector<DBRow>* rows = w ? w->GetDBRows() : nullptr;
    if (!rows || rows->empty()) return -1;
    for (size_t i = 0; i < rows->size(); ++i) {
        const DBField* f = FindCell((*rows)[i], "obj_id");
        if (IdOf(f ? f->value : DataCont()) == objId) return static_cast<int32_t>(i);
    }
    return 0;
}

void SceneSubView::SelectAddedObject(uint32_t objId) {
    const int32_t row = RowOfObject(added_, objId);
    if (row >= 0) added_->SelectListRow("snene_object_list", row, false);
}

void SceneSubView::SelectEditObject(uint32_t objId) {
    const int32_t row = RowOfObject(edit_, objId);
    if (row >= 0) edit_->SelectListRow("scene_obj_list", row, false);
}
