// The aircraft sale dialog ("SellAPlane"): the model, a price drawn below the
// market price of its class, and the sale of the company's aircraft with its
// rows and the sale invoice in one unit of work.
#pragma once

#include <cstdint>
#include <optional>

#include "core/records.h"
#include "views/dialogs/dialog_frame.h"

namespace sell_airplane {

// The highest market price (tt_plane_prices) of the model's class: weight,
// engine kind and count, helicopter or not; 0.0 without one.
double ClassPrice(const AircraftData& model);
// The price less one of the 14 reductions, drawn from the random module.
double ReducedPrice(double classPrice);
// The price offered for the active account's aircraft: its model's class
// price less a drawn reduction, never above what the account paid for it;
// none when the model's price cannot be read.
std::optional<double> OfferPrice(uint32_t planeId, uint32_t ownerId);

enum class SaleResult { Sold, Assigned, NotOwned };

// Sells the active account's aircraft (plane id, owner id) for price euros:
// its ownership, condition, parking, insurance, failure and fuel rows go,
// the employees' links to it are cleared and the sale invoice credits the
// price, all in one unit of work. An aircraft flown by an employee, or one
// the active account does not own, is left as it is.
SaleResult Sell(uint32_t planeId, uint32_t ownerId, double price);

}  // namespace sell_airplane

class XSellAirplaneView : public XDialogFrame {
public:
    XSellAirplaneView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId, uint32_t ownerId);

    void OnClose() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    // The price offered, in euros.
    double SalePrice() const { return price_; }
    // The price was read (0 too); without it the sale stays off.
    bool PriceRead() const { return priceRead_; }

private:
    // The price, and whether it was read; 0 when it was not.
    void CalcSellPrice();
    // False after a failure (logged; nothing was changed).
    bool SellAirplane();
    // The price in the display currency and its suffix.
    double ShownPrice();

    uint32_t planeId_;
    uint32_t ownerId_;
    double price_ = 0.0;
    bool priceRead_ = false;
    XString suffix_;
};
