#include "views/company/invoice_views.h"

#include "core/catch_all.h"
#include "core/language.h"
#include "game/invoice_entry_points.h"
#include "ui/colors.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr uint32_t kMergeQuestion = 110;

// Status value and text of the hidden status combos.
void AddStatusRows(uint32_t elementId, std::vector<ComboRow>& items) {
    for (const auto& [value, text] :
         {std::pair{1, 598}, std::pair{5, 599}, std::pair{10, 600}, std::pair{20, 601}}) {
        ComboRow r;
        r.elementId = elementId;
        r.value = value;
        r.text = global_get_text(text);
        r.back = GetColorButtonBack();
        r.textColor = GetColorButtonText();
        items.push_back(r);
    }
}

}  // namespace

const InvoiceSide kPurchaseInvoices{
    "einkauf_list",
    "ek_status",
    915,
    "refresh_ek",
    "einkauf_pos_view",
    "einkauf_pos_list",
    858,
    "ek_id, ek_name, ek_txt, ek_date, waeh_id, ek_brut, ek_tax, ek_net, ek_status ",
    "tb_ek_head",
    "ek_date DESC",
    "ek_pos_txt, ek_sum, ek_rabatt, ek_pos_tax, ek_me, ek_me_bez, ek_pos_date, status ",
    "tb_ek_pos",
    "ek_pos_id",
    "ek_id",
    "tb_ek_pos.ek_id",
    true,
    nullptr,
    true,
    "ek_rabatt",
    G_WRAPPER::CreateEKSammelRech,
};

const InvoiceSide kSalesInvoices{
    "verkauf_list",
    "re_status",
    914,
    "refresh_re",
    "verkauf_pos_view",
    "verkauf_pos_list",
    857,
    "re_id, re_name, re_txt, re_date, waeh_id, re_brut, re_tax, re_net, re_status ",
    "tb_re_head",
    "re_date DESC",
    "re_pos_txt, re_sum, re_rabatt, re_pos_tax, re_me, re_me_bez, re_pos_date, status ",
    "tb_re_pos",
    "re_pos_id",
    "re_id",
    "tb_re_pos.re_id",
    false,
    "re_tax",
    false,
    "re_pos_tax",
    G_WRAPPER::CreateRESammelRech,
};

// ---- heads ----

InvoiceHeadSubView::InvoiceHeadSubView(const InvoiceSide& side, ElementDesc desc, XWindow* owner,
                                       Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), side_(side), owner_(owner) {
    SetDBBinding(GAME_DATA, side_.headSelect, side_.headFrom, "account_id = @account@", side_.headOrder, "",
                 "");
}

void InvoiceHeadSubView::OnPreCreateWindow() {
    if (side_.headColorMode)
        SetListColorMode(side_.headList, true);
    else
        SetListColumnFlag(side_.headList, side_.headFlagColumn, true);
    ShowElement(side_.statusCombo, false);
    LoadDBData(false, 1);
}

bool InvoiceHeadSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != side_.posViewName) return false;
    if (&side_ == &kPurchaseInvoices)
        positions_ = new EinkaufPosSubView(d, this, area);
    else
        positions_ = new VerkaufPosSubView(d, this, area);
    out = positions_;
    return true;
}

void InvoiceHeadSubView::ClearList() {
    if (positions_) positions_->ClearElements(false);
}

void InvoiceHeadSubView::OnSelectionChanged(int32_t) {
    if (positions_) positions_->ReloadReplacingRead();
}

bool InvoiceHeadSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        if (elementId == side_.headComboId) AddStatusRows(elementId, items);
        return true;
    });
}

void InvoiceHeadSubView::OnButtonClicked(XString name) {
    if (name == side_.refreshButton) {
        LoadDBData(false, 1);
    } else if (name == "sammel_rech") {
        ShowMessageBoxWithId(
            kMergeQuestion, DataCont(0), global_get_text(1223), global_get_text(1224),
            [this](int answer, DataCont v, int id) { OnMessageBoxRet(answer, v, id); }, true);
    }
}

void InvoiceHeadSubView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId != static_cast<int>(kMergeQuestion) || answer != 6) return;
    busy_notice::Begin();
    bool merged = false;
    bool failed = false;
    try {
        merged = side_.merge(false);
    } catch (const ErrorList&) {
        failed = true;  // logged when made
    }
    LoadDBData(false, 1);
    if (merged) return;
    // Not merged: the database refused a month, or another invoice writer
    // ran and nothing started (the busy box: press again in a moment).
    if (failed || busy_notice::Failed())
        busy_notice::AnswerFailure(this);
    else
        busy_notice::Show(this);
}

// ---- positions ----

InvoicePosSubView::InvoicePosSubView(const InvoiceSide& side, ElementDesc desc, InvoiceHeadSubView* owner,
                                     Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), side_(side), owner_(owner) {
    SetDBBinding(GAME_DATA, side_.posSelect, side_.posFrom, "", side_.posOrder, "", "");
}

void InvoicePosSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                     DataContList& params) {
    // No head selected gives id 0: no positions.
    AppendFboFilter(where, params, side_.posKeyColumn,
                    owner_ ? FboIdOf(owner_->GetDBValue(side_.keyColumn)) : 0u);
}

void InvoicePosSubView::OnPreCreateWindow() {
    if (side_.posColorMode) SetListColorMode(side_.posList, true);
    SetListColumnFlag(side_.posList, side_.posFlagColumn, true);
    ShowElement("status", false);
}

bool InvoicePosSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        if (elementId == side_.posComboId) AddStatusRows(elementId, items);
        return true;
    });
}
