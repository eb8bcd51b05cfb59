#include "views/employees/employee_hiring.h"

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/employee_queries.h"
#include "game/settings.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/layouts/hire_employees_view_layout.h"
#include "ui/layouts/offer_employees_view_layout.h"
#include "views/dialogs/busy_notice.h"
#include "views/employees/employee_dialogs.h"
#include "views/employees/employee_view_values.h"
#include "views/employees/employee_view_values.h"

using empl_view::IntOf;
using empl_view::UIntOf;

namespace {

constexpr int kHireQuestion = 310;

}  // namespace

namespace empl_hiring {

bool DecideOffer(double requested, double offered) {
    if (requested == 0.0) return false;
    const double d = global_round(offered - requested, 2) / (requested / 100.0);
    if (d >= 80.0) return false;
    if (d > 0.0) return true;
    if (d == 0.0) return false;
    const double s = -d;
    if (s <= 5.0) return global_get_random(0, 1) == 1;
    if (s <= 10.0) return global_get_random(0, 2) == 1;
    if (s <= 15.0) return global_get_random(0, 5) == 3;
    return global_get_random(0, 8) == 6;
}

}  // namespace empl_hiring

// ---- the applicant market ----

XHireEmployeesView::XHireEmployeesView(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XHireEmployeesViewElements, layouts::XHireEmployeesViewSubElements, owner, area,
                   std::move(cb)),
      owner_(owner) {
    DropCallback();
    SetDBBinding(GAME_DATA,
                 "face_idx, female, empl_id, vorname, nachname, flighthours, request_salary_per_h, offer_done, "
                 "motivation, efficiency, max_weight_bracket ",
                 "ts_employee ", "ts_employee.status <= 0 AND gesperrt = 0 AND account_id = @account@ ");
    SetUp(global_get_text(396));
}

XWindow* XHireEmployeesView::Owner() const { return owner_ && OwnerWindow() == owner_ ? owner_ : nullptr; }

void XHireEmployeesView::OnElementsCreated() { SetWindowTitle(global_get_text(488)); }

void XHireEmployeesView::OnPreCreateWindow() {
    SetElementDisabled("max_weight_bracket", true);
    LoadDBData(false, 1);
}

void XHireEmployeesView::OnSelectionChanged(int32_t) {
    const bool offered = ValueToDouble(GetDBValue("offer_done")) != 0.0;
    requested_ = ValueToDouble(GetDBValue("request_salary_per_h"));
    motivation_ = ValueToDouble(GetDBValue("motivation"));
    ShowElement("make_offer", !offered);
}

bool XHireEmployeesView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2103261455u, "OnGetComboData(...)", [&] {
        items.clear();
        if (elementId != 5) return true;
        const int top = static_cast<int>(ValueToDouble(GetDBValue("max_weight_bracket")));
        for (int k = 1; k <= 7; ++k) {
            ComboRow row = empl_view::ComboItem(5, k, empl_dialogs::WeightClassText(k, false));
            row.disabled = k > top ? 1 : 0;
            items.push_back(row);
        }
        return true;
    });
}

bool XHireEmployeesView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        if (rows.empty()) return true;
        out.clear();
        empl_dialogs::AddPortraits(rows, out, false);
        return true;
    });
}

void XHireEmployeesView::OnButtonClicked(XString name) {
    const uint32_t id = UIntOf(GetDBValue("empl_id"));
    if (id == 0) return;
    if (name == "hire_emoloyee") {
        XString text = global_get_text(1035);
        global_str_replace_all(text, "#?1",
                               GetDBValue("nachname").GetString() + ", " + GetDBValue("vorname").GetString());
        ShowMessageBoxWithId(kHireQuestion, DataCont(0), global_get_text(1034), text,
                             [this](int a, DataCont v, int box) { OnModalWinRet(a, v, box); }, true);
    } else if (name == "make_offer") {
        OpenModalWindow("OfferEmployee", this, {}, DataCont(requested_));
    }
}

void XHireEmployeesView::OnModalWinRet(int answer, DataCont, int boxId) {
    if (boxId != kHireQuestion) return;
    if (answer == 6) {
        busy_notice::Begin();
        const bool hired = dialogs::Handler(2010031747u, "OnModalWinRet(...)", [&] {
            LocalDBData db(GAME_DATA, true);
            const uint32_t id = UIntOf(GetDBValue("empl_id"));
            DataContList p = MakeParamList({DataCont(10), DataCont(G_WRAPPER::GetActPeriode() + 1),
                                            DataCont(G_WRAPPER::GetActAbrechMinute()), DataCont(id)});
            employee_queries::HireApplicant(db, &p);
            if (XWindow* owner = Owner()) owner->LoadDBData(false, 1);
        });
        if (!hired) busy_notice::AnswerFailure(Owner() ? Owner() : this);
    }
    Close();
}

bool XHireEmployeesView::SaveOffer(double salary, XWindow* answerOver) {
    busy_notice::Begin();
    const bool saved = dialogs::Handler(2009241555u, "OnModalWinRet(...)", [&] {
        const uint32_t id = UIntOf(GetDBValue("empl_id"));
        double motivation = motivation_;
        if (salary > requested_) {
            motivation += global_get_random_double(15.0, 50.0);
            if (motivation > 100.0) motivation = 100.0;
        }
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(salary), DataCont(motivation), DataCont(id)});
        employee_queries::SaveApplicantOffer(db, &p);
        motivation_ = motivation;
        LoadDBData(false, 1);
    });
    if (!saved) busy_notice::AnswerFailure(answerOver ? answerOver : this);
    return saved;
}

// ---- the salary offer ----

XOfferEmployeesView::XOfferEmployeesView(XWindow* owner, Int_RECT area, double requestedSalary)
    : XDialogFrame(layouts::XOfferEmployeesViewElements, nullptr, owner, area, {}),
      hire_(dynamic_cast<XHireEmployeesView*>(owner)),
      requested_(global_round(requestedSalary, 2)) {
    // The layout's frame record is the hiring view's 650 x 500.
    SetDialogSize(300, 230);
    InitWindow();
}

XHireEmployeesView* XOfferEmployeesView::Hiring() const {
    return hire_ && OwnerWindow() == static_cast<XWindow*>(hire_) ? hire_ : nullptr;
}

void XOfferEmployeesView::InitWindow() {
    SetUp("");
    SetElementDisabled("org_salary_per_h", true);
    SetElementTextColor("org_salary_per_h", GetColorGreen());
    SetElementValue("org_salary_per_h", DataCont(requested_), "");
}

void XOfferEmployeesView::OnPreCreateWindow() {
    const int32_t currency = G_WRAPPER::GetCurrency();
    if (currency == 3) {
        requested_ = global_round(global_eur_to_gbp(requested_), 2);
    } else if (currency == 2) {
        requested_ = global_round(global_eur_to_usd(requested_), 2);
    }
    SetElementValue("salary_per_h", DataCont(requested_), "");
}

void XOfferEmployeesView::OnButtonClicked(XString name) {
    if (name != "offer_ok") return;
    if (accepted_) {
        Close();
        return;
    }
    SetElementText("check_info", "");
    SetElementText("check_result", "");
    offered_ = global_round(ValueToDouble(GetElementValue("salary_per_h")), 2);
    SetElementValue("salary_per_h", DataCont(offered_), "");
    if (offered_ > 0.0 && !global_is_equal(requested_, offered_, 0.001)) {
        SetElementDisabled("salary_per_h", true);
        SetElementDisabled("offer_ok", true);
        checking_ = true;
        seconds_ = 0;
    }
}

bool XOfferEmployeesView::OnDraw(Int_RECT client) {
    XDialogFrame::OnDraw(client);
    if (!checking_) return true;
    const int64_t now = zclock::SteadyNs();
    if (now - lastDotNs_ >= 500'000'000LL) {
        static const char* const kDots[] = {"", "", " .", " ..", " ..."};
        const XString dots = kDots[dotPhase_ <= 4 ? dotPhase_ : 0];
        if (dotPhase_ >= 4) dotPhase_ = 0;
        const int text = seconds_ >= 8 ? 1022 : seconds_ >= 5 ? 1023 : 1024;
        SetElementText("check_info", global_get_text(text) + dots);
        lastDotNs_ = now;
        ++dotPhase_;
    }
    if (now - lastSecondNs_ >= 1'000'000'000LL) {
        ++seconds_;
        lastSecondNs_ = now;
    }
    if (seconds_ >= 10) {
        checking_ = false;
        CheckOffer();
    }
    return true;
}

void XOfferEmployeesView::CheckOffer() {
    bool accepted = false;
    if (requested_ != 0.0) {
        SetElementDisabled("salary_per_h", false);
        SetElementDisabled("offer_ok", false);
        SetElementText("check_info", "");
        accepted = empl_hiring::DecideOffer(requested_, offered_);
    }
    if (!accepted) {
        SetElementText("check_result", global_get_text(1026));
        SetElementTextColor("salary_per_h", GetColorRed());
        return;
    }
    const int32_t currency = G_WRAPPER::GetCurrency();
    double euros = offered_;
    if (currency == 3) {
        euros = global_round(global_gbp_to_eur(offered_), 2);
    } else if (currency == 2) {
        euros = global_round(global_usd_to_eur(offered_), 2);
    }
    // The hiring view may have closed during the check: nothing to store into.
    // An offer it could not store was not made: the view stays as before the
    // press, with the box over it.
    if (XHireEmployeesView* hire = Hiring(); hire && !hire->SaveOffer(euros, this)) return;
    offered_ = euros;
    SetElementValue("org_salary_per_h", DataCont(offered_), "");
    SetElementText("check_result", global_get_text(1025));
    SetElementTextColor("salary_per_h", GetColorGreen());
    SetElementDisabled("salary_per_h", true);
    SetElementText("offer_ok", global_get_text(1166));
    accepted_ = true;
}
