// The server backup download: the server's copy of this installation's
// company into the ten local copy tables of the sync database.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "database/db_row.h"
#include "online/copy_check.h"

// What the download reports to and reads from its caller (the restore view).
class SearchDataTarget {
public:
    virtual ~SearchDataTarget() = default;
    // The load bar: a text, a step and the number of steps.
    virtual void SetSearchProgress(const XString& text, uint32_t step, uint32_t steps) = 0;
    // The values a copy taken was mended in (an earlier version of the game
    // wrote them), each "table.column is why (\"text\")", printable; called
    // once the copy is stored.
    virtual void SetSearchMended(const std::vector<XString>& notes) { (void)notes; }

    // Set by the caller to end the download; only read by it.
    std::atomic<bool> search_stop{false};
    // Set by the download as its last action.
    std::atomic<bool> search_done{false};
};

// The thread body. Empties the local copies, asks the server for the rows of
// this installation (and the active account), and writes them in one
// transaction, the key column holding 0 in place of any key the server
// sent; sets search_done at every end. A copy is taken whole or not at all
// (CheckCopyRows, CopyWay::Download): one row that is not the player's,
// cannot be read, lacks a value, holds a value the game never wrote there
// or names a row the copy lacks refuses all of it, its reason in the event
// log and the step of the data-request pair. What an earlier version wrote
// is stored mended, logged and handed to SetSearchMended.
void SearchDataThread(SearchDataTarget* view);

// The statements of the download, one per copy table in descriptor order;
// "(ACC)" is replaced by the account when it is not 0.
std::vector<XString> SearchDataStatements(int32_t account);

// The wait between two polls of the query job; tests shorten it.
void SetSearchPollWaitMs(int ms);
