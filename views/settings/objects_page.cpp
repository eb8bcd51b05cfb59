#include "views/settings/objects_page.h"

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/game_control.h"
#include "game/mission_queries.h"
#include "game/location_queries.h"
#include "game/worker_callbacks.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/settings_sub_view.h"
#include "views/settings/settings_view.h"

namespace objects_page {

int StepRotation(int rotation, int delta) {
    global_turn_heading(rotation, delta);
    return rotation;
}

}  // namespace objects_page

namespace {

constexpr uint32_t kMissionTypeCombo = 95;
constexpr uint32_t kPaxCombo = 96;
constexpr uint32_t kCargoCombo = 97;
constexpr int kReloadQuestion = 400;
constexpr int kYesAnswer = 6;

bool NeedsPassengers(int type) { return type == 1 || type == 5 || type == 7; }
bool NeedsCargo(int type) { return type == 2 || type == 8 || type == 9; }

XString TextOf(const DataCont& v) {
    if (v.GetType() == DC_TEXT) return v.GetString();
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return XString();
    return v.GetText(0);
}

}  // namespace

ObjectsSubView::ObjectsSubView(ElementDesc desc, XSettingsView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, "obj_id, file_name, rotate_by, folder, zolt_folder ", "ts_objects", "", "", "", "");
    // The rotation's writes go through the binding; the page has no record buttons.
    SetUpdateTarget("ts_objects", "obj_id");
}

ObjectsSubView::~ObjectsSubView() { G_WRAPPER::RemovePaxAndCargoObjects(); }

void ObjectsSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    // The ramp-start objects by the pattern the placing code matches.
    params.Add(DataCont(location_queries::kRampStartFolderPattern));
    where = (scene_editor::IsEmptyText(where) ? XString("WHERE ") : where + " AND ") + "zolt_folder LIKE ? ";
}

void ObjectsSubView::OnPreCreateWindow() { LoadDBData(false, true); }

bool ObjectsSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2001112020, "OnGetComboData(...)", [&] {
        auto add = [&](int32_t value, const XString& text) {
            ComboRow item;
            item.elementId = elementId;
            item.kind = 20;
            item.value = value;
            item.text = text;
            items.push_back(item);
        };
        if (elementId == kMissionTypeCombo) {
            LocalDBData db(GAME_DATA, true);
            mission_queries::RampSceneMissionTypes(db);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                add(settings_page::AsInt(db.GetValue(0u, static_cast<int32_t>(r))),
                    db.GetValue(1u, static_cast<int32_t>(r)).GetString());
                items.back().back = GetColorButtonBack();
                items.back().textColor = GetColorButtonText();
            }
        } else if (elementId == kPaxCombo) {
            for (const char* t : {"1", "2", "4", "8", "16", "24", "50", "100", "150"}) add(0, t);
        } else if (elementId == kCargoCombo) {
            for (const char* t : {"100", "200", "400", "800", "1600", "2400"}) add(0, t);
        }
        return true;
    });
}

void ObjectsSubView::OnButtonClicked(XString name) {
    const int rotation = settings_page::AsInt(GetDBValue("rotate_by"));
    const uint32_t obj = scene_editor::IdOf(GetDBValue("obj_id"));
    if (obj == 0) return;
    if (name == "check_files") {
        ShowMessageBoxWithId(kReloadQuestion, DataCont(0), global_get_text(730), global_get_text(731),
                             [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
    } else if (name == "show_scene") {
        ShowScene(false);
        scene_shown_ = true;
    } else if (name == "test_object") {
        const XString file = GetDBValue("file_name").GetString();
        const int rot = settings_page::AsInt(GetDBValue("rotate_by"));
        if (scene_shown_) {
            G_WRAPPER::RemovePaxAndCargoObjects();
            scene_shown_ = false;
        }
        TestObject(file, static_cast<float>(rot));
    } else if (name == "rotate_left") {
        UpdateRoation(obj, objects_page::StepRotation(rotation, -15));
    } else if (name == "rotate_rigth") {
        UpdateRoation(obj, objects_page::StepRotation(rotation, 15));
    }
}

void ObjectsSubView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId != kReloadQuestion || answer != kYesAnswer) return;
    G_WRAPPER::StartObjectReload(owner_);
    if (owner_) owner_->SetVisible(true);
}

void ObjectsSubView::ShowScene(bool flag) {
    const int type = settings_page::AsInt(GetElementValue("miss_type"));
    const XString pax = TextOf(GetElementValue("pax_cnt"));
    const XString cargo = TextOf(GetElementValue("cargo_weight"));
    const Int_COLOR blink = GetColorOkGreen();
    if (type <= 0) {
        SetItemColor("miss_type", blink);
        return;
    }
    if (NeedsPassengers(type) && scene_editor::IsEmptyText(pax)) {
        SetItemColor("pax_cnt", blink);
        return;
    }
    if (NeedsCargo(type) && scene_editor::IsEmptyText(cargo)) {
        SetItemColor("cargo_weight", blink);
        return;
    }
    const auto count = [](const XString& t) {
        return static_cast<uint32_t>(std::max(0, settings_page::AsInt(DataCont(t))));
    };
    std::vector<int32_t> placed;
    G_WRAPPER::PlacePaxAndCargo("", static_cast<uint32_t>(type), count(pax), count(cargo), flag ? 1 : 0, &placed);
    SetRowColor2(std::vector<int>(placed.begin(), placed.end()), "obj_id", objects_page::kSceneRowColor);
}

void ObjectsSubView::TestObject(XString fileName, float rotation) {
    if (scene_editor::IsEmptyText(fileName)) fileName.clear();
    G_WRAPPER::PreviewSceneFile(fileName, rotation);
}

void ObjectsSubView::UpdateRoation(uint32_t objId, int rotation) {
    busy_notice::Begin();
    try {
        DataContList set;
        set.Add(DataCont(rotation), "rotate_by", "ts_objects");
        DataContList keys;
        keys.Add(DataCont(objId), "obj_id", "ts_objects");
        UpdateDBData(set, keys);
        if (scene_shown_) G_WRAPPER::RefreshPaxAndCargoObjects();
        else TestObject(GetDBValue("file_name").GetString(), static_cast<float>(rotation));
    } catch (const ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        ErrorList logged(2005011150, global_get_text(1) + "UpdateRoation(...)");
        busy_notice::AnswerFailure(this);
    }
}
