// The accounts page: the company accounts of ts_account, which one is
// active, new accounts with their start values and the balance reset.
#pragma once

#include <vector>

#include "ui/subview.h"

class XSettingsView;

class AccountsSubView : public XSubView {
public:
    AccountsSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~AccountsSubView() override = default;

    void OnReadFinished(int rows) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    // An update that makes its account the active one deactivates the others
    // in the update's transaction: both are stored or neither.
    void OnRecordWrite(LocalDBData& db, bool inserting) override;
    // Reads the active company the write leaves, for after its commit.
    void OnRecordWritten(LocalDBData& db, bool inserting) override;
    // "Created" and the restarts follow only a stored write.
    void OnRecordStored(bool inserted) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    // "change" (update or insert) is refused while a flight runs, whenever
    // the page was opened: the form keeps what was typed.
    void OnStandardButton(int style) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    // 500 answered yes resets the selected account's balance.
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    // True when an account is active.
    bool CheckSetActive();
    // Sets the selected account's balance to 10000.0 and tells the windows.
    void ResetAccountAmmount();

    bool RefreshPending() const { return refresh_; }
    bool ReloadPending() const { return reload_; }

private:
    MsgBoxCallback ResultCallback();

    XSettingsView* owner_;
    bool refresh_ = false;
    bool reload_ = false;
    // Of the record write under way: the others are deactivated with it, the
    // missions restart once it is stored, the text of the "created" box.
    bool deactivateOthers_ = false;
    bool reloadWhenStored_ = false;
    XString createdText_;
};
