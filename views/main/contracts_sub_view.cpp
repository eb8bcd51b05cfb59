#include "views/main/contracts_sub_view.h"

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/contract_pages.h"
#include "views/main/contract_rules.h"
#include "views/main/queue_views.h"
#include "views/main/zoltair_view.h"

namespace {

const Int_COLOR kGreen(0, 185, 0, 1.0f);

const char* const kFilterCombos[] = {"miss_type_id_to_find", "fbo_id_to_find", "dist_bracket_to_find",
                                     "weight_bracket_to_find"};

int32_t AircraftDistBracket(const AircraftData& ac) {
    SpeedBrackets b{};
    G_WRAPPER::GetSpeedBracket(b, 4);
    return contracts::DistanceBracket(b, ac.cruise_speed);
}

bool MiscBool(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return false;
    return v.GetString() == "1" || v.GetString() == "true" || v.GetBool();
}

XString MiscText(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return XString();
    return v.GetString();
}

}  // namespace

ContractsSubView::ContractsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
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
        "tb_missions.status = 1 AND account_id = @account@ AND tb_missions.miss_type_id != 13 AND "
        "tb_missions.miss_type_id != 14 AND tb_missions.miss_type_id != 15 ",
        "tb_missions.icao_from, ts_mission_type.miss_type_id ", "", "");
}

MsgBoxCallback ContractsSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnMessageResult(answer, v, id); };
}

// ---- elements and buttons ----

void ContractsSubView::OnElementsCreated() {
    SetElementInfoText("reload_miss", global_get_text(756), global_get_text(1512));
    DataCont own;
    if (!global_get_ini_value("MISC-HANDLING", "only_own_routes", &own)) {
        global_set_ini_value("MISC-HANDLING", "only_own_routes", DataCont(false));
    }
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    const int nearest = contracts::NearestFbo(fbos, here.latitude, here.longitude);
    if (nearest >= 0) currentFbo_ = fbos[nearest].fbo_id;
    SetButtonProgressMode("reload_miss", true);
    const XString tex = global_get_textures_path();
    SetElementValue("reload_miss", DataCont(tex + "reload.png"), "");
    SetElementValue("queue_mission", DataCont(tex + "contracts_small.png"), "");
    SetElementValue("open_tablet", DataCont(tex + "tablet_icon.png"), "");
    SetElementValue("open_map", DataCont(tex + "map.png"), "");
    SetElementValue("fbo_id_to_find", DataCont(currentFbo_), "");

    const AircraftData ac = G_WRAPPER::GetActAirplane();
    const int32_t bracket = AircraftDistBracket(ac);
    std::vector<int32_t> legit;
    G_WRAPPER::GetLegitRanges(legit);
    bool found = false;
    for (int32_t r : legit) found = found || r == bracket;
    SetElementValue("dist_bracket_to_find", DataCont(found ? bracket : 0), "");
    const int32_t weight = contracts::WeightBracket(ac.max_weight, -1);
    if (weight > 0) SetElementValue("weight_bracket_to_find", DataCont(weight), "");
    ShowElement("weight_bracket_to_find", false);
}

void ContractsSubView::OnPreCreateWindow() { LoadDBData(false, true); }

void ContractsSubView::OnButtonClicked(XString name) {
    if (name == "reload_miss") {
        ShowMessageBoxWithId(70, DataCont(0), global_get_text(840), global_get_text(841), ResultCallback(), true);
    } else if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "open_tablet") {
        G_WRAPPER::OpenTabletWindow();
    } else if (name == "queue_mission") {
        const uint32_t id = GetDBValue("mission_id").GetUInt();
        if (id != 0 && owner_) owner_->AddToQueue(id);
    }
}

void ContractsSubView::OnSelectionChanged(int32_t) {
    ReloadComboData("miss_type_id_to_find");
    if (owner_ && !firstSelectionPending_) {
        const double payload = GetDBValue("payload").AsDouble();
        if (ContractsQueuePosSV* pos = owner_->QueuePositions()) pos->SetWeightIndicator(payload);
    }
    firstSelectionPending_ = false;
}

bool ContractsSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    try {
        contracts::MissionTypeIcons(out);
        return true;
    } catch (ErrorList& e) {
        throw e;
    } catch (...) {
        throw ErrorList(2004241743, global_get_text(1) + "OnGetTextureData(...)");
    }
}

// ---- filters ----

bool ContractsSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        auto add = [&](int value, const XString& text) { return &contracts::AddComboRow(items, elementId, value, text); };
        if (contracts::AppendFilterComboRows(elementId, 1201, items)) return true;
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        const int32_t d = GetElementValue("dist_bracket_to_find").GetInt();
        const int32_t w = GetElementValue("weight_bracket_to_find").GetInt();
        switch (elementId) {
        case 61: {
            DataContList p;
            p.Add(DataCont(ac.is_heli ? 1 : 0));
            p.Add(DataCont(mission_type::MISS_SEARCH_RESCUE_MAX));
            XString e;
            if (d > 0) {
                e += "AND (dist_bracket = ? OR dist_bracket = 0) ";
                p.Add(DataCont(d));
            }
            if (w > 0) {
                e += "AND (weight_bracket = ? OR weight_bracket = 0) ";
                p.Add(DataCont(w));
            } else {
                e += " AND tb_missions.dist_bracket BETWEEN 0 AND ? ";
                p.Add(DataCont(AircraftDistBracket(ac)));
            }
            LocalDBData db(GAME_DATA, true);
            mission_queries::OpenMissionTypeNamesOfKind(db, e, &p);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                add(db.GetValue(0u, r).GetInt(), db.GetValue(1u, r).GetString());
            }
            return true;
        }
        case 62:
        case 63: {
            DataContList p;
            const XString where = contracts::AirportComboWhere(
                p, static_cast<uint32_t>(G_WRAPPER::GetActAccount()), ac.is_heli, d, AircraftDistBracket(ac), w,
                GetElementValue("miss_type_id_to_find").GetUInt(), GetElementValue("icao_from_to_find").GetString(),
                GetElementValue("icao_to_to_find").GetString());
            LocalDBData db(GAME_DATA, true);
            mission_queries::MissionAirportsWhere(db, elementId != 62, where, &p);
            std::vector<FBOListEntry> fbos;
            G_WRAPPER::GetFBOList(fbos, false, false);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const XString icao = db.GetValue(0u, r).GetString();
                ComboRow* row = add(0, icao);
                for (const FBOListEntry& f : fbos) {
                    if (f.icao == icao) {
                        row->back = GetColorWindowBack();
                        row->second = GetColorWindowBack();
                        row->text2 = " (" + global_get_text(266) + ")";
                        break;
                    }
                }
            }
            return true;
        }
        default:
            return true;
        }
    } catch (ErrorList& e) {
        throw e;
    } catch (...) {
        throw ErrorList(2001112020, global_get_text(1) + "OnGetComboData(...)");
    }
}

void ContractsSubView::OnComboSelected(XString name, DataCont v) {
    if (name == "fbo_id_to_find") {
        currentFbo_ = v.GetUInt();
        SetElementValue("fbo_id_to_find", DataCont(currentFbo_), "");
        LoadDBData(false, false);
    } else if (name == "miss_gen_type" || name == "miss_type_id_to_find" || name == "icao_from_to_find" ||
               name == "icao_to_to_find" || name == "dist_bracket_to_find" || name == "weight_bracket_to_find") {
        LoadDBData(false, false);
    }
}

void ContractsSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    contracts::ContractFilter f;
    f.heli = ac.is_heli;
    f.vip = ac.fast_small_cabin;
    f.genType = GetElementValue("miss_gen_type").GetInt();
    f.dist = GetElementValue("dist_bracket_to_find").GetInt();
    f.weight = GetElementValue("weight_bracket_to_find").GetInt();
    f.fbo = GetElementValue("fbo_id_to_find").GetUInt();
    f.type = GetElementValue("miss_type_id_to_find").GetUInt();
    f.from = GetElementValue("icao_from_to_find").GetString();
    f.to = GetElementValue("icao_to_to_find").GetString();
    contracts::AppendContractFilter(where, params, f);
    contracts::KeepOwnRoutesMarkOff();
}

// ---- reload, answers and notices ----

void ContractsSubView::OnMessageResult(int button, DataCont value, int boxId) {
    if (button != 6) return;
    if (boxId == 70) {
        const bool flag = contracts::ConfirmedReloadClearFlag();
        if (owner_ && owner_->ReloadMissions(flag)) {
            SetElementDisabled("reload_miss", true);
            lastProgressNs_ = zclock::SteadyNs();
        }
    } else if (boxId == 10) {
        if (owner_) owner_->EraseFromQueue(value.GetUInt());
    } else if (boxId == 60) {
        if (owner_) owner_->EraseFromQueue();
    }
}

bool ContractsSubView::OnDraw(Int_RECT) {
    contracts::PollReloadButton(*this, lastProgressNs_);
    return true;
}

void ContractsSubView::Reload(uint32_t missionId, bool selectFlag) {
    if (busy) {
        reloadPending_ = true;
        pendingMission_ = missionId;
        pendingSelectFlag_ = selectFlag;
    } else if (missionId != 0) {
        ReloadListsAndSelect("mission_id", DataCont(missionId), selectFlag ? 0 : 1);
    } else {
        LoadDBData(true, true);
    }
}

ReadBeside ContractsSubView::OnReadBeside() {
    auto queued = std::make_shared<int32_t>(-1);
    queuedBeside_ = queued;
    const DataCont icao(G_WRAPPER::GetActIcao());
    const DataCont account(G_WRAPPER::GetActAccount());
    return [queued, icao, account](const std::vector<DBRow>&) {
        LocalDBData db(GAME_DATA, true);
        try {
            DataContList p = MakeParamList({icao, DataCont(2), DataCont(20), account});
            mission_queries::PassengersAndWeightFromInStatusRange(db, &p);
            *queued = db.HasRow(0) ? db.GetValue(0u, 0).GetInt() : 0;
        } catch (ErrorList&) {
        } catch (...) {
            error_log_write(2004232051, global_get_text(1) + "CheckIfAddable(...)");
        }
    };
}

void ContractsSubView::OnReadFinished(int rows) {
    const std::shared_ptr<int32_t> queued = std::move(queuedBeside_);
    if (reloadPending_) {
        reloadPending_ = false;
        Reload(pendingMission_, pendingSelectFlag_);
        return;
    }
    if (rows <= 0) {
        if (owner_ && owner_->MainPage() == 1 && owner_->ContractPage() == 2) {
            ShowMessageBox(DataCont(0), global_get_text(1170), global_get_text(1171), ResultCallback(), true);
        }
        for (const char* c : kFilterCombos) SetItemColor(c, kGreen);
    } else {
        for (const char* c : kFilterCombos) ResetItemColor(c);
    }
    if (CheckIfAddable(queued ? *queued : -1)) SetItemColor("queue_mission", kGreen);
    if (G_WRAPPER::GetPosUnknown()) {
        if (MiscBool("pos_unknown")) {
            ShowMessageBox(DataCont(0), global_get_text(741), global_get_text(742), ResultCallback(), true);
        }
        G_WRAPPER::SetPosUnknown(false);
    }
    if (G_WRAPPER::GetNoMissionsFound()) {
        if (MiscBool("region_missing")) {
            ShowMessageBox(DataCont(0), global_get_text(659), global_get_text(660), ResultCallback(), true);
        } else {
            XString msg = global_get_text(661) + "\n" + global_get_text(606) + MiscText("no_fbo_dests") + "\n";
            if (MiscBool("no_heli_found")) msg += global_get_text(662) + "\n";
            if (MiscBool("no_water_found")) msg += global_get_text(663) + "\n";
            if (MiscBool("no_land_found")) msg += global_get_text(664) + "\n";
            ShowMessageBox(DataCont(0), global_get_text(659), msg, ResultCallback(), true);
        }
        G_WRAPPER::SetMissionSearchResult(false, XString(), 0);
    }
}

bool ContractsSubView::CheckIfAddable(int32_t queuedPassengers) {
    if (queuedPassengers < 0) return false;
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    if (queuedPassengers >= ac.max_seats - 1) return false;
    return ac.max_weight > ac.empty_weight + ac.act_fuel;
}

void ContractsSubView::EraseFromQueue(uint32_t missionId) {
    busy_notice::Begin();
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(missionId)});
        mission_queries::MissionStatus(db, &p);
        const int status = db.HasRow(0) ? db.GetValue(0u, 0).GetInt() : 0;
        if (status < 5) {
            ShowMessageBoxWithId(10, DataCont(missionId), global_get_text(258), global_get_text(259),
                                 ResultCallback(), true);
        } else {
            ShowMessageBox(DataCont(0), global_get_text(258), global_get_text(260), ResultCallback(), true);
        }
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
    } catch (...) {
        error_log_write(2001232338, global_get_text(1) + "EraseFromQueue(...)");
        busy_notice::AnswerFailure(this);
    }
}

void ContractsSubView::EraseFromQueue() {
    ShowMessageBoxWithId(60, DataCont(0), global_get_text(258), global_get_text(827), ResultCallback(), true);
}
