// Data binding of a window or sub-view to a database query: the binding
// block, the slot through which a reader thread hands its rows to the main
// thread, and helpers shared by the binding code and the list widgets.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "core/datacont.h"
#include "core/paths.h"
#include "core/xstring.h"
#include "database/db_row.h"

// The query of a window: texts without their keywords ("account_id =
// @account@", "ts_fbo.fbo_id"), and the table and key column that the
// record buttons write. Table and column names come only from these texts.
struct DBBinding {
    DB_TYPE db = GAME_DATA;
    XString select, from, where, order, group, sixth;
    XString updateTable, keyColumn;
};

// Reads a window adds to a load: run on the reader thread after the query,
// with its rows, before they are posted. It holds what it needs and where
// its results go; it never touches the window.
using ReadBeside = std::function<void(const std::vector<DBRow>& rows)>;

// Rows posted by a reader thread; the main thread only try-locks it.
struct ReadSlot {
    std::mutex m;
    std::vector<DBRow> rows;
    bool posted = false;
    bool failed = false;  // the read failed: no rows
};

// What a reader thread shares with its window. Both hold it, so a stopped
// reader may end after its window is gone.
struct ReaderLink {
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    ReadSlot slot;
};

// Result names of a select list: the name after "AS", else the part after
// the last ".", trimmed. Commas inside brackets do not split.
std::vector<XString> BoundColumnNames(const XString& select);

// The cell of a row by its column name; null when the row has none.
const DBField* FindCell(const DBRow& row, const XString& column);

// A number from any value: integers, doubles, bools, and texts that hold a
// number ("1,5" and "1.5" alike); 0 otherwise.
double ValueToDouble(const DataCont& v);

// Equal cell values: numbers by value, dates by time, else by text.
bool SameCellValue(const DataCont& a, const DataCont& b);

// Registers the edit, list, multi-list and combo element types.
void RegisterDataWidgetTypes();
