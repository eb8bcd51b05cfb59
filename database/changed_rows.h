// The rows a connection's last write changed.
#pragma once

#include <cstdint>

#include "database/local_db_data.h"

// Rows the connection's last write changed (SQLite's changes()); the count is
// read into db's rows.
int32_t ChangedRows(LocalDBData& db);
