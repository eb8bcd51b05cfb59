#include "views/tablet/relocate_aircraft.h"

#include "core/language.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "game/game_control.h"
#include "ui/layouts/relocate_aircraft_layout.h"
#include "views/tablet/ferry_flight.h"

XRelocateAircraft::XRelocateAircraft(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId)
    : XDialogFrame(layouts::XRelocateAircraftElements, layouts::XRelocateAircraftSubElements, owner, area,
                   std::move(cb)),
      aircraft_(G_WRAPPER::GetActAirplane()),
      planeId_(planeId) {
    // The dialog gives no answer and reads no rows: none of its elements
    // shows any.
    DropCallback();
    SetUp(global_get_text(247));
}

void XRelocateAircraft::OnElementsCreated() {
    // No stored position leaves 0.0, which the move refuses. One read serves the
    // move and the message: each read applies the aircraft's stored state.
    const XString icao = G_WRAPPER::GetLastAirplanelocaton(static_cast<uint32_t>(aircraft_.plane_id),
                                                           aircraft_.owner_id, &lat_, &lon_, &bearing_);
    ferryflight::Fill(*this, aircraft_, icao);
}

void XRelocateAircraft::OnButtonClicked(XString name) {
    if (name == "shedule_teleport") {
        G_WRAPPER::TeleportToPosition(lat_, lon_, bearing_);
        Close();
    } else if (name == "ignore" && aircraft_.owner_id == 0) {
        // Only a chartered aircraft's offer may be declined.
        Close();
    }
}
