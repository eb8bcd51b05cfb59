#include "views/dialogs/order_fuel_view.h"

#include "core/units.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/economy/invoice_ledger.h"
#include "game/invoice_entry_points.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "ui/layouts/order_fuel_layout.h"

namespace {

// The box that tells the player the order failed.
constexpr int kOrderFailedText = 2612142372;

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

// A slider's position, in single precision.
float Share(XWindow& w, const char* slider) { return static_cast<float>(w.GetElementValue(slider).AsDouble()); }

}  // namespace

namespace order_fuel {

double Charge(const FuelStore& store, double avgasKg, double jetKg) {
    return fuel_order::Charge(avgasKg, store.avgasPrice, jetKg, store.jetPrice);
}

OrderResult Order(const FuelStore& store, float avgasShare, float jetShare) {
    const double avgas = avgasShare > 0.0f ? store.FreeAvgas() * avgasShare : 0.0;
    const double jet = jetShare > 0.0f ? store.FreeJet() * jetShare : 0.0;
    if (avgas < 0.0 || jet < 0.0) return OrderResult::OverFull;
    // The location unit first, as the invoice takes them: the prices read,
    // the balance checked and the order booked see one state.
    UnitOfWork locUnit(LOC_DATA);
    UnitOfWork gameUnit(GAME_DATA);
    FuelStore priced = store;
    G_WRAPPER::GetFuelPrice(store.icaoId, &priced.jetPrice, &priced.avgasPrice);
    if (Charge(priced, avgas, jet) > G_WRAPPER::GetAccountAmountInCurrency(true)) return OrderResult::NoFunds;
    G_WRAPPER::SetFuelInvoice(static_cast<int32_t>(store.icaoId), avgas, jet);
    gameUnit.Commit();
    locUnit.Commit();
    return OrderResult::Ordered;
}

}  // namespace order_fuel

XOrderFuel::XOrderFuel(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString icao)
    : XDialogFrame(layouts::XOrderFuelElements, layouts::XOrderFuelSubElements, owner, area, std::move(cb)),
      icao_(std::move(icao)) {
    SetDBBinding(LOC_DATA,
                 "ts_icao_fuel.icao_id, avga_vol, jeta_vol, max_avga_vol, max_jeta_vol, add_avga_vol, add_jeta_vol ",
                 "ts_icao_fuel INNER JOIN ts_icao_loc ON ts_icao_fuel.icao_id = ts_icao_loc.icao_id ");
    SetUp(global_get_text(1215));
}

// No accent line.
bool XOrderFuel::OnDraw(Int_RECT client) { return XSubView::OnDraw(client); }

void XOrderFuel::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    if (IsEmptyText(where)) {
        where = "WHERE icao_nr = ? ";
    } else {
        where += " AND icao_nr = ? ";
    }
    params.Add(DataCont(icao_));
}

XString XOrderFuel::UnitText() { return G_WRAPPER::GetWeightUnitSystem() == 1 ? " LBS" : " KG"; }

order_fuel::FuelStore XOrderFuel::Store() {
    order_fuel::FuelStore s;
    s.icaoId = GetDBValue("icao_id").GetUInt();
    s.avgas = GetDBValue("avga_vol").AsDouble();
    s.jet = GetDBValue("jeta_vol").AsDouble();
    s.maxAvgas = GetDBValue("max_avga_vol").AsDouble();
    s.maxJet = GetDBValue("max_jeta_vol").AsDouble();
    s.addAvgas = GetDBValue("add_avga_vol").AsDouble();
    s.addJet = GetDBValue("add_jeta_vol").AsDouble();
    s.jetPrice = jetPrice_;
    s.avgasPrice = avgasPrice_;
    return s;
}

void XOrderFuel::ShowQuantity(const XString& slider, double kg) {
    const double shown = G_WRAPPER::GetWeightUnitSystem() == 1 ? global_kg_to_lbs(kg) : kg;
    if (XElement* e = FindElement(slider)) {
        e->caption = DataCont(shown).GetText(0) + UnitText();
        e->captionWidth = 0;
    }
}

void XOrderFuel::OnReadFinished(int) {
    // Read once here (no record is selected yet): the sliders price every
    // drag step with them.
    jetPrice_ = avgasPrice_ = 0.0;
    if (const std::vector<DBRow>* rows = GetDBRows())
        for (const DBField& f : rows->front().cells)
            if (f.colName == "icao_id") G_WRAPPER::GetFuelPrice(f.value.GetUInt(), &jetPrice_, &avgasPrice_);
    for (const char* slider : {"avg_slider", "jeta_slider"}) {
        SetElementValue(slider, DataCont(0.0), "");
        ShowQuantity(slider, 0.0);
    }
    SetSliderText("avg_slider", global_get_text(1216));
    SetSliderText("jeta_slider", global_get_text(1217));
    SetElementValue("shedule_text", DataCont(global_get_text(1222)), "");
}

void XOrderFuel::OnValueChanged(XString name, DataCont v) {
    const order_fuel::FuelStore s = Store();
    const float share = static_cast<float>(v.AsDouble());
    if (name == "avg_slider" || name == "jeta_slider") {
        const double free = name == "avg_slider" ? s.FreeAvgas() : s.FreeJet();
        if (free <= 0.0) return;
        ShowQuantity(name, free * share);
    }
    // The sliders' own values: the one just moved may not hold its new one yet.
    const float avgasShare = name == "avg_slider" ? share : Share(*this, "avg_slider");
    const float jetShare = name == "jeta_slider" ? share : Share(*this, "jeta_slider");
    // The amount tag converts euros to the display currency and adds its code.
    SetElementValue("fuel_to_pay", DataCont(order_fuel::Charge(s, s.FreeAvgas() * avgasShare, s.FreeJet() * jetShare)),
                    "");
}

void XOrderFuel::OnButtonClicked(XString name) {
    if (name != "shedule_accept") {
        Close();
        return;
    }
    bool stays = false;
    bool done = false;
    dialogs::Handler(2010031747u, "OnModalWinRet(...)", [&] {
        const order_fuel::OrderResult result =
            order_fuel::Order(Store(), Share(*this, "avg_slider"), Share(*this, "jeta_slider"));
        done = true;
        switch (result) {
            case order_fuel::OrderResult::OverFull:
                stays = true;
                return;
            case order_fuel::OrderResult::NoFunds:
                stays = true;
                ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(1146), {}, true);
                return;
            case order_fuel::OrderResult::Ordered:
                break;
        }
        if (XWindow* owner = OwnerWindow()) owner->LoadDBData(false, 1);
    });
    if (!done) {
        // Nothing was ordered: the player is told and may try again.
        ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kOrderFailedText), {}, true);
        return;
    }
    if (!stays) Close();
}

void XOrderFuel::OnPreCreateWindow() { LoadDBData(false, 1); }
