#include "views/main/zoltair_view.h"

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/handover_lists.h"
#include "game/mission_maintenance.h"
#include "views/dialogs/busy_notice.h"
#include "game/pilot_levels.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/layouts/zoltair_view_layout.h"
#include "views/company/airline_views.h"
#include "views/company/airplane_views.h"
#include "views/company/company_logo.h"
#include "views/company/fbo_sub_view.h"
#include "views/company/finance_views.h"
#include "views/company/invoice_views.h"
#include "views/employees/employee_pages.h"
#include "views/main/airline_routes_view.h"
#include "views/main/contract_rules.h"
#include "views/main/contracts_map_view.h"
#include "views/main/contracts_sub_view.h"
#include "views/main/custom_contract_view.h"
#include "views/main/ferry_missions_view.h"
#include "views/main/queue_views.h"
#include "views/main/rescue_missions_page.h"
#include "views/main/route_cost_view.h"

namespace {

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

// A [MISC] key that exists and reads true.
bool MiscFlag(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return false;
    const XString t = v.GetString();
    return t == "1" || t == "true" || (t.empty() && v.GetBool());
}

}  // namespace

XZoltairView::XZoltairView(WindowDesc rec) : XWindow(rec, true, true, true, true) {
    SetDBBinding(GAME_DATA, "DISTINCT icao_from, fbo_id", "tb_missions ",
                 "tb_missions.status < 2 AND account_id = @account@ ", "icao_from", "", "");
}

MsgBoxCallback XZoltairView::ResultCallback() {
    return [this](int r, DataCont v, int id) { OnMessageResult(r, v, id); };
}

ModalResultCallback XZoltairView::ModalCallback() {
    return [this](DataCont v, bool ok) { OnModalWinRet(v, ok); };
}

void XZoltairView::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, ResultCallback(), true);
}

ContractsQueuePosSV* XZoltairView::QueuePositions() const { return queueView_ ? queueView_->positions : nullptr; }

// ---- creation ----

void XZoltairView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XZoltairViewElements, layouts::XZoltairViewSubElements, 0, false);
}

bool XZoltairView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    if (n == "contr_map_subview") {
        contractMap_ = new ContractsMapSubView(d, this, area);
        out = contractMap_;
        return true;
    }
    if (n == "contr_subview") {
        contractList_ = new ContractsSubView(d, this, area);
        out = contractList_;
        return true;
    }
    if (n == "contr_queue") {
        queueView_ = new ContractsQueueRoutesSV(d, this, area);
        out = queueView_;
        return true;
    }
    if (n == "route_cost_details_subview") {
        routeCostView_ = new ContractsRouteDetailsSubView(d, this, area);
        out = routeCostView_;
        return true;
    }
    if (n == "airline_routes_subview") {
        airlineRoutesView_ = new AirlineRouteSubView(d, this, area);
        out = airlineRoutesView_;
        return true;
    }
    if (n == "custom_contract") {
        out = new CustomContractSubView(d, this, area);
        return true;
    }
    if (n == "special_missions") {
        specialView_ = new SpecialMissionsSubView(d, this, area);
        out = specialView_;
        return true;
    }
    if (n == "ferry_missions") {
        ferryView_ = new FerryMissionsSubView(d, this, area);
        out = ferryView_;
        return true;
    }
    if (n == "fbo_subview") {
        out = new FBOSubView(d, this, area);
        return true;
    }
    if (n == "company_subview") {
        companyView_ = new CompanySubView(d, this, area);
        out = companyView_;
        return true;
    }
    if (n == "finanzen_view") {
        out = new FinanzenSubView(d, this, area);
        return true;
    }
    if (n == "bank_loan_view") {
        out = new BankSubView(d, this, area);
        return true;
    }
    if (n == "einkauf_head_view") {
        out = new EinkaufSubView(d, this, area);
        return true;
    }
    if (n == "verkauf_head_view") {
        out = new VerkaufSubView(d, this, area);
        return true;
    }
    if (n == "arlines_subview") {
        airlineView_ = new XAirlineViewSubView(d, this, area);
        out = airlineView_;
        return true;
    }
    if (n == "empl_logbook") {
        out = new EmployeeLogbookSubView(d, this, area);
        return true;
    }
    if (n == "vedovovaactor_view") {
        employeeView_ = new XEmployeeSubView(d, this, area);
        out = employeeView_;
        return true;
    }
    if (XWindow* aircraft = CreateAirplaneSubView(d, this, area)) {
        out = aircraft;
        return true;
    }
    // The other pages get their classes with their own views; until then
    // they are plain sub-views.
    return false;
}

void XZoltairView::OnElementsCreated() {
    const XString logo = G_WRAPPER::GetAccountLogo();
    SelectTabPage("main_tab", static_cast<int>(mainTabStartPage_));
    SetTabOffset("main_tab", 150);
    SetUpLogo(logo);
    OnFlightHourChange();
    // A new pilot level found by the last flight-hours update.
    if (G_WRAPPER::GetMainViewFlag()) {
        OpenModalWindow("LevelUp", this, ModalCallback());
        G_WRAPPER::SetMainViewFlag(false);
    }
    lastCheckNs_ = zclock::SteadyNs();
}

void XZoltairView::OnPreCreateWindow() {
    aircraftAtOpening_ = G_WRAPPER::GetActAirplane().plane_id;
    if (G_WRAPPER::GetSrvConnection()) {
        SetElementValue("reg_info", DataCont("Srv online"), "");
        SetElementTextColor("reg_info", GetColorGreen());
    } else {
        SetElementValue("reg_info", DataCont("Srv offline"), "");
        SetElementTextColor("reg_info", GetColorRed());
        SetElementInfoText("reg_info", global_get_text(1589), global_get_text(1590));
    }
    SetElementValue("erase_queue_mission", DataCont(global_get_textures_path() + "abort.png"), "");
    // The marks this opening clears or sets go to the file in one rewrite.
    std::vector<IniData> marks;
    if (MiscFlag("endless_loop")) {
        Notice(935, global_get_text(936));
        marks.emplace_back("MISC", "endless_loop", DataCont(false));
    }
    if (MiscFlag("acf_failed")) {
        Notice(930, global_get_text(931));
        marks.emplace_back("MISC", "acf_failed", DataCont(false));
    }
    if (G_WRAPPER::IsNewVersionAvailable()) OpenModalWindow("NewVersionInfo", this, ModalCallback());
    if (G_WRAPPER::GetAccountAmountInCurrency(true) < -10000.0) OpenModalWindow("BrokeView", this, {});
    // The airports where employees found no fuel, one a line.
    std::vector<XString> noFuel;
    if (G_WRAPPER::GetNoFuelAirports(noFuel)) {
        XString joined;
        for (size_t i = 0; i < noFuel.size(); ++i) joined += (i ? "\n" : "") + noFuel[i];
        XString text = global_get_text(1249);
        global_str_replace_all(text, "#?1", joined);
        Notice(1248, text);
    }
    if (!G_WRAPPER::GetUpdInfoDone()) {
        OpenModalWindow("RestoreInfo", this, ModalCallback(), DataCont(""), DataCont(""));
        G_WRAPPER::SetUpdInfoDone(true);
        marks.emplace_back("SETTINGS", "upd_info_done", DataCont(true));
    }
    DataCont tutorial;
    if (!global_get_ini_value("MISC", "contr_tutorial", &tutorial)) {
        OpenModalWindow("Tutorial", this, ModalCallback(), DataCont(871));
        marks.emplace_back("MISC", "contr_tutorial", DataCont(true));
    }
    global_set_ini_values(marks);
    LoadDBData(false, true);
}

// ---- own rows and the FBO hooks ----

void XZoltairView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    XElement* fbo = nullptr;
    for (XElement* e : elements) {
        if (e->name == "fbo_id") fbo = e;
    }
    if (!fbo) return;
    const uint32_t id = fbo->GetValue().GetUInt();
    if (id == 0) return;
    where += IsEmptyText(where) ? "WHERE fbo_id = ? " : " AND fbo_id = ? ";
    params.Add(DataCont(id));
}

bool XZoltairView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    if (elementId != 68) return true;
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    uint32_t main = 0;
    for (const FBOListEntry& f : fbos) {
        ComboRow r;
        r.elementId = 68;
        r.value = static_cast<int32_t>(f.fbo_id);
        r.text = f.icao + " - " + f.icao_name;
        r.back = GetColorButtonBack();
        r.textColor = GetColorButtonText();
        items.push_back(r);
        if (f.main_fbo) main = f.fbo_id;
    }
    SetElementValue("fbo_id", DataCont(main), "");
    return true;
}

void XZoltairView::OnComboSelected(XString name, DataCont) {
    if (name == "fbo_id") LoadDBData(false, true);
}

void XZoltairView::OnReadFinished(int) {
    if (queueView_) queueView_->Reload();
}

void XZoltairView::OnSelectionChanged(int32_t rowIndex) {
    if (rowIndex == selectedRecord_) return;
    selectedRecord_ = rowIndex;
    if (contractMap_) contractMap_->LoadDBData(false, true);
}

void XZoltairView::OnShowWindow(bool shown) {
    if (shown) ReloadSubViews(false, XString(), 0, false);
}

// ---- pages ----

void XZoltairView::OnTabChanged(XString tab, int newPage, int oldPage) {
    if (tab == "main_tab") mainPage_ = static_cast<uint32_t>(newPage);
    if (tab == "map_switch_tab") {
        contractPage_ = static_cast<uint32_t>(newPage);
        if (queueView_) {
            if (newPage == 1) {
                if (ContractsQueuePosSV* pos = QueuePositions()) pos->SetWeightIndicator(0.0);
                if (mapStale_ && contractMap_) {
                    contractMap_->LoadDBData(true, true);
                    mapStale_ = false;
                }
            } else if (newPage == 2 && listStale_ && contractList_) {
                contractList_->LoadDBData(true, true);
                listStale_ = false;
            }
        }
    }
    if ((tab == "map_switch_tab" || tab == "contract_tab" || tab == "main_tab") && oldPage == 1 &&
        newPage != oldPage && contractMap_) {
        // The contract map's fuel-price window closes with its page.
        contractMap_->CloseFuelPriceWindow();
    }
}

void XZoltairView::ReloadSubViews(bool presetAirport, XString icao, uint32_t missionId, bool selectFlag) {
    if (queueView_) {
        if (presetAirport) {
            queueView_->selectPending = true;
            queueView_->icaoToSelect = icao;
            if (ContractsQueuePosSV* pos = queueView_->positions) {
                pos->presetPending = true;
                pos->presetIcao = icao;
            }
        }
        queueView_->Reload();
    }
    if (contractPage_ == 1) {
        listStale_ = true;
        if (contractMap_) contractMap_->LoadDBData(true, true);
    } else if (contractPage_ == 2) {
        mapStale_ = true;
        if (contractList_) contractList_->Reload(missionId, selectFlag);
    }
    for (XWindow* v : {static_cast<XWindow*>(routeCostView_), airlineRoutesView_}) {
        if (v) v->LoadDBData(false, true);
    }
    // The offer the player chose stays chosen while it is offered.
    for (XWindow* v : {ferryView_, specialView_}) {
        if (v) v->ReloadKeepingRecord("mission_id");
    }
}

void XZoltairView::OnButtonClicked(XString name) {
    if (name == "erase_logo") {
        company_logo::AskErase(this, ResultCallback());
    } else if (name == "erase_queue_mission") {
        ContractsQueuePosSV* pos = QueuePositions();
        if (!pos) return;
        const uint32_t id = pos->GetDBValue("mission_id").GetUInt();
        if (id == 0 || !contractList_) return;
        contractList_->EraseFromQueue(id);
    } else if (name == "erase_all_missions") {
        if (!contractList_) return;
        contractList_->EraseFromQueue();
    }
}

// ---- answers ----

void XZoltairView::OnMessageResult(int result, DataCont, int msgId) {
    if (msgId == 100) {
        stagedAnswered_ = true;
        // The swap runs on its own thread; the pages read the offers again
        // once it has ended (OnDraw).
        if (result == 6 && G_WRAPPER::StartMissionSwap()) swapPending_ = true;
    } else if (msgId == static_cast<int>(company_logo::kEraseQuestion) && result == 6) {
        if (company_logo::Erase(this)) ShowElement("erase_logo", false);
    }
}

void XZoltairView::OnModalWinRet(DataCont value, bool) {
    ShowElement("erase_logo", company_logo::TakeChoice(this, value));
}

// ---- staged missions ----

bool XZoltairView::OnDraw(Int_RECT) {
    if (swapPending_) {
        if (const auto outcome = G_WRAPPER::TakeMissionSwapDone()) {
            swapPending_ = false;
            if (*outcome == G_WRAPPER::MissionSwapOutcome::Busy) {
                // Not taken: the player is told, and asked again later.
                stagedAnswered_ = false;
                lastCheckNs_ = zclock::SteadyNs();
                busy_notice::Show(this);
            } else if (*outcome == G_WRAPPER::MissionSwapOutcome::Failed) {
                // Rolled back whole, the staged set dropped: told, never
                // taken for done.
                ShowMessageBox(DataCont(0), global_get_text(1145),
                               global_get_text(static_cast<int>(busy_notice::kFailedText)), {}, true);
            }
            ReloadSubViews(false, XString(), 0, false);
        }
    }
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs_) / 1e9 >= static_cast<double>(checkInterval_)) {
        if (!stagedAnswered_ && G_WRAPPER::GetStagedMissionsWaiting() != 0) {
            checkInterval_ = 15.0f;
            ShowMessageBoxWithId(100, DataCont(0), global_get_text(1138), global_get_text(1139), ResultCallback(),
                                 true);
        }
        if (G_WRAPPER::GetActAirplane().plane_id != aircraftAtOpening_) {
            checkInterval_ = 15.0f;
            Notice(1344, global_get_text(1345));
        }
        lastCheckNs_ = now;
    }
    return true;
}

bool XZoltairView::ReloadMissions(bool clearFlag) {
    if (!G_WRAPPER::IsMissionGeneratorRunning() && G_WRAPPER::StartMissionGeneration(this, false, 1, clearFlag ? 1 : 0)) {
        checkInterval_ = 2.5f;
        stagedAnswered_ = false;
        return true;
    }
    Notice(1140, global_get_text(1141));
    return false;
}

// ---- logo and rank ----

void XZoltairView::SetUpLogo(const XString& path) {
    SetElementText("company_logo", global_get_text(1325));
    SetElementText("erase_logo", "X");
    SetButtonFramed("erase_logo", true);
    if (!IsEmptyText(path)) {
        SetElementValue("company_logo", DataCont(path), "");
        SetElementText("company_logo", XString());
        ShowElement("erase_logo", true);
    } else {
        // A company without a logo shows none, not the one shown before.
        SetElementValue("company_logo", DataCont(XString()), "");
        ShowElement("erase_logo", false);
    }
}

void XZoltairView::OnPictureClicked(XString name) {
    if (name != "company_logo") return;
    company_logo::OpenChooser(this, ModalCallback());
}

void XZoltairView::OnAccountChange() {
    XWindow::OnAccountChange();
    SetUpLogo(G_WRAPPER::GetAccountLogo());
    OnFlightHourChange();
}

void XZoltairView::OnFlightHourChange() {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    // One read of the hours (kept by the account until they change) serves
    // the bar, its range and the rank table.
    const double hours = G_WRAPPER::GetFlighthours(ac.is_heli, true);
    double lower = 0.0, next = 0.0;
    pilotlevels::LevelHoursRangeFor(ac.is_heli, hours, lower, next);
    // The bar fills with the hours flown towards the next level; the level's
    // lower bound alone would stand still within a level and leave the first
    // level's bar empty.
    SetElementValue("rank_bar", DataCont(contracts::RankFill(hours, next)), "");
    SetElementText("rank_bar", contracts::RankText(global_get_text(47), hours, next));
    RefreshElement("rank_bar");
}

bool ParentAddToQueue(XWindow* view, uint32_t missionId) {
    for (XWindow* w = view ? view->parent : nullptr; w; w = w->parent) {
        if (auto* main = dynamic_cast<XZoltairView*>(w)) return main->AddToQueue(missionId);
    }
    return false;
}
