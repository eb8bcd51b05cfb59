// The program's own file chooser ("FileDlg") and the dialog in which the
// player names a new file ("NewFile").
#pragma once

#include <memory>

#include "views/dialogs/dialog_frame.h"

// Asks for a file name; answers it as typed with the opener's open mode.
class XNewFile : public XDialogFrame {
public:
    XNewFile(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString startFolder,
             XString filter, bool openMode);
    void OnPreCreateWindow() override;
    void OnButtonClicked(XString name) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;

private:
    bool openMode_;
};

// Walks the drives, folders and files and answers the full path of the
// chosen file with the opener's open mode.
class XFileDlg : public XDialogFrame {
public:
    XFileDlg(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString startFolder,
             XString filter, bool openMode);
    ~XFileDlg() override;

    void OnPreCreateWindow() override;
    void OnElementsCreated() override;
    bool OnFillRows(std::vector<DBRow>& rows) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out,
                          XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnListDblClick(XString listName) override;

    const XString& CurrentFolder() const { return folder_; }
    // The answer of the new-file dialog: creates the named file in the
    // current folder.
    void OnNewFileName(DataCont value, bool openMode);

private:
    void TakeFile(const XString& path);
    void ShowFolder(const XString& folder);

    XString folder_;
    XString startFolder_;
    XString filter_;
    bool openMode_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
