#include "views/tablet/flight_shedule.h"

#include "core/catch_all.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/flight_shedule_auswahl_layout.h"
#include "ui/layouts/flight_shedule_auswahl_sv_layout.h"
#include "views/tablet/tablet_text.h"

namespace {

const char* const kSelect =
    "tt_missions_legs.leg_pos_id, tt_missions_legs.leg_id, icao_from, icao_to, distance, tt_missions_legs.time_from, "
    "tt_missions_legs.time_to, flight_time, is_ferry, parking_hours ";
const char* const kFrom =
    "tt_missions_legs LEFT OUTER JOIN tt_miss_legs_parking ON tt_missions_legs.leg_id = tt_miss_legs_parking.leg_id "
    "AND tt_missions_legs.leg_pos_id = tt_miss_legs_parking.leg_pos_id \t";
const char* const kWhere = "leg_status < 20 ";
const char* const kOrder = "tt_missions_legs.leg_id";

// The failure box's text when a variant could not be accepted.
constexpr uint32_t kAcceptFailedText = 2612142342u;

// A schedule built elsewhere, waiting for its form.
flight_shedule::BuiltShedule g_offered;

void ResetOffered() { g_offered = flight_shedule::BuiltShedule(); }

void OfferedDirty(std::vector<std::string>& dirty) {
    if (g_offered.core) dirty.emplace_back("offered schedule");
}

}  // namespace

ZL_REGISTER_RESET("flight schedule offer", ResetLayer::Views, ResetOffered, OfferedDirty)

namespace flight_shedule {

uint32_t ShownLegPosId(const FlightSheduleCore& core) {
    const std::vector<SheduleVariant>& variants = core.Variants();
    if (variants.empty()) return core.CurrentVariant();
    for (const SheduleVariant& v : variants)
        if (v.display_order == core.CurrentVariant()) return v.leg_pos_id;
    return 0;
}

void AddVariantFilter(XString& where, DataContList& params, uint32_t legPosId) {
    if (where.empty() || (where.size() == 1 && where[0] == '\0'))
        where = "WHERE tt_missions_legs.leg_pos_id = ? ";
    else
        where += " AND tt_missions_legs.leg_pos_id = ? ";
    params.Add(DataCont(legPosId));
}

bool ReadFboHere(const XString& icao, bool& isMain) {
    try {
        return G_WRAPPER::CheckIfFBO(icao, isMain);
    } catch (ErrorList&) {
        // Logged when made; the text then speaks of no FBO.
        isMain = false;
        return false;
    }
}

XString VariantCounter(const FlightSheduleCore& core) {
    return std::to_string(core.CurrentVariant()) + "/" + std::to_string(core.VariantCount());
}

uint32_t AssistantTextId(bool ownAircraft, bool crashed, bool fbo) {
    if (ownAircraft) return crashed ? 503 : fbo ? 501 : 502;
    return crashed ? 360 : fbo ? 349 : 350;
}

void SheduleForm::ShowVariant() { w_.SetElementValue("leg_nr", DataCont(VariantCounter(core_))); }

void OfferBuilt(BuiltShedule built) { g_offered = std::move(built); }

void SheduleForm::PreCreate() {
    if (g_offered.core) {
        core_.AdoptBuilt(*g_offered.core);
        g_offered = BuiltShedule();
    } else {
        core_.BuildShedule(false);
    }
    w_.LoadDBData(false, 1);
    ShowVariant();
}

void SheduleForm::ElementsCreated() {
    const bool crashed = G_WRAPPER::CheckCrashedFlag();
    const XString textures = global_get_textures_path();
    w_.SetElementValue("kivra_bl_picture", DataCont(textures + "office_bk.png"));
    w_.SetElementValue("kivra_picture", DataCont(G_WRAPPER::GetManagerImage()));
    w_.SetElementText("kivra_bl_picture", G_WRAPPER::GetManagerName());
    w_.SetElementValue("open_map", DataCont(textures + "map.png"));
    w_.SetElementValue("create_flight_plan", DataCont(textures + "fms_plan.png"));

    bool isMain = false;
    const bool fbo = FboHere(isMain);
    const double percent = fbo ? (isMain ? 10.0 : 5.0) : 0.0;
    const bool own = G_WRAPPER::GetActAirplane().owner_id != 0;
    const XString text = tablet_text::Replaced(global_get_text(AssistantTextId(own, crashed, fbo)), "$?%",
                                               DataCont(percent).GetText(2));
    w_.SetElementValue("shedule_text", DataCont("\"" + text + "\""));
}

bool SheduleForm::FboHere(bool& isMain) {
    if (g_offered.core) {
        isMain = g_offered.mainFbo;
        return g_offered.fbo;
    }
    return ReadFboHere(G_WRAPPER::GetActIcao(), isMain);
}

void SheduleForm::GetDBWhere(XString& where, DataContList& params) {
    AddVariantFilter(where, params, ShownLegPosId(core_));
}

uint32_t SheduleForm::LegPosIdOnShow() {
    if (w_.current >= 0) return w_.GetDBValue("leg_pos_id").GetUInt();
    // The list starts with no row selected; every row it shows belongs to
    // the variant on show.
    if (w_.rows.empty()) return 0;
    const DBField* cell = FindCell(w_.rows.front(), "leg_pos_id");
    return cell ? cell->value.GetUInt() : 0;
}

void SheduleForm::Accept(XWindow* owner) {
    const uint32_t legPosId = LegPosIdOnShow();
    const bool accepted = SwallowStyle(error_code::kSheduleAccept, "OnButtonClicked(...)", false, [&] {
        core_.AcceptLegs(legPosId);
        return true;
    });
    if (!accepted) {
        // Nothing was taken over: the variant stays on show to try again or decline.
        w_.ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kAcceptFailedText), {}, true);
        return;
    }
    if (owner) owner->LoadDBData(false, 1);
    w_.RequestClose(false);
}

void SheduleForm::ButtonClicked(const XString& name, XWindow* owner) {
    // While the rows of a variant are being read, the list still shows the
    // previous one: paging or accepting now would part the counter, the list
    // and the variant taken over.
    const bool loading = w_.busy;
    if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "next_legs" || name == "prev_legs") {
        if (loading) return;
        const uint32_t n = core_.CurrentVariant();
        const uint32_t count = core_.VariantCount();
        if (name == "next_legs")
            core_.SetCurrentVariant(n < count ? n + 1 : 1);
        else
            core_.SetCurrentVariant(n > 1 ? n - 1 : count);
        w_.LoadDBData(false, 1);
        ShowVariant();
    } else if (name == "shedule_accept") {
        if (!loading) Accept(owner);
    } else if (name == "shedule_decline") {
        w_.RequestClose(false);
    }
}

bool SheduleForm::DrawAccentLine(Int_RECT r) {
    G_WRAPPER::DrawLineOverlay(Int_RECT(r.left + 5, r.top - 5, r.right - 5, r.top - 5), GetColorAccentLine(), 1);
    return true;
}

}  // namespace flight_shedule

// ---- the window ----

XFlightSheduleAuswahl::XFlightSheduleAuswahl(WindowDesc rec, XWindow* owner)
    : XWindow(rec, true, true, true, false), owner_(owner) {
    SetDBBinding(GAME_DATA, kSelect, kFrom, kWhere, kOrder);
}

XFlightSheduleAuswahl::XFlightSheduleAuswahl() { binding.db = GAME_DATA; }

XFlightSheduleAuswahl::~XFlightSheduleAuswahl() {
    if (!owner_) return;
    // The owner hears of the close once the unaccepted legs are gone; a
    // clear that went through is not repeated by the schedule's own close.
    if (!Accepted()) {
        clearedOnClose_ =
            SwallowStyle(error_code::kSheduleWindowClear, "~XFlightSheduleAuswahl(...)", false, [&] {
                ClearLegs();
                return true;
            });
    }
    owner_->OnWindowClosed(this);
}

void XFlightSheduleAuswahl::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XFlightSheduleAuswahlElements, layouts::XFlightSheduleAuswahlSubElements, 0,
                   false);
}

void XFlightSheduleAuswahl::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                         DataContList& params) {
    form_.GetDBWhere(where, params);
}

int XFlightSheduleAuswahl::OnWindowClosed(XWindow* window) {
    if (window && window == owner_) owner_ = nullptr;
    return 0;
}

void XFlightSheduleAuswahl::OnButtonClicked(XString name) { form_.ButtonClicked(name, owner_); }

bool XFlightSheduleAuswahl::OnDraw(Int_RECT area) { return flight_shedule::SheduleForm::DrawAccentLine(area); }

void XFlightSheduleAuswahl::OnElementsCreated() { form_.ElementsCreated(); }

void XFlightSheduleAuswahl::OnPreCreateWindow() { form_.PreCreate(); }

// ---- the dialog ----

XFlightSheduleAuswahlSV::XFlightSheduleAuswahlSV(XWindow* parent, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XFlightSheduleAuswahlSVElements, layouts::XFlightSheduleAuswahlSVSubElements, parent,
                   area, std::move(cb)) {
    // A frame without a drawn title.
    showTitle = false;
    SetDBBinding(GAME_DATA, kSelect, kFrom, kWhere, kOrder);
    SetUp(global_get_text(358));
}

XFlightSheduleAuswahlSV::~XFlightSheduleAuswahlSV() = default;

void XFlightSheduleAuswahlSV::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                           DataContList& params) {
    form_.GetDBWhere(where, params);
}

void XFlightSheduleAuswahlSV::OnButtonClicked(XString name) { form_.ButtonClicked(name, OwnerWindow()); }

void XFlightSheduleAuswahlSV::OnElementsCreated() { form_.ElementsCreated(); }

void XFlightSheduleAuswahlSV::OnPreCreateWindow() { form_.PreCreate(); }
