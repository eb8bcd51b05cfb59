#include "views/dialogs/buy_airplane_view.h"

#include <cmath>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/invoice_entry_points.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/layouts/buy_airplane_view_layout.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr uint32_t kConfirmId = 1000;
// The box that tells the player the offer left the market.
constexpr int kOfferGoneText = 2612142000;
// The box that a purchase could not be stored.
constexpr int kNotBoughtText = static_cast<int>(2612270504u);

const char* const kSelect =
    "price_id, ts_planes.plane_id, plane_name, max_weight, max_payload, max_seats, max_fuel, engine_type, "
    "manufacturer, engine_cnt, ap_type, is_heli, buying_sum, cruise_speed, max_speed, pic_file, "
    "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
    "buy_cond_fuselage ";
const char* const kFrom = "ts_planes INNER JOIN tt_planes_to_buy ON ts_planes.plane_id = tt_planes_to_buy.plane_id ";

XString Cell(const DBRow& row, const char* column) {
    for (const DBField& f : row.cells)
        if (f.colName == column) return f.value.GetText(2);
    return "";
}

// One picture per loaded offer, keyed by the model; an offer without a
// picture (or with one outside the Aircraft folder) gets no entry rather
// than the folder itself.
bool Pictures(const std::vector<DBRow>* rows, std::vector<texture_info>& out) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        if (!rows || rows->empty()) return true;
        for (const DBRow& row : *rows) {
            texture_info t;
            t.column = "plane_id";
            t.key = static_cast<int32_t>(std::strtoul(Cell(row, "plane_id").c_str(), nullptr, 10));
            t.file = buy_airplane::PicturePath(Cell(row, "pic_file"), false);
            if (!t.file.empty()) out.push_back(t);
        }
        return true;
    });
}

XString FullPicture(const XString& picFile) { return buy_airplane::PicturePath(picFile, true); }

// Text 1577, the hours until the market changes and text 702; false when
// the page has no offer.
bool MarketText(bool used, XString& out) {
    LocalDBData db(GAME_DATA, true);
    aircraft_queries::FirstOfferToEnd(db, used);
    if (!db.HasRow(0) || db.GetValue(1, 0).GetInt() == 0) return false;
    const int64_t seconds = db.GetValue(0, 0).GetDateTimeOrNow().GetSeconds() - zclock::WallSeconds();
    const int hours = static_cast<int>(static_cast<double>(seconds) / 3600.0);
    out = global_get_text(1577) + std::to_string(hours) + global_get_text(702);
    return true;
}

// The confirmation text for an offer; empty when the balance does not
// exceed the price.
XString Confirmation(double price) {
    if (G_WRAPPER::GetAccountAmoutRaw(false) <= price) return "";
    const int32_t currency = G_WRAPPER::GetCurrency();
    XString text = global_get_text(492);
    global_str_replace_all(text, "#?1", DataCont(buy_airplane::DisplayPrice(price, currency)).GetText(2));
    global_str_replace_all(text, "#?2", " " + buy_airplane::CurrencySign(currency));
    return text;
}

// The buy and loan buttons of both pages; answers go to onAnswer.
void PressButton(XWindow& page, const XString& name, const MsgBoxCallback& onAnswer) {
    if (name == "buy_airplane") {
        const uint32_t priceId = page.GetDBValue("price_id").GetUInt();
        // No offer selected (an empty page): nothing to buy.
        if (priceId == 0) return;
        const XString text = Confirmation(page.GetDBValue("buying_sum").AsDouble());
        if (text.empty())
            page.ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(1146), onAnswer, true);
        else
            page.ShowMessageBoxWithId(kConfirmId, DataCont(priceId), global_get_text(491), text, onAnswer, true);
    } else if (name == "credit_airplane") {
        page.OpenModalWindow("GetLoan", &page, [](DataCont, bool) {});
    }
}

// A "yes" to the purchase question of either page buys the offer and
// reloads the window that opened the dialog.
void AnswerPurchase(XWindow& page, int answer, DataCont v, int msgId, XWindow* owner) {
    if (msgId != static_cast<int>(kConfirmId) || answer != 6) return;
    busy_notice::Begin();
    bool failed = true;
    dialogs::Handler(2105311533u, "OnMessageBoxRet(...)", [&] {
        const bool bought = buy_airplane::SetAsOwner(v.GetUInt());
        failed = false;
        if (!bought) {
            page.ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kOfferGoneText), {}, true);
            return;
        }
        if (owner) owner->LoadDBData(false, 1);
    });
    if (!failed) return;
    // Nothing was bought (one unit): told, and nothing is read again, so the
    // offer asked about stays chosen for the next press.
    busy_notice::AnswerFailure(&page, kNotBoughtText);
}

}  // namespace

namespace buy_airplane {

double DisplayPrice(double euros, int32_t currency) {
    if (currency == 3) return global_round(euros * 0.87, 2);
    if (currency == 2) return global_round(euros * 1.14, 2);
    return euros;
}

XString CurrencySign(int32_t currency) {
    if (currency == 2) return "$";
    if (currency == 3) return "\xA3";
    return "\x80";
}

XString RandomTailnumber(double w, int32_t e, bool h) {
    const double k57 = static_cast<double>(5.7f);
    const double k06 = static_cast<double>(0.6f);
    XString out;
    if (global_get_random(0, 3) == 2) {
        if (h) out = "D-H";
        else if (w >= 20.0) out = "D-A";
        else if (w >= 14.0) out = "D-B";
        else if (w >= k57) out = "D-C";
        else if (w >= 2.0) out = e == 1 ? "D-F" : "D-I";
        else if (w > k06) out = e == 1 ? "D-E" : "D-G";
        else out = "D-M";
        static const char digits[] = "1234567890";
        for (int i = 0; i < 3; ++i) {
            if (w <= 0.6) out += digits[global_get_random(0, 9)];
            else out += static_cast<char>('A' + global_get_random(0, 25));
        }
        return out;
    }
    static const char digits[] = "123456789";
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    out = "N";
    const int n = global_get_random(2, 3);
    for (int i = 0; i < n; ++i) out += digits[global_get_random(0, 8)];
    for (int i = 0; i < 4 - n; ++i) out += letters[global_get_random(0, 23)];
    return out;
}

XString GetRandomTailnumber(uint32_t planeId) {
    return RethrowStyle(2002131016u, "GetRandomTailnumber(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(planeId)});
        aircraft_queries::PlaneWeightEnginesHeli(db, &params);
        if (!db.HasRow(0)) return RandomTailnumber(0.0, 0, false);
        return RandomTailnumber(db.GetValue(0, 0).AsDouble(), db.GetValue(1, 0).GetInt(),
                                db.GetValue(2, 0).GetInt() != 0);
    });
}

XString PicturePath(const XString& picFile, bool full) {
    if (picFile.empty()) return {};
    std::string name = picFile;
    if (full)
        for (size_t at; (at = name.find("_thumb")) != std::string::npos;) name.erase(at, 6);
    const XString folder = global_get_aircraft_path();
    const XString path = global_path_inside(folder + name, folder);
    if (path.empty()) error_log_write(2612151020, XString("Aircraft picture outside the Aircraft folder refused: ") + picFile);
    return path;
}

bool SetAsOwner(uint32_t priceId) {
    if (priceId == 0) return false;
    return RethrowStyle(2002131016u, "SetAsOwner(...)", [&] {
        // The offer's removal and the invoice share the rows' unit of work:
        // a failure leaves neither an aircraft without its invoice nor an
        // offer that can be bought a second time.
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList offerParams = MakeParamList({DataCont(priceId)});
        aircraft_queries::OffersWithPlanes(db, &offerParams);
        if (!db.HasRow(0)) return false;
        const uint32_t planeId = db.GetValue(0, 0).GetUInt();
        const double price = db.GetValue(1, 0).AsDouble();
        const XString model = db.GetValue(2, 0).GetText(2);
        double c[6];  // powerplant, electric, controls, gear, cabin, fuselage
        for (int i = 0; i < 6; ++i) c[i] = db.GetValue(static_cast<uint32_t>(3 + i), 0).AsDouble();

        aircraft_queries::HighestOwnerId(db);
        const uint32_t ownerId = (db.HasRow(0) ? db.GetValue(0, 0).GetUInt() : 0u) + 1u;
        const XString tail = GetRandomTailnumber(planeId);
        const int account = G_WRAPPER::GetActAccount();
        const XDateTime now;

        DataContList own = MakeParamList(
            {DataCont(ownerId), DataCont(planeId), DataCont(account), DataCont(1), DataCont(50.0), DataCont(0),
             DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(XString("")), DataCont(now), DataCont(now),
             DataCont(tail), DataCont(0), DataCont(0), DataCont(price), DataCont(true), DataCont(now),
             DataCont(0)});
        aircraft_queries::InsertOwnership(db, &own);
        DataContList parking = MakeParamList({DataCont(ownerId), DataCont(planeId), DataCont(0), DataCont(0),
                                              DataCont(0.0), DataCont(0), DataCont(1), DataCont(account)});
        aircraft_queries::InsertParking(db, &parking);
        DataContList cond = MakeParamList({DataCont(ownerId), DataCont(planeId), DataCont(account), DataCont(c[0]),
                                           DataCont(c[2]), DataCont(c[3]), DataCont(c[4]), DataCont(c[5]),
                                           DataCont(c[1]), DataCont(0.0), DataCont(0.0), DataCont(0.0),
                                           DataCont(0.0), DataCont(0.0), DataCont(0.0)});
        aircraft_queries::InsertCondition(db, &cond);
        DataContList gone = MakeParamList({DataCont(priceId)});
        aircraft_queries::DeleteOffer(db, &gone);
        G_WRAPPER::SetAirplaneInvoice(price, model + " (" + tail + ")", false);
        unit.Commit();
        return true;
    });
}

}  // namespace buy_airplane

// ---- the dialog and its new-aircraft page ----

XBuyAirplaneView::XBuyAirplaneView(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XBuyAirplaneViewElements, layouts::XBuyAirplaneViewSubElements, owner, area,
                   std::move(cb)) {
    DropCallback();
    SetDBBinding(GAME_DATA, kSelect, kFrom, "gesperrt = 0 AND sale = 0 ", "buying_sum");
    SetUp(global_get_text(596));
}

bool XBuyAirplaneView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "buy_used_subview") return false;
    used_ = new XBuyUsedAirplaneSV(d, this, area);
    out = used_;
    return true;
}

void XBuyAirplaneView::OnReadFinished(int rows) {
    dialogs::Handler(2001232318u, "OnReadFinished(...)", [&] { SetElementDisabled("buy_airplane", rows <= 0); });
}

bool XBuyAirplaneView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return Pictures(GetDBRows(), out);
}

void XBuyAirplaneView::OnElementsCreated() { SetWindowTitle(global_get_text(489)); }

void XBuyAirplaneView::OnPreCreateWindow() {
    RethrowStyle(2303232303u, "OnPreCreateWindow(...)", [&] {
        XString text;
        if (MarketText(false, text)) SetElementValue("next_upd_info", DataCont(text));
        LoadDBData(false, 1);
    });
}

void XBuyAirplaneView::OnSelectionChanged(int32_t) {
    SetElementValue("aircraft_img", DataCont(FullPicture(GetDBValue("pic_file").GetText(2))));
}

void XBuyAirplaneView::OnButtonClicked(XString name) {
    PressButton(*this, name, [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); });
}

void XBuyAirplaneView::OnMessageBoxRet(int answer, DataCont v, int msgId) {
    AnswerPurchase(*this, answer, v, msgId, OwnerWindow());
}

// ---- the used-aircraft page ----

XBuyUsedAirplaneSV::XBuyUsedAirplaneSV(const ElementDesc& desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA, kSelect, kFrom, "gesperrt = 0 AND sale = 1 ", "buying_sum");
}

bool XBuyUsedAirplaneSV::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return Pictures(GetDBRows(), out);
}

void XBuyUsedAirplaneSV::OnPreCreateWindow() {
    RethrowStyle(2303232303u, "OnPreCreateWindow(...)", [&] {
        XString text;
        if (MarketText(true, text)) SetElementValue("next_upd_info", DataCont(text));
        LoadDBData(false, 1);
    });
}

void XBuyUsedAirplaneSV::OnSelectionChanged(int32_t) {
    SetElementValue("aircraft_img", DataCont(FullPicture(GetDBValue("pic_file").GetText(2))));
}

void XBuyUsedAirplaneSV::OnButtonClicked(XString name) {
    PressButton(*this, name, [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); });
}

void XBuyUsedAirplaneSV::OnMessageBoxRet(int answer, DataCont v, int msgId) {
    AnswerPurchase(*this, answer, v, msgId, owner_);
}
