// The requirements of the active leg: built when the flight is loaded,
// checked on every call of the update loop, written back at completion.
#include <cmath>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/mission_queries.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace {

constexpr double kDropZoneKm = 5.0;
constexpr double kFieldKm = 0.5;
constexpr double kOverflightKm = 4.5;
constexpr double kDropBandFt = 800.0;
constexpr double kDustingBandFt = 7.0;
constexpr double kDefaultSearchMiles = 10.0;
constexpr double kDisplayOffsetKm = 3.0;

bool is_skydiving(uint32_t kind) {
    return kind == mission_type::SKYDIVE || kind == mission_type::PARACHUTE_HIGHJUMP;
}

// Pair 4 of a rescue scene code (its characters 7 and 8): 20 is the
// helicopter rescue.
bool is_heli_rescue_code(const DataCont& value) {
    const XString text = value.GetText(0);
    if (text.size() < 6) throw ErrorList(2004151317u, global_get_text(1) + "SetRequirements(...)");
    const XString pair = text.size() >= 8 ? text.substr(6, 2) : text.substr(6);
    return !pair.empty() && std::atoi(pair.c_str()) == 20;
}

}  // namespace

void GameLogic::SetRequirements() {
    RethrowStyle(2004151317u, "SetRequirements(...)", [&] {
        requirements.clear();
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList(
            {DataCont(active_leg_id), DataCont(2), DataCont(20), DataCont(G_WRAPPER::GetActAccount())});
        mission_queries::LegRequirementsInStatusRange(db, &p);
        std::vector<MissionRequirement> rows;
        std::vector<uint32_t> fbos;
        std::vector<DataCont> codes;
        for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
            MissionRequirement r;
            r.req_type_id = db.GetValue(0u, row).GetInt();
            r.value = db.GetValue(1u, row).AsDouble();
            r.done = db.GetValue(2u, row).GetInt() != 0;
            r.wayp_name = db.GetValue(3u, row).GetString();
            r.wayp_lat = static_cast<float>(db.GetValue(4u, row).AsDouble());
            r.wayp_lon = static_cast<float>(db.GetValue(5u, row).AsDouble());
            r.miss_type_id = db.GetValue(6u, row).GetUInt();
            r.pax_sum = db.GetValue(7u, row).GetInt();
            r.arrival_time = XDateTime();
            rows.push_back(r);
            fbos.push_back(db.GetValue(8u, row).GetUInt());
            codes.push_back(db.GetValue(9u, row));
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            MissionRequirement& r = rows[i];
            r.mission_kind = static_cast<uint32_t>(GetMissionType(r.miss_type_id));
            if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX) {
                r.search_radius = global_mi_to_km(G_WRAPPER::GetSarRadius(r.value, fbos[i]));
                r.heli_rescue = aircraft.is_heli && (r.value == 0.0 || is_heli_rescue_code(codes[i]));
            }
            bool repeated = false;
            for (const MissionRequirement& kept : requirements) {
                if (kept.req_type_id == r.req_type_id && kept.value == r.value && kept.wayp_name == r.wayp_name) {
                    repeated = true;
                    break;
                }
            }
            if (!repeated) requirements.push_back(r);
        }
        return 0;
    });
}

void GameLogic::UpdateRequirements() {
    RethrowStyle(2003012335u, "UpdateRequirements(...)", [&] {
        const int64_t minutes = static_cast<int64_t>(session.block_time) / 60;
        const double heightFt = global_m_to_ft(session.height_agl);
        auto in_band = [&](const MissionRequirement& r, double band) {
            return r.value - band <= heightFt && heightFt <= r.value + band;
        };
        // The crop-dusting window is judged before the walk, so the field's
        // record sees it whichever of the two records comes first.
        bool windowNote = false;
        for (const MissionRequirement& r : requirements) {
            if (r.mission_kind == mission_type::CROP_DUSTING && r.req_type_id == 5 && !r.dusted &&
                in_band(r, kDustingBandFt)) {
                windowNote = true;
            }
        }
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        for (MissionRequirement& r : requirements) {
            const double d = global_get_distance(here.latitude, here.longitude, r.wayp_lat, r.wayp_lon);
            switch (r.req_type_id) {
                case 2:
                    r.done = r.value > static_cast<double>(minutes);
                    break;
                case 3:
                    if (static_cast<double>(minutes) >= r.value && state < flight_state::kLanded)
                        r.done = true;
                    break;
                case 5:
                    if (is_skydiving(r.mission_kind)) {
                        if (!r.jumped) r.done = in_band(r, kDropBandFt);
                    } else if (r.mission_kind == mission_type::CROP_DUSTING) {
                        if (!r.dusted) r.done = in_band(r, kDustingBandFt) || dusting_window_met;
                    } else if (heightFt >= r.value) {
                        r.done = true;
                    }
                    break;
                case 6:
                    if (is_skydiving(r.mission_kind)) {
                        if (!r.jumped) r.done = d <= kDropZoneKm;
                    } else if (r.mission_kind == mission_type::CROP_DUSTING) {
                        if (r.dusted) break;
                        dusting_window_met = false;
                        if (d > kFieldKm) {
                            r.done = false;
                        } else {
                            r.done = true;
                            if (windowNote) {
                                windowNote = false;
                                r.dusted = true;
                                dusting_window_met = true;
                            }
                        }
                    } else if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX) {
                        // A completion on its worker leaves the rescue (its scene,
                        // smoke, sounds and recorder) to the simulator thread: the
                        // site is found by then and its record is final.
                        if (sim_reads_taken) break;
                        SetSearchPoint(r);
                        HandleSearchAndRescue(r);
                    } else if (d <= kOverflightKm) {
                        r.done = true;
                    }
                    break;
                default:
                    break;
            }
        }
        return 0;
    });
}

void GameLogic::SetSearchPoint(MissionRequirement& r) {
    if (r.search_radius <= 0.0) r.search_radius = global_mi_to_km(kDefaultSearchMiles);
    if (r.site_lat != 0.0 || r.site_lon != 0.0) return;
    double displayLat = 0.0, displayLon = 0.0;
    const double maxKm = r.search_radius - r.search_radius * static_cast<double>(0.1f);
    if (GetRandomPointNear(r.wayp_lat, r.wayp_lon, r.site_lat, r.site_lon, r.search_radius / 3.0, maxKm)) {
        if (!GetRandomPointNear(r.site_lat, r.site_lon, displayLat, displayLon, kDisplayOffsetKm,
                                kDisplayOffsetKm)) {
            displayLat = displayLon = 0.0;
        }
    }
    G_WRAPPER::SetSarPosition(displayLat, displayLon);
    G_WRAPPER::SetRequirementPosition(r.site_lat, r.site_lon);
    if (G_WRAPPER::GetDifficulty() == 2) {
        G_WRAPPER::SetRequirementPosition2(r.site_lat, r.site_lon);
    } else {
        G_WRAPPER::SetRequirementPosition2(r.wayp_lat, r.wayp_lon);
    }
    G_WRAPPER::SetLegsChanged(true, 0);
}

void GameLogic::UpdateDBRequirements() {
    // Each record goes only to the requirement rows it was grouped from.
    SwallowStyle(2005220234u, "UpdateDBRequirements(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        const int account = G_WRAPPER::GetActAccount();
        for (const MissionRequirement& r : requirements) {
            DataContList p = MakeParamList({DataCont(active_leg_id), DataCont(r.req_type_id), DataCont(r.value),
                                            DataCont(r.wayp_name), DataCont(account)});
            mission_queries::MissionOfLegRequirement(db, &p);
            std::vector<uint32_t> missions;
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
                missions.push_back(db.GetValue(0u, row).GetUInt());
            }
            for (uint32_t m : missions) {
                DataContList u = MakeParamList({DataCont(r.done ? 1 : 0), DataCont(m), DataCont(r.req_type_id),
                                                DataCont(r.value), DataCont(r.wayp_name)});
                mission_queries::SetRequirementDone(db, &u);
            }
        }
        return 0;
    });
}

void GameLogic::StartParachuteDrop() {
    // A drop reads the parachutist catalogue afresh.
    EnsureObjectHandler()->parachute_catalogue.reset();
    UpdateRequirements();
    parachutes_active = true;
    Seam<ShellGameLoop>::Get().StartGameLoop();
    for (MissionRequirement& r : requirements) {
        if (!is_skydiving(r.mission_kind)) continue;
        if (r.req_type_id == 5 && r.done && !r.jumped) {
            parachute_target = static_cast<uint32_t>(r.pax_sum);
            parachutes_active = true;
            r.jumped = true;
            return;
        }
        r.jumped = true;
    }
}

MissionRequirement* GameLogic::ResetRescueTimer() {
    for (MissionRequirement& r : requirements) {
        if (r.mission_kind != mission_type::MISS_SEARCH_RESCUE_MAX) continue;
        r.rescue_timer_running = false;
        return &r;
    }
    return nullptr;
}

void GameLogic::SetRescueFound() {
    for (MissionRequirement& r : requirements) {
        if (r.mission_kind != mission_type::MISS_SEARCH_RESCUE_MAX) continue;
        r.rescued = true;
        return;
    }
}

void GameLogic::StartRescueTimer() {
    for (MissionRequirement& r : requirements) {
        if (r.mission_kind != mission_type::MISS_SEARCH_RESCUE_MAX) continue;
        r.rescue_timer_running = true;
        r.rescue_timer_start_ns = zclock::SteadyNs();
        return;
    }
}
