// The flight schedule proposal: the manager lists the planned legs of one
// variant at a time; the player pages through the variants, accepts one or
// declines. As a top-level window ("Shedule", also built window-less for
// the tablet's real-time planning) and as a dialog ("FlightSchedule").
#pragma once

#include <cstdint>
#include <memory>

#include "core/datacontlist.h"
#include "core/xstring.h"
#include "ui/window.h"
#include "views/dialogs/dialog_frame.h"
#include "views/tablet/flight_shedule_core.h"

namespace flight_shedule {

// The leg_pos_id of the variant on show: the variant whose display_order is
// the current number (0 when none is); without a variant list the current
// number itself.
uint32_t ShownLegPosId(const FlightSheduleCore& core);
// Adds the variant filter to a where part (starting it when empty).
void AddVariantFilter(XString& where, DataContList& params, uint32_t legPosId);
// Whether the airport is an FBO of the account (and its main one); false
// when the read failed (logged). Any thread.
bool ReadFboHere(const XString& icao, bool& isMain);
// "current/count".
XString VariantCounter(const FlightSheduleCore& core);
// The assistant's text id: own aircraft (owner id not 0) 503 crashed, 501
// at an FBO, else 502; chartered 360, 349, 350.
uint32_t AssistantTextId(bool ownAircraft, bool crashed, bool fbo);

// A schedule built on another thread, with the FBO check of the airport
// here that its form shows beside it, read there too.
struct BuiltShedule {
    std::unique_ptr<FlightSheduleCore> core;
    bool fbo = false;
    bool mainFbo = false;
};

// Hands a built schedule to the next form that opens: it shows those
// variants instead of building them again. Simulator thread.
void OfferBuilt(BuiltShedule built);

// What both forms do; w is the form, core its schedule, owner the window
// that reloads after an accept (or null).
class SheduleForm {
public:
    SheduleForm(XWindow& w, FlightSheduleCore& core) : w_(w), core_(core) {}
    void PreCreate();
    void ElementsCreated();
    void GetDBWhere(XString& where, DataContList& params);
    void ButtonClicked(const XString& name, XWindow* owner);
    static bool DrawAccentLine(Int_RECT area);

private:
    void ShowVariant();
    // Whether the airport here is an FBO (and the main one): as read with
    // an offered schedule, else read now; false when the read failed.
    bool FboHere(bool& isMain);
    // The current record's leg_pos_id, else that of the rows on show; 0
    // without rows.
    uint32_t LegPosIdOnShow();
    void Accept(XWindow* owner);

    XWindow& w_;
    FlightSheduleCore& core_;
};

}  // namespace flight_shedule

class XFlightSheduleAuswahl : public XWindow, public FlightSheduleCore {
public:
    XFlightSheduleAuswahl(WindowDesc rec, XWindow* owner);
    // Window-less: the tablet's planning in accept mode; no SQL parts.
    XFlightSheduleAuswahl();
    // Clears unaccepted legs and then tells the owner.
    ~XFlightSheduleAuswahl() override;

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    int OnWindowClosed(XWindow* window) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT area) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    XWindow* Owner() const { return owner_; }

private:
    XWindow* owner_ = nullptr;
    flight_shedule::SheduleForm form_{*this, *this};
};

class XFlightSheduleAuswahlSV : public XDialogFrame, public FlightSheduleCore {
public:
    // The callback is kept with the dialog; it never answers.
    XFlightSheduleAuswahlSV(XWindow* parent, Int_RECT area, ModalResultCallback cb);
    ~XFlightSheduleAuswahlSV() override;

    void OnClose() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    // The margins of the first placement (left, top, right, bottom).
    Int_RECT Margins() const { return offsets; }

private:
    flight_shedule::SheduleForm form_{*this, *this};
};
