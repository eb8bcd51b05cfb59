#include "views/dialogs/sell_airplane_view.h"

#include <algorithm>
#include <cmath>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/invoice_entry_points.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/layouts/sell_airplane_view_layout.h"
#include "views/dialogs/buy_airplane_view.h"

namespace {

constexpr int kConfirmId = 1000;
// The box that tells the player the sale failed.
constexpr int kSaleFailedText = 2612142370;
// "The price of this aircraft could not be read, so it cannot be sold now."
constexpr uint32_t kNoPriceText = 2612174201u;

const char* const kSelect =
    "ts_planes.plane_id, plane_name, max_weight, max_payload, max_seats, max_fuel, engine_type, manufacturer, "
    "engine_cnt, ap_type, is_heli, CASE WHEN is_heli = 1 THEN 4 WHEN engine_type == 10 THEN 1 WHEN engine_type == "
    "11 THEN 2 WHEN engine_type == 12 THEN 3 END AS ac_type, cruise_speed, max_speed ";

// The reductions a sale price is drawn from, in per cent.
constexpr float kReductions[14] = {12.1f, 12.2f, 12.3f, 12.4f, 11.5f, 11.6f, 11.8f,
                                   12.5f, 12.8f, 13.2f, 14.5f, 5.7f,  3.2f,  8.7f};

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

}  // namespace

namespace sell_airplane {

double ClassPrice(const AircraftData& model) {
    LocalDBData db(GAME_DATA, true);
    const double weight = static_cast<double>(model.max_weight);
    DataContList params;
    if (model.is_heli) {
        params = MakeParamList({DataCont(weight), DataCont(model.engine_cnt), DataCont(model.is_heli)});
        aircraft_queries::HighestHeliClassPrice(db, &params);
    } else {
        params = MakeParamList({DataCont(weight), DataCont(model.engine_type), DataCont(model.engine_type),
                                DataCont(model.engine_cnt), DataCont(model.is_heli)});
        aircraft_queries::HighestPriceOfEngineClass(db, &params);
    }
    if (!db.HasRow(0)) return 0.0;
    const DataCont max = db.GetValue(0, 0);
    return max.IsNull() ? 0.0 : max.AsDouble();
}

double ReducedPrice(double classPrice) {
    const double p = static_cast<double>(kReductions[global_get_random(0, 13)]);
    return classPrice - (p / 100.0) * classPrice;
}

std::optional<double> OfferPrice(uint32_t planeId, uint32_t ownerId) {
    AircraftData model;
    G_WRAPPER::GetAirplaneData(planeId, model, false);
    if (static_cast<uint32_t>(model.plane_id) != planeId) return std::nullopt;  // the model's row was not read
    const double offer = ReducedPrice(ClassPrice(model));
    if (!std::isfinite(offer) || offer < 0.0) return std::nullopt;
    // Never above the purchase price: the new and used listings ask less than
    // the class price, so a sale at it would pay for a purchase sold straight
    // back. An aircraft with no purchase price (0) keeps the market offer.
    LocalDBData db(GAME_DATA, true);
    DataContList owned = MakeParamList(
        {DataCont(planeId), DataCont(ownerId), DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
    aircraft_queries::OwnedPlaneBuyingSum(db, &owned);
    const double paid = db.HasRow(0) ? db.GetValue(0, 0).AsDouble() : 0.0;
    return paid > 0.0 ? std::min(offer, paid) : offer;
}

SaleResult Sell(uint32_t planeId, uint32_t ownerId, double price) {
    return RethrowStyle(2005041350u, "SellAirplane(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList owned = MakeParamList({DataCont(planeId), DataCont(ownerId), DataCont(account)});
        aircraft_queries::OwnedPlaneNameAndEmployee(db, &owned);
        if (!db.HasRow(0)) return SaleResult::NotOwned;
        const XString name = db.GetValue(0, 0).GetText(2);
        const XString tail = db.GetValue(1, 0).GetText(2);
        if (db.GetValue(2, 0).GetInt() != 0) return SaleResult::Assigned;
        RethrowStyle(2006030156u, "SellAirplane(...)", [&] {
            aircraft_queries::DeleteOwnedPlane(db, MakeParamList({DataCont(planeId), DataCont(ownerId), DataCont(account)}));
            aircraft_queries::UnlinkPlaneFromEmployees(db, MakeParamList({DataCont(planeId), DataCont(ownerId)}));
            G_WRAPPER::SetAirplaneInvoice(price, name + " (" + tail + ")", true);
        });
        unit.Commit();
        return SaleResult::Sold;
    });
}

}  // namespace sell_airplane

XSellAirplaneView::XSellAirplaneView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId,
                                     uint32_t ownerId)
    : XDialogFrame(layouts::XSellAirplaneViewElements, layouts::XSellAirplaneViewSubElements, owner, area,
                   std::move(cb)),
      planeId_(planeId),
      ownerId_(ownerId) {
    DropCallback();
    SetDBBinding(GAME_DATA, kSelect, "ts_planes ", "gesperrt = 0 ", "max_weight");
    SetUp(global_get_text(722));
    event_log_write("XSellAirplaneView  initialisiert ... ");
}

void XSellAirplaneView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                     DataContList& params) {
    if (planeId_ == 0) {
        ClearElements(false);
        return;
    }
    if (IsEmptyText(where)) {
        where = "WHERE ts_planes.plane_id = ? ";
    } else {
        where += " AND ts_planes.plane_id = ? ";
    }
    params.Add(DataCont(planeId_));
}

void XSellAirplaneView::OnReadFinished(int rows) {
    dialogs::Handler(2001232318u, "OnReadFinished(...)", [&] {
        const std::vector<DBRow>* read = GetDBRows();
        priceRead_ = false;
        if (rows > 0 && read && !read->empty()) CalcSellPrice();
        // A price read as 0 (no market row for the class) is offered like any
        // other; one that could not be read sells nothing, and the box says why.
        SetElementDisabled("sell_airplane", !priceRead_);
        if (!priceRead_)
            ShowMessageBox(DataCont(0), global_get_text(722), global_get_text(kNoPriceText), {}, true);
    });
}

void XSellAirplaneView::CalcSellPrice() {
    price_ = 0.0;
    priceRead_ = false;
    dialogs::Handler(2005041350u, "SellAirplane(...)", [&] {
        const std::optional<double> price = sell_airplane::OfferPrice(planeId_, ownerId_);
        if (!price) return;
        price_ = *price;
        priceRead_ = true;
        // The amount tag converts euros to the display currency and adds its code.
        SetElementValue("sell_price", DataCont(price_), "");
        SetElementTextColor("sell_price", GetColorGreen());
    });
}

double XSellAirplaneView::ShownPrice() {
    const int32_t currency = G_WRAPPER::GetCurrency();
    if (currency == 3) suffix_ = global_add_pound_sign();
    else if (currency == 2) suffix_ = global_add_dollar_sign();
    else suffix_ = global_add_euro_sign();
    return buy_airplane::DisplayPrice(price_, currency);
}

void XSellAirplaneView::OnButtonClicked(XString name) {
    if (name != "sell_airplane" || !priceRead_) return;
    const double amount = ShownPrice();  // sets the suffix
    XString text = global_get_text(719);
    global_str_replace_all(text, "#?1", DataCont(amount).GetText(2));
    global_str_replace_all(text, "#?2", suffix_);
    ShowMessageBoxWithId(kConfirmId, DataCont(0), global_get_text(718), text,
                         [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
}

void XSellAirplaneView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId != kConfirmId || answer != 6) return;
    if (!SellAirplane()) {
        // Nothing was changed: the player is told and may try again.
        ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kSaleFailedText), {}, true);
        return;
    }
    if (XWindow* owner = OwnerWindow()) owner->LoadDBData(false, 1);
    Close();
}

bool XSellAirplaneView::SellAirplane() {
    bool done = false;
    dialogs::Handler(2005041350u, "SellAirplane(...)", [&] {
        const sell_airplane::SaleResult result = sell_airplane::Sell(planeId_, ownerId_, price_);
        done = true;
        switch (result) {
            case sell_airplane::SaleResult::Assigned:
                ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(1323), {}, true);
                break;
            case sell_airplane::SaleResult::NotOwned:
                ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(2612142070), {}, true);
                break;
            case sell_airplane::SaleResult::Sold:
                break;
        }
    });
    return done;
}

void XSellAirplaneView::OnElementsCreated() { SetWindowTitle(global_get_text(722)); }

void XSellAirplaneView::OnPreCreateWindow() { LoadDBData(false, 1); }
