// The reader thread of a bound window: runs one query and hands its rows to
// the window's slot. It touches neither the simulator nor the UI.
#pragma once

#include <atomic>
#include <vector>

#include "core/datacontlist.h"
#include "ui/binding.h"

struct ReaderJob {
    DB_TYPE db = GAME_DATA;
    XString sql;
    DataContList params;
};

// Puts rows into the slot and marks them posted (failed: the read failed and
// brings no rows). False when the slot's mutex is taken.
bool PostRows(ReadSlot& slot, std::vector<DBRow>& rows, bool failed = false);

// Runs the query with its bound values, row by row, checking stop before
// each row; posts the rows, trying again every 0.05 s while the slot is
// taken. Clears running when done. Errors are logged and posted as a failed
// read.
void RunReader(ReaderJob job, std::atomic<bool>& stop, std::atomic<bool>& running,
               ReadSlot& slot);
