#include "game/accounts_db_maintenance.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <ctime>
#include <mutex>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/account_queries.h"
#include "game/economy_port.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"

namespace {

// The kept database version.
struct AccountsState {
    std::mutex version_mutex;
    XString db_version;
};
AccountsState g_accounts;

constexpr const char* kDefaultManagerImage = "brask.png";

// The columns whose rows DeleteAll may remove.
constexpr std::array<const char*, 4> kDeleteAllColumns = {"fbo_id", "empl_id", "owner_id", "account_id"};

// A text holding exactly one NUL counts as empty.
bool IsEmptyText(const XString& text) { return text.empty() || (text.size() == 1 && text[0] == '\0'); }

XString RemoveV(XString text) {
    XString out;
    for (char c : text) {
        if (c != 'V') {
            out += c;
        }
    }
    return out;
}

// The stored version: the table's, else the configuration's; trimmed.
XString StoredVersion() {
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

// The active account's last_sync; false without a row.
bool LastSync(XDateTime& out) {
    LocalDBData db(GAME_DATA, true);
    DataContList params;
    params.Add(DataCont(G_WRAPPER::GetActAccount()));
    account_queries::LastSync(db, &params);
    if (!db.HasRow(0)) {
        return false;
    }
    out = db.GetValue(0, 0).GetDateTimeOrNow();
    return true;
}

XString QuotedIdentifier(const std::string& name) {
    XString out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// The tables with a column of exactly that name, in the catalogue's order;
// as in SQL itself, the name's case does not count.
std::vector<XString> TablesWithColumn(LocalDBData& db, const XString& column) {
    DataContList params;
    params.Add(DataCont(column));
    db.DoSQL(
        "SELECT m.tbl_name FROM sqlite_master AS m WHERE m.type = 'table' AND EXISTS (SELECT 1 FROM "
        "pragma_table_info(m.tbl_name) AS p WHERE p.name = ? COLLATE NOCASE) ",
        &params, false);
    std::vector<XString> tables;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        tables.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetString());
    }
    return tables;
}

// Refuses any column outside the fixed list; returns the column as written there.
const char* AllowedColumn(const XString& column) {
    for (const char* allowed : kDeleteAllColumns) {
        if (column == allowed) {
            return allowed;
        }
    }
    throw ErrorList(error_code::kDeleteAllColumnRefused, "DeleteAll(...): column not allowed: " + column);
}

void DeleteRows(LocalDBData& db, const char* column, const std::vector<DataCont>& ids) {
    const std::vector<XString> tables = TablesWithColumn(db, column);
    for (const DataCont& id : ids) {
        for (const XString& table : tables) {
            DataContList params;
            params.Add(id);
            db.DoSQL(
                "DELETE FROM " + QuotedIdentifier(table) + " WHERE " + QuotedIdentifier(column) + " = ? ",
                &params, false);
        }
    }
}

}  // namespace

namespace G_WRAPPER {

void SetActAccount() { FollowActiveAccount(AccountChange::Start); }

int GetActAccount() {
    if (GetActAccountCached() == 0) {
        SetActAccount();
    }
    return GetActAccountCached();
}

bool SetAccountLogo(XString path) {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(path));
        params.Add(DataCont(GetActAccount()));
        account_queries::SetLogoPath(db, &params);
        SetAccountLogoPath(path);
        return true;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2109072005u, global_get_text(1) + "SetAccountLogo(...)");
    }
    return false;
}

XString GetManagerImage() {
    XString image = GetManagerImagePath();
    if (IsEmptyText(image)) {
        return global_get_textures_path() + kDefaultManagerImage;
    }
    return image;
}

XString GetCompanyName() {
    AccountBusyScope busy;
    try {
        XString name;
        Economy().GetCompanyName(name);
        return name;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2105311523u, global_get_text(1) + "GetCompanyName(...)");
    }
    return XString();
}

XString GetCompanyName(uint32_t* width, uint32_t fontSlot) {
    AccountBusyScope busy;
    try {
        XString name;
        Economy().GetCompanyName(name);
        const int measured = GetTextWidth(name, static_cast<int>(fontSlot));
        if (width) {
            *width = static_cast<uint32_t>(measured);
        }
        return name;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2105311522u, global_get_text(1) + "GetCompanyName(...)");
    }
    return XString();
}

XString GetCurrDBVersion() {
    // Never waits: a caller that finds the cache busy reads the table itself.
    {
        std::unique_lock<std::mutex> lock(g_accounts.version_mutex, std::try_to_lock);
        if (lock.owns_lock() && !g_accounts.db_version.empty()) {
            return g_accounts.db_version;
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
    std::unique_lock<std::mutex> lock(g_accounts.version_mutex, std::try_to_lock);
    if (lock.owns_lock()) {
        if (g_accounts.db_version.empty()) {
            g_accounts.db_version = version;
        }
        return g_accounts.db_version;
    }
    return version;
}

double VersionNumber(const XString& version) {
    // As atof: blanks, an optional sign, then the longest decimal number.
    const char* p = version.c_str();
    const char* end = p + version.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    return negative ? -value : value;
}

bool CheckDBVersion(XString programVersion) {
    try {
        const XString d = StoredVersion();
        event_log_write("Database version: " + d);
        if (d.empty()) {
            return false;
        }
        const XString dNumber = RemoveV(d);
        const XString pNumber = RemoveV(programVersion);
        const double v = VersionNumber(dNumber);
        const double p = VersionNumber(pNumber);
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

bool LastVersLower(XString version) {
    try {
        const XString d = StoredVersion();
        if (d.empty()) {
            return false;
        }
        const double g = VersionNumber(RemoveV(version));
        const double v = VersionNumber(RemoveV(d));
        return v > 0.0 && g > v;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2209302054u, global_get_text(1) + "LastVersLower(...)");
        return false;
    }
}

bool IsNewerVersion(XString first, XString second) {
    const double a = global_round(VersionNumber(RemoveV(first)), 3);
    const double b = global_round(VersionNumber(RemoveV(second)), 3);
    return b > a;
}

bool ActVersIsOlder(XString version) {
    return VersionNumber(RemoveV(version)) > VersionNumber(RemoveV(kProgramVersion));
}

void ResetDBVersionCache() {
    std::lock_guard<std::mutex> lock(g_accounts.version_mutex);
    g_accounts.db_version.clear();
}

bool CheckIfSyncNeedet() {
    try {
        XDateTime last;
        if (!LastSync(last)) {
            return false;
        }
        const XDateTime now;
        const std::tm a = last.ToLocal();
        const std::tm b = now.ToLocal();
        if (a.tm_year != b.tm_year || a.tm_mon != b.tm_mon || a.tm_mday != b.tm_mday) {
            return true;
        }
        return now.GetSeconds() - last.GetSeconds() >= 10800;
    } catch (const ErrorList& e) {
        DebugMessage(e.GetErrorText());
    } catch (...) {
        const XString text = global_get_text(1) + "CheckIfSyncNeedet(...)";
        DebugMessage(text);
        error_log_write(2209181721u, text);
    }
    return false;
}

bool CheckLastSync() {
    try {
        XDateTime last;
        if (!LastSync(last)) {
            last = XDateTime();
        }
        const double seconds = static_cast<double>(XDateTime().GetSeconds() - last.GetSeconds());
        return std::trunc(seconds / 3600.0) >= 2.0;
    } catch (const ErrorList& e) {
        DebugMessage(e.GetErrorText());
    } catch (...) {
        const XString text = global_get_text(1) + "CheckLastSync(...)";
        DebugMessage(text);
        error_log_write(2210072250u, text);
    }
    return false;
}

bool PreCheckDB() {
    event_log_write("Pre-Check DB");
    uint32_t code = 2009201555u;
    try {
        LocalDBData db;
        if (db.Open(GAME_DATA)) {
            return true;
        }
    } catch (const ErrorList&) {
        code = 2009201553u;
    } catch (...) {
        code = 2009201554u;
    }
    event_log_write("Pre-Check DB: Failed!");
    error_log_write(code, "Pre-Check DB: Failed!");
    return false;
}

bool HasEmployees() {
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT COUNT(*) FROM ts_employee ", nullptr, false);
        return db.HasRow(0) && db.GetValue(0, 0).GetInt() >= 1;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2105192019u, global_get_text(1) + "HasEmployees(...)");
    }
}

void ListSqlTables(XString sql, std::vector<XString>& out) {
    const XString upper = sql.ToUpper();
    auto take = [&](size_t from) {
        // A sub-query is no table.
        if (from >= upper.size() || upper[from] == ' ' || upper[from] == '(') {
            return;
        }
        const size_t stop = upper.find(' ', from);
        XString name = upper.substr(from, stop == XString::npos ? XString::npos : stop - from);
        const size_t dot = name.rfind('.');
        if (dot != XString::npos) {
            name.erase(0, dot + 1);
        }
        out.push_back(name.ToLower());
    };
    const size_t from = upper.find(" FROM ");
    if (from != XString::npos) {
        take(from + 6);
    }
    for (size_t join = upper.find(" JOIN "); join != XString::npos; join = upper.find(" JOIN ", join + 6)) {
        take(join + 6);
    }
}

void DeleteAll(LocalDBData& db, DeleteAllQuery idQuery, DataContList params, XString column) {
    try {
        const char* allowed = AllowedColumn(column);
        db.DoSQL(idQuery.text, &params, false);
        std::vector<DataCont> ids;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            ids.push_back(db.GetValue(0, static_cast<int32_t>(row)));
        }
        DeleteRows(db, allowed, ids);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2210190032u, global_get_text(1) + "DeleteAll(...)");
    }
}

void DeleteAll(LocalDBData& db, XString column, uint32_t id) {
    try {
        DeleteRows(db, AllowedColumn(column), {DataCont(id)});
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2210190032u, global_get_text(1) + "DeleteAll(...)");
    }
}

void UnloadTexture(XString file) { ReleaseTexture(file); }

}  // namespace G_WRAPPER

uint32_t AccountQuerySource::LoadAccount() { return static_cast<uint32_t>(G_WRAPPER::GetActAccount()); }

namespace {
void version_cache_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_accounts.version_mutex);
    if (!g_accounts.db_version.empty()) dirty.emplace_back("database version cache");
}
}  // namespace
ZL_REGISTER_RESET("accounts database", ResetLayer::Game, G_WRAPPER::ResetDBVersionCache, version_cache_dirty)
