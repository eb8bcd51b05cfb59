#include "game/accounts_db_maintenance.h"

#include <cstdlib>
#include <mutex>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/settings.h"

namespace {

std::mutex g_version_mutex;
XString g_db_version;

XString RemoveV(XString text)
{
    XString out;
    for (char c : text) {
        if (c != 'V') {
            out += c;
        }
    }
    return out;
}

// The stored version: the table's, else the configuration's; trimmed.
XString StoredVersion()
{
    XString d = G_WRAPPER::GetCurrDBVersion();
    if (d.empty()) {
        DataCont value;
        if (global_get_ini_value("MISC", "zolt_db_version", &value)) {
            d = value.GetString();
        }
    }
    global_str_trim(d);
    return d;
}

}  // namespace

namespace G_WRAPPER {

void SetActAccount()
{
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT account_id, logo_file_path, manager_file_path, manager_name, difficulty, pilot_weight FROM "
                 "ts_account WHERE active = 1 ",
                 nullptr, false);
        if (!db.HasRow(0)) {
            return;
        }
        const uint32_t id = db.GetValue(0, 0).GetUInt();
        const XString logo = db.GetValue(1, 0).GetString();
        XString manager = db.GetValue(3, 0).GetString();
        const uint32_t difficulty = db.GetValue(4, 0).GetUInt();
        const uint32_t pilotWeight = db.GetValue(5, 0).GetUInt();
        if (manager == "1") {
            manager = "Brask";
            DataContList params;
            params.Add(DataCont(manager));
            params.Add(DataCont(id));
            db.DoSQL("UPDATE ts_account SET manager_name = ? WHERE account_id = ? ", &params, false);
        } else if (manager.empty() || (manager.size() == 1 && manager[0] == '\0')) {
            manager = "Brask";
        }
        SetAccountCache(difficulty, pilotWeight, manager, logo);
        SetActiveAccountId(id);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2008041417u, global_get_text(1) + "SetActAccount(...)");
    }
}

int GetActAccount()
{
    if (GetActAccountCached() == 0) {
        SetActAccount();
    }
    return GetActAccountCached();
}

XString GetCurrDBVersion()
{
    // Never waits: a caller that finds the cache busy reads the table itself.
    {
        std::unique_lock<std::mutex> lock(g_version_mutex, std::try_to_lock);
        if (lock.owns_lock() && !g_db_version.empty()) {
            return g_db_version;
        }
    }
    XString version;
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT db_vers FROM tx_version ", nullptr, false);
        if (db.HasRow(0)) {
            version = db.GetValue(0, 0).GetString();
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2209302052u, global_get_text(1) + "GetCurrDBVersion(...)");
    }
    std::unique_lock<std::mutex> lock(g_version_mutex, std::try_to_lock);
    if (lock.owns_lock()) {
        if (g_db_version.empty()) {
            g_db_version = version;
        }
        return g_db_version;
    }
    return version;
}

bool CheckDBVersion(XString programVersion)
{
    try {
        const XString d = StoredVersion();
        event_log_write("Database version: " + d);
        if (d.empty()) {
            return false;
        }
        const XString dNumber = RemoveV(d);
        const XString pNumber = RemoveV(programVersion);
        const double v = std::atof(dNumber.c_str());
        const double p = std::atof(pNumber.c_str());
        if (v > 0.0 && v > p) {
            event_log_write("Database needs current Version of DURAR! - DB-Vers: " + dNumber +
                            " <> EXE-Vers: " + pNumber);
            return true;
        }
        return false;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2209302054u, global_get_text(1) + "LastVersLower(...)");
        return false;
    }
}

bool LastVersLower(XString version)
{
    try {
        const XString d = StoredVersion();
        if (d.empty()) {
            return false;
        }
        const double g = std::atof(RemoveV(version).c_str());
        const double v = std::atof(RemoveV(d).c_str());
        return v > 0.0 && g > v;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2209302054u, global_get_text(1) + "LastVersLower(...)");
        return false;
    }
}

void ResetDBVersionCache()
{
    std::lock_guard<std::mutex> lock(g_version_mutex);
    g_db_version.clear();
}

bool PreCheckDB() {
    event_log_write("Pre-Check DB");
    LocalDBData db;
    if (db.Open(GAME_DATA)) return true;
    event_log_write("Pre-Check DB: Failed!");
    error_log_write(2009201555, "Pre-Check DB: Failed!");
    return false;
}

bool CheckLastSync() { return false; }

bool HasEmployees() { return false; }

}  // namespace G_WRAPPER
