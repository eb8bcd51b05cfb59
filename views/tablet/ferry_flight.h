// Where the loaded aircraft was last parked, told by the manager: as a
// dialog ("FerryInfo") and as a top-level window ("FerryFlight").
#pragma once

#include "core/records.h"
#include "ui/window.h"
#include "views/dialogs/dialog_frame.h"

namespace ferryflight {
// The manager's message for the aircraft, in double quotes; icao is where
// it was last parked.
XString Message(const AircraftData& ac, const XString& icao);
// Fills the manager's picture, name and message; the one-argument form reads
// the last location itself.
void Fill(XWindow& w, const AircraftData& ac, const XString& icao);
void Fill(XWindow& w, const AircraftData& ac);
}  // namespace ferryflight

class XFerryFlightView : public XDialogFrame {
public:
    XFerryFlightView(XWindow* owner, Int_RECT area, ModalResultCallback cb);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;

private:
    AircraftData aircraft_;
};

class XFerryFlightWin : public XWindow {
public:
    explicit XFerryFlightWin(WindowDesc rec);
    void OnCreateWindow(Int_RECT area) override;
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;

private:
    AircraftData aircraft_;
};
