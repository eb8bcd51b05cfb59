// The company logo as the main window's header and the company page show
// it: choosing a picture file, storing it, and removing it.
#pragma once

#include "ui/subview.h"
#include "ui/window.h"

namespace company_logo {

// The logo question's box id.
inline constexpr uint32_t kEraseQuestion = 140;

// Opens the file dialog in the import folder for a picture.
void OpenChooser(XWindow* view, ModalResultCallback cb);
// A chosen file (the value's text) is stored and shown in "company_logo";
// no file keeps the stored logo and shows the placeholder caption. True when
// a file was taken; a file the database did not store is told in a box, the
// stored logo stays shown and the result is whether there is one.
bool TakeChoice(XWindow* view, const DataCont& value);
// Asks box 140 whether to remove the logo.
void AskErase(XWindow* view, MsgBoxCallback cb);
// Removes the stored logo and shows the placeholder caption; a removal the
// database refused is told in a box and changes nothing (false).
bool Erase(XWindow* view);

}  // namespace company_logo

class CompanySubView : public XSubView {
public:
    CompanySubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~CompanySubView() override = default;

    void OnPreCreateWindow() override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;
    void OnPictureClicked(XString name) override;
    void OnModalWinRet(DataCont value, bool ok) override;
    void OnMessageBoxRet(int answer, DataCont value, int msgId) override;

private:
    XWindow* owner_;
};
