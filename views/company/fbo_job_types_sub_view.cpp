#include "views/company/fbo_job_types_sub_view.h"

#include <utility>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"

FBOJobTypesSubView::FBOJobTypesSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(
        GAME_DATA, "ts_fbo_type_zuord.miss_type_id, fbo_id, miss_type AS mission_icon, miss_type_bez ",
        "ts_fbo_type_zuord INNER JOIN ts_mission_type ON ts_fbo_type_zuord.miss_type_id = "
        "ts_mission_type.miss_type_id INNER JOIN ts_mission_type_bez ON ts_mission_type.miss_type_id = "
        "ts_mission_type_bez.miss_type_id AND sprach_id = @sprache@ ",
        "miss_type <= 5 AND miss_type != 4 ", "", "", "");
}

uint32_t FBOJobTypesSubView::OwnerFbo() const { return owner_ ? FboIdOf(owner_->GetDBValue("fbo_id")) : 0u; }

void FBOJobTypesSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                      DataContList& params) {
    AppendFboFilter(where, params, "fbo_id", OwnerFbo());
}

bool FBOJobTypesSubView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs_) / 1e9 >= 5.0) {
        const bool running = G_WRAPPER::IsMissionGeneratorRunning();
        SetElementDisabled("set_type", running);
        SetElementDisabled("erase_type", running);
        lastCheckNs_ = now;
    }
    return true;
}

bool FBOJobTypesSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    const uint32_t fbo = OwnerFbo();
    if (elementId != 965 || fbo == 0) return true;
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(5), DataCont(4), DataCont(fbo)});
        location_queries::AssignableMissionTypes(db, &p);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = 965;
            row.value = db.GetValue(0u, r).GetInt();
            row.text = db.GetValue(1u, r).GetString();
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
        return true;
    } catch (ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2602202304, global_get_text(1) + "OnGetComboData(...)");
    }
}

bool FBOJobTypesSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    try {
        out.clear();
        const XString tex = global_get_textures_path();
        const std::pair<int, const char*> icons[] = {
            {5, "sight_icon.png"},     {1, "pax_icon_small.png"}, {7, "vip.png"},
            {2, "cargo.png"},          {8, "pharma.png"},         {9, "fragile.png"},
            {3, "parachute_icon.png"}, {4, "parachute_icon.png"}};
        for (const auto& [key, file] : icons) {
            texture_info t;
            t.key = key;
            t.column = "mission_icon";
            t.file = tex + file;
            t.flag1 = 1;
            out.push_back(t);
        }
        return true;
    } catch (ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2004241743, global_get_text(1) + "OnGetTextureData(...)");
    }
}

void FBOJobTypesSubView::OnButtonClicked(XString name) {
    const uint32_t fbo = OwnerFbo();
    // The combo offers the types the FBO lacks and holds no other value: the
    // type removed is the one of the selected assignment.
    const uint32_t type =
        FboIdOf(name == "erase_type" ? GetDBValue("miss_type_id") : GetElementValue("miss_type_id"));
    if (type == 0) return;
    if (name == "set_type") {
        SetType(fbo, type);
    } else if (name == "erase_type") {
        EraseType(fbo, type);
    } else {
        return;
    }
    // Refused (one unit each): the assignment and the combo's type stay
    // chosen for the next press.
    busy_notice::AfterPress(this, busy_notice::Failed(), {}, [this] {
        ReloadComboData("miss_type_id");
        LoadDBData(false, true);
    });
}

void FBOJobTypesSubView::SetType(uint32_t fboId, uint32_t typeId) {
    busy_notice::Begin();
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(fboId), DataCont(typeId)});
        location_queries::FboMissionType(db, &p);
        if (db.HasRow(0)) return;
        UnitOfWork unit(GAME_DATA);
        LocalDBData writer(GAME_DATA, true);
        DataContList row = MakeParamList({DataCont(fboId), DataCont(typeId)});
        location_queries::InsertFboMissionType(writer, &row);
        unit.Commit();
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2007252236, global_get_text(1) + "SetType(...)");
        busy_notice::AnswerFailure(this);
    }
}

void FBOJobTypesSubView::EraseType(uint32_t fboId, uint32_t typeId) {
    busy_notice::Begin();
    try {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(fboId), DataCont(typeId)});
        location_queries::DeleteFboMissionType(db, &p);
        unit.Commit();
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2007252236, global_get_text(1) + "EraseType(...)");
        busy_notice::AnswerFailure(this);
    }
}
