// The mission-type page of the FBO page: the types assigned to the selected
// FBO with their icons, assigning and removing one.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class FBOSubView;

class FBOJobTypesSubView : public XSubView {
public:
    FBOJobTypesSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area);
    ~FBOJobTypesSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    // The combo follows the FBO the rows were read for.
    void OnReadFinished(int) override { ReloadComboData("miss_type_id"); }
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override {}

    void SetType(uint32_t fboId, uint32_t typeId);
    void EraseType(uint32_t fboId, uint32_t typeId);

private:
    uint32_t OwnerFbo() const;

    FBOSubView* owner_;
    int64_t lastCheckNs_ = 0;
};
