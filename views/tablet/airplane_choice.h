// The aircraft choice ("ApAuswahl"): the company's free aircraft of one
// type, a warning or a block for stored failures, and the answer: an own
// aircraft as (owner id, true) or a charter as (0, false).
#pragma once

#include <cstdint>

#include "views/dialogs/dialog_frame.h"

class XAirplaneAuswahl : public XDialogFrame {
public:
    // planeId 0 lists every unlocked type.
    XAirplaneAuswahl(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId, bool ownAllowed,
                     bool charterAllowed, bool charterOnly);
    ~XAirplaneAuswahl() override;

    void OnClose() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    uint32_t PlaneId() const { return planeId_; }

private:
    void ShowButtons();
    // Owner id of the current row; 0 without one.
    uint32_t CurrentOwner();

    uint32_t planeId_;
    bool ownAllowed_;
    bool charterAllowed_;
    bool charterOnly_;
};
