#include "game/aircraft_records.h"

#include <atomic>
#include <mutex>

#include <sqlite3.h>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/account_scope.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/kept_events.h"
#include "game/settings.h"

namespace {

struct RecordsState {
    // The current model's is_rep value, kept apart from the record.
    std::atomic<bool> is_rep{false};
    // The record is to be read again for a new active company.
    std::atomic<bool> reread{false};
};

RecordsState g_records;

// Guards global_game_aircraft(): the simulator thread writes it, workers
// (the flight start, the leg completion, the offer swap) copy it.
std::mutex g_act_mutex;

const char kAirplaneColumns[] =
    "SELECT plane_id, ap_type, max_weight, engine_type, engine_cnt, max_seats, cruise_speed, max_speed, "
    "dmms_speed, "
    "weight_working, doors_working, fuel_working, max_groundspeed, is_heli, plane_name, pax, cargo, "
    "max_payload, "
    "min_rwy_lenght, rep_path, max_fuel, lights_set, has_beacon, has_landing, has_nav, has_strobes, "
    "has_taxi, "
    "linked_stobe_beacon, vskts, is_rep, max_thrust, sfc_jet, prop_hp, sfc_prop, aircr_icao, ignore, "
    "empty_weight "
    "FROM ts_planes ";

// Copies the first row's 37 columns into the record, each in its stored type.
void CopyColumns(LocalDBData& db, AircraftData& rec) {
    auto v = [&db](uint32_t col) { return db.GetValue(col, 0); };
    rec.plane_id = static_cast<int32_t>(v(0).GetUInt());
    rec.ap_type = v(1).GetInt();
    rec.max_weight = static_cast<float>(v(2).GetDouble());
    rec.engine_type = v(3).GetInt();
    rec.engine_cnt = v(4).GetInt();
    rec.max_seats = v(5).GetInt();
    rec.cruise_speed = static_cast<float>(v(6).GetDouble());
    rec.max_speed = static_cast<float>(v(7).GetDouble());
    rec.dmms_speed = static_cast<float>(v(8).GetDouble());
    rec.weight_working = v(9).GetBool();
    rec.doors_working = v(10).GetBool();
    rec.fuel_working = v(11).GetBool();
    rec.max_groundspeed = static_cast<float>(v(12).GetDouble());
    rec.is_heli = static_cast<float>(v(13).GetDouble()) != 0.0f;
    rec.plane_name = v(14).GetString();
    rec.pax = v(15).GetBool();
    rec.cargo = v(16).GetBool();
    rec.max_payload = static_cast<float>(v(17).GetDouble());
    rec.min_rwy_lenght = v(18).GetInt();
    rec.rep_path = v(19).GetString();
    rec.max_fuel = static_cast<float>(v(20).GetDouble());
    rec.lights_set = v(21).GetBool();
    rec.has_beacon = v(22).GetBool();
    rec.has_landing = v(23).GetBool();
    rec.has_nav = v(24).GetBool();
    rec.has_strobes = v(25).GetBool();
    rec.has_taxi = v(26).GetBool();
    rec.linked_stobe_beacon = v(27).GetBool();
    rec.vskts = static_cast<float>(v(28).GetDouble());
    rec.is_rep = v(29).GetBool();
    rec.max_thrust = v(30).GetDouble();
    rec.sfc_jet = v(31).GetDouble();
    rec.prop_hp = v(32).GetDouble();
    rec.sfc_prop = v(33).GetDouble();
    rec.aircr_icao = v(34).GetString();
    rec.ignore = v(35).GetBool();
    rec.empty_weight = static_cast<float>(v(36).GetDouble());
}

// 1 to 3 by the cruise-speed brackets; unchanged when none holds the speed
// (or the brackets could not be read).
void SetDistBracket(AircraftData& rec) {
    SpeedBrackets brackets{};
    G_WRAPPER::GetSpeedBracket(brackets, 4);
    if (brackets[0].upper == 0.0) return;
    const double s = rec.cruise_speed;
    if (s <= brackets[0].upper)
        rec.speed_class = 1;
    else if (s > brackets[1].lower && s <= brackets[1].upper)
        rec.speed_class = 2;
    else if (s > brackets[2].lower)
        rec.speed_class = 3;
}

void SetAcfFailed(bool failed) { global_set_ini_value("MISC", "acf_failed", DataCont(failed)); }

// The plane_id of the first row of a query, 0 without a row.
uint32_t FirstId(LocalDBData& db, const char* sql, std::initializer_list<XString> values) {
    DataContList params;
    for (const XString& value : values) params.Add(DataCont(value));
    db.DoSQL(sql, &params);
    return db.GetValue(0u, 0).GetUInt();
}

bool IsBusy(const ErrorList& e) {
    const uint32_t code = e.GetErrorCode();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

namespace G_WRAPPER {

bool GetAirplaneData(uint32_t planeId, AircraftData& rec, bool any) {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(planeId)});
        const std::string sql = std::string(kAirplaneColumns) +
                                (any ? "WHERE plane_id = ? " : "WHERE plane_id = ? AND gesperrt = 0 ");
        if (db.DoSQL(sql, &params) < 1) return true;
        CopyColumns(db, rec);
        rec.SetDerivedValues(GetAutoSetPayload());
        rec.fast_small_cabin = IsVipAircraft(rec.max_weight, rec.max_seats, rec.cruise_speed);
        SetDistBracket(rec);
    } catch (const ErrorList& e) {
        if (IsBusy(e)) return false;
    } catch (...) {
        error_log_write(2005041422u, global_get_text(1) + "GetAirplaneData(...)");
    }
    return true;
}

AircraftData GetActAirplane() {
    std::lock_guard<std::mutex> lock(g_act_mutex);
    return global_game_aircraft();
}

void SetActAirplane(const AircraftData& rec) {
    std::lock_guard<std::mutex> lock(g_act_mutex);
    global_game_aircraft() = rec;
}

void UpdateActAirplane(const std::function<void(AircraftData&)>& change) {
    std::lock_guard<std::mutex> lock(g_act_mutex);
    change(global_game_aircraft());
}

int32_t ActPlaneId() {
    std::lock_guard<std::mutex> lock(g_act_mutex);
    return global_game_aircraft().plane_id;
}

uint32_t ActOwnerId() {
    std::lock_guard<std::mutex> lock(g_act_mutex);
    return global_game_aircraft().owner_id;
}

bool ChangeAirplane(AircraftData& rec) {
    try {
        const AircraftData current = GetActAirplane();
        if (rec.file_name == current.file_name && rec.plane_description == current.plane_description &&
            rec.aircr_icao == current.aircr_icao && rec.aircr_author == current.aircr_author &&
            current.plane_id > 0) {
            g_records.is_rep.store(rec.is_rep);
            return true;
        }
        // A busy database is no answer: the current aircraft stays as it is
        // and false lets the caller ask again.
        AircraftData matched = rec;
        const std::optional<uint32_t> planeId = MatchPlaneId(matched);
        if (!planeId) return false;
        if (!GetAirplaneData(*planeId, matched, false)) return false;
        rec = matched;
        g_records.is_rep.store(rec.is_rep);
        SetActAirplane(rec);
        return true;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(191110021u, global_get_text(1) + "SetApToDB(...)");
    }
    return false;
}

bool ChangeAirplane(uint32_t planeId) {
    try {
        AircraftData rec;
        GetAirplaneData(planeId, rec, false);
        // Only the settings reload the current model by its id: the aircraft
        // stays the one it is flown as.
        const AircraftData current = GetActAirplane();
        if (rec.plane_id != 0 && rec.plane_id == current.plane_id) rec.owner_id = current.owner_id;
        g_records.is_rep.store(rec.is_rep);
        SetActAirplane(rec);
        return true;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(191110021u, global_get_text(1) + "SetApToDB(...)");
    }
    return false;
}

uint32_t GetPlaneId(AircraftData& rec) {
    if (const std::optional<uint32_t> id = MatchPlaneId(rec)) return *id;
    SetAcfFailed(true);
    return 0;
}

std::optional<uint32_t> MatchPlaneId(AircraftData& rec) {
    try {
        global_str_trim(rec.plane_description);
        global_str_trim(rec.notes);
        global_str_trim(rec.aircr_icao);
        global_str_trim(rec.aircr_author);
        SetAcfFailed(false);

        LocalDBData db(GAME_DATA, true);
        const XString& file = rec.file_name;
        const XString& description = rec.plane_description;
        const XString& icao = rec.aircr_icao;
        const XString& author = rec.aircr_author;
        uint32_t id = 0;

        if (rec.folder_name.size() == 1 && rec.folder_name[0] == '\0') rec.folder_name.clear();
        if (!rec.folder_name.empty()) {
            std::string folder = rec.folder_name;
            global_str_replace_all(folder, global_get_aircraft_path(), "");
            id = FirstId(db,
                         "SELECT MAX(plane_id) FROM ts_planes WHERE folder_name = ? AND file_name = ? AND "
                         "gesperrt = 0 ",
                         {XString(folder), file});
        }
        if (id == 0)
            id = FirstId(
                db,
                "SELECT MAX(plane_id) FROM ts_planes WHERE plane_description = ? AND file_name = ? AND "
                "aircr_icao = ? AND aircr_author = ? AND gesperrt = 0 ",
                {description, file, icao, author});
        if (id == 0)
            id = FirstId(
                db,
                "SELECT MAX(plane_id) FROM ts_planes WHERE plane_description = ? AND file_name = ? AND "
                "aircr_author = ? AND gesperrt = 0 ",
                {description, file, author});
        if (id == 0)
            id = FirstId(
                db,
                "SELECT MAX(plane_id) FROM ts_planes WHERE file_name = ? AND standard = 1 AND gesperrt = 0 ",
                {file});
        if (id == 0 && !description.empty())
            id = FirstId(
                db,
                "SELECT plane_id, ignore FROM ts_planes WHERE plane_description = ? AND aircr_author = ? AND "
                "gesperrt = 0 ",
                {description, author});
        if (id == 0 && !icao.empty())
            id = FirstId(
                db,
                "SELECT plane_id, ignore FROM ts_planes WHERE aircr_icao = ? AND aircr_author = ? AND "
                "gesperrt = 0 ",
                {icao, author});
        if (id == 0)
            id = FirstId(
                db,
                "SELECT plane_id, ignore FROM ts_planes WHERE aircr_author = ? AND aircr_icao = '' AND "
                "plane_description = '' AND gesperrt = 0 ",
                {author});
        if (id != 0) return id;
        rec.Clear();
        SetAcfFailed(true);
        return 0u;
    } catch (const ErrorList& e) {
        if (IsBusy(e)) return std::nullopt;
    } catch (...) {
        error_log_write(2008061118u, global_get_text(1) + "GetPlaneId(...)");
    }
    SetAcfFailed(true);
    return 0u;
}

bool IsActAirplaneRep() { return g_records.is_rep.load(); }

bool CheckAirplanes() {
    try {
        LocalDBData db(GAME_DATA, true);
        return db.DoSQL("SELECT plane_id FROM ts_planes WHERE ignore = 0 ") > 0;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(200042010u, global_get_text(1) + "CheckAirplanes(...)");
    }
    return false;
}

XString GetListOfAircrafts(int32_t apType) {
    XString list;
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(apType)});
        const int32_t rows = db.DoSQL(
            "SELECT plane_name FROM ts_planes WHERE ap_type <= ? AND gesperrt = 0 AND ignore = 0 ", &params);
        for (int32_t i = 0; i < rows; ++i) {
            if (!list.empty()) list += "\n";
            if (i == 21) {
                list += ".......";
                break;
            }
            list += db.GetValue(0u, i).GetString();
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2103271715u, global_get_text(1) + "GetListOfAircrafts(...)");
    }
    return list;
}

bool GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration) {
    try {
        liveryIndex = 0;
        registration.clear();
        LocalDBData db(GAME_DATA, true);
        if (ownerId != 0) {
            DataContList params = MakeParamList({DataCont(planeId), DataCont(ownerId), DataCont(GetActAccount())});
            if (db.DoSQL("SELECT tail_number, ts_planes_ownership.livery_idx FROM ts_planes INNER JOIN "
                         "ts_planes_ownership ON ts_planes.plane_id = ts_planes_ownership.plane_id WHERE "
                         "ts_planes.plane_id = ? AND owner_id = ? AND account_id = ? ",
                         &params) > 0) {
                registration = db.GetValue(0u, 0).GetString();
                liveryIndex = db.GetValue(1u, 0).GetInt();
            }
        } else {
            DataContList params = MakeParamList({DataCont(planeId)});
            if (db.DoSQL("SELECT livery_idx FROM ts_planes WHERE plane_id = ? ", &params) > 0)
                liveryIndex = db.GetValue(0u, 0).GetInt();
        }
        UpdateActAirplane([liveryIndex](AircraftData& a) { a.livery_idx = liveryIndex; });
    } catch (const ErrorList& e) {
        // A busy database is no answer: false lets the caller ask again.
        const uint32_t code = e.GetErrorCode();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            liveryIndex = 0;
            registration.clear();
            return false;
        }
    } catch (...) {
        error_log_write(2201052053u, global_get_text(1) + "GetLiveryData(...)");
    }
    return true;
}

XString GetTailNumber(uint32_t ownerId) {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(GetActAccount()), DataCont(ownerId)});
        db.DoSQL("SELECT tail_number FROM ts_planes_ownership WHERE account_id = ? AND owner_id = ? ",
                 &params);
        return db.GetValue(0u, 0).GetString();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2201051512u, global_get_text(1) + "GetTailNumber(...)");
    }
}

void SetTailNumber(XString registration) { Seam<ShellAircraft>::Get().SetTailNumber(registration); }

void UpdateApLivery() {
    try {
        const AircraftData current = GetActAirplane();
        if (current.plane_id == 0) return;
        const int32_t index = Seam<ShellAircraft>::Get().GetLiveryIndex();
        if (index == current.livery_idx) return;
        // The livery of the aircraft and the company of now; a newer choice
        // replaces one kept for a busy database.
        const uint32_t planeId = static_cast<uint32_t>(current.plane_id);
        const uint32_t ownerId = current.owner_id;
        const int account = GetActAccount();
        KeptRecord record;
        record.what = "livery " + std::to_string(index) + " of aircraft " + std::to_string(planeId);
        record.key = "livery " + std::to_string(planeId) + " " + std::to_string(ownerId) + " " + std::to_string(account);
        record.account = account;
        record.store = [index, planeId, ownerId, account] {
            LocalDBData db(GAME_DATA, true);
            if (ownerId > 0) {
                DataContList params =
                    MakeParamList({DataCont(index), DataCont(planeId), DataCont(ownerId), DataCont(account)});
                db.DoSQL(
                    "UPDATE ts_planes_ownership SET livery_idx = ? WHERE plane_id = ? AND owner_id = ? AND "
                    "account_id = ? ",
                    &params);
            } else {
                DataContList params = MakeParamList({DataCont(index), DataCont(planeId)});
                db.DoSQL("UPDATE ts_planes SET livery_idx = ? WHERE plane_id = ? ", &params);
            }
        };
        StoreOrKeep(std::move(record));
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2201052150u, global_get_text(1) + "UpdateApLivery(...)");
    }
}

void UpdateGroundspeed(float speed, uint32_t planeId) {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<double>(speed)), DataCont(planeId)});
        db.DoSQL("UPDATE ts_planes SET max_groundspeed = ? WHERE plane_id = ? ", &params);
        UpdateActAirplane([speed](AircraftData& a) { a.max_groundspeed = speed; });
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2005161149u, global_get_text(1) + "UpdateGroundspeed(...)");
    }
}

void GetWeather(WeatherData& out) { Seam<ShellSimData>::Get().GetWeatherData(out); }

void SetCurrentAircraftOption(uint32_t planeId, uint8_t value) {
    if (static_cast<uint32_t>(ActPlaneId()) != planeId) return;
    UpdateActAirplane([value](AircraftData& a) { a.lights_set = value != 0; });
    ChangeAirplane(planeId);
    Seam<ShellAircraft>::Get().SetAirplaneFlags(GetActAirplane());
}

void SetCurrentAircraftOptionOn() { SetCurrentAircraftOption(static_cast<uint32_t>(ActPlaneId()), 1); }

bool RereadActAirplaneForAccount() {
    if (!g_records.reread.load()) return true;
    AircraftData rec = GetActAirplane();
    if (rec.plane_id > 0 && !GetAirplaneData(static_cast<uint32_t>(rec.plane_id), rec, false)) return false;
    // The model may have changed meanwhile: its own match read it then.
    UpdateActAirplane([&rec](AircraftData& a) {
        if (a.plane_id == rec.plane_id && a.file_name == rec.file_name) a = rec;
        a.owner_id = 0;
    });
    g_records.reread.store(false);
    return true;
}

void ResetAircraftRecordsState() {
    g_records.reread.store(false);
    g_records.is_rep.store(false);
    SetActAirplane(AircraftData());
}

}  // namespace G_WRAPPER

namespace {
void records_dirty(std::vector<std::string>& dirty) {
    const AircraftData a = G_WRAPPER::GetActAirplane();
    if (g_records.is_rep || a.plane_id != 0 || a.owner_id != 0 || !a.file_name.empty() || !a.plane_name.empty())
        dirty.emplace_back("game aircraft");
}
}  // namespace
ZL_REGISTER_RESET("aircraft records", ResetLayer::Game, G_WRAPPER::ResetAircraftRecordsState, records_dirty)

namespace {
// The owner id names an ownership row of the old company (a restore even
// renumbers them): nothing of the aircraft may be stored or billed to it.
void aircraft_follows_account(AccountChange) {
    G_WRAPPER::UpdateActAirplane([](AircraftData& a) { a.owner_id = 0; });
    g_records.reread.store(true);
    G_WRAPPER::RereadActAirplaneForAccount();
}
}  // namespace
ZL_REGISTER_ACCOUNT_RESET("loaded aircraft", ResetLayer::Game, aircraft_follows_account)
