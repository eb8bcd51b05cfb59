// The FBO page of the main company window: the account's FBOs with their
// rent and fuel, opening, changing and deleting FBOs, and the pages of the
// selected FBO (mission types, routes, connections, staff, materials).
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "ui/subview.h"

class XZoltairView;
class RouteSubView;
class FBOJobTypesSubView;
class FBOJobConnections;
class FBOMaterials;
class FBOEmployees;

// An ICAO as typed: upper case, without carriage returns, tabs and blanks.
XString CleanFboIcao(const XString& icao);

// A text that is empty or holds a single NUL.
bool IsEmptyFboText(const XString& s);

// The row value as an unsigned id (0 when undefined).
uint32_t FboIdOf(const DataCont& v);

// Narrows a bound filter to one FBO (0 gives no row); the id is a bound value.
void AppendFboFilter(XString& where, DataContList& params, const char* column, uint32_t id);

// The fuel of an FBO's airport as its pages show it: percentages of the
// kilogram stocks, the stocks in the player's weight unit.
struct FboFuel {
    double avgaStock = 0.0;
    double jetaStock = 0.0;
    double avgaMax = 0.0;
    double jetaMax = 0.0;
    double avgaPercent = 0.0;
    double jetaPercent = 0.0;
    bool full = false;  // either tank at or above its maximum
    XString unit;
};
FboFuel ReadFboFuel(const XString& icao);

class FBOSubView : public XSubView {
public:
    // The owner is the main window when parent is one (it regenerates the
    // offers and refreshes its pages); other hosts get neither.
    FBOSubView(ElementDesc desc, XWindow* parent, Int_RECT area);
    ~FBOSubView() override = default;

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnDeleteDBData(uint32_t& key) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    // The answer of every box of this view (6 is yes).
    using XWindow::OnModalWinRet;
    void OnModalWinRet(int answer, DataCont value, int boxId);
    MsgBoxCallback ResultCallback();

    // Asks the main window to regenerate the offers.
    void ReloadMissions(bool clear);
    void ColorGesperrtFBos(const XString& ignored);

    // Whether an FBO may be at icao: reactivates a locked FBO of the account
    // there, else reads the airport's name, position and country.
    bool CheckIcao(XString icao, XString& name, double& lat, double& lon, uint32_t& country,
                   bool& reactivated, uint32_t fboId);
    void InsertFBO(const XString& icao, const XString& name, double lat, double lon, uint32_t country);
    void Insert(const XString& icao, const XString& name, double lat, double lon, uint32_t country);
    void UpdateFBO(uint32_t fboId, const XString& icao, const XString& name, bool mainFlag, double lat,
                   double lon, uint32_t country);
    void DeleteFBO(uint32_t fboId);

    XZoltairView* Owner() const { return owner_; }
    RouteSubView* Routes() const { return routeView_; }
    FBOJobTypesSubView* JobTypes() const { return typesView_; }
    FBOJobConnections* Connections() const { return connectionView_; }
    FBOMaterials* Materials() const { return materialsView_; }
    FBOEmployees* Staff() const { return staffView_; }

private:
    void Box(int title, const XString& text);
    void BoxWithId(uint32_t id, DataCont value, int title, int text);
    void ShowFuel(const XString& icao);
    void ReloadSubPages();
    // A pressed write that failed, rolled back whole: answered, nothing read.
    void Refused();
    // The form of a new FBO as typed, the list cleared as for typing it.
    void ShowTypedFbo(const XString& icao);

    XZoltairView* owner_;
    // The mission settings of the FBO being opened, as typed: the list's
    // reload after the record button refills the elements.
    bool newRandom_ = false;
    bool newDomestic_ = false;
    bool newMulti_ = false;
    RouteSubView* routeView_ = nullptr;
    FBOJobTypesSubView* typesView_ = nullptr;
    FBOJobConnections* connectionView_ = nullptr;
    FBOMaterials* materialsView_ = nullptr;
    FBOEmployees* staffView_ = nullptr;
    int64_t lastCheckNs_ = 0;
};
