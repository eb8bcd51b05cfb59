#include "views/employees/employee_pages.h"

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/employee_queries.h"
#include "game/location_queries.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "views/employees/employee_view_values.h"

using empl_view::IntOf;
using empl_view::UIntOf;

namespace {

// Combo providers pass failures on to the combo as ErrorList.
template <class F>
bool ComboGuard(uint32_t code, F&& f) {
    return RethrowStyle(code, "OnGetComboData(...)", [&] {
        f();
        return true;
    });
}

}  // namespace

// ---- the employee page ----

XEmployeeSubView::XEmployeeSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "1 AS face_idx, ts_employee.empl_id, vorname, nachname, ts_employee.flighthours, employed_since, "
                 "salary_per_h, motivation, act_icao, status ",
                 "ts_employee ", "ts_employee.account_id = @account@ AND ts_employee.status > 0 ");
}

void XEmployeeSubView::OnPreCreateWindow() {
    ShowElement("status", false);
    LoadDBData(false, 1);
}

bool XEmployeeSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "employee_routes_view") return false;
    route_ = new EmployeeRouteSubView(d, this, area);
    out = route_;
    return true;
}

void XEmployeeSubView::OnSelectionChanged(int32_t) {
    if (route_) route_->ReloadReplacingRead();
}

bool XEmployeeSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return ComboGuard(2602202304u, [&] {
        items.clear();
        if (elementId != 903) return;
        const std::pair<int, int> names[] = {{10, 1049}, {30, 1058}, {40, 1051}, {50, 1052}};
        for (const auto& [value, text] : names) items.push_back(empl_view::ComboItem(903, value, global_get_text(text)));
    });
}

bool XEmployeeSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        out.clear();
        texture_info t;
        t.column = "face_idx";
        t.key = 1;
        t.file = global_get_textures_path() + "pilot.png";
        t.flag1 = 1;
        out.push_back(t);
        return true;
    });
}

void XEmployeeSubView::OnButtonClicked(XString name) {
    if (name == "hire_contr") OpenModalWindow("HireEmployee", this, {});
}

// ---- the route view ----

EmployeeRouteSubView::EmployeeRouteSubView(ElementDesc desc, XEmployeeSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "ts_employee.empl_id, vorname, nachname, flighthours, employed_since, act_icao, salary_per_h, "
                 "motivation, route_id, plane_id, status ",
                 "ts_employee ", "ts_employee.account_id = @account@ AND ts_employee.status > 0 ");
    SetUpdateTarget("ts_employee", "empl_id");
}

void EmployeeRouteSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                        DataContList& params) {
    empl_view::AppendCondition(where, "empl_id = ? ");
    params.Add(DataCont(owner_ ? UIntOf(owner_->GetDBValue("empl_id")) : 0u));
}

// The account's aircraft; the routes of every FBO in the game.
bool EmployeeRouteSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return ComboGuard(2602202304u, [&] {
        items.clear();
        if (elementId != 918 && elementId != 919) return;
        LocalDBData db(GAME_DATA, true);
        if (elementId == 918) {
            DataContList p = MakeParamList({DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
            aircraft_queries::AccountPlanesParkedAtFbos(db, &p);
            for (int32_t r = 0; db.HasRow(r); ++r)
                items.push_back(empl_view::ComboItem(918, static_cast<int>(UIntOf(db.GetValue(0u, r))),
                                         db.GetValue(1u, r).GetString() + " - " + db.GetValue(2u, r).GetString()));
        } else {
            location_queries::FboRoutes(db);
            for (int32_t r = 0; db.HasRow(r); ++r)
                items.push_back(empl_view::ComboItem(919, static_cast<int>(UIntOf(db.GetValue(0u, r))),
                                         db.GetValue(1u, r).GetString() + ": " + db.GetValue(2u, r).GetString() +
                                             " - " + db.GetValue(3u, r).GetString()));
        }
    });
}

void EmployeeRouteSubView::OnSelectionChanged(int32_t) {
    const uint32_t emplId = owner_ ? UIntOf(owner_->GetDBValue("empl_id")) : 0u;
    if (emplId == 0 || UIntOf(GetDBValue("route_id")) != 0) return;
    ShowMessageBox(DataCont(0), global_get_text(1046), global_get_text(1047), {}, true);
    SetItemColor("route_id", Int_COLOR(183, 15, 23, 1.0f));
}

bool EmployeeRouteSubView::OnUpdateDBData(DataContList&) {
    ResetItemColor("route_id");
    return true;
}

void EmployeeRouteSubView::OnButtonClicked(XString name) {
    if (name == "erase_subcntr_miss")
        ShowMessageBoxWithId(40, DataCont(0), global_get_text(341), global_get_text(342), {}, true);
}

// ---- the logbook ----

EmployeeLogbookSubView::EmployeeLogbookSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false) {
    SetDBBinding(GAME_DATA, "vorname, nachname, plane_name, icao_from, icao_to, income, cost *-1 AS costs, sum_brut ",
                 "ts_employee INNER JOIN tb_employee_log ON ts_employee.empl_id = tb_employee_log.empl_id INNER JOIN "
                 "ts_planes ON tb_employee_log.plane_id = ts_planes.plane_id ",
                 "ts_employee.account_id = @account@ AND tb_employee_log.status = 10 ",
                 "tb_employee_log.log_date DESC ");
}

void EmployeeLogbookSubView::OnPreCreateWindow() { LoadDBData(false, 1); }

// Unlocked employees from status 10 on, of every account: the list itself
// keeps to the active account.
bool EmployeeLogbookSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return ComboGuard(2105142037u, [&] {
        items.clear();
        if (elementId != 2112) return;
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(10)});
        employee_queries::EmployeesFromStatus(db, &p);
        for (int32_t r = 0; db.HasRow(r); ++r)
            items.push_back(empl_view::ComboItem(2112, static_cast<int>(UIntOf(db.GetValue(0u, r))),
                                     db.GetValue(2u, r).GetString() + ", " + db.GetValue(1u, r).GetString()));
    });
}

void EmployeeLogbookSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                          DataContList& params) {
    const uint32_t id = UIntOf(GetElementValue("empl_id"));
    if (id == 0) return;
    empl_view::AppendCondition(where, "ts_employee.empl_id = ? ");
    params.Add(DataCont(id));
}

void EmployeeLogbookSubView::OnValueChanged(XString name, DataCont) {
    if (name == "empl_id") LoadDBData(false, 1);
}
