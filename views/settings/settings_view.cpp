#include "views/settings/settings_view.h"

#include "game/game_control.h"
#include "ui/layouts/settings_view_layout.h"
#include "views/settings/accounts_sub_view.h"
#include "views/settings/aircraft_sub_view.h"
#include "views/settings/emergency_page.h"
#include "views/settings/objects_page.h"
#include "views/settings/poi_page.h"
#include "views/settings/region_sub_view.h"
#include "views/settings/settings_sub_view.h"

XSettingsView::XSettingsView(WindowDesc rec) : XWindow(rec, true, true, true, false, true, true, false) {}

XSettingsView::~XSettingsView() { G_WRAPPER::RemovePreviewObject(); }

void XSettingsView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XSettingsViewElements, layouts::XSettingsViewSubElements, 0, false);
}

bool XSettingsView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    XSubView* page = nullptr;
    if (n == "settings_subview") {
        page = new SettingsSubView(d, this, area);
    } else if (n == "settings_regions") {
        page = new RegionSubView(d, this, area);
    } else if (n == "settings_accounts") {
        page = new AccountsSubView(d, this, area);
    } else if (n == "aircrafts_subview") {
        page = new AircraftSubView(d, this, area);
    } else if (n == "settings_pois") {
        page = new PoiSubView(d, this, area);
    } else if (n == "objects_subview") {
        page = new ObjectsSubView(d, this, area);
    } else if (n == "emergency_admin") {
        page = new EmergencySubView(d, this, area);
    }
    if (!page) return false;
    out = page;
    return true;
}

bool XSettingsView::OnGetComboData(uint32_t, std::vector<ComboRow>&) { return false; }
