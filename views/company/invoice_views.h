// The purchase and sales invoice pages of the main company window: the
// heads, newest first, with the positions of the selected head, and the
// merge of the booked invoices into collective invoices.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

// The names that tell the purchase side from the sales side.
struct InvoiceSide {
    const char* headList;     // multi-column list of the heads
    const char* statusCombo;  // hidden status combo of the heads
    uint32_t headComboId;     // its element id
    const char* refreshButton;
    const char* posViewName;  // element of the positions view
    const char* posList;      // list of the positions
    uint32_t posComboId;      // element id of the positions' hidden "status"
    const char* headSelect;
    const char* headFrom;
    const char* headOrder;
    const char* posSelect;
    const char* posFrom;
    const char* posOrder;
    const char* keyColumn;     // head id column
    const char* posKeyColumn;  // the positions' filter column
    bool headColorMode;        // heads: colour mode, else headFlagColumn flagged
    const char* headFlagColumn;
    bool posColorMode;  // positions: colour mode as well as the flagged column
    const char* posFlagColumn;
    // True when every month was merged.
    bool (*merge)(bool keepRecent);
};

extern const InvoiceSide kPurchaseInvoices;
extern const InvoiceSide kSalesInvoices;

class InvoicePosSubView;

class InvoiceHeadSubView : public XSubView {
public:
    InvoiceHeadSubView(const InvoiceSide& side, ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnPreCreateWindow() override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void ClearList() override;
    void OnSelectionChanged(int32_t rowIndex) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    // The answer to the merge question (box 110, 6 is yes).
    void OnMessageBoxRet(int answer, DataCont value, int msgId) override;

    InvoicePosSubView* Positions() const { return positions_; }

private:
    const InvoiceSide& side_;
    XWindow* owner_;
    InvoicePosSubView* positions_ = nullptr;
};

class InvoicePosSubView : public XSubView {
public:
    InvoicePosSubView(const InvoiceSide& side, ElementDesc desc, InvoiceHeadSubView* owner, Int_RECT area);

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnPreCreateWindow() override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString) override {}

private:
    const InvoiceSide& side_;
    InvoiceHeadSubView* owner_;
};

// A view bound to one side.
template <class View, class Owner, const InvoiceSide& Side>
class InvoiceViewOf : public View {
public:
    InvoiceViewOf(ElementDesc desc, Owner* owner, Int_RECT area) : View(Side, desc, owner, area) {}
};

class EinkaufSubView : public InvoiceViewOf<InvoiceHeadSubView, XWindow, kPurchaseInvoices> {
    using InvoiceViewOf::InvoiceViewOf;
};
class VerkaufSubView : public InvoiceViewOf<InvoiceHeadSubView, XWindow, kSalesInvoices> {
    using InvoiceViewOf::InvoiceViewOf;
};
class EinkaufPosSubView : public InvoiceViewOf<InvoicePosSubView, InvoiceHeadSubView, kPurchaseInvoices> {
    using InvoiceViewOf::InvoiceViewOf;
};
class VerkaufPosSubView : public InvoiceViewOf<InvoicePosSubView, InvoiceHeadSubView, kSalesInvoices> {
    using InvoiceViewOf::InvoiceViewOf;
};
