#include "views/map/map_fuel_info.h"

#include <cstdlib>

#include "core/geo.h"
#include "core/geometry.h"
#include "core/language.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/map_fuel_info_layout.h"
#include "ui/widgets/list.h"
#include "views/map/map_records.h"

namespace {

constexpr int kWidth = 235;
constexpr int kHeight = 355;
constexpr uint32_t kFuelCombo = 79;

}  // namespace

int32_t FuelInfoMinSize(int32_t radiusKm) {
    if (radiusKm >= 1 && radiusKm <= 400) return 2;
    if (radiusKm >= 401 && radiusKm <= 800) return 3;
    if (radiusKm >= 801 && radiusKm <= 1000) return 4;
    if (radiusKm >= 1001 && radiusKm <= 2500) return 5;
    return 6;
}

XMapFuelInfo::XMapFuelInfo(XWindow* parentWin, Int_RECT area, int)
    : XSubView(layouts::XMapFuelInfoElements[0], parentWin, area, true, true, true), anchor_rect(area) {
    opener = parentWin;
    SetDBBinding(LOC_DATA, "avga_vol, jeta_vol, avga_cost, jeta_cost, icao_nr, icao_lat, icao_lon, fuel_update ",
                 "ts_icao_loc INNER JOIN ts_icao_fuel ON ts_icao_loc.icao_id = ts_icao_fuel.icao_id ");
    SetWindowRect(0, 0, kWidth, kHeight, true);
    Int_RECT r(area.left, area.top, area.left + kWidth, area.top - kHeight);
    if (parentWin) r = global_move_rect_into(r, parentWin->winRect);
    rect = r;
    winRect = rect;
    clientRect = ClientOf(rect);
    CreateElements(area, layouts::XMapFuelInfoElements, layouts::XMapFuelInfoSubElements, 110, false);
    SetWindowTitle(global_get_text(975));
}

void XMapFuelInfo::SetLocation(uint32_t radiusKm, double lat, double lon) {
    radius_km = static_cast<int32_t>(radiusKm);
    center_lat = lat;
    center_lon = lon;
    // A step of the map replaces a read still under way and keeps the
    // chosen airport while it is listed.
    if (shown) ReloadKeepingRecord("icao_nr", DataCont(last_icao));
}

void XMapFuelInfo::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XMapFuelInfoElements, layouts::XMapFuelInfoSubElements, 0, false);
}

void XMapFuelInfo::OnClose() {
    // The chosen airport's line goes with the view; an opener that is going
    // itself takes its map along.
    if (opener && !opener->closing) opener->ClearMapRoutes("contr_map", 12);
    // The top-level window's link and the opener's OnWindowClosed follow in
    // the toolkit's close (ForgetChildWindow, the fuel-view link).
}

void XMapFuelInfo::OnGetDBWhere(XString& select, XString&, XString& where, XString&, XString&,
                                DataContList& params) {
    const int fuel = GetElementValue("fuel_type").GetInt();
    if (center_lon == 0.0) {
        const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
        center_lat = pos.latitude;
        center_lon = pos.longitude;
    }
    double north = 0.0, east = 0.0, south = 0.0, west = 0.0;
    global_get_bounding_box(center_lat, center_lon, radius_km, north, east, south, west);
    select = fuel == 1 ? "SELECT icao_nr, avga_vol AS vol, avga_cost AS cost, fuel_update, icao_lat, icao_lon "
                       : "SELECT icao_nr, jeta_vol AS vol, jeta_cost AS cost, fuel_update, icao_lat, icao_lon ";
    // The bounds are bound values, never text of the statement.
    const XString filter = "(icao_lat BETWEEN ? AND ?) AND (icao_lon BETWEEN ? AND ?) AND apsz_size >= ?";
    EmptyNulText(where);
    where = where.empty() ? "WHERE " + filter : where + " AND " + filter;
    params.Add(DataCont(std::min(north, south)));
    params.Add(DataCont(std::max(north, south)));
    params.Add(DataCont(std::min(east, west)));
    params.Add(DataCont(std::max(east, west)));
    params.Add(DataCont(FuelInfoMinSize(radius_km)));
}

bool XMapFuelInfo::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    if (elementId != kFuelCombo) return false;
    for (auto [value, text] : {std::pair{1, 986}, std::pair{2, 987}}) {
        ComboRow row;
        row.elementId = kFuelCombo;
        row.value = value;
        row.kind = 40;
        row.text = global_get_text(59) + " " + global_get_text(text);
        row.back = GetColorButtonBack();
        row.second = Int_COLOR(0, 0, 0, 1.0f);
        row.textColor = GetColorButtonText();
        items.push_back(row);
    }
    return true;
}

void XMapFuelInfo::OnValueChanged(XString name, DataCont) {
    if (name == "fuel_type") ReloadKeepingRecord("icao_nr", DataCont(last_icao));
}

bool XMapFuelInfo::OnDraw(Int_RECT client) {
    G_WRAPPER::DrawRect(client, GetColorAccentLine(), 1);
    return true;
}

void XMapFuelInfo::OnPreCreateDone() {
    const AircraftData aircraft = G_WRAPPER::GetActAirplane();
    // The fuel dates lie a few days from today: day and month leave the
    // narrow list room for its captions, the stock and the price.
    if (auto* list = dynamic_cast<XList*>(FindElement("contract_list"))) list->SetDatesWithoutYear(true);
    SetElementValue("fuel_type", DataCont(aircraft.engine_type == 12 ? 2 : 1), "");
    shown = true;
    LoadDBData(false, 1);
}

void XMapFuelInfo::OnReadFinished(int) { selection_from_load = true; }

void XMapFuelInfo::OnSelectionChanged(int32_t row) {
    const bool fromLoad = selection_from_load;
    selection_from_load = false;
    // Below 0 no record is chosen (an empty list): there is no airport to mark.
    if (row < 0) return;
    const XString icao = GetDBValue("icao_nr").GetText(0);
    if (fromLoad) {
        // The load's own choice; a picked airport stays the marked one.
        if (!picked) last_icao = icao;
        return;
    }
    if (icao == last_icao) return;
    last_icao = icao;
    picked = true;
    XWindow* parentWin = ParentWindow();
    if (!parentWin) return;
    const double lat = GetDBValue("icao_lat").AsDouble();
    const double lon = GetDBValue("icao_lon").AsDouble();
    const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
    // The view has no map of its own: the line goes on the opener's map.
    parentWin->AddMapRoute("contr_map", lat, lon, icao, pos.latitude, pos.longitude, "", 12, false, 0, DataCont());
    // Built now: the opener's own next build starts by clearing all routes,
    // so a line left pending would never be drawn.
    parentWin->StartMapRoutes("contr_map");
}

Int_RECT XMapFuelInfo::CalcDialogRect(Int_RECT) {
    Int_RECT r = anchor_rect;
    XWindow* parentWin = ParentWindow();
    if (!parentWin) return rect;
    // The windows' rectangles where they stand now (a top-level window's
    // descriptor keeps only where it opened).
    const Int_RECT p = parentWin->winRect;
    const int L = parentWin->owner ? parentWin->owner->winRect.left : p.left;
    r = Int_RECT(L, p.top - 35, L + kWidth, p.bottom);
    if (r.right > p.right) {
        const int d = r.right - p.right;
        r.left -= d;
        r.right -= d;
        if (r.left < L) {
            r.left = L;
            r.right = L + kWidth;
        }
    }
    if (std::abs(r.left - r.right) != std::abs(rect.left - rect.right) ||
        std::abs(r.top - r.bottom) != std::abs(rect.top - rect.bottom)) {
        SetWindowRect(0, 0, std::abs(r.left - r.right), std::abs(r.top - r.bottom), true);
    }
    rect = r;
    return r;
}
