#include "views/settings/region_sub_view.h"

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/session_state.h"
#include "game/sim_services.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/settings_sub_view.h"
#include "views/settings/settings_view.h"

namespace {

const Int_COLOR kBlinkGreen(0, 185, 0, 1.0f);

uint32_t ContinentOf(const DataCont& v) { return static_cast<uint32_t>(settings_page::AsInt(v)); }

// In one transaction: the continent in or out of the import, and every
// scenery pack to be read again.
void WriteContinentChoice(LocalDBData& db, uint32_t continent, bool load) {
    db.BeginTrans();
    DataContList params;
    params.Add(DataCont(continent));
    if (load) {
        location_queries::MarkContinentToLoad(db, &params);
    } else {
        location_queries::UnmarkContinentToLoad(db, &params);
    }
    location_queries::MarkAllSceneryToRead(db);
    db.CommitTrans();
}

}  // namespace

RegionSubView::RegionSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(dynamic_cast<XSettingsView*>(owner)) {
    SetDBBinding(LOC_DATA, "continent_bez, continent_id ", "ts_continent ", "to_load = 1", "", "", "");
    SetUpdateTarget("ts_continent", "continent_id");
}

MsgBoxCallback RegionSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnMessageBoxRet(answer, v, id); };
}

void RegionSubView::Ask(uint32_t id, int title, int text) {
    ShowMessageBoxWithId(id, DataCont(0), global_get_text(title), global_get_text(text), ResultCallback(), true);
}

void RegionSubView::Notice(int title, int text) {
    ShowMessageBox(DataCont(0), global_get_text(title), global_get_text(text), ResultCallback(), true);
}

void RegionSubView::OnPreCreateWindow() { LoadDBData(false, true); }

void RegionSubView::OnElementsCreated() {
    if (CheckSceneryToLoad()) {
        SetElementDisabled("start_loading", false);
        SetItemColor("start_loading", kBlinkGreen);
    } else {
        SetElementDisabled("start_loading", true);
    }
    if (G_WRAPPER::IsInitRunning()) {
        SetElementDisabled("add_rgn", true);
        SetElementDisabled("continent_id", true);
    }
}

bool RegionSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        if (elementId != 67) return true;
        LocalDBData db(LOC_DATA, true);
        location_queries::ContinentsNotToLoad(db);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow item;
            item.elementId = 67;
            item.value = settings_page::AsInt(db.GetValue(0u, static_cast<int32_t>(r)));
            item.kind = 20;
            item.text = db.GetValue(1u, static_cast<int32_t>(r)).GetString();
            items.push_back(item);
        }
        return true;
    });
}

bool RegionSubView::OnDeleteDBData(uint32_t&) {
    Ask(300, 653, 654);
    return false;
}

void RegionSubView::OnButtonClicked(XString name) {
    if (name == "add_rgn") {
        busy_notice::Begin();
        if (ContinentOf(GetElementValue("continent_id")) != 0) {
            SetCountrysToImport();
        } else {
            Notice(132, 132);
        }
    } else if (name == "start_loading") {
        if (changed_) Ask(169, 129, 130);
    } else if (name == "reload_all") {
        Ask(200, 129, 130);
    }
}

void RegionSubView::StartImport() {
    G_WRAPPER::StartCityReload(owner_);
    if (owner_) owner_->SetVisible(true);
    ResetItemColor("start_loading");
}

void RegionSubView::OnMessageBoxRet(int answer, DataCont v, int msgId) {
    if (msgId != 169 && msgId != 200 && msgId != 300) {
        XSubView::OnMessageBoxRet(answer, v, msgId);
        return;
    }
    if (answer != 6) return;
    busy_notice::Begin();
    try {
        if (msgId == 300) {
            DeleteRegion();
            return;
        }
        if (msgId == 200) PrepareForReinstall();
        StartImport();
    } catch (ErrorList&) {
        // Logged when made; nothing was marked, no import started.
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2005222130, global_get_text(1) + "OnMessageBoxRet(...)");
        busy_notice::AnswerFailure(this);
    }
}

bool RegionSubView::CheckSceneryToLoad() {
    // The catch site shares its name and code with SetCountrysToImport.
    return SwallowStyle(2003041042u, "SetCountrysToImport(...)", false, [&] {
        LocalDBData db(LOC_DATA, true);
        location_queries::SceneryToRead(db);
        return db.HasRow(0) && ContinentOf(db.GetValue(0u, 0)) != 0;
    });
}

void RegionSubView::MarkStartLoading() {
    changed_ = true;
    SetElementDisabled("start_loading", false);
    SetItemColor("start_loading", kBlinkGreen);
    LoadDBData(false, true);
}

bool RegionSubView::SetCountrysToImport() {
    const uint32_t continent = ContinentOf(GetElementValue("continent_id"));
    if (continent == 0) return false;
    LocalDBData db(LOC_DATA, true);
    try {
        WriteContinentChoice(db, continent, true);
    } catch (ErrorList&) {
        db.Rollback();
        busy_notice::AnswerFailure(this);
        return false;
    } catch (...) {
        db.Rollback();
        error_log_write(2003041042, global_get_text(1) + "SetCountrysToImport(...)");
        busy_notice::AnswerFailure(this);
        return false;
    }
    MarkStartLoading();
    return true;
}

void RegionSubView::PrepareForReinstall() {
    LocalDBData db(LOC_DATA, true);
    try {
        location_queries::MarkAllSceneryToRead(db);
    } catch (ErrorList& e) {
        db.Rollback();
        throw ErrorList(e);
    } catch (...) {
        db.Rollback();
        throw ErrorList(200222129, global_get_text(1) + "PrepareForReinstall(...)");
    }
}

void RegionSubView::DeleteRegion() {
    const uint32_t continent = ContinentOf(GetDBValue("continent_id"));
    if (continent == 0) return;
    LocalDBData db(LOC_DATA, true);
    try {
        {
            LocalDBData fbos(GAME_DATA, true);
            location_queries::AllFboIcaos(fbos);
            for (uint32_t r = 0; fbos.HasRow(r); ++r) {
                DataContList params;
                params.Add(DataCont(fbos.GetValue(0u, static_cast<int32_t>(r)).GetString()));
                location_queries::AirportContinent(db, &params);
                if (db.HasRow(0) && ContinentOf(db.GetValue(0u, 0)) == continent) {
                    Notice(1557, 1558);
                    return;
                }
            }
        }
        WriteContinentChoice(db, continent, false);
    } catch (ErrorList&) {
        // Caught here, the connection would commit the half-done removal
        // when it leaves scope: roll it back first.
        db.Rollback();
        busy_notice::AnswerFailure(this);
        return;
    } catch (...) {
        db.Rollback();
        error_log_write(2005222146, global_get_text(1) + "OnDeleteDBData(...)");
        busy_notice::AnswerFailure(this);
        return;
    }
    MarkStartLoading();
}
