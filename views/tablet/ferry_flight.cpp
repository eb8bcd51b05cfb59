#include "views/tablet/ferry_flight.h"

#include "core/language.h"
#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "game/settings.h"
#include "ui/layouts/ferry_flight_layout.h"
#include "views/tablet/tablet_text.h"

namespace {
constexpr int kFrameId = 950;
}

namespace ferryflight {

XString Message(const AircraftData& ac, const XString& icao) {
    return "\"" + tablet_text::Replaced(global_get_text(ac.owner_id == 0 ? 248 : 676), "#?", icao) + "\"";
}

void Fill(XWindow& w, const AircraftData& ac) {
    double lat = 0.0, lon = 0.0, bearing = 0.0;
    Fill(w, ac,
         G_WRAPPER::GetLastAirplanelocaton(static_cast<uint32_t>(ac.plane_id), ac.owner_id, &lat, &lon, &bearing));
}

void Fill(XWindow& w, const AircraftData& ac, const XString& icao) {
    const XString message = Message(ac, icao);
    w.SetElementValue("kivra_bl_picture", DataCont(global_get_textures_path() + "office_bk.png"));
    w.SetElementText("kivra_bl_picture", G_WRAPPER::GetManagerName());
    w.SetElementValue("kivra_picture", DataCont(G_WRAPPER::GetManagerImage()));
    w.SetElementValue("shedule_text", DataCont(message));
}

}  // namespace ferryflight

XFerryFlightView::XFerryFlightView(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XFerryFlightElements, layouts::XFerryFlightSubElements, owner, area, std::move(cb)),
      aircraft_(G_WRAPPER::GetActAirplane()) {
    // The dialog gives no answer.
    DropCallback();
    SetUp(global_get_text(247));
}

void XFerryFlightView::OnElementsCreated() { ferryflight::Fill(*this, aircraft_); }

void XFerryFlightView::OnButtonClicked(XString) {}

XFerryFlightWin::XFerryFlightWin(WindowDesc rec)
    : XWindow(rec, true, true, true, false), aircraft_(G_WRAPPER::GetActAirplane()) {}

void XFerryFlightWin::OnCreateWindow(Int_RECT area) {
    // The frame, then its children: the content hangs under the frame.
    CreateElements(area, layouts::XFerryFlightElements, layouts::XFerryFlightSubElements, 0, false);
    CreateElements(area, layouts::XFerryFlightElements, layouts::XFerryFlightSubElements, kFrameId, false);
}

void XFerryFlightWin::OnElementsCreated() { ferryflight::Fill(*this, aircraft_); }

void XFerryFlightWin::OnButtonClicked(XString) {}
