// The one reader of a server copy, for both ways: the download checks the
// rows the server sends with it, and the Save checks the rows its upload
// would leave on the server with it before anything is sent.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xstring.h"
#include "online/reply_rows.h"

// One server-copy table as the checks read it.
struct CopyTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> required;  // the NOT NULL columns
    // The columns of the row's key but the key column: ids, never 0.
    std::vector<std::string> key;
    bool has_account = false;
    // The columns that name a row of the copy, with their rule.
    std::vector<std::pair<std::string, const CopyValueRule*>> references;
};

// The ten copy tables in descriptor order.
const std::vector<CopyTable>& CopyTables();

// The copy tables' key column, which the copies keep as 0.
inline constexpr const char* kCopyKeyColumn = "key_id";

// The steps of a refused copy: a row that cannot be read, lacks a value or
// holds one the game never writes, and a row of another player or company.
inline constexpr uint32_t kSearchRowDamaged = 27;
inline constexpr uint32_t kSearchRowForeign = 40;

// Which way the copy goes. A download takes what an earlier version of the
// game wrote (a name past its limit, DEL, a layout control) mended; a Save
// sends none of it.
enum class CopyWay { Download, Save };

struct CopyVerdict {
    // Empty: the copy is taken. Else why not, naming the row, its table and
    // its column, and the step that tells it.
    std::string refusal;
    uint32_t step = 0;
    // The refused cell, when one cell refuses it.
    std::string table, column;
    // The rows taken, by number, with their table.
    std::vector<std::pair<uint32_t, const CopyTable*>> taken;
    // Cells a download takes mended: row, cell, mended text.
    struct Mend {
        uint32_t row = 0;
        uint32_t cell = 0;
        XString text;
    };
    std::vector<Mend> mended;
    // Whether the check was stopped before its end.
    bool stopped = false;
};

// Checks a whole copy: every row is one of the player (user) and, where the
// table has one, of the copy's account (the active account when not 0, else
// the one the company row names); every cell a value of its column's type
// that the game writes there; every required value there; no key twice; every
// reference to a row of the copy. droppedRows: rows of the reply that could
// not be read. stop: looked at between rows.
CopyVerdict CheckCopyRows(const ReplyRows& rows, int32_t user, int32_t account, size_t droppedRows, CopyWay way,
                          const std::atomic<bool>* stop = nullptr);

// The rows an upload payload leaves in the server's copy tables, as the
// server hands them back: the payload's cells with the owner, the account,
// the server's counters and time stamps added, date-times in the server's
// pattern. False when the payload does not read as the 13 sections with
// rows of their tables' cells; why then names the section.
bool UploadCopyRows(const XString& payload, int32_t user, ReplyRows& rows, std::string& why);

// The first mark of the upload's or the server's grammar that the text holds
// as it is written into the payload: a section tag ("[$2]"), a cell or row
// separator ("[#]", "[4#]"), a query, reply or transfer marker ("[#3]",
// "[#C]", "[#R]", "[#IDX]", "[#IMG]", "[#GO]", "[#NEXT]"), a packet tag
// ("[2PCK]", "[SPCK]") or the reply's end ("[[ND]]"). Empty when it holds
// none: the server would cut the payload or its reply at such a mark, so
// the value would not come back as it went.
std::string UploadGrammarMark(std::string_view text);

// A value of the payload that may hold a mark: the copy table and column it
// fills, the record it belongs to (its key column and value) and its text
// as the payload writes it.
struct UploadValue {
    std::string table;
    std::string column;
    std::string record;
    XString text;
};
