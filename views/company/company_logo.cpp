#include "views/company/company_logo.h"

#include "core/language.h"
#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"
#include "views/company/fbo_sub_view.h"
#include "views/dialogs/busy_notice.h"

namespace company_logo {

void OpenChooser(XWindow* view, ModalResultCallback cb) {
    view->OpenModalWindow("FileDlg", view, std::move(cb), DataCont(global_get_import_path()),
                          DataCont(".jpg|.bmp|.png"));
}

bool TakeChoice(XWindow* view, const DataCont& value) {
    const XString path = value.GetString();
    if (IsEmptyFboText(path)) {
        view->SetElementText("company_logo", global_get_text(1325));
        return false;
    }
    busy_notice::Begin();
    if (!G_WRAPPER::SetAccountLogo(path)) {
        // Not stored: the page keeps showing the stored logo.
        busy_notice::AnswerFailure(view, static_cast<int>(busy_notice::kNotStoredText));
        return !IsEmptyFboText(G_WRAPPER::GetAccountLogo());
    }
    view->SetElementValue("company_logo", DataCont(path), "");
    view->SetElementText("company_logo", XString());
    return true;
}

void AskErase(XWindow* view, MsgBoxCallback cb) {
    view->ShowMessageBoxWithId(kEraseQuestion, DataCont(0), global_get_text(653), global_get_text(1424),
                               std::move(cb), true);
}

bool Erase(XWindow* view) {
    busy_notice::Begin();
    if (!G_WRAPPER::SetAccountLogo(XString())) {
        busy_notice::AnswerFailure(view, static_cast<int>(busy_notice::kNotStoredText));
        return false;
    }
    view->SetElementValue("company_logo", DataCont(XString()), "");
    view->SetElementText("company_logo", global_get_text(1325));
    return true;
}

}  // namespace company_logo

CompanySubView::CompanySubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "account_id, difficulty, company_name, logo_file_path, account_amount, active, pilotpnts / "
                 "(pilotpnts_from / 5) AS pilot_rating, manager_file_path, manager_name, pilot_weight ",
                 "ts_account", "ts_account.account_id = @account@", "", "", "");
}

void CompanySubView::OnPreCreateWindow() { LoadDBData(false, 1); }

bool CompanySubView::OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) { return false; }

void CompanySubView::OnElementsCreated() {
    const XString logo = G_WRAPPER::GetAccountLogo();
    if (!IsEmptyFboText(logo))
        SetElementValue("company_logo", DataCont(logo), "");
    else
        SetElementText("company_logo", global_get_text(1325));
    SetElementText("erase_logo", "X");
    SetButtonFrameless("erase_logo", true);
}

void CompanySubView::OnButtonClicked(XString name) {
    if (name == "company_logo") {
        company_logo::OpenChooser(this, [this](DataCont v, bool ok) { OnModalWinRet(v, ok); });
    } else if (name == "erase_logo") {
        if (IsEmptyFboText(G_WRAPPER::GetAccountLogo())) return;
        company_logo::AskErase(this,
                               [this](int answer, DataCont v, int id) { OnMessageBoxRet(answer, v, id); });
    }
}

// The logo is a picture: its click is the same as the button's.
void CompanySubView::OnPictureClicked(XString name) {
    if (name == "company_logo") OnButtonClicked(name);
}

void CompanySubView::OnModalWinRet(DataCont value, bool) { company_logo::TakeChoice(this, value); }

void CompanySubView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId == static_cast<int>(company_logo::kEraseQuestion) && answer == 6) company_logo::Erase(this);
}
