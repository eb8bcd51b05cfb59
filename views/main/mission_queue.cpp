// The mission queue of the main window: a mission is queued while its
// status is 2.
#include "core/errorlist.h"
#include "core/language.h"
#include "database/changed_rows.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/pilot_levels.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"

namespace {

XString ReplaceMark(XString text, const XString& mark, const XString& with) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

// An erase that failed, called from its catch: logged, its transaction
// rolled back, the queue as it was and the player told why.
void EraseFailed(XWindow* view, LocalDBData& w) {
    try {
        throw;
    } catch (ErrorList&) {
        // Logged when made.
    } catch (...) {
        error_log_write(2001232338, global_get_text(1) + "EraseFromQueue(...)");
    }
    try {
        if (w.InTransaction()) w.Rollback();
    } catch (...) {
        // The connection ends the transaction when it closes.
    }
    busy_notice::AnswerFailure(view);
}

}  // namespace

bool XZoltairView::AddToQueue(uint32_t missionId) {
    busy_notice::Begin();
    try {
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const int32_t level = G_WRAPPER::GetPilotLevel(ac.is_heli, true);
        LocalDBData db(GAME_DATA, true);

        DataContList p = MakeParamList({DataCont(missionId)});
        mission_queries::MissionKindAndOrigin(db, &p);
        if (!db.HasRow(0)) {
            // A row shown before the missions were renumbered.
            ReloadSubViews(false, XString(), 0, false);
            return false;
        }
        const int pax = db.GetValue(0u, 0).GetInt();
        const uint32_t type = db.GetValue(1u, 0).GetUInt();
        const XString icao = db.GetValue(2u, 0).GetString();
        const uint32_t fbo = db.GetValue(3u, 0).GetUInt();
        const int genType = db.GetValue(4u, 0).GetInt();

        if (type == 14 || type == 15 || genType == 4) {
            DataContList q = MakeParamList({DataCont(2), DataCont(20), DataCont(account)});
            mission_queries::AccountMissionKindsInStatusRange(db, &q);
            if (db.HasRow(0)) {
                Notice(284, global_get_text(1029));
                return false;
            }
        } else {
            if (ac.ap_type > level) {
                const int64_t missing = static_cast<int64_t>(G_WRAPPER::GetPilotLevelProgress(ac));
                const XString middle =
                    missing < 0 ? XString() : ReplaceMark(global_get_text(159), "#?", std::to_string(missing));
                Notice(160, global_get_text(158) + "\n\n" + middle + "\n\n" + global_get_text(1172) +
                                G_WRAPPER::GetListOfAircrafts(level));
                return false;
            }
            if (pax > 0 && !G_WRAPPER::GetIgnoreLaminarPlanes()) {
                const int seats = ac.max_seats - 1;
                DataContList q = MakeParamList({DataCont(icao), DataCont(2), DataCont(20), DataCont(account)});
                mission_queries::PassengersFromInStatusRange(db, &q);
                const int queued = db.HasRow(0) ? db.GetValue(0u, 0).GetInt() : 0;
                if (queued + pax > seats) {
                    Notice(172, ReplaceMark(global_get_text(171), "#?", std::to_string(seats)));
                    return false;
                }
            }
            DataContList q = MakeParamList({DataCont(2), DataCont(20), DataCont(account), DataCont(icao)});
            mission_queries::AccountMissionKindsFromInStatusRange(db, &q);
            bool compatible = true;
            bool otherFbo = false;
            uint32_t lastType = 0;
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                lastType = db.GetValue(0u, r).GetUInt();
                if (db.GetValue(1u, r).GetUInt() != fbo) {
                    otherFbo = true;
                    break;
                }
                if (!contracts::TypeMayJoin(type, lastType)) compatible = false;
            }
            if (!compatible) {
                XString a, b;
                XString text = ReplaceMark(global_get_text(285), "#?1", GetMissionTypeBez(a, type));
                Notice(284, ReplaceMark(text, "#?2", GetMissionTypeBez(b, lastType)));
                return false;
            }
            if (otherFbo) {
                Notice(284, global_get_text(906));
                return false;
            }
        }

        LocalDBData w(GAME_DATA, true);
        w.BeginTrans();
        DataContList u = MakeParamList({DataCont(2), DataCont(account), DataCont(missionId)});
        mission_queries::SetMissionStatusAndAccount(w, &u);
        const int changed = ChangedRows(w);
        w.CommitTrans();
        G_WRAPPER::SetLegsChanged(true, 0);
        // A contract that is gone meanwhile (taken by the generator's swap,
        // deleted, or never there) changes no row: reported as not queued,
        // with the views reloaded to show it gone, not as a queued contract.
        if (changed == 0) {
            ReloadSubViews(false, XString(), 0, false);
            return false;
        }
        ReloadSubViews(true, icao, missionId, false);
        return true;
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2003281405, global_get_text(1) + "AddToQueue(...)");
        busy_notice::AnswerFailure(this);
    }
    return false;
}

void XZoltairView::EraseFromQueue(uint32_t missionId) {
    busy_notice::Begin();
    LocalDBData w(GAME_DATA, true);
    try {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        w.BeginTrans();
        DataContList p = MakeParamList({DataCont(missionId), DataCont(account)});
        mission_queries::MissionTypePlaneAndStatus(w, &p);
        const uint32_t type = w.HasRow(0) ? w.GetValue(0u, 0).GetUInt() : 0;
        const uint32_t plane = w.HasRow(0) ? w.GetValue(1u, 0).GetUInt() : 0;
        // A mission that went into flight after the question stays as it is.
        const bool inFlight = w.HasRow(0) && w.GetValue(2u, 0).GetInt() >= 5;
        if (type == mission_type::MISS_FERRY_JOB && !inFlight) {
            DataContList d = MakeParamList({DataCont(plane), DataCont(account), DataCont(missionId)});
            mission_queries::DeleteFerry(w, &d);
        }
        // Missions in flight stay where they are.
        DataContList u = MakeParamList({DataCont(1), DataCont(missionId), DataCont(account), DataCont(5)});
        mission_queries::SetMissionStatusIfBelow(w, &u);
        w.CommitTrans();
    } catch (...) {
        EraseFailed(this, w);
        return;
    }
    G_WRAPPER::SetLegsChanged(true, 0);
    ReloadSubViews(false, XString(), missionId, true);
}

void XZoltairView::EraseFromQueue() {
    busy_notice::Begin();
    LocalDBData w(GAME_DATA, true);
    try {
        w.BeginTrans();
        DataContList u = MakeParamList(
            {DataCont(1), DataCont(2), DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
        mission_queries::SetStatusOfMissionsInStatus(w, &u);
        w.CommitTrans();
    } catch (...) {
        EraseFailed(this, w);
        return;
    }
    G_WRAPPER::SetLegsChanged(true, 0);
    ReloadSubViews(false, XString(), 0, false);
}

XString XZoltairView::GetMissionTypeBez(XString& out, uint32_t typeId) {
    out.clear();
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(typeId)});
        mission_queries::MissionTypeName(db, &p);
        if (db.HasRow(0)) out = db.GetValue(0u, 0).GetString();
        return out;
    } catch (ErrorList& e) {
        throw e;
    } catch (...) {
        throw ErrorList(2003281405, global_get_text(1) + "GetMissionTypeBez(...)");
    }
}
