#include "views/company/finance_views.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/airport_fees.h"
#include "game/location_queries.h"
#include "game/settings.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr int32_t kPeriodMinutes = 1200;
constexpr uint32_t kPayOffQuestion = 130;
constexpr double kOverdraftLimit = -20000.0;

XString Fixed2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return XString(buf);
}

double SecondsSince(int64_t ns) { return static_cast<double>(zclock::SteadyNs() - ns) / 1e9; }

}  // namespace

namespace bank {

PayOff PayOffLoan(uint32_t loanId) {
    // The deletion and the debit stand or fall together.
    UnitOfWork unit(GAME_DATA);
    LocalDBData db(GAME_DATA, true);
    const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
    DataContList key = MakeParamList({DataCont(loanId)});
    account_queries::LoanOutstanding(db, &key);
    const bool found = db.HasRow(0);
    const double outstanding = found ? db.GetValue(0u, 0).AsDouble() : 0.0;
    const double rest = global_round(balance - outstanding, 2);
    if (!(rest > kOverdraftLimit)) return PayOff::Refused;
    // Without the loan's row there is nothing to pay off: a debit of 0
    // would change no balance, so none is booked and nothing reloads.
    if (!found) return PayOff::NoLoan;
    account_queries::DeleteLoan(db, &key);
    G_WRAPPER::UpdateAccountAmount(-outstanding);
    unit.Commit();
    return PayOff::Paid;
}

}  // namespace bank

// ---- cost forecast ----

FinanzenSubView::FinanzenSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    lastReloadNs_ = zclock::SteadyNs();
    SetDBBinding(
        GAME_DATA,
        "cost_id, per_id, abrech_minutes / 60 AS abrech_hour, abrech_info, amount, fut_amount, name, "
        "description",
        "tt_cost_per_overview", "", "abrech_minutes, cost_id", "", "");
}

void FinanzenSubView::OnGetDBWhere(XString&, XString&, XString&, XString&, XString&, DataContList&) {
    BuildCostOverview();
}

void FinanzenSubView::BuildCostOverview() {
    overviewBuilt_ = SwallowStyle(2005081349u, "OnGetTimeBarData(...)", false, [&] {
        const int64_t P = shownPeriod_;
        const int64_t C = currentPeriod_;
        const int account = G_WRAPPER::GetActAccount();
        double m = G_WRAPPER::GetActAbrechMinute();
        if (P > C) m = kPeriodMinutes;
        if (P < C) m = 0.0;
        entries_.clear();

        const auto add = [&](std::string source, int64_t sourceMinute, double euros, XString name,
                             XString description) {
            CostEntry e;
            e.source = std::move(source);
            e.minute = static_cast<int32_t>(std::min<int64_t>(sourceMinute, kPeriodMinutes));
            int64_t due = 0;
            if (P > C)
                due = (P - C) * kPeriodMinutes + e.minute;
            else if (P == C)
                due = e.minute - static_cast<int64_t>(m);
            if (due < 0) due = 0;
            e.dueText = global_get_text(701) + " ~ " + std::to_string(due / 60) + global_get_text(702);
            e.amount = G_WRAPPER::ToDisplayCurrency(euros);
            e.name = std::move(name);
            e.description = std::move(description);
            entries_.push_back(std::move(e));
        };

        {
            LocalDBData db(GAME_DATA, true);
            DataContList p =
                MakeParamList({DataCont(static_cast<uint32_t>(P)), DataCont(account), DataCont(0)});
            account_queries::EmployeesBilledInPeriod(db, &p);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const double minutes = db.GetValue(4, r).AsDouble() - db.GetValue(5, r).AsDouble();
                // The billed flight hours: both columns hold minutes. The line reads "Flight
                // hours" and the amount is these hours times the rate, so it shows these hours,
                // not the period's running minute (which is the same for every employee).
                const double hours = minutes / 60.0;
                add("employee " + db.GetValue(6, r).GetText(0), db.GetValue(2, r).ConvertTo(DC_INT).GetInt(),
                    hours * db.GetValue(3, r).AsDouble(),
                    global_get_text(1195),
                    db.GetValue(0, r).GetString() + ", " + db.GetValue(1, r).GetString() + ": " +
                        global_get_text(47) + " - " + Fixed2(hours));
            }

            DataContList pa = MakeParamList({DataCont(static_cast<uint32_t>(P)), DataCont(account)});
            location_queries::RentedFbosBilledInPeriod(db, &pa);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const XString icao = db.GetValue(0, r).GetString();
                add("fbo " + db.GetValue(2, r).GetText(0), db.GetValue(1, r).ConvertTo(DC_INT).GetInt(),
                    G_WRAPPER::GetFBOCost(icao),
                    global_get_text(266), icao);
            }

            account_queries::LoansBilledInPeriod(db, &pa);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const int64_t rate = db.GetValue(1, r).ConvertTo(DC_INT).GetInt();
                const int64_t rates = db.GetValue(2, r).ConvertTo(DC_INT).GetInt();
                add("loan " + db.GetValue(5, r).GetText(0), db.GetValue(4, r).ConvertTo(DC_INT).GetInt(),
                    db.GetValue(3, r).AsDouble(),
                    global_get_text(1380),
                    db.GetValue(0, r).GetString() + ": " + std::to_string(rate + 1) + " \\ " +
                        std::to_string(rates));
            }

            DataContList pp = MakeParamList({DataCont(static_cast<uint32_t>(P)), DataCont(account),
                                             DataCont(account), DataCont(account)});
            aircraft_queries::ParkedPlanesBilledInPeriod(db, &pp);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const int type = db.GetValue(0, r).ConvertTo(DC_INT).GetInt();
                const XString icao = db.GetValue(5, r).GetString();
                XString name;
                if (type == 2)
                    name = "Hangar " + global_get_text(299) + " " + icao;
                else if (type == 1)
                    name = "Tie down " + global_get_text(299) + " " + icao;
                else
                    name = global_get_text(177);
                add("parking " + db.GetValue(6, r).GetText(0), db.GetValue(3, r).ConvertTo(DC_INT).GetInt(),
                    G_WRAPPER::GetHangarCost(icao, db.GetValue(4, r).AsDouble(), static_cast<uint32_t>(type)),
                    name, db.GetValue(2, r).GetString() + " / " + db.GetValue(1, r).GetString());
            }
        }

        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const CostEntry& a, const CostEntry& b) { return a.minute < b.minute; });
        // A cost keeps its id while the page lives: a reload finds the
        // selected cost by it wherever the cost now stands.
        for (CostEntry& e : entries_) {
            auto [it, added] = costIds_.try_emplace(e.source, nextCostId_ + 1);
            if (added) ++nextCostId_;
            e.id = it->second;
        }
        // The list's order: by minute, then by id.
        std::sort(entries_.begin(), entries_.end(), [](const CostEntry& a, const CostEntry& b) {
            return a.minute != b.minute ? a.minute < b.minute : a.id < b.id;
        });

        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData writer(GAME_DATA, true);
            account_queries::ClearCostOverview(writer);
            double balance = G_WRAPPER::GetAccountAmountInCurrency(false);
            for (const CostEntry& e : entries_) {
                balance -= e.amount;
                DataContList row = MakeParamList({DataCont(e.id), DataCont(0), DataCont(e.minute),
                                                  DataCont(e.dueText), DataCont(e.amount), DataCont(balance),
                                                  DataCont(e.name), DataCont(e.description)});
                account_queries::InsertCostOverview(writer, &row);
            }
            unit.Commit();
        }
        ReloadTimeBar("cost_oberview_bar");
        return true;
    });
}

void FinanzenSubView::OnGetTimeBarData(uint32_t, std::vector<TimeBarEntry>& entries, double& minutes) {
    const int period = G_WRAPPER::GetActPeriode();
    currentPeriod_ = period > 0 ? static_cast<uint32_t>(period) : 0u;
    if (shownPeriod_ > currentPeriod_)
        minutes = 0.0;
    else if (shownPeriod_ < currentPeriod_)
        minutes = kPeriodMinutes;
    else
        minutes = G_WRAPPER::GetActAbrechMinute();
    for (const CostEntry& c : entries_) {
        TimeBarEntry e;
        e.id = static_cast<int>(c.id);
        e.minute = c.minute;
        e.text = c.name + ": " + c.description + " (" + c.dueText + ")";
        e.amount = Fixed2(c.amount);
        entries.push_back(std::move(e));
    }
    lastReloadNs_ = zclock::SteadyNs();
}

void FinanzenSubView::OnPreCreateWindow() {
    // The period is read when the page is first shown, not with the window.
    const int period = G_WRAPPER::GetActPeriode();
    currentPeriod_ = period > 0 ? static_cast<uint32_t>(period) : 0u;
    shownPeriod_ = currentPeriod_;
    LoadDBData(false, 1);
    lastReloadNs_ = zclock::SteadyNs();
}

bool FinanzenSubView::OnDraw(Int_RECT) {
    if (SecondsSince(lastReloadNs_) >= (overviewBuilt_ ? 60.0 : 1.0)) {
        // The player's cost stays selected, and marked on the time bar.
        ReloadKeepingRecord("cost_id");
        lastReloadNs_ = zclock::SteadyNs();
    }
    return true;
}

void FinanzenSubView::OnReadFinished(int) { lastReloadNs_ = zclock::SteadyNs(); }

bool FinanzenSubView::OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) {
    lastReloadNs_ = zclock::SteadyNs();
    return false;
}

void FinanzenSubView::OnSelectionChanged(int32_t) {
    SetElementValue("act_per", DataCont(currentPeriod_), "");
    SetElementValue("sel_per", DataCont(shownPeriod_), "");
    SetTimeBarSelection("cost_oberview_bar", FboIdOf(GetDBValue("cost_id")));
}

void FinanzenSubView::OnButtonClicked(XString name) {
    if (name == "prev_butt") {
        if (shownPeriod_ <= 1) return;
        --shownPeriod_;
    } else if (name == "next_butt") {
        ++shownPeriod_;
    } else {
        return;
    }
    LoadDBData(false, 1);
}

// ---- bank and loans ----

BankSubView::BankSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "loan_id, loan_name, per_id, abrech_minutes, amount, interest_rate * 100 AS interest_rate, "
                 "cost_perc * 100 AS cost_perc, amount_sum, outstanding, curr_rate, rates",
                 "tb_loans", "account_id = @account@ AND status = 10 ", "loan_id", "", "");
}

MsgBoxCallback BankSubView::AnswerCallback() {
    return [this](int answer, DataCont v, int id) { CheckIfLoanActive(answer, v, id); };
}

void BankSubView::OnElementsCreated() {
    const XString tex = global_get_textures_path();
    SetElementValue("get_loan", DataCont(tex + "contracts_small.png"), "");
    SetElementValue("pay_loan", DataCont(tex + "billing.png"), "");
}

void BankSubView::OnPreCreateWindow() { LoadDBData(false, 1); }

bool BankSubView::OnGetComboData(uint32_t, std::vector<ComboRow>&) { return true; }

void BankSubView::OnButtonClicked(XString name) {
    if (name == "get_loan") {
        OpenModalWindow("GetLoan", this, [](DataCont, bool) {});
    } else if (name == "pay_loan") {
        double amount = GetDBValue("outstanding").AsDouble();
        XString currency;
        switch (G_WRAPPER::GetCurrency()) {
            case 1:
                currency = " EUR";
                break;
            case 2:
                amount = global_round(global_eur_to_usd(amount), 2);
                currency = " USD";
                break;
            case 3:
                amount = global_round(global_eur_to_gbp(amount), 2);
                currency = " GBP";
                break;
            default:
                break;
        }
        std::string text = global_get_text(1381);
        global_str_replace_all(text, "#?1", std::string(Fixed2(amount) + " " + currency));
        ShowMessageBoxWithId(kPayOffQuestion, DataCont(0), global_get_text(1379), XString(text),
                             AnswerCallback(), true);
    }
}

void BankSubView::CheckIfLoanActive(int answer, DataCont, int msgId) {
    if (msgId != static_cast<int>(kPayOffQuestion) || answer != 6) return;
    busy_notice::Begin();
    const std::optional<bank::PayOff> result =
        SwallowStyle(2202241416u, "CheckIfLoanActive(...)", std::optional<bank::PayOff>(), [&] {
            return std::optional<bank::PayOff>(bank::PayOffLoan(FboIdOf(GetDBValue("loan_id"))));
        });
    if (!result) {
        // Nothing was booked: the deletion and the debit are one unit.
        busy_notice::AnswerFailure(this);
    } else if (*result == bank::PayOff::Refused) {
        ShowMessageBox(DataCont(0), global_get_text(1390), global_get_text(1146), AnswerCallback(), true);
    } else if (*result == bank::PayOff::Paid) {
        LoadDBData(false, 1);
    }
}
