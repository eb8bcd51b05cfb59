// The custom contract page of the main window: the player's own mission
// templates with their form, the check before every save, the exchange
// file and the contract made from a template on demand.
#pragma once

#include <cstdint>
#include <vector>

#include "core/csv.h"
#include "core/job.h"
#include "ui/job_button.h"
#include "ui/subview.h"

class XZoltairView;

namespace customcontract {

// Upper case, without carriage returns, tabs and blanks.
XString NormaliseIcao(XString icao);
// The exchange file's name for a template name at a local time (seconds
// since 1970); only letters, digits and "_" before ".xmission".
XString ExportFileName(const XString& name, int64_t wallSeconds);
// The mission types a template may have.
bool IsKnownType(int32_t type);
// Looks a normalised ICAO up in the location database: its position, or
// false with the reason (unknown, or at latitude or longitude 0).
bool FindAirport(const XString& icao, double& lat, double& lon, XString& why);

// What the time-limit rule reads: the form's elements, or a file's row.
struct TimeLimits {
    DataCont requireMax, max, requireMin, min;
};
// Why a template was refused: the fields the form marks, the title of its
// box (0: the marks alone) and the reason in words.
struct Refusal {
    std::vector<const char*> marks;
    int title = 0;
    XString text;
};

// What an import of a file came to, with the path and the message for the
// player: how many templates came in, the reason of a refusal (with its
// line), why the file could not be read or why writing failed.
struct ImportOutcome {
    enum Result { Imported, Unreadable, Refused, Failed } result = Failed;
    XString path;
    XString reason;
};
// Reads, checks and inserts the templates of a file for the account, all or
// none. Any thread: the page runs it on a job, whose stop ends it between
// rows with nothing written (Failed, logged, the reason saying so).
ImportOutcome ImportFile(const XString& path, int32_t account, const JobStop* stop = nullptr);

}  // namespace customcontract

class CustomContractSubView : public XSubView {
public:
    CustomContractSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~CustomContractSubView() override = default;

    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    void OnReadFinished(int rows) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnPreCreateWindow() override;
    void OnElementsCreated() override;

    // The check before a save: refuses, marks and explains, normalises and
    // fills defaults. True when the values may be written.
    bool CheckMissionData(DataContList& values);
    // The same rules without the form: the time limits as given, the
    // reason of a refusal in why. Shows nothing.
    static bool CheckMissionValues(DataContList& values, const customcontract::TimeLimits& limits,
                                   customcontract::Refusal& why);
    // Looks an airport up; false (with a box) when unknown or at 0/0.
    bool CheckIcao(XString icao, double& lat, double& lon);
    // The second point (the overflight airport, else the scene location) at
    // least 5 km from the first.
    static bool CheckDistance(double lat, double lon, double lat2, double lon2, uint32_t locationId);

    // Writes the selected template into the export folder; the file's path
    // through the argument. False when nothing is selected or the file
    // cannot be written.
    bool ExportScenes(XString& path);
    // Starts the import of the chosen file on a job (one at a time).
    void OnImportFileChosen(DataCont value);
    // Takes a finished import without waiting and says how it ended: the
    // list reloaded and the count shown, or the refusal or failure shown.
    // Every frame.
    void PollImport();
    bool ImportRunning() const { return !import_.Idle(); }
    // Inserts the templates of the rows for the account in one transaction,
    // each with its own new id, after the save check (CheckMissionValues)
    // on each, and hands back how many; a refused or failing row inserts
    // nothing; a refusal (a file without templates too) sets refused and
    // refusal receives its line and reason; so does a file with more
    // templates than unsigned 32-bit ids are left. A stop of the job between
    // rows rolls back (ErrorList, import_guard). Throws ErrorList. Any thread.
    static uint32_t InsertCustomMission(const std::vector<CsvRow>& rows, int32_t account, XString* refusal,
                                        bool* refused, const JobStop* stop = nullptr);

private:
    void AdaptToType(uint32_t type, bool chosen);
    void Notice(int title, const XString& text);

    XZoltairView* owner_;
    int64_t lastGenerateCheckNs_ = 0;
    Job<customcontract::ImportOutcome> import_;
    JobButton importButton_{"import_scene"};
};
