// The active account's cache, the company name, the stored database version
// with its comparisons with program versions, the synchronisation dates and
// the maintenance of the game database (start check, deleting an id's rows,
// dropping a cached image).
#pragma once

#include <cstdint>
#include <vector>

#include "core/datacontlist.h"
#include "core/xstring.h"
#include "database/db_state.h"

class LocalDBData;

namespace G_WRAPPER {

// Loads the account marked active into memory through the one step of a
// change of company (FollowActiveAccount, game/account_change.h): another
// company than the one held runs every reset of a change. Without an active
// account nothing changes; a read that fails is tried again. Runs on any
// thread; never throws.
void SetActAccount();
// The active account's id; loads the account first while none is cached.
int GetActAccount();
// Writes the logo path of the active account, then caches it; false (the
// cache unchanged) when the database refused the write.
bool SetAccountLogo(XString path);
// The cached manager picture, else the textures folder's "brask.png".
XString GetManagerImage();
// The active account's company name (empty after a failure); the second
// form also measures it in the font slot (the toolkit's reading of "font size").
XString GetCompanyName();
XString GetCompanyName(uint32_t* width, uint32_t fontSlot);

// db_vers of the first tx_version row, read once and then kept for the run
// (empty while nothing was read).
XString GetCurrDBVersion();
// True when the stored version is above the given program version (the
// database was written by a newer program); logs the versions.
bool CheckDBVersion(XString programVersion);
// True when the stored version (or [MISC] zolt_db_version while it is
// empty) is above 0 and below the given version.
bool LastVersLower(XString version);
// True when the second version, rounded to 3 decimals, is above the first.
bool IsNewerVersion(XString first, XString second);
// True when the version is above this program's.
bool ActVersIsOlder(XString version);
// The number of a version text ("V1.413" gives 1.413) read as atof reads
// it, with "." as the decimal point whatever the locale; 0 without one.
double VersionNumber(const XString& version);
// Forgets the kept version (a new data folder in tests).
void ResetDBVersionCache();
// This program's version.
inline constexpr const char* kProgramVersion = "V1.413";

// True when the active account's last synchronisation was on another local
// day or 3 hours (10800 s) ago or more.
bool CheckIfSyncNeedet();
// True when the last synchronisation is 2 whole hours old or more.
bool CheckLastSync();

// The database check of the start: the game database must open.
bool PreCheckDB();
// True when any account has an employee.
bool HasEmployees();
// The tables a statement reads (after FROM and each JOIN), lower case,
// without a schema name.
void ListSqlTables(XString sql, std::vector<XString>& out);

// The id queries DeleteAll accepts: texts fixed in the code.
struct DeleteAllQuery {
    consteval DeleteAllQuery(const char* sql) : text(sql) {}
    const char* text;
};
// Deletes, on the caller's connection (inside its transaction, if any), the
// rows of every table that has a column of exactly that name whose value is
// one of the ids the query gives (first form) or the id (second form). Only
// the columns "fbo_id", "empl_id", "owner_id" and "account_id" are accepted.
void DeleteAll(LocalDBData& db, DeleteAllQuery idQuery, DataContList params, XString column);
void DeleteAll(LocalDBData& db, XString column, uint32_t id);

// Drops the cached image of exactly that path with its texture.
void UnloadTexture(XString file);

}  // namespace G_WRAPPER

// What "@account@" puts into statements while no account is cached: the
// loading GetActAccount. The plug-in installs it (Seam<QueryAccountPort>).
class AccountQuerySource : public QueryAccountPort {
public:
    uint32_t LoadAccount() override;
};
