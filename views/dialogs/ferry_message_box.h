// The ferry question ("FerryMessage"): what a ferry flight would take with
// the chosen aircraft, answered with yes or no.
#pragma once

#include "views/dialogs/dialog_frame.h"

class XFerryMessageBox : public XDialogFrame {
public:
    XFerryMessageBox(XWindow* owner, Int_RECT area, ModalResultCallback cb, int32_t unused,
                     uint32_t missionId, uint32_t planeId);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;

    const XString& Title() const { return boxTitle_; }
    const XString& Text() const { return boxText_; }
    // The information part of the text.
    XString BuildFerryInfo() const;

private:
    void GetMissionData();

    XString boxTitle_;
    XString boxText_;
    uint32_t missionId_;
    uint32_t planeId_;
    double latFrom_ = 0.0, lonFrom_ = 0.0, latTo_ = 0.0, lonTo_ = 0.0;
    XString icaoFrom_, icaoTo_;
};
