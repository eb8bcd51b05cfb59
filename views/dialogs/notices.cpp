#include "views/dialogs/notices.h"
#include "core/catch_all.h"
#include "views/dialogs/web_links.h"

#include <cmath>

#include "core/datacontlist.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "platform/win/clipboard.h"
#include "ui/layouts/broke_info_layout.h"
#include "ui/layouts/level_up_view_layout.h"
#include "ui/layouts/new_version_info_layout.h"
#include "ui/layouts/patreon_sub_view_layout.h"
#include "ui/layouts/restore_info_layout.h"
#include "ui/layouts/tutorial_info_layout.h"
#include "ui/setting_write.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/dialog_texts.h"

namespace {
constexpr double kFreshStartBalance = 25000.0;
}

// ---- level-up ----

XLevelUpView::XLevelUpView(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XLevelUpViewElements, layouts::XLevelUpViewSubElements, owner, area,
                   std::move(cb)) {
    DropCallback();
    SetUp(global_get_text(612));
}

void XLevelUpView::OnElementsCreated() {
    SetElementValue("splash_picture", DataCont(global_get_textures_path() + "kivra.png"));
    SetElementText("splash_picture", "Kivra");
    const bool heli = G_WRAPPER::GetActAirplane().is_heli;
    const double hours = std::trunc(G_WRAPPER::GetFlighthours(heli, true));
    XString text = global_get_text(359);
    dialogs::ReplaceAll(text, "#?1", DataCont(static_cast<int>(hours)).GetText(2));
    SetElementValue("lvlup_text", DataCont(text));
}

// ---- tutorial ----

XTutorialInfo::XTutorialInfo(XWindow* owner, Int_RECT area, ModalResultCallback cb, int32_t textId)
    : XDialogFrame(layouts::XTutorialInfoElements, layouts::XTutorialInfoSubElements, owner, area,
                   std::move(cb)),
      textId_(textId) {
    SetUp(XString());
}

void XTutorialInfo::OnElementsCreated() {
    SetElementValue("kivra_bl_picture", DataCont(global_get_textures_path() + "office_bk.png"));
    SetElementValue("kivra_picture", DataCont(G_WRAPPER::GetManagerImage()));
    const XString manager = G_WRAPPER::GetManagerName();
    SetElementText("kivra_bl_picture", manager);
    XString text = global_get_text(textId_);
    dialogs::ReplaceAll(text, "#??#", manager);
    SetElementValue("airplane_info", DataCont(text));
}

void XTutorialInfo::OnButtonClicked(XString name) {
    if (name == "ok") Close();
}

// ---- new version ----

XNewVersionInfo::XNewVersionInfo(XWindow* owner, Int_RECT area)
    : XDialogFrame(layouts::XNewVersionInfoElements, layouts::XNewVersionInfoSubElements, owner,
                   area, nullptr),
      link_(G_WRAPPER::GetNewVersionLink()) {
    SetUp(global_get_text(899));
}

void XNewVersionInfo::OnElementsCreated() {
    SetElementValue("verion_link", DataCont(link_));
    SetElementValue("version_text", DataCont(global_get_text(898)));
    G_WRAPPER::SetNewVersionInfo(false, XString(), XString(), XString(), XString());
}

void XNewVersionInfo::OnButtonClicked(XString name) {
    if (name == "patch_notes") {
        OpenWebLink(dialogs::ProductPageAddress());
    } else if (name == "copy_link") {
        SaveToClipboard(link_);
    } else if (name == "browser_link") {
        OpenWebLink(link_);
    }
}

void XNewVersionInfo::SaveToClipboard(XString text) {
    RethrowStyle(2007161826u, "SaveToClipboard(...)", [&] { win::SetClipboardText(text); });
}

// ---- restore notice ----

XRestoreInfo::XRestoreInfo(XWindow* owner, Int_RECT area)
    : XDialogFrame(layouts::XRestoreInfoElements, layouts::XRestoreInfoSubElements, owner, area,
                   nullptr) {
    SetUp(global_get_text(1270));
    G_WRAPPER::ClearSupporterInfo();
}

void XRestoreInfo::OnButtonClicked(XString name) {
    std::vector<IniData> marks;
    if (name == "img_yes" || name == "img_no") {
        const bool allow = name == "img_yes";
        G_WRAPPER::SetAllowImageStoring(allow);
        marks.emplace_back("SETTINGS", "allow_image_storing", DataCont(allow));
    }
    G_WRAPPER::SetUpdInfoDone(true);
    marks.emplace_back("SETTINGS", "upd_info_done", DataCont(true));
    // The notice closes either way; a box is told over its owner.
    XWindow* owner = OwnerWindow();
    setting_write::Store(owner ? owner : this, marks);
    Close();
}

// ---- supporter window ----

XPatreonSubView::XPatreonSubView(XWindow* owner, Int_RECT area)
    : XDialogFrame(layouts::XPatreonSubViewElements, layouts::XPatreonSubViewSubElements, owner,
                   area, nullptr) {
    SetUp(global_get_text(1270));
    G_WRAPPER::ClearSupporterInfo();
}

void XPatreonSubView::OnElementsCreated() {
    SetElementValue("paypal_info", DataCont(global_get_text(1400)));
    SetElementValue("paypal_url", DataCont(DonationLink()));
    SetElementValue("paypal_logo", DataCont(global_get_textures_path() + "paypal.png"));
}

void XPatreonSubView::OnButtonClicked(XString name) {
    if (name == "paypal_link") OpenWebLink(DonationLink());
}

// ---- bankruptcy ----

XBrokeInfo::XBrokeInfo(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XBrokeInfoElements, layouts::XBrokeInfoSubElements, owner, area,
                   std::move(cb)) {
    SetUp(global_get_text(1319));
}

void XBrokeInfo::OnElementsCreated() {
    SetElementValue("kivra_bl_picture", DataCont(global_get_textures_path() + "office_bk.png"));
    SetElementValue("kivra_picture", DataCont(G_WRAPPER::GetManagerImage()));
    SetElementText("kivra_bl_picture", G_WRAPPER::GetManagerName());
    SetElementValue("airplane_info", DataCont(global_get_text(1320)));
}

void XBrokeInfo::OnButtonClicked(XString name) {
    if (name == "ok") {
        busy_notice::Begin();
        try {
            ResetBalance();
        } catch (const ErrorList&) {
            // Logged when made; the balance stays and the notice open, told.
            busy_notice::AnswerFailure(this);
            return;
        }
    }
    Close();
}

void XBrokeInfo::ResetBalance() {
    RethrowStyle(2105142037u, "OnGetComboData(...)", [] {
        const int account = G_WRAPPER::GetActAccount();
        if (account == 0) return;
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList params;
            params.Add(DataCont(kFreshStartBalance));
            params.Add(DataCont(static_cast<unsigned int>(account)));
            account_queries::SetAccountAmount(db, &params);
        }
        G_WRAPPER::SetBalanceDisplay(kFreshStartBalance);
    });
}
