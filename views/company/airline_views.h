// The other players' airlines: their companies by flight hours with logos
// and main FBO, the FBOs of the selected company, and the refresh from the
// game server with its progress, result and cool-down. A page of the main
// company window and the window "airline_online".
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/subview.h"
#include "ui/window.h"

// The company list of both forms (Base is XSubView or XWindow).
template <class Base>
class AirlineCompanyList : public Base {
public:
    template <class... Args>
    explicit AirlineCompanyList(Args&&... args) : Base(std::forward<Args>(args)...) {
        Bind();
    }

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnPreCreateWindow() override;
    void OnReadFinished(int rows) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnButtonClicked(XString name) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    bool OnDraw(Int_RECT client) override;

    // Writes the download's final status text into "conect_info".
    void SetConnectInfo();

    XWindow* FboView() const { return fboView_; }
    bool Loading() const { return loading_ != 0; }
    bool CoolingDown() const { return coolingDown_ != 0; }
    int32_t CountDown() const { return countDown_; }

protected:
    // The FBO list of the nested "fbo_subview".
    virtual XWindow* MakeFboView(const ElementDesc& d, Int_RECT area) = 0;

private:
    void Bind();
    void RefreshClick();
    void ProgressStep();
    void CountDownStep();

    int64_t lastTickNs_ = 0;
    XWindow* fboView_ = nullptr;
    int64_t refreshNs_ = 0;
    uint8_t loading_ = 0;
    uint8_t coolingDown_ = 0;
    int32_t dotStep_ = -1;
    int32_t countDown_ = 0;
};

extern template class AirlineCompanyList<XSubView>;
extern template class AirlineCompanyList<XWindow>;

// The FBOs of the owner's selected company (all of them without one).
class XFBOSV : public XSubView {
public:
    XFBOSV(ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int) override {}
    void OnElementsCreated() override {}

private:
    XWindow* owner_;
};

// The page form's FBO list.
class XAirlineFBOSV : public XFBOSV {
public:
    using XFBOSV::XFBOSV;
};

// The page of the main company window.
class XAirlineViewSubView : public AirlineCompanyList<XSubView> {
public:
    XAirlineViewSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    void OnElementsCreated() override;

protected:
    XWindow* MakeFboView(const ElementDesc& d, Int_RECT area) override;

private:
    XWindow* owner_;
};

// The window "airline_online".
class XAirlineView : public AirlineCompanyList<XWindow> {
public:
    explicit XAirlineView(WindowDesc rec);
    void OnCreateWindow(Int_RECT area) override;

protected:
    XWindow* MakeFboView(const ElementDesc& d, Int_RECT area) override;
};
