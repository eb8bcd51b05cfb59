#include "views/dialogs/airplane_check_view.h"

#include <string>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/failure_records.h"
#include "game/invoice_entry_points.h"
#include "ui/layouts/airplane_check_view_layout.h"
#include "ui/window_services.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr int32_t kStages = 12;
constexpr int64_t kStepNs = 1'000'000'000;
constexpr uint32_t kFailureTypeCombo = 103;
constexpr uint32_t kConditionTypeCombo = 104;
constexpr uint32_t kFindingType = 3;
constexpr uint32_t kOpen = 1;
constexpr uint32_t kHidden = 0;
// The box that tells the player the check could not be ended.
constexpr int kCheckFailedText = 2612142373;

const char* const kSelect =
    "failure_id, failure, failure_date, repair_price, failure_type, ts_planes.plane_id, owner_id, is_rep, "
    "condition_type ";
const char* const kFrom =
    "tb_planes_failures INNER JOIN ts_planes ON ts_planes.plane_id = tb_planes_failures.plane_id ";
const char* const kWhere = "\taccount_id = @account@ AND status = 1 ";

const char* const kStageNames[kStages] = {"FUSELAGE",     "AVIONICS", "CONTROLS",    "ELECTRICAL",
                                          "EMPENNAGE",    "ENGINE",   "FUEL SYSTEM", "INSTRUMENTS",
                                          "LANDING GEAR", "TYRES",    "SYSTEMS",     "WINGS"};

// One row of the findings table; engine 1: only engine type 10, 2: only
// the other engine types, 0: any.
struct FindingRow {
    int condType;
    double threshold;
    uint32_t index;
    int textId;
    double basePrice;
    int engine;
};

// In this order: a row may raise the working condition the next one sees.
// Aircraft component, threshold, index, text, base price, engine.
// clang-format off
constexpr FindingRow kFindings[] = {
    {5, 50, 103, 1279, 350, 0},
    {5, 65, 102, 1293, 310, 0},
    {5, 75, 101, 1281, 280, 0},
    {5, 85, 100, 1280, 220, 0},
    {5, 95, 910, 1555, 120, 0},
    {1, 50, 202, 1284, 520, 0},
    {1, 65, 200, 1282, 210, 1},
    {1, 65, 354, 1556, 240, 2},
    {1, 75, 201, 1283, 220, 0},
    {1, 85, 203, 1285, 180, 0},
    {1, 95, 911, 1555, 150, 0},
    {3, 50, 404, 1297, 450, 0},
    {3, 65, 402, 1290, 280, 0},
    {3, 75, 401, 1288, 250, 0},
    {3, 85, 400, 1289, 90, 0},
    {3, 95, 913, 1555, 125, 0},
    {2, 50, 503, 1298, 290, 0},
    {2, 65, 502, 1283, 210, 0},
    {2, 75, 501, 1292, 240, 0},
    {2, 85, 500, 1285, 110, 0},
    {2, 95, 914, 1555, 130, 0},
    {4, 50, 602, 1295, 250, 0},
    {4, 75, 601, 1293, 280, 0},
    {4, 85, 600, 1294, 150, 0},
    {4, 95, 915, 1555, 123, 0},
    {6, 60, 302, 1296, 350, 0},
    {6, 75, 301, 1291, 220, 0},
    {6, 85, 300, 1286, 90, 0},
    {6, 95, 912, 1555, 115, 0},
};
// clang-format on

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

XString StageLabel(int32_t stage) {
    return std::to_string(stage + 1) + "/" + std::to_string(kStages) + " " + kStageNames[stage] + " ";
}

double Balance() { return G_WRAPPER::GetAccountAmountInCurrency(true); }

// One finding: nothing while one of that kind is open or hidden, or while
// the component is at or above the threshold; else it is taken up to the
// threshold and the difference priced and recorded. hours takes the class
// hours of a recorded finding.
void AddFailure(const airplane_check::Check& c, uint32_t account, int32_t apType, uint32_t index,
                const XString& text, int condType, double* working, double threshold, double basePrice,
                double& hours) {
    RethrowStyle(2109111351u, "AddFailure(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList open =
            MakeParamList({DataCont(index), DataCont(c.planeId), DataCont(c.ownerId), DataCont(kOpen)});
        aircraft_queries::FailureOfSlotUpToStatus(db, &open);
        if (db.HasRow(0)) return;
        if (*working >= threshold) return;
        const double diff = threshold - *working;
        *working = threshold;
        const double classHours = airplane_check::FindingHours(apType);
        if (classHours > 0.0) hours = classHours;
        const double r = airplane_check::PriceSpread(global_get_random(0, 12));
        const double price = airplane_check::FindingPrice(apType, basePrice, diff, r);
        G_WRAPPER::InsertFailure(0, c.ownerId, c.planeId, account, text, price, kFindingType,
                                 static_cast<uint32_t>(condType), kOpen, index, diff);
    });
}

// The sum in euros of the aircraft's open repairs for the active account.
double OpenRepairTotal(uint32_t planeId, uint32_t ownerId) {
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList(
        {DataCont(ownerId), DataCont(planeId), DataCont(G_WRAPPER::GetActAccount()), DataCont(kOpen)});
    aircraft_queries::RepairSumInStatus(db, &params);
    return db.HasRow(0) ? db.GetValue(0, 0).AsDouble() : 0.0;
}

}  // namespace

namespace airplane_check {

double CheckCost(int32_t apType, bool annual, bool atAirport) {
    static const double kFactor[9] = {2.0, static_cast<double>(3.8f), 8.5, 10.0, 18.0, 20.0, 35.0, 45.0,
                                      55.0};
    const double base = annual ? 890.0 : 370.0;
    double cost = base;
    if (apType >= 1 && apType <= 9) cost = base + base * kFactor[apType - 1];
    if (!atAirport) cost = cost + cost * static_cast<double>(0.1f);
    return cost;
}

double FindingHours(int32_t apType) {
    static const double kHours[9] = {4, 8, 16, 20, 24, 26, 26, 40, 48};
    return apType >= 1 && apType <= 9 ? kHours[apType - 1] : 0.0;
}

double FindingPrice(int32_t apType, double basePrice, double diff, double r) {
    static const double kFactor[9] = {
        0.0,  1.5, static_cast<double>(2.85f), static_cast<double>(3.2f), static_cast<double>(4.3f), 5.5, 8.0,
        10.0, 11.0};
    double price = basePrice;
    if (apType >= 1 && apType <= 9) price = basePrice * (1.0 + kFactor[apType - 1]);
    price = price + price * diff / 100.0;
    return price + price * r;
}

double PriceSpread(int draw) {
    static const float kSpread[13] = {0.14f, 0.13f, 0.12f, 0.11f,  0.10f,  0.09f, 0.08f,
                                      0.07f, 0.06f, 0.05f, -0.06f, -0.07f, -0.08f};
    return draw >= 0 && draw <= 12 ? static_cast<double>(kSpread[draw]) : 0.0;
}

double CheckSetToReapair(const Check& c) {
    return RethrowStyle(2108252310u, "CheckSetToReapair(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList key = MakeParamList({DataCont(c.planeId), DataCont(c.ownerId), DataCont(account)});
        aircraft_queries::OwnedPlaneCondition(db, &key);
        // Without its condition row the aircraft has nothing to find.
        const bool hasCondition = db.HasRow(0);
        double working[6] = {};
        for (uint32_t i = 0; hasCondition && i < 6; ++i) working[i] = db.GetValue(i, 0).AsDouble();
        const int32_t apType = hasCondition ? db.GetValue(6, 0).GetInt() : 0;
        const int32_t engineType = hasCondition ? db.GetValue(7, 0).GetInt() : 0;

        DataContList reveal =
            MakeParamList({DataCont(kOpen), DataCont(kHidden), DataCont(c.planeId), DataCont(c.ownerId)});
        aircraft_queries::SetFailureStatusOfPlane(db, &reveal);

        double hours = 2.0;
        for (const FindingRow& row : kFindings) {
            if (!hasCondition) break;
            if (row.engine == 1 && engineType != 10) continue;
            if (row.engine == 2 && engineType == 10) continue;
            AddFailure(c, account, apType, row.index, global_get_text(row.textId), row.condType,
                       &working[row.condType - 1], row.threshold, row.basePrice, hours);
        }

        DataContList stamp =
            MakeParamList({DataCont(c.flightHours), DataCont(c.planeId), DataCont(c.ownerId)});
        aircraft_queries::SetLastInspection(db, c.annual, &stamp);
        G_WRAPPER::SetInspectionInvoice(c.planeId, c.ownerId, c.airport, c.cost, hours);
        unit.Commit();
        return hours;
    });
}

double GetRepairSum(const std::vector<DBRow>* rows) {
    double sum = 0.0;
    if (!rows) return sum;
    for (const DBRow& row : *rows)
        for (const DBField& f : row.cells)
            if (f.colName == "repair_price") sum += f.value.AsDouble();
    return sum;
}

}  // namespace airplane_check

XAirplaneInspectionView::XAirplaneInspectionView(XWindow* owner, Int_RECT area, ModalResultCallback cb,
                                                 uint32_t planeId, uint32_t ownerId, XString picture,
                                                 XString displayName, bool annual)
    : XDialogFrame(layouts::XAirplaneInspectionViewElements, layouts::XAirplaneInspectionViewSubElements,
                   owner, area, std::move(cb)),
      planeId_(planeId),
      ownerId_(ownerId),
      picture_(std::move(picture)),
      displayName_(std::move(displayName)),
      annual_(annual) {
    DropCallback();
    SetDBBinding(GAME_DATA, kSelect, kFrom, kWhere);
    SetUp(global_get_text(1274) + " - " + displayName_);
}

void XAirplaneInspectionView::OnElementsCreated() {
    SetWindowTitle(global_get_text(1274) + " - " + displayName_);
}

void XAirplaneInspectionView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                           DataContList& params) {
    if (planeId_ == 0 || ownerId_ == 0) return;
    where += IsEmptyText(where) ? "WHERE tb_planes_failures.plane_id = ? AND tb_planes_failures.owner_id = ? "
                                : " AND tb_planes_failures.plane_id = ? AND tb_planes_failures.owner_id = ? ";
    params.Add(DataCont(planeId_));
    params.Add(DataCont(ownerId_));
}

void XAirplaneInspectionView::GetFlighthours() {
    RethrowStyle(2109021748u, "GetFlighthours(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(planeId_), DataCont(ownerId_)});
        aircraft_queries::OwnedPlaneMaintenance(db, &params);
        if (!db.HasRow(0)) return;
        flightHours_ = db.GetValue(1, 0).AsDouble() / 60.0;
        airport_ = db.GetValue(2, 0).GetText(2);
        if (IsEmptyText(airport_)) airport_.clear();
    });
}

void XAirplaneInspectionView::OnPreCreateWindow() {
    G_WRAPPER::GetAirplaneData(planeId_, aircraft_, false);
    GetFlighthours();
    for (const char* name : {"failure_type", "condition_type", "info_text", "info_text2", "info_text3",
                             "issue_list", "repair", "repair_all"})
        ShowElement(name, false);
    SetElementValue("aircraft_picture", DataCont(picture_));
    SetElementText("start_inspection", global_get_text(annual_ ? 1301 : 1263));
    cost_ = airplane_check::CheckCost(aircraft_.ap_type, annual_, !airport_.empty());
    ShowCheckPrice();
    LoadDBData(false, 1);
}

void XAirplaneInspectionView::ShowCheckPrice() {
    SetElementText("inspect_to_pay", global_get_text(annual_ ? 1302 : 1267));
    // The money edit converts euros to the display currency and names it.
    SetElementValue("inspect_to_pay", DataCont(cost_));
}

void XAirplaneInspectionView::OnReadFinished(int rows) {
    // A running check shows only its progress; its end reads the rows again.
    if (running_) return;
    if (rows < 1) {
        ShowElement("info_text", true);
        SetElementValue("info_text", DataCont(global_get_text(1265)));
        for (const char* name : {"issue_list", "repair", "repair_all"}) ShowElement(name, false);
        return;
    }
    ShowElement("inspect_to_pay", true);
    SetElementText("inspect_to_pay", global_get_text(1582));
    SetElementValue("inspect_to_pay", DataCont(airplane_check::GetRepairSum(GetDBRows())));
    for (const char* name : {"issue_list", "repair", "repair_all"}) ShowElement(name, true);
}

bool XAirplaneInspectionView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2108271121u, "OnGetComboData(...)", [&] {
        auto add = [&](int32_t key, int textId) {
            ComboRow row;
            row.elementId = elementId;
            row.value = key;
            row.text = global_get_text(textId);
            items.push_back(row);
        };
        if (elementId == kFailureTypeCombo) {
            for (int32_t key = 0; key <= 2; ++key) add(key, 1012 + key);
        } else if (elementId == kConditionTypeCombo) {
            static const int kTexts[6] = {706, 707, 708, 709, 710, 1300};
            for (int32_t key = 1; key <= 6; ++key) add(key, kTexts[key - 1]);
        }
        return true;
    });
}

void XAirplaneInspectionView::OnButtonClicked(XString name) {
    busy_notice::Begin();
    const uint32_t failureId = GetDBValue("failure_id").GetUInt();
    const bool done = dialogs::Handler(error_code::kInspectionButton, "OnButtonClicked(...)", [&] {
        if (name == "start_inspection") {
            if (started_) return;
            if (cost_ > Balance()) {
                TooLittleMoney();
                return;
            }
            started_ = true;
            running_ = true;
            stage_ = 0;
            protocol_.clear();
            for (const char* n : {"info_text", "info_text2", "info_text3"}) ShowElement(n, true);
            // No repairs while the check runs: it was priced against the balance at its start.
            for (const char* n : {"issue_list", "start_inspection", "inspect_to_pay", "repair", "repair_all"})
                ShowElement(n, false);
            ui::Shell().SetWindowTimer(this);
        } else if (running_) {
            return;
        } else if (name == "repair") {
            if (failureId == 0) return;
            if (GetDBValue("repair_price").AsDouble() > Balance()) {
                TooLittleMoney();
                return;
            }
            G_WRAPPER::RepairFailure(planeId_, ownerId_, failureId);
            ReloadBoth();
        } else if (name == "repair_all") {
            if (failureId == 0) return;
            DoRepairAll(Balance());
        }
    });
    if (!done) {
        // A repair refused (rolled back whole) is told; the issues are read
        // again keeping the one chosen, and the owner's list stays.
        busy_notice::AnswerFailure(this);
        busy_notice::AfterPress(this, true, {"failure_id", DataCont(failureId)}, {});
    }
}

void XAirplaneInspectionView::DoRepairAll(double balance) {
    RethrowStyle(2108271234u, "DoRepairAll(...)", [&] {
        if (OpenRepairTotal(planeId_, ownerId_) > balance) {
            TooLittleMoney();
            return;
        }
        G_WRAPPER::RepairFailure(planeId_, ownerId_);
        ReloadBoth();
    });
}

void XAirplaneInspectionView::TooLittleMoney() {
    ShowMessageBox(
        DataCont(0), global_get_text(1145), global_get_text(1146),
        [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
}

void XAirplaneInspectionView::OnMessageBoxRet(int, DataCont, int) {}

void XAirplaneInspectionView::ReloadBoth() {
    LoadDBData(false, 1);
    if (XWindow* owner = OwnerWindow()) owner->LoadDBData(false, 1);
}

float XAirplaneInspectionView::OnTimer() {
    // Keeps this dialog alive until the tick is over, should it close in it.
    CallbackScope scope(this);
    const float next = XDialogFrame::OnTimer();
    if (closing) return 0.0f;
    dialogs::Handler(error_code::kInspectionTimer, "OnTimer(...)", [&] { Animate(); });
    return running_ || busy ? 0.15f : next;
}

void XAirplaneInspectionView::Animate() {
    if (!running_) return;
    if (stage_ >= kStages) {
        running_ = false;
        for (const char* n : {"info_text", "info_text2", "info_text3"}) ShowElement(n, false);
        airplane_check::Check check;
        check.planeId = planeId_;
        check.ownerId = ownerId_;
        check.annual = annual_;
        check.flightHours = flightHours_;
        check.airport = airport_;
        check.cost = cost_;
        try {
            airplane_check::CheckSetToReapair(check);
        } catch (ErrorList&) {
            // Nothing was booked: the dialog is as before the start, for another try.
            started_ = false;
            dotStep_ = 0;
            ShowElement("start_inspection", true);
            ShowElement("inspect_to_pay", true);
            ShowCheckPrice();
            ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kCheckFailedText), {}, true);
        }
        ReloadBoth();
        return;
    }
    const int64_t now = zclock::SteadyNs();
    if (now - lastTickNs_ < kStepNs) return;
    XString dots;
    switch (dotStep_) {
        case 0:
            if (stage_ == 0) stageLabel_ = StageLabel(0);
            break;
        case 1:
            dots = " .";
            break;
        case 2:
            dots = " ..";
            break;
        default:
            dots = " ...";
            dotStep_ = 0;
            ++stage_;
            protocol_ += "\n" + stageLabel_ + " " + global_get_text(165);
            if (stage_ < kStages) stageLabel_ = StageLabel(stage_);
            break;
    }
    SetElementValue("info_text", DataCont(global_get_text(1264) + dots));
    SetElementValue("info_text2", DataCont(global_get_text(1266) + stageLabel_ + dots));
    SetElementValue("info_text3", DataCont(protocol_));
    lastTickNs_ = now;
    ++dotStep_;
}
