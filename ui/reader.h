// The reader thread of a bound window: runs one query and hands its rows to
// the window's slot. It touches neither the simulator nor the UI.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/datacontlist.h"
#include "ui/binding.h"

struct ReaderJob {
    DB_TYPE db = GAME_DATA;
    XString sql;
    DataContList params;
    ReadBeside beside;  // may be empty
};

// Puts rows into the slot and marks them posted (failed: the read failed and
// brings no rows). False when the slot's mutex is taken.
bool PostRows(ReadSlot& slot, std::vector<DBRow>& rows, bool failed = false);

// Runs the query with its bound values, row by row, checking stop before
// each row (a running statement or a wait for a lock is cut short by stop);
// runs the job's beside reads with the rows unless stopped; posts the rows, trying again every 0.05 s while the slot is taken. Clears
// running when done. Errors are logged and posted as a failed read. Touches
// nothing of the window but the link.
void RunReader(ReaderJob job, std::shared_ptr<ReaderLink> link);

// Frees the rows on a thread of its own, handed to the reaper, when they are
// many (a hundred thousand rows take tens of milliseconds to free); few are
// freed at once. Main thread.
void DropRows(std::vector<DBRow> rows);

// Hands a reader thread (told to stop) to the reaper thread, which joins it:
// the caller never waits. Main thread.
void RetireReader(std::thread reader);
// Joins every retired reader and the reaper (plug-in stop, test teardown).
// Waits for readers that were told to stop.
void JoinRetiredReaders();
// The retired readers not joined yet.
int RetiredReaderCount();
// Readers handed to the reaper since the plug-in's load.
int RetiredReadersHandedOver();
