// The points of interest page of the settings window: the points with the
// record buttons, and the ".xpoi" export and import of a single point.
#pragma once

#include <cstdint>

#include "core/job.h"
#include "ui/job_button.h"
#include "ui/subview.h"
#include "views/settings/poi_exchange.h"

class XSettingsView;

class PoiSubView : public XSubView {
public:
    PoiSubView(ElementDesc desc, XSettingsView* owner, Int_RECT area);
    ~PoiSubView() override = default;

    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    // A new or changed point needs a latitude from -90 to 90, a longitude
    // from -180 to 180 and a name: anything else is refused with a box.
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnDraw(Int_RECT client) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnElementsCreated() override;
    // The file dialog's answer: the chosen path.
    void OnModalWinRet(DataCont value, bool ok) override;

    // Writes the selected point into a new exchange file and says where.
    void ExportPois();
    // Starts the import of a file on a job (one at a time).
    void ImportPois(const XString& path);
    // Takes a finished import without waiting: the list reloaded, or the
    // refusal shown. Every frame.
    void PollImport();
    bool ImportRunning() const { return !import_.Idle(); }

private:
    bool CheckPoint(DataContList& values);
    void Notice(int title, const XString& text);

    struct ImportOutcome {
        poi_exchange::ImportResult result = poi_exchange::ImportResult::Failed;
        XString path;
        XString detail;
    };

    XSettingsView* owner_;
    Job<ImportOutcome> import_;
    JobButton importButton_{"import_scene"};
};
