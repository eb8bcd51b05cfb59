// The active account's cache and the stored database version with its
// comparisons with program versions.
#pragma once

#include "core/xstring.h"

namespace G_WRAPPER {

// Loads the account marked active into the account cache (a manager named
// "1" is renamed "Brask" in the database) and tells the windows. Without an
// active account nothing changes. Never throws.
void SetActAccount();
// The active account's id; loads the account first while none is cached.
int GetActAccount();

// db_vers of the first tx_version row, read once and then kept for the run
// (empty while nothing was read).
XString GetCurrDBVersion();
// True when the stored version is above the given program version (the
// database was written by a newer program); logs the versions.
bool CheckDBVersion(XString programVersion);
// True when the stored version (or [MISC] zolt_db_version while it is
// empty) is above 0 and below the given version.
bool LastVersLower(XString version);
// Forgets the kept version (a new data folder in tests).
void ResetDBVersionCache();

// The database check of the start: the game database must open
// (2009201555 and an event-log line when it does not).
bool PreCheckDB();
// True when the last server synchronisation is old enough for a new one.
bool CheckLastSync();
// True when the active account has employees.
bool HasEmployees();

}  // namespace G_WRAPPER
