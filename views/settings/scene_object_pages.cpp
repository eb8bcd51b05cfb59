#include "views/settings/scene_object_pages.h"

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/game_control.h"
#include "game/location_queries.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/scene_page.h"

using scene_editor::IdOf;

namespace {

// The assignment rows of the object pages.
constexpr const char* kAssignmentColumns =
    "ts_object_scenes.scene_id, zuord_id, ts_objects.obj_id, file_name, folder, x_offset, z_offset, y_offset, "
    "ts_object_scenes_zuord.rotate_by, favorite ";
constexpr const char* kAssignmentTable = "ts_object_scenes_zuord";

const Int_COLOR kStepHighlight(0, 0, 200, 1.0f);
constexpr uint32_t kFolderCombo = 585;
constexpr int kCheckFilesQuestion = 1010;

void AppendSceneFilter(SceneSubView* owner, XString& where, DataContList& params) {
    scene_editor::AppendFilter(where, params, "ts_object_scenes.scene_id",
                               DataCont(owner ? IdOf(owner->GetDBValue("scene_id")) : 0u));
}

}  // namespace

// ---- added objects ----

SceneAddedObjSubView::SceneAddedObjSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, kAssignmentColumns,
                 "ts_object_scenes INNER JOIN ts_object_scenes_zuord ON ts_object_scenes.scene_id = "
                 "ts_object_scenes_zuord.scene_id INNER JOIN ts_objects ON ts_objects.obj_id = "
                 "ts_object_scenes_zuord.obj_id ",
                 "", "ts_objects.obj_id", "", "");
}

void SceneAddedObjSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                        DataContList& params) {
    AppendSceneFilter(owner_, where, params);
}

void SceneAddedObjSubView::OnSelectionChanged(int32_t) {
    const uint32_t obj = IdOf(GetDBValue("obj_id"));
    if (obj != 0 && owner_) owner_->SelectEditObject(obj);
}

// ---- object editor ----

SceneObjEditSubView::SceneObjEditSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, kAssignmentColumns,
                 "ts_object_scenes LEFT OUTER JOIN ts_object_scenes_zuord ON ts_object_scenes.scene_id = "
                 "ts_object_scenes_zuord.scene_id LEFT OUTER JOIN ts_objects ON ts_objects.obj_id = "
                 "ts_object_scenes_zuord.obj_id ",
                 "", "ts_objects.obj_id", "", "");
    SetUpdateTarget(kAssignmentTable, "zuord_id");
}

void SceneObjEditSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                       DataContList& params) {
    AppendSceneFilter(owner_, where, params);
}

void SceneObjEditSubView::OnPreCreateWindow() { SetItemColor("size1", kStepHighlight); }

void SceneObjEditSubView::OnSelectionChanged(int32_t) {
    const uint32_t obj = IdOf(GetDBValue("obj_id"));
    if (obj != 0 && owner_) owner_->SelectAddedObject(obj);
}

void SceneObjEditSubView::OnReadFinished(int) {
    if (!owner_ || !owner_->SceneSelected()) return;
    const uint32_t scene = IdOf(GetDBValue("scene_id"));
    const uint32_t assignment = IdOf(GetDBValue("zuord_id"));
    G_WRAPPER::PlaceSceneObject(static_cast<int32_t>(scene), static_cast<int32_t>(assignment),
                                ValueToDouble(GetDBValue("x_offset")), ValueToDouble(GetDBValue("y_offset")),
                                ValueToDouble(GetDBValue("z_offset")), ValueToDouble(GetDBValue("rotate_by")));
}

void SceneObjEditSubView::OnButtonClicked(XString name) {
    const uint32_t obj = IdOf(GetDBValue("obj_id"));
    const uint32_t scene = IdOf(GetDBValue("scene_id"));
    const uint32_t assignment = IdOf(GetDBValue("zuord_id"));
    if (obj == 0 || scene == 0 || assignment == 0) return;
    double x = ValueToDouble(GetDBValue("x_offset"));
    double z = ValueToDouble(GetDBValue("z_offset"));
    const double y = ValueToDouble(GetDBValue("y_offset"));
    const double rotation = ValueToDouble(GetDBValue("rotate_by"));

    double step = 0.0;
    scene_geometry::Move move{};
    if (scene_geometry::StepOfButton(name, step)) {
        step_ = step;
        for (const char* b : {"size0", "size1", "size2", "size3"}) ResetItemColor(b);
        SetItemColor(name, kStepHighlight);
    } else if (name == "rotate_left" || name == "rotate_rigth") {
        UpdateRoation(obj, scene, assignment, scene_geometry::TurnRotation(rotation, name == "rotate_left" ? -15.0 : 15.0));
    } else if (name == "reset") {
        UpdateRoation(obj, scene, assignment, 0.0);
        UpdateXZ(obj, scene, assignment, 0.0, 0.0);
    } else if (scene_geometry::MoveOfButton(name, move)) {
        double cx = 0.0, cy = 0.0, cz = 0.0, heading = 0.0, pitch = 0.0;
        G_WRAPPER::GetCameraPosition(&cx, &cy, &cz, &heading, &pitch, false);
        scene_geometry::MoveOffsets(move, heading, step_, x, z);
        UpdateXZ(obj, scene, assignment, z, x);
    } else if (name == "move_up") {
        UpdateY(obj, scene, assignment, y + step_);
    } else if (name == "move_down") {
        UpdateY(obj, scene, assignment, y - step_);
    }
}

void SceneObjEditSubView::Update(uint32_t code, const char* logged, uint32_t objId, uint32_t sceneId,
                                 uint32_t assignmentId,
                                 std::initializer_list<std::pair<const char*, double>> values) {
    busy_notice::Begin();
    try {
        DataContList set;
        for (const auto& [column, v] : values) set.Add(DataCont(v), column, kAssignmentTable);
        DataContList keys;
        keys.Add(DataCont(objId), "obj_id", kAssignmentTable);
        keys.Add(DataCont(sceneId), "scene_id", kAssignmentTable);
        keys.Add(DataCont(assignmentId), "zuord_id", kAssignmentTable);
        UpdateDBData(set, keys);
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        ErrorList made(code, global_get_text(1) + logged);
        busy_notice::AnswerFailure(this);
    }
}

void SceneObjEditSubView::UpdateRoation(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double rotation) {
    Update(2004292338, "UpdateRoation(...)", objId, sceneId, assignmentId, {{"rotate_by", rotation}});
}

void SceneObjEditSubView::UpdateXZ(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double z, double x) {
    Update(2004292344, "UpdateZ(...)", objId, sceneId, assignmentId, {{"z_offset", z}, {"x_offset", x}});
}

void SceneObjEditSubView::UpdateY(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double y) {
    Update(2004292344, "UpdateZ(...)", objId, sceneId, assignmentId, {{"y_offset", y}});
}

// ---- catalogue ----

SceneObjToAddSubView::SceneObjToAddSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area,
                                           XCustomMission* editor)
    : XSubView(desc, owner, area, false, false, false), owner_(owner), editor_(editor) {
    SetDBBinding(USR_DATA, "obj_id, file_name, favorite, rotate_by, folder, zolt_folder", "ts_objects ", "", "",
                 "", "");
}

void SceneObjToAddSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                        DataContList& params) {
    scene_editor::AppendFilter(where, params, "zolt_folder", DataCont(scene_editor::CustomObjectFolder()));
    const DataCont chosen = GetElementValue("custom_folder");
    const XString folder = chosen.GetType() == DC_TEXT ? chosen.GetString() : XString();
    if (!scene_editor::IsEmptyText(folder)) scene_editor::AppendFilter(where, params, "zolt_folder", DataCont(folder));
}

bool SceneObjToAddSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        if (elementId != kFolderCombo) return true;
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(scene_editor::CustomObjectFolder())});
        location_queries::ObjectFolderInUse(db, &p);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = kFolderCombo;
            row.kind = 20;
            row.text = db.GetValue(0u, static_cast<int32_t>(r)).GetString();
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
        return true;
    } catch (ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2005122233, global_get_text(1) + "OnGetComboData(...)");
    }
}

void SceneObjToAddSubView::OnButtonClicked(XString name) {
    if (name != "check_files") return;
    ShowMessageBoxWithId(kCheckFilesQuestion, DataCont(0), global_get_text(730), global_get_text(731),
                         [this](int answer, DataCont v, int id) { OnMessageBoxRet(answer, v, id); }, true);
}

void SceneObjToAddSubView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId != kCheckFilesQuestion || answer != 6) return;
    G_WRAPPER::StartObjectReload(editor_);
    if (editor_) editor_->SetVisible(true);
}

void SceneObjToAddSubView::OnComboSelected(XString name, DataCont) {
    if (name == "custom_folder") LoadDBData(false, true);
}

void SceneObjToAddSubView::OnSelectionChanged(int32_t) {
    const DataCont on = GetElementValue("preview_on_rec");
    if (ValueToDouble(on) != 0.0) ShowPreview();
}

void SceneObjToAddSubView::OnValueChanged(XString name, DataCont v) {
    if (name == "preview_on_rec") {
        if (ValueToDouble(v) != 0.0) {
            ShowPreview();
        } else {
            // The heading is kept for the next preview.
            preview_.x = preview_.y = preview_.z = 0.0;
            G_WRAPPER::RemovePreviewObject();
        }
    } else if (name == "favorite") {
        if (SetObjectAsFav(ValueToDouble(v) != 0.0)) LoadDBData(false, true);
    }
}

bool SceneObjToAddSubView::SetObjectAsFav(bool favourite) {
    busy_notice::Begin();
    try {
        const uint32_t obj = IdOf(GetDBValue("obj_id"));
        if (obj == 0) return false;
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(favourite), DataCont(obj)});
        location_queries::SetObjectFavorite(db, &p);
        return true;
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        ErrorList logged(2006111014, global_get_text(1) + "SetObjectAsFav(...)");
        busy_notice::AnswerFailure(this);
    }
    return false;
}

void SceneObjToAddSubView::ShowPreview() {
    const XString file = GetDBValue("file_name").GetString();
    scene_geometry::CameraView cam;
    G_WRAPPER::GetCameraPosition(&cam.x, &cam.y, &cam.z, &cam.heading, &cam.pitch, true);
    const double ground = G_WRAPPER::GetTerrainHeight(cam.x, 0.0, cam.z);
    scene_geometry::PlacePreview(preview_, cam, ground);
    G_WRAPPER::ShowPreviewObject(file, preview_.x, preview_.y, preview_.z, preview_.heading);
}
