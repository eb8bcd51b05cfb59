// The aircraft market ("BuyAPlane"): new offers on the first page, used
// offers on the sub-view of the second, the purchase with its rows, the
// registration and the invoice, and the way to the loan dialog.
#pragma once

#include <cstdint>

#include "views/dialogs/dialog_frame.h"

namespace buy_airplane {

// The price as shown in the display currency (2 dollars, 3 pounds, else
// euros), rounded to cents.
double DisplayPrice(double euros, int32_t currency);
// The display currency's sign.
XString CurrencySign(int32_t currency);
// A new registration for a model of that weight (as stored), engine count
// and kind, from the random module.
XString RandomTailnumber(double maxWeight, int32_t engines, bool heli);
// The registration for the model in ts_planes.
XString GetRandomTailnumber(uint32_t planeId);
// Buys the offer for the active account: ownership, parking and condition
// rows, the offer removed and the purchase invoice, all in one unit of work.
// False (nothing written) when the offer no longer exists.
bool SetAsOwner(uint32_t priceId);
// The picture stored for a model (a path below the Aircraft folder), as the
// thumbnail or, full, without "_thumb"; empty (and logged) when the path
// leaves the Aircraft folder.
XString PicturePath(const XString& picFile, bool full);

}  // namespace buy_airplane

class XBuyUsedAirplaneSV;

class XBuyAirplaneView : public XDialogFrame {
public:
    XBuyAirplaneView(XWindow* owner, Int_RECT area, ModalResultCallback cb);

    void OnClose() override {}
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    XBuyUsedAirplaneSV* UsedPage() const { return used_; }

private:
    XBuyUsedAirplaneSV* used_ = nullptr;
};

// The used-offer page.
class XBuyUsedAirplaneSV : public XSubView {
public:
    XBuyUsedAirplaneSV(const ElementDesc& desc, XWindow* owner, Int_RECT area);

    // Unlike the first page, the used page never disables its buy button.
    void OnReadFinished(int) override {}
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

private:
    XWindow* owner_;
};
