// The manager offers to move the loaded aircraft back to where the game
// last stored it ("Relocate"); a chartered aircraft's offer may be declined.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "views/dialogs/dialog_frame.h"

class XRelocateAircraft : public XDialogFrame {
public:
    XRelocateAircraft(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;
    uint32_t PlaneId() const { return planeId_; }

private:
    AircraftData aircraft_;
    uint32_t planeId_;
    double lat_ = 0.0;
    double lon_ = 0.0;
    double bearing_ = 0.0;
};
