#include "views/company/fbo_connections_sub_view.h"

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/zoltair_view.h"

FBOJobConnections::FBOJobConnections(ElementDesc desc, FBOSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(
        GAME_DATA, "fbo_to.icao, fbo_to.fbo_id, fbo_to.icao_name ",
        "ts_fbo_connection INNER JOIN ts_fbo AS fbo_from ON fbo_from.fbo_id = ts_fbo_connection.fbo_id "
        "INNER JOIN ts_fbo AS fbo_to ON fbo_to.fbo_id = ts_fbo_connection.fbo_id_to  ",
        "", "", "", "");
}

MsgBoxCallback FBOJobConnections::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnModalWinRet(answer, v, id); };
}

uint32_t FBOJobConnections::OwnerFbo() const { return owner_ ? FboIdOf(owner_->GetDBValue("fbo_id")) : 0u; }

void FBOJobConnections::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                     DataContList& params) {
    AppendFboFilter(where, params, "fbo_from.fbo_id", OwnerFbo());
}

bool FBOJobConnections::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs_) / 1e9 >= 2.5) {
        const bool running = G_WRAPPER::IsMissionGeneratorRunning();
        SetElementDisabled("set_zuord", running);
        SetElementDisabled("erase_zuord", running);
        lastCheckNs_ = now;
    }
    return true;
}

bool FBOJobConnections::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    const uint32_t fbo = OwnerFbo();
    if (elementId != 969 || fbo == 0) return true;
    try {
        LocalDBData db(GAME_DATA, true);
        // Only the FBOs of the player's own account can be connected: the
        // generator flies offers to a connected FBO, and another company's
        // FBO is not this company's base.
        DataContList p = MakeParamList(
            {DataCont(fbo), DataCont(fbo), DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
        location_queries::ConnectableFbos(db, &p);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = 969;
            row.value = db.GetValue(0u, r).GetInt();
            row.text = db.GetValue(1u, r).GetString() + " - " + db.GetValue(2u, r).GetString();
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

void FBOJobConnections::OnButtonClicked(XString name) {
    const uint32_t fbo = OwnerFbo();
    if (name == "set_zuord") {
        const uint32_t target = FboIdOf(GetElementValue("fbo_id_to"));
        if (target != 0) CheckSetFBOZuord(fbo, target);
    } else if (name == "erase_zuord") {
        const uint32_t target = FboIdOf(GetDBValue("fbo_id"));
        if (target == 0) return;
        EraseFBOZuord(fbo, target);
        ReloadComboData("fbo_id_to");
        LoadDBData(false, true);
    }
}

void FBOJobConnections::CheckSetFBOZuord(uint32_t fboId, uint32_t fboIdTo) {
    busy_notice::Begin();
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(fboId)});
        location_queries::FboConnectionCount(db, &p);
        const int count = db.HasRow(0) ? static_cast<int>(db.GetValue(0u, 0).AsDouble()) : 0;
        if (count < 2) {
            SetFBOZuord(fboId, fboIdTo);
        } else {
            ShowMessageBoxWithId(150, DataCont(0), global_get_text(1071), global_get_text(1583),
                                 ResultCallback(), true);
        }
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2010231042, global_get_text(1) + "SetFBOZuord(...)");
        busy_notice::AnswerFailure(this);
    }
}

void FBOJobConnections::SetFBOZuord(uint32_t fboId, uint32_t fboIdTo) {
    busy_notice::Begin();
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(fboId), DataCont(fboIdTo)});
        location_queries::FboConnection(db, &p);
        if (!db.HasRow(0)) {
            UnitOfWork unit(GAME_DATA);
            LocalDBData writer(GAME_DATA, true);
            DataContList row = MakeParamList({DataCont(fboId), DataCont(fboIdTo)});
            location_queries::InsertFboConnection(writer, &row);
            unit.Commit();
        }
        ReloadComboData("fbo_id_to");
        LoadDBData(false, true);
        ShowMessageBoxWithId(90, DataCont(0), global_get_text(1114), global_get_text(1115), ResultCallback(),
                             true);
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2010231042, global_get_text(1) + "SetFBOZuord(...)");
        busy_notice::AnswerFailure(this);
    }
}

void FBOJobConnections::EraseFBOZuord(uint32_t fboId, uint32_t fboIdTo) {
    busy_notice::Begin();
    try {
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(fboId), DataCont(fboIdTo)});
            location_queries::DeleteFboConnection(db, &p);
            mission_queries::DeleteConnectionMissions(db,
                                                      MakeParamList({DataCont(fboId), DataCont(fboIdTo)}));
            unit.Commit();
        }
        if (owner_ && owner_->Owner()) owner_->Owner()->ReloadSubViews(false, XString(), 0, false);
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2010231042, global_get_text(1) + "EraseFBOZuord(...)");
        busy_notice::AnswerFailure(this);
    }
}

void FBOJobConnections::OnModalWinRet(int answer, DataCont, int boxId) {
    if (answer != 6) return;
    if (boxId == 90) {
        if (owner_) owner_->ReloadMissions(false);
    } else if (boxId == 150) {
        const uint32_t fbo = OwnerFbo();
        const uint32_t target = FboIdOf(GetElementValue("fbo_id_to"));
        if (fbo != 0 && target != 0) SetFBOZuord(fbo, target);
    }
}
