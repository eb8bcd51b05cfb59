// The staff and materials pages of the FBO page: capacity and stock bars of
// the FBO selected there.
#pragma once

#include "ui/subview.h"

class FBOSubView;

// The one FBO selected in the owner, as the bound rows of both pages.
class FBOSelectedSubView : public XSubView {
public:
    FBOSelectedSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area);

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnButtonClicked(XString) override {}
    bool OnDraw(Int_RECT) override { return true; }
    void OnElementsCreated() override {}

protected:
    FBOSubView* owner_;
};

class FBOEmployees : public FBOSelectedSubView {
public:
    using FBOSelectedSubView::FBOSelectedSubView;
    void OnReadFinished(int rows) override;
    void OnPreCreateWindow() override;
};

class FBOMaterials : public FBOSelectedSubView {
public:
    using FBOSelectedSubView::FBOSelectedSubView;
    void OnReadFinished(int rows) override;
    void OnPreCreateWindow() override;
};
