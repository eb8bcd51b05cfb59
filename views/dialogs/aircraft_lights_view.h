// The aircraft lights check ("LightsCheck"): switches every exterior light
// off, watches the switches while the player turns each light on and stores
// which lights the aircraft has.
#pragma once

#include <cstdint>
#include <memory>

#include "core/records.h"
#include "views/dialogs/dialog_frame.h"

class XAircraftLightsView : public XDialogFrame {
public:
    XAircraftLightsView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId);
    ~XAircraftLightsView() override;

    bool OnDraw(Int_RECT client) override;
    void OnButtonClicked(XString name) override;
    void OnReadFinished(int) override {}
    void OnLightsMessageRet(int answer, DataCont value, int msgId);
    // One poll of the switches, at most every 0.25 s.
    void WatchStep();

    bool Done() const { return done_; }

private:
    // Stores the flags; false when the database refused them (logged).
    bool SetLightsData();
    // Stores them, or tells the player and keeps the dialog open.
    bool StoreOrTell();

    uint32_t planeId_;
    bool done_ = false;
    LightList previous_;
    int64_t lastPollNs_ = 0;
    // Cleared when the dialog goes, so a late answer of its question does
    // not reach it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
