#include "views/company/fbo_staff_sub_views.h"

#include "core/language.h"
#include "core/paths.h"
#include "views/company/fbo_sub_view.h"

FBOSelectedSubView::FBOSelectedSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "ts_fbo.fbo_id, icao, main_fbo, icao_name, gesperrt, rand_missions, lat, lon,domestic, "
                 "multilegs_acive ",
                 "ts_fbo ", "account_id = @account@", "ts_fbo.fbo_id ", "", "");
    SetUpdateTarget("ts_fbo", "fbo_id");
}

void FBOSelectedSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                      DataContList& params) {
    AppendFboFilter(where, params, "ts_fbo.fbo_id", owner_ ? FboIdOf(owner_->GetDBValue("fbo_id")) : 0u);
}

void FBOEmployees::OnPreCreateWindow() {
    const XString tex = global_get_textures_path();
    SetBarIcon("office_employee_capacity", tex + "office2.png");
    SetBarIcon("workshop_employee_capacity", tex + "workshop_empl.png");
}

void FBOEmployees::OnReadFinished(int) {
    SetLoadBarValue("workshop_employee_capacity", 66.66666666666667);
    SetLoadBarValue("office_employee_capacity", 100.0);
    SetElementText("office_employee_capacity", global_get_text(1499) + "3" + " / " + "3");
    SetElementText("workshop_employee_capacity", global_get_text(1513) + "2" + " / " + "3");
}

void FBOMaterials::OnPreCreateWindow() {
    const XString tex = global_get_textures_path();
    SetBarIcon("office_quant", tex + "office.png");
    SetBarIcon("workshop_quant", tex + "tools.png");
    SetBarIcon("avgas_fuel_quant", tex + "fuel.png");
    SetBarIcon("jeta_fuel_quant", tex + "fuel.png");
}

void FBOMaterials::OnReadFinished(int) {
    SetLoadBarValue("office_quant", 40.0);
    SetLoadBarValue("workshop_quant", 35.0);
    // The record is selected after this hook: the one row read is the FBO's.
    XString icao;
    if (std::vector<DBRow>* read = GetDBRows()) {
        if (const DBField* f = FindCell(read->front(), "icao")) icao = f->value.GetString();
    }
    const FboFuel f = ReadFboFuel(icao);
    SetElementDisabled("order_fuel", f.full);
    SetLoadBarValue("avgas_fuel_quant", f.avgaPercent);
    SetElementText("avgas_fuel_quant",
                   global_get_text(1216) + " " + DataCont(f.avgaStock).GetText(0) + f.unit);
    SetLoadBarValue("jeta_fuel_quant", f.jetaPercent);
    SetElementText("jeta_fuel_quant",
                   global_get_text(1217) + " " + DataCont(f.jetaStock).GetText(0) + f.unit);
}
