// The connections page of the FBO page: the FBOs the selected FBO is
// connected to, adding a connection and removing one with its missions.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class FBOSubView;

class FBOJobConnections : public XSubView {
public:
    FBOJobConnections(ElementDesc desc, FBOSubView* owner, Int_RECT area);
    ~FBOJobConnections() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    // The combo follows the FBO the rows were read for.
    void OnReadFinished(int) override { ReloadComboData("fbo_id_to"); }
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override {}

    // Asks first when the FBO has two or more connections.
    void CheckSetFBOZuord(uint32_t fboId, uint32_t fboIdTo);
    void SetFBOZuord(uint32_t fboId, uint32_t fboIdTo);
    void EraseFBOZuord(uint32_t fboId, uint32_t fboIdTo);
    using XWindow::OnModalWinRet;
    void OnModalWinRet(int answer, DataCont value, int boxId);

private:
    MsgBoxCallback ResultCallback();
    uint32_t OwnerFbo() const;

    FBOSubView* owner_;
    int64_t lastCheckNs_ = 0;
};
