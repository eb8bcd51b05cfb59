#include "views/settings/accounts_sub_view.h"

#include "core/catch_all.h"
#include "core/xdatetime.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/mission_maintenance.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/settings_sub_view.h"
#include "views/settings/settings_view.h"
#include "database/table_defs.h"

namespace {

using settings_page::IsEmptyValue;

// "Not possible" and why a company cannot be changed now.
constexpr int kNotPossibleTitle = 1145;
constexpr int kChangeDuringFlightText = static_cast<int>(2612180201u);
// From this game state on a flight runs: its leg books to the active company.
constexpr int32_t kFlightRunning = 5;

// The settings pages' number rule: 50 to 400 kg, else 60; false when the
// typed text is no number.
bool CorrectPilotWeight(DataContList& values, settings_page::NumberReport& report) {
    const settings_page::NumberField* field = settings_page::FindNumberField("pilot_weight");
    if (!values.Contains("pilot_weight") || !field) return true;
    double kg = 0.0;
    if (!report.Check(*field, values.GetValue("pilot_weight"), kg)) return false;
    values.SetValue("pilot_weight", DataCont(static_cast<int>(kg)));
    return true;
}

// Empty texts are written as empty texts, not NULL.
void FillEmptyTexts(DataContList& values) {
    for (const char* name : {"logo_file_path", "manager_file_path", "manager_name"}) {
        if (values.Contains(name) && IsEmptyValue(values.GetValue(name))) values.SetValue(name, DataCont(XString()));
    }
}

}  // namespace

AccountsSubView::AccountsSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(dynamic_cast<XSettingsView*>(owner)) {
    SetDBBinding(GAME_DATA,
                 "account_id, difficulty, company_name, logo_file_path, account_amount, active, pilotpnts / "
                 "(pilotpnts_from / 5) AS pilot_rating, manager_file_path, manager_name, pilot_weight ",
                 "ts_account", "", "", "", "");
    SetUpdateTarget("ts_account", "account_id");
}

MsgBoxCallback AccountsSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnMessageBoxRet(answer, v, id); };
}

void AccountsSubView::OnPreCreateWindow() {
    SetElementDisabled("change", G_WRAPPER::GetGameState() >= kFlightRunning);
    LoadDBData(false, true);
}

void AccountsSubView::OnElementsCreated() {
    // Names reach the server copy: no edit takes more than its column.
    for (const char* name : {"company_name", "manager_name"}) SetEditMaxLength(name, kCopyNameChars);
    SetElementValue("reset_amount", DataCont(global_get_textures_path() + "yea.png"), "");
}

bool AccountsSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        if (elementId != 67) return true;
        for (const auto& [value, text] : {std::pair<int, int>{2, 939}, {1, 938}, {3, 940}}) {
            ComboRow r;
            r.elementId = 67;
            r.value = value;
            r.kind = 20;
            r.text = global_get_text(text);
            items.push_back(r);
        }
        return true;
    });
}

void AccountsSubView::OnButtonClicked(XString name) {
    if (name != "reset_amount") return;
    ShowMessageBoxWithId(500, DataCont(0), global_get_text(916), global_get_text(917), ResultCallback(), true);
}

void AccountsSubView::OnStandardButton(int style) {
    const bool writes = style == 202 || style == 203;
    if (writes && G_WRAPPER::GetGameState() >= kFlightRunning) {
        ShowMessageBox(DataCont(0), global_get_text(kNotPossibleTitle), global_get_text(kChangeDuringFlightText),
                       [](int, DataCont, int) {}, true);
        return;
    }
    XSubView::OnStandardButton(style);
}

void AccountsSubView::OnMessageBoxRet(int answer, DataCont v, int msgId) {
    if (msgId == 500) {
        if (answer != 6) return;
        busy_notice::Begin();
        try {
            ResetAccountAmmount();
        } catch (const ErrorList&) {
            // Logged when made; the balance stays.
            busy_notice::AnswerFailure(this);
        }
        return;
    }
    XSubView::OnMessageBoxRet(answer, v, msgId);
}

bool AccountsSubView::CheckSetActive() {
    return RethrowStyle(200811749u, "CheckSetActive(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        account_queries::ActiveAccountId(db);
        return db.HasRow(0);
    });
}

void AccountsSubView::ResetAccountAmmount() {
    RethrowStyle(2007190053u, "ResetAccountAmmount(...)", [&] {
        const uint32_t id = static_cast<uint32_t>(settings_page::AsInt(GetDBValue("account_id")));
        if (id == 0) return;
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(10000.0));
        params.Add(DataCont(id));
        account_queries::SetAccountAmount(db, &params);
        db.Close();
        G_WRAPPER::SetBalanceDisplay(10000.0);
    });
}

bool AccountsSubView::OnInsertDBData(DataContList& values, uint32_t&) {
    for (int i = 0; i < static_cast<int>(values.GetCount()); ++i) {
        const XString name = values.GetName(i);
        if (name == "active") {
            values.SetValue(i, DataCont(false));
        } else if (name == "company_name") {
            if (IsEmptyValue(values.GetValue(i))) {
                SetItemColor("company_name", GetColorOkGreen());
                return false;
            }
        }
    }
    settings_page::NumberReport weight;
    if (!CorrectPilotWeight(values, weight)) {
        ShowMessageBox(DataCont(0), weight.Title(), weight.Text(), [](int, DataCont, int) {}, true);
        return false;
    }
    values.Add(DataCont(0), "currency_id", "");
    values.Add(DataCont(5000.0), "account_amount", "");
    for (const char* zero : {"pilotpnts", "pilotpnts_from", "contrpts", "contrpts_from", "plane_flighthours",
                             "heli_flighthours"}) {
        values.Add(DataCont(0), zero, "");
    }
    values.Add(DataCont(XDateTime()), "last_sync", "");
    FillEmptyTexts(values);
    if (IsEmptyValue(values.GetValue("active"))) values.SetValue("active", DataCont(false));
    if (!settings_page::AsFlag(values.GetValue("active")) && !CheckSetActive()) {
        values.SetValue("active", DataCont(true));
    }
    createdText_ = global_get_text(344);
    if (!weight.Empty()) createdText_ += "\n" + weight.Text();
    return true;
}

bool AccountsSubView::OnUpdateDBData(DataContList& values) {
    deactivateOthers_ = false;
    reloadWhenStored_ = false;
    settings_page::NumberReport weight;
    const bool weightTaken = CorrectPilotWeight(values, weight);
    if (!weight.Empty() || !weightTaken)
        ShowMessageBox(DataCont(0), weight.Title(), weight.Text(), [](int, DataCont, int) {}, true);
    if (!weightTaken) return false;
    const DataCont difficulty = values.GetValue("difficulty");
    // A combo without a choice hands over 0.
    if (IsEmptyValue(difficulty) || settings_page::AsInt(difficulty) == 0) {
        values.SetValue("difficulty", DataCont(1));
    } else if (settings_page::AsInt(difficulty) != settings_page::AsInt(GetDBValue("difficulty")) &&
               settings_page::AsFlag(values.GetValue("active"))) {
        reloadWhenStored_ = true;
    }
    FillEmptyTexts(values);
    if (IsEmptyValue(values.GetValue("active"))) values.SetValue("active", DataCont(false));

    const bool wasActive = settings_page::AsFlag(GetDBValue("active"));
    const bool nowActive = settings_page::AsFlag(values.GetValue("active"));
    const bool exists = CheckSetActive();
    if (nowActive && exists) {
        deactivateOthers_ = true;
    } else if (!nowActive && !exists) {
        values.SetValue("active", DataCont(true));
    }
    if (wasActive != nowActive) reloadWhenStored_ = true;
    return true;
}

void AccountsSubView::OnRecordWrite(LocalDBData& db, bool inserting) {
    if (inserting || !deactivateOthers_) return;
    DataContList none;
    account_queries::DeactivateAllAccounts(db, &none);
}

void AccountsSubView::OnRecordWritten(LocalDBData&, bool) {
    // The active company as this write leaves it, taken once it is stored.
    G_WRAPPER::ActiveAccountChanging(AccountChange::Switch);
}

void AccountsSubView::OnRecordStored(bool inserted) {
    refresh_ = true;
    if (inserted) {
        ShowMessageBox(DataCont(0), global_get_text(343), createdText_, ResultCallback(), true);
    } else if (reloadWhenStored_) {
        reload_ = true;
    }
    deactivateOthers_ = false;
    reloadWhenStored_ = false;
}

void AccountsSubView::OnReadFinished(int) {
    // The write took the active company already (OnRecordWritten).
    refresh_ = false;
    if (reload_) {
        reload_ = false;
        G_WRAPPER::ReloadDifficultyRelated(owner_);
        if (owner_) owner_->SetVisible(true);
    }
    reload_ = false;
}
