#include "game/account_change.h"

#include <atomic>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/aircraft_records.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "ui/busy_notice.h"

namespace {

// The follow-ups a change leaves for the simulator thread.
struct AccountChangeState {
    // A follow whose read failed: tried again each tick until memory follows.
    std::atomic<int> retry{-1};  // the AccountChange to retry with, -1: none
    // The loaded aircraft's owner in the simulator is set anew after a switch.
    std::atomic<bool> aircraftPending{false};
};

AccountChangeState g_change;

constexpr const char* kChangeManager = "Brask";
constexpr const char* kChangeManagerImage = "brask.png";

// A text holding exactly one NUL counts as empty.
bool IsBlankText(const XString& text) { return text.empty() || (text.size() == 1 && text[0] == '\0'); }

void TellFollowBusy() {
    if (!CppSQLite3DB::OnSimulatorThread()) return;
    Seam<ShellNotices>::Get().SetInfoMessage(global_get_text(static_cast<int>(busy_notice::kBusyText)));
}

}  // namespace

namespace G_WRAPPER {

bool ReadActiveAccount(LocalDBData& db, ActiveAccountRecord& out) {
    account_queries::ActiveAccountRecords(db);
    if (!db.HasRow(0)) return false;
    out.id = db.GetValue(0, 0).GetUInt();
    out.logo = db.GetValue(1, 0).GetString();
    out.managerImage = db.GetValue(2, 0).GetString();
    out.managerName = db.GetValue(3, 0).GetString();
    out.difficulty = db.GetValue(4, 0).GetUInt();
    out.pilotWeight = db.GetValue(5, 0).GetUInt();
    if (IsBlankText(out.managerImage)) out.managerImage = global_get_textures_path() + kChangeManagerImage;
    if (out.managerName == "1") {
        out.managerName = kChangeManager;
        DataContList params;
        params.Add(DataCont(out.managerName));
        params.Add(DataCont(out.id));
        account_queries::SetManagerName(db, &params);
    } else if (IsBlankText(out.managerName)) {
        out.managerName = kChangeManager;
    }
    return true;
}

void ActiveAccountChanging(AccountChange why) {
    ActiveAccountRecord rec;
    bool found = false;
    {
        LocalDBData db(GAME_DATA, true);
        found = ReadActiveAccount(db, rec);
    }
    if (!found) return;
    UnitOfWork::AfterCommitOrNow(GAME_DATA, [rec, why] { TakeActiveAccount(rec, why); });
}

void TakeActiveAccount(const ActiveAccountRecord& rec, AccountChange why) {
    const uint32_t held = static_cast<uint32_t>(GetActAccountCached());
    SetAccountCache(rec.difficulty, rec.pilotWeight, rec.managerName, rec.logo, rec.managerImage);
    // A retry of an earlier read is answered by this one.
    g_change.retry.store(-1);
    // The same company (its record changed), or the first load of the
    // start while none was held: nothing of another company is in memory.
    const bool edit = held == rec.id && why == AccountChange::Switch;
    const bool firstLoad = held == 0 && why == AccountChange::Start;
    if (edit || firstLoad) {
        SetActiveAccountId(rec.id);
        return;
    }
    // The id first: a fill that reads after the count moved reads the new
    // company. The windows hear of it once the resets have run, and then
    // the new company's balance.
    StoreActiveAccountId(rec.id);
    ResetAccountStates(why);
    if (why == AccountChange::Switch) g_change.aircraftPending.store(true);
    TellAccountChanged();
    RefreshBalanceDisplay();
}

bool FollowActiveAccount(AccountChange why) {
    try {
        ActiveAccountRecord rec;
        bool found = false;
        {
            LocalDBData db(GAME_DATA, true);
            found = ReadActiveAccount(db, rec);
        }
        if (!found) {
            g_change.retry.store(-1);
            return true;
        }
        const bool another = static_cast<uint32_t>(GetActAccountCached()) != rec.id;
        TakeActiveAccount(rec, another ? why : AccountChange::Switch);
        return true;
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        error_log_write(2008041417u, global_get_text(1) + "SetActAccount(...)");
    }
    if (g_change.retry.exchange(static_cast<int>(why)) < 0) TellFollowBusy();
    return false;
}

void DeliverAccountChange() {
    const int retry = g_change.retry.load();
    if (retry >= 0) FollowActiveAccount(static_cast<AccountChange>(retry));
    if (!RereadActAirplaneForAccount()) return;
    if (g_change.aircraftPending.exchange(false))
        Seam<ShellAircraft>::Get().ApplyAirplaneState(0, 0, true);
}

void ResetAccountChangeState() {
    g_change.retry.store(-1);
    g_change.aircraftPending.store(false);
}

}  // namespace G_WRAPPER

namespace {
void account_change_dirty(std::vector<std::string>& dirty) {
    if (g_change.retry.load() >= 0 || g_change.aircraftPending.load()) dirty.emplace_back("account change");
}
}  // namespace
ZL_REGISTER_RESET("account change", ResetLayer::Game, G_WRAPPER::ResetAccountChangeState, account_change_dirty)
