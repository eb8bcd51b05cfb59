// Opening, changing and deleting the account's FBOs.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/invoice_entry_points.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/zoltair_view.h"

namespace {

// The title of the questions about giving up an FBO: the shared title 258
// names the mission queue.
constexpr int kGiveUpFboTitle = static_cast<int>(2612198806u);

bool Checked(const DataCont& v) { return v.GetType() == DC_BOOL ? v.GetBool() : v.AsDouble() != 0.0; }

XDateTime DateOf(const DataCont& v) {
    if (v.GetType() == DC_DATETIME) return v.GetXDateTime();
    return v.ConvertTo(DC_DATETIME).GetXDateTime();
}

uint32_t Account() { return static_cast<uint32_t>(G_WRAPPER::GetActAccount()); }

XString ReplaceFirst(XString text, const XString& mark, const XString& by) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

}  // namespace

bool FBOSubView::CheckIcao(XString icao, XString& name, double& lat, double& lon, uint32_t& country,
                           bool& reactivated, uint32_t fboId) {
    reactivated = false;
    try {
        icao = icao.ToUpper();
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(icao), DataCont(fboId), DataCont(Account())});
        location_queries::OtherFboAt(db, &p);
        if (db.HasRow(0)) {
            if (db.GetValue(1u, 0).AsDouble() != 0.0) {
                DataContList id = MakeParamList({DataCont(FboIdOf(db.GetValue(0u, 0)))});
                location_queries::UnlockFbo(db, &id);
                G_WRAPPER::ClearFBOCache();
                reactivated = true;
                return true;
            }
            Box(140, global_get_text(273));
            return false;
        }
        LocalDBData loc(LOC_DATA, true);
        DataContList q = MakeParamList({DataCont(icao)});
        location_queries::AirportPlace(loc, &q);
        if (!loc.HasRow(0)) {
            Box(140, global_get_text(139));
            return false;
        }
        lat = loc.GetValue(0u, 0).AsDouble();
        lon = loc.GetValue(1u, 0).AsDouble();
        country = FboIdOf(loc.GetValue(2u, 0));
        name = loc.GetValue(3u, 0).GetString();
        const XString city = loc.GetValue(4u, 0).GetString();
        if (IsEmptyFboText(name) && !IsEmptyFboText(city)) name = city;
        if (global_is_equal(lat, 0.0, 0.0001) || global_is_equal(lon, 0.0, 0.0001)) {
            Box(140, global_get_text(139));
            return false;
        }
        return true;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082353, global_get_text(1) + "CheckIcao(...)");
    }
    // The check's reads or the reactivation failed: nothing was changed.
    busy_notice::AnswerFailure(this);
    return false;
}

// ---- opening ----

bool FBOSubView::OnInsertDBData(DataContList&, uint32_t&) {
    busy_notice::Begin();
    newRandom_ = Checked(GetElementValue("rand_missions"));
    newDomestic_ = Checked(GetElementValue("domestic"));
    newMulti_ = Checked(GetElementValue("multilegs_acive"));
    const XString icao = CleanFboIcao(GetElementValue("icao").GetString());
    XString name;
    double lat = 0.0, lon = 0.0;
    uint32_t country = 0;
    bool reactivated = false;
    // Each step answers its own failure, which the record button then
    // follows (busy_notice::Failed).
    if (CheckIcao(icao, name, lat, lon, country, reactivated, 0) && !reactivated) {
        InsertFBO(icao, name, lat, lon, country);
    }
    return false;
}

void FBOSubView::InsertFBO(const XString& icao, const XString& name, double lat, double lon,
                           uint32_t country) {
    try {
        if (G_WRAPPER::GetAccountAmout(false) < 0.0) {
            Box(281, global_get_text(280));
            return;
        }
        // Every FBO in the game counts, locked ones and other accounts' too.
        LocalDBData db(GAME_DATA, true);
        location_queries::FboCount(db);
        if (db.HasRow(0) && db.GetValue(0u, 0).AsDouble() >= 2.0) {
            // The question carries the airport: the elements show the
            // reloaded list's row by the time it is answered.
            BoxWithId(160, DataCont(icao), 1071, 1584);
            return;
        }
        Insert(icao, name, lat, lon, country);
        return;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082354, global_get_text(1) + "FBOSubView::InsertFBO(...)");
    }
    busy_notice::AnswerFailure(this);
}

void FBOSubView::Insert(const XString& icao, const XString& name, double lat, double lon, uint32_t country) {
    busy_notice::Begin();
    try {
        const bool random = newRandom_;
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            location_queries::HighestFboId(db);
            const uint32_t id = (db.HasRow(0) ? FboIdOf(db.GetValue(0u, 0)) : 0u) + 1;
            DataContList row = MakeParamList(
                {DataCont(id), DataCont(Account()), DataCont(G_WRAPPER::GetActPeriode()), DataCont(icao),
                 DataCont(name), DataCont(lat), DataCont(lon), DataCont(0), DataCont(country),
                 DataCont(G_WRAPPER::GetActAbrechMinute()), DataCont(0), DataCont(random), DataCont(false),
                 DataCont(newDomestic_), DataCont(newMulti_), DataCont(10.0), DataCont(XDateTime())});
            location_queries::InsertFbo(db, &row);
            LocalDBData types(GAME_DATA, true);
            mission_queries::MissionTypeIds(types);
            for (uint32_t r = 0; types.HasRow(r); ++r) {
                DataContList t = MakeParamList({DataCont(id), DataCont(FboIdOf(types.GetValue(0u, r)))});
                location_queries::InsertFboMissionType(db, &t);
            }
            unit.Commit();
        }
        G_WRAPPER::ClearFBOCache();
        LoadDBData(false, true);
        if (random) BoxWithId(90, DataCont(0), 1114, 1115);
        return;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082354, global_get_text(1) + "FBOSubView::Insert(...)");
    }
    // Rolled back whole: no FBO, no mission types.
    Refused();
}

// ---- changing ----

bool FBOSubView::OnUpdateDBData(DataContList&) {
    busy_notice::Begin();
    try {
        const uint32_t fboId = FboIdOf(GetDBValue("fbo_id"));
        const XString icao = CleanFboIcao(GetElementValue("icao").GetString());
        const XString oldIcao = GetDBValue("icao").GetString();
        const XDateTime created = DateOf(GetDBValue("anl_dat"));
        const bool mainFlag = Checked(GetElementValue("main_fbo"));
        if (fboId == 0) return false;
        if (icao != oldIcao) {
            const int64_t seconds = XDateTime().GetSeconds() - created.GetSeconds();
            const int64_t hours = static_cast<int64_t>(std::trunc(static_cast<double>(seconds) / 3600.0));
            if (hours < 10) {
                Box(1522, ReplaceFirst(global_get_text(1523), "#?1", std::to_string(10 - hours)));
                return false;
            }
        }
        XString name;
        double lat = 0.0, lon = 0.0;
        uint32_t country = 0;
        bool reactivated = false;
        // A check that unlocked another FBO at the new airport ends here, as
        // opening does: two open FBOs never share an airport.
        // The check answers its own failure.
        if (CheckIcao(icao, name, lat, lon, country, reactivated, fboId) && !reactivated) {
            UpdateFBO(fboId, icao, name, mainFlag, lat, lon, country);
        }
        return false;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082354, global_get_text(1) + "OnUpdateDBData(...)");
    }
    // A change refused (rolled back whole) is answered, never dropped; the
    // record button keeps the FBO and what was typed.
    busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    return false;
}

void FBOSubView::UpdateFBO(uint32_t fboId, const XString& icao, const XString& name, bool mainFlag,
                           double lat, double lon, uint32_t country) {
    try {
        const XString oldIcao = GetDBValue("icao").GetString();
        const bool oldRandom = Checked(GetDBValue("rand_missions"));
        const bool oldDomestic = Checked(GetDBValue("domestic"));
        const bool oldMulti = Checked(GetDBValue("multilegs_acive"));
        const bool random = Checked(GetElementValue("rand_missions"));
        const bool domestic = Checked(GetElementValue("domestic"));
        const bool multi = Checked(GetElementValue("multilegs_acive"));
        const double radius = std::max(5.0, global_round(GetElementValue("sar_radius").AsDouble(), 2));
        const int period = G_WRAPPER::GetActPeriode();
        const double minute = G_WRAPPER::GetActAbrechMinute();
        const uint32_t account = Account();
        // A new airport or other mission settings make the FBO's offers stale.
        const bool newOffers =
            icao != oldIcao || random != oldRandom || domestic != oldDomestic || multi != oldMulti;

        {
            // All or nothing, the refund and the offers' deletion with the
            // change: a refused change (a busy database, a failed statement)
            // refunds nothing, so that pressing again cannot refund twice,
            // and a refund that fails lets no change through.
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            uint32_t currentMain = 0;
            DataContList p = MakeParamList({DataCont(account)});
            location_queries::MainFbo(db, &p);
            if (db.HasRow(0)) currentMain = FboIdOf(db.GetValue(0u, 0));
            DataContList key = MakeParamList({DataCont(fboId), DataCont(account)});
            location_queries::OpenFboIcaoAndMain(db, &key);
            const bool moved = db.HasRow(0) && db.GetValue(0u, 0).GetString() != icao;
            if (moved) {
                // The rent paid ahead was priced at the old airport: it is
                // refunded at that price (as when the FBO is given up) and
                // the new airport is billed from now at its own, else a move
                // to a dearer airport and giving the FBO up would refund
                // more than was paid. It joins this unit; a failure it logs
                // rolls the unit back.
                G_WRAPPER::SetFBOGU(fboId);
            }
            DataContList set =
                MakeParamList({DataCont(mainFlag ? 1 : 0), DataCont(icao), DataCont(name), DataCont(lat),
                               DataCont(lon), DataCont(country), DataCont(random), DataCont(false),
                               DataCont(domestic), DataCont(multi), DataCont(radius), DataCont(fboId)});
            location_queries::UpdateFboSettings(db, &set);
            if (moved) {
                DataContList point = MakeParamList(
                    {DataCont(period), DataCont(minute), DataCont(fboId), DataCont(account)});
                location_queries::SetFboBillingPoint(db, &point);
            }
            DataContList routes = MakeParamList({DataCont(icao), DataCont(fboId)});
            location_queries::SetRouteOrigins(db, &routes);
            DataContList charters = MakeParamList({DataCont(icao), DataCont(oldIcao), DataCont(account)});
            location_queries::MoveCharters(db, &charters);
            if (!mainFlag && currentMain == 0) {
                DataContList id = MakeParamList({DataCont(fboId)});
                location_queries::MakeMainFbo(db, &id);
            } else if (mainFlag && currentMain != 0 && currentMain != fboId) {
                // The former main FBO is billed from now on, as a new FBO is:
                // a billing point one period ahead reads as rent paid in
                // advance, which giving the FBO up would refund unpaid.
                DataContList former = MakeParamList(
                    {DataCont(period), DataCont(minute), DataCont(currentMain), DataCont(account)});
                location_queries::MakeRentedFbo(db, &former);
            }
            if (newOffers) {
                mission_queries::DeleteFboMissions(db, MakeParamList({DataCont(fboId), DataCont(account)}));
            }
            unit.Commit();
        }
        G_WRAPPER::ClearFBOCache();
        LoadDBData(false, true);
        if (newOffers) BoxWithId(90, DataCont(0), 1114, 1115);
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2003082354, global_get_text(1) + "UpdateFBO(...)");
    }
}

// ---- deleting ----

bool FBOSubView::OnDeleteDBData(uint32_t& key) {
    busy_notice::Begin();
    try {
        const uint32_t fboId = FboIdOf(GetDBValue("fbo_id"));
        if (fboId == 0 || fboId != key) return false;
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(Account())});
        location_queries::OpenFboCount(db, &p);
        if (!db.HasRow(0) || db.GetValue(0u, 0).AsDouble() < 2.0) {
            Box(kGiveUpFboTitle, global_get_text(400));
        } else {
            BoxWithId(20, DataCont(fboId), kGiveUpFboTitle, 261);
        }
        return false;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003090017, global_get_text(1) + "OnDeleteDBData(...)");
    }
    // The count of open FBOs could not be read: nothing is asked or given up.
    busy_notice::AnswerFailure(this);
    return false;
}

void FBOSubView::DeleteFBO(uint32_t fboId) {
    busy_notice::Begin();
    try {
        const uint32_t account = Account();
        XString icao;
        bool main = false;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(fboId), DataCont(account)});
            location_queries::OpenFboIcaoAndMain(db, &p);
            if (db.HasRow(0)) {
                icao = db.GetValue(0u, 0).GetString();
                main = db.GetValue(1u, 0).AsDouble() != 0.0;
            }
        }
        if (main) {
            Box(734, global_get_text(735));
            return;
        }
        {
            // The refund of the rent paid ahead and the giving up are one
            // unit: a refused deletion refunds nothing (the FBO stays, with
            // its rent paid), and a refund that fails keeps the FBO. The
            // refund joins this unit; a failure it logs rolls the unit back.
            UnitOfWork unit(GAME_DATA);
            G_WRAPPER::SetFBOGU(fboId);
            LocalDBData db(GAME_DATA, true);
            // Connections and missions that lead to the FBO go too: a new FBO
            // may get the freed id (highest + 1) and would inherit them.
            location_queries::DeleteFboRows(db, fboId, account);
            DataContList charters = MakeParamList({DataCont(icao), DataCont(account)});
            location_queries::DeleteChartersAt(db, &charters);
            mission_queries::DeleteFboMissions(db, MakeParamList({DataCont(fboId), DataCont(account)}));
            mission_queries::DeleteMissionsToFbo(db, MakeParamList({DataCont(fboId)}));
            // A successor becomes main only when the account has none left:
            // the FBO given up is never the main one, so marking the lowest
            // open FBO as well would leave the account with two.
            DataContList acc = MakeParamList({DataCont(account)});
            location_queries::MainFbo(db, &acc);
            if (!db.HasRow(0)) {
                DataContList other = MakeParamList({DataCont(fboId), DataCont(account)});
                location_queries::LowestOtherOpenFbo(db, &other);
                const uint32_t successor = db.HasRow(0) ? FboIdOf(db.GetValue(0u, 0)) : 0u;
                if (successor != 0) {
                    DataContList id = MakeParamList({DataCont(successor)});
                    location_queries::MakeMainFbo(db, &id);
                }
            }
            unit.Commit();
        }
    } catch (ErrorList&) {
        Refused();
        return;
    } catch (...) {
        error_log_write(2003100049, global_get_text(1) + "DeleteFBO(...)");
        Refused();
        return;
    }
    G_WRAPPER::ClearFBOCache();
    if (owner_) owner_->ReloadSubViews(false, XString(), 0, false);
    LoadDBData(false, true);
}

void FBOSubView::Refused() {
    // Rolled back whole: nothing is read again, so the list keeps the FBO
    // the player chose and the form what he typed.
    busy_notice::AnswerFailure(this);
}
