#include "views/employees/employee_dialogs.h"

#include <cmath>
#include <ctime>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/aircraft_classes.h"
#include "game/employee_queries.h"
#include "game/invoice_entry_points.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/layouts/employee_raise_layout.h"
#include "ui/layouts/employee_shooling_layout.h"
#include "ui/layouts/employee_vacation_layout.h"
#include "views/dialogs/busy_notice.h"
#include "views/employees/employee_view_values.h"

using empl_view::IntOf;
using empl_view::UIntOf;

namespace {

constexpr uint32_t kAcceptFailure = 2010031747u;

XString Gain(int textId, int percent) {
    XString text = global_get_text(textId);
    global_str_replace_all(text, "#?1", std::to_string(percent));
    return text;
}

struct SchoolPrice {
    int weightClass;
    double price;
};
constexpr SchoolPrice kSchoolPrices[] = {{1, 15000.0}, {2, 15000.0}, {3, 25000.0}, {4, 34000.0},
                                         {5, 50000.0}, {6, 80000.0}, {7, 80000.0}, {0, 0.0}};

}  // namespace

namespace empl_dialogs {

XDateTime VacationEnd(XDateTime now, int days) {
    XDateTime end = now;
    for (int i = 0; i < days; ++i) {
        std::tm t = end.ToLocal();
        t.tm_mday += 1;
        t.tm_isdst = -1;
        end = XDateTime::FromSeconds(static_cast<int64_t>(std::mktime(&t)));
    }
    return end;
}

int VacationGain(int days) {
    switch (days) {
        case 1: return 10;
        case 2: return 20;
        case 3: return 30;
        default: return 0;
    }
}

int RaisePercent(int step) { return step >= 1 && step <= 5 ? step * 5 : 0; }

int RaiseMotivationGain(int step) {
    constexpr int kGain[] = {10, 20, 30, 35, 40};
    return step >= 1 && step <= 5 ? kGain[step - 1] : 0;
}

double RaisedMotivation(double m, double percent) {
    const double raised = m + m * percent / 100.0;
    return raised > 100.0 ? 100.0 : raised;
}

double SchoolingCost(int weightClass) {
    for (const SchoolPrice& p : kSchoolPrices)
        if (p.weightClass != 0 && p.weightClass == weightClass) return p.price;
    return 0.0;
}

XString WeightClassText(int weightClass, bool noJobs) {
    for (const WeightBracketRow& b : WeightBrackets()) {
        if (b.bracket != weightClass) continue;
        return DataCont(b.lower / 1000.0).GetText(2) + " - " + DataCont(b.upper / 1000.0).GetText(2) +
               (noJobs ? " tons MTOW (No jobs found!)" : " tons MTOW");
    }
    return XString();
}

XString PortraitFile(bool female, uint32_t faceIdx) {
    return global_get_textures_path() + (female ? "empl_female" : "empl_male") + std::to_string(faceIdx) + ".png";
}

void AddPortraits(const std::vector<DBRow>& rows, std::vector<texture_info>& out, bool listStyle) {
    for (const DBRow& r : rows) {
        const DBField* face = FindCell(r, "face_idx");
        const DBField* female = FindCell(r, "female");
        texture_info t;
        t.column = "face_idx";
        t.key = face ? static_cast<int32_t>(UIntOf(face->value)) : 0;
        if (listStyle) {
            t.flag1 = 0;
            t.flag2 = 0;
            t.number = 80;
        }
        t.file = PortraitFile(female && ValueToDouble(female->value) != 0.0, static_cast<uint32_t>(t.key));
        out.push_back(t);
    }
}

}  // namespace empl_dialogs

// ---- the shared frame ----

XEmployeeDialog::XEmployeeDialog(ElementDesc* table, const SubElementDesc* sub, XWindow* owner, Int_RECT area,
                                 ModalResultCallback cb, uint32_t emplId, const char* select, const char* choice,
                                 int titleText)
    : XDialogFrame(table, sub, owner, area, std::move(cb)), owner_(owner), emplId_(emplId), choice_(choice) {
    SetDBBinding(GAME_DATA, select, "ts_employee ", "ts_employee.account_id = @account@ AND ts_employee.status > 0 ");
    SetUp(global_get_text(titleText));
}

XWindow* XEmployeeDialog::Owner() const {
    // The toolkit hands a dialog whose opener went to the top-level window.
    return owner_ && OwnerWindow() == owner_ ? owner_ : nullptr;
}

// The employee id is bound, not text in the statement.
void XEmployeeDialog::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    empl_view::AppendCondition(where, "empl_id = ? ");
    params.Add(DataCont(emplId_));
}

void XEmployeeDialog::OnPreCreateWindow() { LoadDBData(false, 1); }

int XEmployeeDialog::OnWindowClosed(XWindow* child) {
    if (child == owner_) owner_ = nullptr;
    return 0;
}

DataCont XEmployeeDialog::Loaded(const char* column) {
    if (current >= 0) return GetDBValue(column);
    // While the rows are handed over no record is selected yet.
    if (rows.empty()) return DataCont();
    const DBField* f = FindCell(rows[0], column);
    return f ? f->value : DataCont();
}

void XEmployeeDialog::OnReadFinished(int) {
    const uint32_t face = UIntOf(Loaded("face_idx"));
    const bool female = IntOf(Loaded("female")) != 0;
    SetElementValue("kivra_bl_picture", DataCont(global_get_textures_path() + "office_bk.png"), "");
    SetElementValue("kivra_picture", DataCont(empl_dialogs::PortraitFile(female, face)), "");
    SetElementText("kivra_bl_picture",
                   Loaded("nachname").GetString() + ", " + Loaded("vorname").GetString());
    SetElementValue("shedule_text", DataCont(global_get_text(ExplanationText())), "");
    Fill();
}

bool XEmployeeDialog::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    items.clear();
    if (elementId != 5) return true;
    std::vector<std::pair<int, XString>> choices;
    Choices(choices);
    for (const auto& [value, text] : choices) items.push_back(empl_view::ComboItem(5, value, text));
    return true;
}

void XEmployeeDialog::OnButtonClicked(XString name) {
    if (name == "shedule_accept") {
        RunAccept();
        return;
    }
    Close();
}

void XEmployeeDialog::RunAccept() {
    const uint32_t id = UIntOf(Loaded("empl_id"));
    const int choice = IntOf(GetElementValue(choice_));
    bool stays = false;
    busy_notice::Begin();
    const bool done = dialogs::Handler(kAcceptFailure, "OnModalWinRet(...)", [&] {
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            if (!Accept(db, id, choice)) {
                stays = true;
                unit.Rollback();
                return;
            }
            unit.Commit();
        }
        if (XWindow* owner = Owner()) owner->LoadDBData(false, 1);
    });
    if (!done) {
        // Nothing changed (one unit); the dialog stays for another try.
        busy_notice::AnswerFailure(this);
        return;
    }
    if (!stays) Close();
}

// ---- vacation ----

XEmployeeVacation::XEmployeeVacation(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId)
    : XEmployeeDialog(layouts::XEmployeeVacationElements, layouts::XEmployeeVacationSubElements, owner, area,
                      std::move(cb), emplId,
                      "face_idx, female, fbo_id, weight_bracket, ts_employee.empl_id, vorname, nachname, "
                      "flighthours, employed_since, act_icao, salary_per_h, motivation, route_id, plane_id, status ",
                      "vac_days", 1176) {}

void XEmployeeVacation::Choices(std::vector<std::pair<int, XString>>& out) {
    out = {{1, "1"}, {2, "2"}, {3, "3"}};
}

void XEmployeeVacation::SetInfo(int days) {
    SetElementValue("vac_info", DataCont(Gain(1203, empl_dialogs::VacationGain(days))), "");
}

void XEmployeeVacation::Fill() {
    SetElementValue("vac_days", DataCont(1), "");
    SetInfo(IntOf(GetElementValue("vac_days")));
}

void XEmployeeVacation::OnValueChanged(XString name, DataCont v) {
    if (name == "vac_days") SetInfo(IntOf(v));
}

bool XEmployeeVacation::Accept(LocalDBData& db, uint32_t emplId, int days) {
    const XDateTime now;
    const XDateTime till = empl_dialogs::VacationEnd(now, days);
    DataContList key = MakeParamList({DataCont(emplId)});
    employee_queries::EmployeeMotivation(db, &key);
    const double m = db.GetValue(0u, 0).AsDouble();
    const double raised = empl_dialogs::RaisedMotivation(m, empl_dialogs::VacationGain(days));
    DataContList p = MakeParamList({DataCont(40), DataCont(raised), DataCont(now), DataCont(till), DataCont(emplId)});
    employee_queries::RequestEmployeeVacation(db, &p);
    return true;
}

// ---- raise ----

XEmployeeRaise::XEmployeeRaise(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId)
    : XEmployeeDialog(layouts::XEmployeeRaiseElements, layouts::XEmployeeRaiseSubElements, owner, area,
                      std::move(cb), emplId,
                      "face_idx, female, fbo_id, weight_bracket, ts_employee.empl_id, vorname, nachname, "
                      "flighthours, employed_since, act_icao, salary_per_h, motivation, route_id, plane_id, status ",
                      "increase", 1244) {}

void XEmployeeRaise::Choices(std::vector<std::pair<int, XString>>& out) {
    out = {{1, "5"}, {2, "10"}, {3, "15"}, {4, "20"}, {5, "25"}};
}

void XEmployeeRaise::SetRaiseInfo(int step) {
    XString text = global_get_text(1203);
    if (step >= 1 && step <= 5) global_str_replace_all(text, "#?1", std::to_string(empl_dialogs::RaiseMotivationGain(step)));
    SetElementValue("raise_info", DataCont(text), "");
}

void XEmployeeRaise::Fill() {
    SetElementValue("increase", DataCont(1), "");
    SetRaiseInfo(IntOf(GetElementValue("increase")));
}

void XEmployeeRaise::OnValueChanged(XString name, DataCont v) {
    if (name == "increase") SetRaiseInfo(IntOf(v));
}

bool XEmployeeRaise::Accept(LocalDBData& db, uint32_t emplId, int step) {
    DataContList key = MakeParamList({DataCont(emplId)});
    employee_queries::EmployeeSalaryAndMotivation(db, &key);
    const double s = db.GetValue(0u, 0).AsDouble();
    const double m = db.GetValue(1u, 0).AsDouble();
    const double motivation = empl_dialogs::RaisedMotivation(m, empl_dialogs::RaiseMotivationGain(step));
    const double salary = s + s * empl_dialogs::RaisePercent(step) / 100.0;
    DataContList p = MakeParamList({DataCont(motivation), DataCont(salary), DataCont(emplId)});
    employee_queries::SetEmployeeMotivationAndSalary(db, &p);
    return true;
}

// ---- schooling ----

XEmployeeShooling::XEmployeeShooling(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId)
    : XEmployeeDialog(layouts::XEmployeeShoolingElements, layouts::XEmployeeShoolingSubElements, owner, area,
                      std::move(cb), emplId,
                      "face_idx, female, weight_bracket, ts_employee.empl_id, vorname, nachname, motivation ",
                      "weight_bracket_to_choose", 1229) {}

void XEmployeeShooling::Choices(std::vector<std::pair<int, XString>>& out) {
    const int level = G_WRAPPER::GetMaxWeightClassForLevel();
    const int held = IntOf(Loaded("weight_bracket"));
    for (const WeightBracketRow& b : WeightBrackets()) {
        if (b.bracket <= held) continue;
        out.emplace_back(b.bracket, empl_dialogs::WeightClassText(b.bracket, b.bracket > level));
    }
}

void XEmployeeShooling::Fill() {
    SetElementValue("raise_info", DataCont(global_get_text(1231)), "");
    ReloadComboData("weight_bracket_to_choose");
}

void XEmployeeShooling::OnValueChanged(XString name, DataCont v) {
    if (name == "weight_bracket_to_choose") SetCostToPay(IntOf(v));
}

// The field's amount tag shows the stored euros in the display currency,
// with its code.
void XEmployeeShooling::SetCostToPay(int weightClass) {
    SetElementValue("to_pay", DataCont(GetShoolCost(weightClass)), "");
}

void XEmployeeShooling::OnButtonClicked(XString name) {
    if (name != "shedule_accept") {
        Close();
        return;
    }
    const double price = GetShoolCost(IntOf(GetElementValue(choice_)));
    if (price <= 0.0) return;
    bool enough = false;
    dialogs::Handler(kAcceptFailure, "OnModalWinRet(...)",
                     [&] { enough = !(price > G_WRAPPER::GetAccountAmountInCurrency(true)); });
    if (!enough) {
        ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(1146), {}, true);
        return;
    }
    RunAccept();
}

// The class, the motivation and the paid invoice are one unit: a failed
// invoice keeps the old class.
bool XEmployeeShooling::Accept(LocalDBData& db, uint32_t emplId, int weightClass) {
    const double price = GetShoolCost(weightClass);
    const double motivation = empl_dialogs::RaisedMotivation(ValueToDouble(Loaded("motivation")), 20.0);
    DataContList p = MakeParamList({DataCont(motivation), DataCont(weightClass), DataCont(weightClass), DataCont(emplId)});
    employee_queries::SetEmployeeSchooling(db, &p);
    G_WRAPPER::SetShoolInvoice(emplId, price);
    return true;
}
