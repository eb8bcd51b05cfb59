// The two ratings of a finished leg: the pilot rating from the rating items
// and the recorder's events (with the condition wear they cost), and the
// contract rating from the schedule and the requirements.
#include <cstdio>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/aircraft_records.h"
#include "game/flight/game_logic.h"
#include "game/mission_queries.h"
#include "game/settings.h"

namespace {

struct RatingItem {
    int32_t type;
    int32_t max_points;
    bool reverse;
    bool heli;
    uint32_t text_id;
};

// Type 1500 rows separate the groups and carry no points.
constexpr RatingItem kRatingItems[] = {
    {1, 1, false, true, 410},     {2, 1, false, true, 411},     {29, 1, false, true, 1074},
    {30, 1, false, true, 1075},   {3, 1, false, true, 412},     {27, 1, false, true, 1061},
    {6, 1, false, true, 416},     {31, 1, false, true, 1077},   {1500, 0, false, true, 0},
    {13, 1, false, true, 497},    {1500, 0, false, true, 0},    {19, 2, false, true, 0},
    {32, 1, false, false, 0},     {1500, 0, false, true, 0},    {4, 1, false, true, 413},
    {5, 1, false, true, 414},     {20, 1, false, true, 685},    {21, 1, false, true, 686},
    {9, 1, false, true, 418},     {10, 1, false, true, 419},    {22, 1, false, true, 685},
    {23, 1, false, true, 686},    {1500, 0, false, true, 0},    {16, 0, true, true, 620},
    {7, 0, true, false, 421},     {14, 0, true, false, 537},    {28, 0, true, true, 1076},
    {24, 0, true, true, 704},
};

bool rated_in_rescue_mode(int32_t type) {
    return type == 7 || type == 13 || type == 14 || type == 16 || type == 24;
}

double f(float factor) { return static_cast<double>(factor); }

int local_seconds_of_day(const XDateTime& t) {
    const std::tm tm = t.ToLocal();
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

XString replace_placeholder(XString text, const XString& value) {
    const size_t at = text.find("#?");
    if (at != XString::npos) text.replace(at, 2, value);
    return text;
}

void insert_points(LocalDBData& db, int32_t resultId, uint32_t flightId, int32_t type, int32_t maxPoints,
                   int32_t points, bool reverse) {
    DataContList p = MakeParamList({DataCont(resultId), DataCont(flightId), DataCont(type), DataCont(maxPoints),
                                    DataCont(points), DataCont(reverse ? 1 : 0)});
    mission_queries::InsertFlightResultPoint(db, &p);
}

void insert_contract_row(LocalDBData& db, int32_t resultId, uint32_t flightId, const XString& text,
                         int32_t points, int32_t maxPoints) {
    DataContList p = MakeParamList(
        {DataCont(resultId), DataCont(flightId), DataCont(text), DataCont(points), DataCont(maxPoints)});
    mission_queries::InsertFlightContractorResult(db, &p);
}

}  // namespace

bool GameLogic::IsRatingTypeSkipped(int32_t type, const AircraftData& ac) const {
    auto e = [&](int i) { return session.flags[FF_LANDED_WITHOUT_RUNWAY + i]; };
    const bool lightsOff = G_WRAPPER::GetIgnoreLights();
    const bool linked = ac.linked_stobe_beacon;
    const bool strobesOut = !ac.has_strobes || lightsOff || linked;
    switch (type) {
        case 20:
        case 21:
            return true;
        case 22:
        case 23:
            return !ac.is_heli || !e(4);
        case 4:
        case 5:
            return e(1) || (ac.is_heli && !e(5));
        case 9:
        case 10:
            return e(0) || (ac.is_heli && !e(6));
        case 2:
            return !ac.has_taxi || lightsOff;
        case 27:
            return !e(8) || !ac.has_nav || lightsOff;
        case 1:
            return !ac.has_beacon || lightsOff || linked;
        case 3:
        case 6:
            return !ac.has_landing || lightsOff;
        case 29:
            if (strobesOut) return true;
            return !e(3) && (e(1) || !e(5));
        case 31:
            if (strobesOut) return true;
            return !e(4) && (e(1) || !e(6));
        case 28:
            return strobesOut;
        case 30:
            return strobesOut || !e(9);
        case 32:
            return ac.is_heli;
        default:
            return false;
    }
}

double GameLogic::SetRatings(Wear& wear, double minutes) {
    return RethrowStyle(2005070217u, "SetRatings(...)", [&] {
        const double h = minutes / 60.0;
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        const bool owned = ac.owner_id != 0;
        bool rescueMode = false;
        for (const MissionRequirement& r : requirements) {
            if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && !r.heli_rescue) rescueMode = true;
        }
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteFlightResultPoints(db);
        int32_t resultId = 0;
        int32_t achieved = 0;
        int32_t maximum = 0;
        for (const RatingItem& item : kRatingItems) {
            if (rescueMode && !rated_in_rescue_mode(item.type)) continue;
            if (IsRatingTypeSkipped(item.type, ac) || (ac.is_heli && !item.heli)) continue;
            resultId += 1;
            insert_points(db, resultId, flight_id, item.type, item.max_points, 0, item.reverse);
            if (!rescueMode) maximum += item.max_points;
        }
        if (!rescueMode && owned) {
            DataContList p = MakeParamList({DataCont(ac.plane_id), DataCont(ac.owner_id)});
            db.DoSQL("SELECT parking_type FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? ", &p);
            if (db.GetValue(0u, 0).GetInt() == 1) {
                wear[4] -= f(0.88f) * h;
                wear[5] -= f(0.86f) * h;
            } else {
                wear[4] -= f(0.5f) * h;
                wear[5] -= f(0.5f) * h;
            }
            const double v = session.precip_max;
            if (v > 0.0 && v < 0.5) {
                wear[4] -= f(0.08f) * h;
                wear[5] -= f(0.05f) * h;
            } else if (v > 0.5) {
                wear[4] -= f(0.1f) * h;
                wear[5] -= f(0.08f) * h;
            }
        }
        for (const FlightEvent& event : session.events) {
            if (ac.is_heli && !event.for_helicopters) continue;
            if (IsRatingTypeSkipped(event.rating_type, ac)) continue;
            achieved += event.reverse ? -event.points : event.points;
            if (owned && event.rating_type == 19) {
                const float factor = event.points <= 0   ? (rescueMode ? 1.0f : 2.5f)
                                     : event.points == 1 ? (rescueMode ? 0.55f : 1.0f)
                                                         : (rescueMode ? 0.3f : 0.55f);
                wear[3] -= h * f(factor);
            }
            if (owned && event.rating_type == 24) wear[0] -= f(rescueMode ? 0.35f : 1.5f) * h;
            DataContList q = MakeParamList({DataCont(event.rating_type), DataCont(flight_id)});
            mission_queries::FlightResultPointId(db, &q);
            if (!db.HasRow(0)) {
                resultId += 1;
                insert_points(db, resultId, flight_id, event.rating_type, 0, event.points, event.reverse);
            } else {
                DataContList u =
                    MakeParamList({DataCont(event.points), DataCont(event.rating_type), DataCont(flight_id)});
                mission_queries::SetFlightResultPoints(db, &u);
            }
        }
        UpdateRequirements();
        if (rescueMode) return G_WRAPPER::UpdateAccountPilotRating(5, 5);
        // Reverse events can take the sum below zero; the account counts from zero.
        if (achieved < 0) achieved = 0;
        return G_WRAPPER::UpdateAccountPilotRating(static_cast<uint32_t>(achieved),
                                                   static_cast<uint32_t>(maximum));
    });
}

void GameLogic::SetContractRating(double minutes) {
    // The ratings' code, but the log line names this operation.
    RethrowStyle(2005070217u, "SetContractRating(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteFlightContractorResults(db);
        int32_t resultId = 1;
        int32_t achieved = 0;
        int32_t maximum = 0;
        int32_t departurePoint = 0;
        int32_t arrivalPoint = 0;
        if (mission_type != mission_type::FERRY_FLIGHT) {
            departurePoint = local_seconds_of_day(session.takeoff_time) < local_seconds_of_day(leg.time_from) ? 1 : 0;
            arrivalPoint = minutes <= leg.planned_minutes ? 1 : 0;
        }
        if (mission_type != mission_type::MISS_SEARCH_RESCUE_MAX) {
            const int format = G_WRAPPER::GetTimeFormat();
            XString from, to;
            leg.time_from.GetTimeString(from, format, false);
            leg.time_to.GetTimeString(to, format, false);
            insert_contract_row(db, 1, flight_id, global_get_text(1087) + from, departurePoint, 1);
            insert_contract_row(db, 2, flight_id, global_get_text(622) + to, arrivalPoint, 1);
            achieved = departurePoint + arrivalPoint;
            maximum = 2;
            resultId = 2;
        }
        for (const MissionRequirement& r : requirements) {
            resultId += 1;
            char number[64];
            std::snprintf(number, sizeof number, "%.2f", r.value);
            XString text;
            bool row = true;
            switch (r.req_type_id) {
                case 2:
                    text = replace_placeholder(global_get_text(195), number);
                    break;
                case 3:
                    text = replace_placeholder(global_get_text(196), number);
                    break;
                case 5:
                    row = r.mission_kind != mission_type::SKYDIVE &&
                          r.mission_kind != mission_type::PARACHUTE_HIGHJUMP;
                    text = replace_placeholder(global_get_text(197), number);
                    break;
                case 6:
                    row = r.mission_kind != mission_type::SKYDIVE &&
                          r.mission_kind != mission_type::PARACHUTE_HIGHJUMP;
                    text = replace_placeholder(
                        global_get_text(r.miss_type_id == mission_type::SKYDIVE ||
                                                r.miss_type_id == mission_type::PARACHUTE_HIGHJUMP
                                            ? 665
                                            : 198),
                        r.wayp_name);
                    break;
                default:
                    row = false;
                    break;
            }
            if (!row) continue;
            insert_contract_row(db, resultId, flight_id, text, r.done ? 1 : 0, 1);
            achieved += r.done ? 1 : 0;
            maximum += 1;
        }
        G_WRAPPER::UpdateAccountContrRating(static_cast<uint32_t>(achieved), static_cast<uint32_t>(maximum));
        return 0;
    });
}
