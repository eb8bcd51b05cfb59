// The points of interest page of the settings window: the points with the
// record buttons, and the ".xpoi" export and import of a single point.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XSettingsView;

class PoiSubView : public XSubView {
public:
    PoiSubView(ElementDesc desc, XSettingsView* owner, Int_RECT area);
    ~PoiSubView() override = default;

    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    // The file dialog's answer: the chosen path.
    void OnModalWinRet(DataCont value, bool ok) override;

    // Writes the selected point into a new exchange file and says where.
    void ExportPois();
    void ImportPois(const XString& path);

private:
    void Notice(int title, const XString& text);

    XSettingsView* owner_;
};
