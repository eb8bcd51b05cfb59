// The scene locations page of the scene editor: the locations with the
// record buttons, a new position from the camera's view, a camera look at
// a location, and the ".xscenes" export and import of a location.
#pragma once

#include <cstdint>

#include "core/job.h"
#include "ui/job_button.h"
#include "ui/subview.h"
#include "views/settings/scene_exchange.h"

class XCustomMission;

class RescueLocSubView : public XSubView {
public:
    RescueLocSubView(ElementDesc desc, XCustomMission* owner, Int_RECT area);
    ~RescueLocSubView() override = default;

    // A new or changed location needs a latitude from -90 to 90 and a
    // longitude from -180 to 180: anything else is refused with a box.
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnDeleteDBData(uint32_t& key) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnReadFinished(int rows) override;
    // The file dialog's answer: the chosen path.
    void OnModalWinRet(DataCont value, bool ok) override;

    // Writes the current location into a new exchange file (path receives it).
    void ExportScenes();
    // Starts the import of a file on a job (one at a time).
    void ImportScenes(XString path);
    // Takes a finished import without waiting: the rows reloaded, or the
    // refusal shown. Every frame.
    void PollImport();
    bool ImportRunning() const { return !import_.Idle(); }
    bool OnDraw(Int_RECT client) override;
    // Fills the fields from the point on the ground the camera looks at.
    void TakeCameraPosition();
    // Looks with the camera at the typed position, 15 m above the ground.
    void PreviewLocation();

private:
    bool CheckPosition(DataContList& values);
    void Notice(int title, const XString& text);

    struct ImportOutcome {
        scene_exchange::ImportResult result = scene_exchange::ImportResult::Failed;
        XString path;
        XString detail;
    };

    XCustomMission* owner_;
    Job<ImportOutcome> import_;
    JobButton importButton_{"import_scene"};
};
