#include "views/tablet/map_contr_view.h"

#include "core/catch_all.h"
#include "core/geometry.h"
#include "core/paths.h"
#include "game/aircraft_records.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/map_contr_view_layout.h"
#include "views/main/contract_rules.h"
#include "views/main/queue_views.h"
#include "views/main/zoltair_view.h"

namespace {

constexpr int kWidth = 310;
constexpr int kHeight = 360;

// Appends a condition in its " AND " form, or starts the WHERE text.
void Append(XString& where, const XString& condition) {
    EmptyNulText(where);
    where = where.empty() ? "WHERE " + condition : where + " AND " + condition;
}

}  // namespace

XMapContrView::XMapContrView(XWindow* parentWin, Int_RECT area, const route& r)
    : XSubView(layouts::XMapContrViewElements[0], parentWin, area, true, false, true), map_route(r), anchor_rect(area) {
    // Framed (without a title) for its close icon: the list may be closed
    // without queueing.
    opener = parentWin;
    SetDBBinding(
        GAME_DATA,
        "tb_missions.mission_id, tb_missions.fbo_id, ts_mission_type.miss_type_id, special, icao_from, lat_from, "
        "lon_from, icao_to, lat_to, lon_to, passangers, passangers_weight + cargo_weight AS payload, distance, "
        "date_to, amount, CASE WHEN requirements.mission_id IS NOT NULL THEN 1 ELSE 0 END AS has_requirement, CASE "
        "WHEN miss_type == 3 OR miss_type == 4 THEN icao_from || ' - ' || icao_to || '|' || "
        "ts_mission_type_bez.miss_type_bez || ' - ' || para_alts.value || ' agl'ELSE icao_from || ' - ' || icao_to "
        "|| '|' || ts_mission_type_bez.miss_type_bez END AS mission_info, miss_type AS mission_icon ",
        "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id LEFT "
        "OUTER JOIN(SELECT DISTINCT mission_id FROM tb_missions_req) AS requirements ON tb_missions.mission_id = "
        "requirements.mission_id LEFT OUTER JOIN (SELECT mission_id, value FROM tb_missions_req WHERE req_type_id = "
        "5) AS para_alts ON tb_missions.mission_id = para_alts.mission_id INNER JOIN ts_mission_type_bez ON "
        "ts_mission_type_bez.miss_type_id = ts_mission_type.miss_type_id AND ts_mission_type_bez.sprach_id = "
        "@sprache@ ",
        "tb_missions.status = 1 AND account_id = @account@ ", "ts_mission_type.miss_type_id DESC, tb_missions.icao_from ");
    SetWindowRect(0, 0, kWidth, kHeight, true);
    rect = Placed(false);
    winRect = rect;
    clientRect = ClientOf(rect);
    CreateElements(rect, layouts::XMapContrViewElements, layouts::XMapContrViewSubElements, 110, false);
    SetWindowTitle("");
}

Int_RECT XMapContrView::Placed(bool ownBottom) {
    Int_RECT r(anchor_rect.left, anchor_rect.top, anchor_rect.left + kWidth, anchor_rect.top - kHeight);
    XWindow* parentWin = ParentWindow();
    if (!parentWin) return r;
    // The windows' rectangles where they stand now.
    XWindow* top = parentWin->TopLevel();
    const Int_RECT limits = top ? top->winRect : parentWin->winRect;
    const int bottom = ownBottom ? parentWin->winRect.bottom : limits.bottom;
    Int_RECT within = limits;
    within.bottom = bottom;
    return global_move_rect_into(r, within);
}

Int_RECT XMapContrView::CalcDialogRect(Int_RECT) {
    rect = Placed(true);
    return rect;
}

void XMapContrView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XMapContrViewElements, layouts::XMapContrViewSubElements, 0, false);
}

void XMapContrView::OnClose() {
    // An opener that is going itself has no indicator to reset.
    if (XWindow* parentWin = ParentWindow(); parentWin && !parentWin->closing) ParentSetWeightIndicator(parentWin, 0.0);
}

void XMapContrView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    int genType = 0, dist = 0, weight = 0;
    if (XWindow* parentWin = ParentWindow()) {
        genType = parentWin->GetElementValue("miss_gen_type").GetInt();
        dist = parentWin->GetElementValue("dist_bracket_to_find").GetInt();
        weight = parentWin->GetElementValue("weight_bracket_to_find").GetInt();
    }
    const AircraftData aircraft = G_WRAPPER::GetActAirplane();
    Append(where, XString("tb_missions.is_heli = ") + (aircraft.is_heli ? "1" : "0"));
    Append(where, XString("tb_missions.is_vip = ") + (aircraft.fast_small_cabin ? "1" : "0"));
    // The route's texts are bound values: a name with a quote lists its
    // contracts and never changes the statement.
    const int kind = map_route.kind;
    if (kind == 4 || kind == 9 || kind == 11) {
        Append(where, "icao_from = ? AND tb_missions.mission_id IN (SELECT mission_id FROM tb_missions_req WHERE "
                      "wayp_name = ?)");
    } else {
        Append(where, "icao_from = ? AND icao_to = ?");
    }
    params.Add(DataCont(map_route.from_text));
    params.Add(DataCont(map_route.to_text));
    if (genType != 3) {
        if (dist > 0)
            Append(where, "(tb_missions.dist_bracket = " + std::to_string(dist) + " OR tb_missions.dist_bracket = 0)");
        if (weight > 0)
            Append(where,
                   "(tb_missions.weight_bracket = " + std::to_string(weight) + " OR tb_missions.weight_bracket = 0)");
    }
}

bool XMapContrView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004241743u, "OnGetTextureData(...)", [&] {
        contracts::MissionTypeIcons(out);
        return true;
    });
}

void XMapContrView::OnButtonClicked(XString name) {
    if (name == "queue_mission") {
        const uint32_t id = GetDBValue("mission_id").GetUInt();
        XWindow* parentWin = ParentWindow();
        if (id == 0 || !parentWin) return;
        if (!ParentAddToQueue(parentWin, id)) return;
        const std::vector<DBRow>* rows = GetDBRows();
        if (rows && rows->size() == 1) {
            parentWin->CloseModalWindow();
        } else {
            ReloadListsAndSelect("mission_id", DataCont(id), true);
        }
    } else if (name == "switch_direction") {
        std::swap(map_route.from_text, map_route.to_text);
        // A read of the other direction still under way gives way.
        ReloadReplacingRead();
    }
}

bool XMapContrView::OnDraw(Int_RECT client) {
    G_WRAPPER::DrawRectOverlay(client, GetColorAccentLine(), 1);
    return true;
}

void XMapContrView::OnPreCreateWindow() {
    if (map_route.two_way) {
        ShowElement("switch_direction", true);
        SetElementTextColor("switch_direction", Int_COLOR(0, 180, 0, 1.0f));
        SetItemColor("switch_direction", Int_COLOR(0, 185, 0, 1.0f));
    } else {
        ShowElement("switch_direction", false);
    }
    SetElementValue("queue_mission", DataCont(global_get_textures_path() + "contracts_small.png"), "");
    LoadDBData(false, 1);
}

void XMapContrView::OnSelectionChanged(int32_t) {
    if (XWindow* parentWin = ParentWindow()) ParentSetWeightIndicator(parentWin, GetDBValue("payload").AsDouble());
}
