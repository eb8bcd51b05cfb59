// The fuel order dialog ("OrderFuel"): two sliders share out the free
// storage of a base's avgas and jet fuel, the price shown is the price the
// order charges, and the order is checked against the balance and booked in
// one unit of work.
#pragma once

#include <cstdint>

#include "views/dialogs/dialog_frame.h"

namespace order_fuel {

// The airport's fuel record (kg) and its unit prices.
struct FuelStore {
    uint32_t icaoId = 0;
    double avgas = 0.0, jet = 0.0;
    double maxAvgas = 0.0, maxJet = 0.0;
    double addAvgas = 0.0, addJet = 0.0;
    double avgasPrice = 0.0, jetPrice = 0.0;

    double FreeAvgas() const { return maxAvgas - (avgas + addAvgas); }
    double FreeJet() const { return maxJet - (jet + addJet); }
};

// The charge (euros) of an order of these quantities (kg) at the store's
// prices: the fuel order invoice's own rule.
double Charge(const FuelStore& store, double avgasKg, double jetKg);

enum class OrderResult { Ordered, OverFull, NoFunds };

// Orders the share of each fuel's free storage (slider positions 0 to 1):
// refused when a chosen fuel's storage is already over-full or the balance
// is below the charge; else the fuel invoice is booked, all in one unit of
// work with the balance check.
OrderResult Order(const FuelStore& store, float avgasShare, float jetShare);

}  // namespace order_fuel

class XOrderFuel : public XDialogFrame {
public:
    XOrderFuel(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString icao);

    void OnClose() override {}
    bool OnDraw(Int_RECT client) override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString name) override;
    void OnValueChanged(XString name, DataCont v) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;

    const XString& Icao() const { return icao_; }

private:
    // The bound record with the kept prices.
    order_fuel::FuelStore Store();
    // The unit after the quantities (" KG" or " LBS").
    static XString UnitText();
    // The slider's quantity, shown on its track.
    void ShowQuantity(const XString& slider, double kg);

    XString icao_;
    // The unit prices, read when the rows arrive.
    double jetPrice_ = 0.0;
    double avgasPrice_ = 0.0;
};
