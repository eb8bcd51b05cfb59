#include "online/get_user_data_com.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/strings.h"
#include "core/xdatetime.h"
#include "database/table_defs.h"
#include "online/server_endpoint.h"

namespace {

struct Dictionaries {
    std::vector<ServerTableEntry> tables;
    std::vector<ServerColumnEntry> columns;
    std::unordered_map<XString, size_t> table_at;
    std::unordered_map<XString, size_t> column_at;
};

Dictionaries g_dict;
std::once_flag g_dict_once;

void fill_dictionaries() {
    constexpr int kRows = 220;
    std::vector<ResyncFieldDef> rows(kRows);
    GetResyncFields(rows.data(), kRows);
    for (const ResyncFieldDef& row : rows) {
        if (!row.table || !*row.table) break;
        const XString t = XString::ToUpper(row.table);
        const XString c = XString::ToUpper(row.column ? row.column : "");
        if (!g_dict.table_at.count(t)) {
            g_dict.table_at.emplace(t, g_dict.tables.size());
            g_dict.tables.push_back({static_cast<uint32_t>(g_dict.tables.size() + 1), t});
        }
        if (!g_dict.column_at.count(c)) {
            g_dict.column_at.emplace(c, g_dict.columns.size());
            g_dict.columns.push_back({static_cast<uint32_t>(g_dict.columns.size() + 2), c,
                                      XString(row.serverType ? row.serverType : "")});
        }
    }
}

XString trimmed(XString s) {
    global_str_trim(s);
    return s;
}

// Pieces at every separator; a text without it is one piece.
std::vector<XString> cut_all(const XString& text, const std::string& sep) {
    std::vector<XString> out;
    size_t at = 0;
    for (;;) {
        const size_t hit = text.find(sep, at);
        if (hit == XString::npos) {
            out.push_back(text.substr(at));
            return out;
        }
        out.push_back(text.substr(at, hit - at));
        at = hit + sep.size();
    }
}

// "table.column" as its ids; the names (trimmed) go to the out texts.
XString id_pair(const XString& ref, XString* table = nullptr, XString* column = nullptr) {
    XString t, c;
    const size_t dot = ref.find('.');
    if (dot != XString::npos) {
        t = trimmed(ref.substr(0, dot));
        const size_t next = ref.find('.', dot + 1);
        c = trimmed(ref.substr(dot + 1, next == XString::npos ? XString::npos : next - dot - 1));
    }
    if (table) *table = t;
    if (column) *column = c;
    return std::to_string(GetUserDataCom::GetTableId(t)) + "." +
           std::to_string(GetUserDataCom::GetColumnId(c));
}

int find_at(const XString& text, const char* what) {
    const size_t at = text.find(what);
    return at == XString::npos ? -1 : static_cast<int>(at);
}

size_t count_of(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

void remove_every(XString& text, const std::string& what) {
    for (size_t at = text.find(what); at != XString::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

GetUserDataCom::GetUserDataCom(uint8_t flag, std::vector<XString> sqls)
    : TCPServerCom(flag, 101, ServerEndpoint::kQueryPort), sqls_(std::move(sqls)) {
    BuildDictionaries();
}

GetUserDataCom::~GetUserDataCom() { StopAndJoin(); }

void GetUserDataCom::BuildDictionaries() { std::call_once(g_dict_once, fill_dictionaries); }
const std::vector<ServerTableEntry>& GetUserDataCom::Tables() {
    BuildDictionaries();
    return g_dict.tables;
}
const std::vector<ServerColumnEntry>& GetUserDataCom::Columns() {
    BuildDictionaries();
    return g_dict.columns;
}

uint32_t GetUserDataCom::GetTableId(XString name) {
    BuildDictionaries();
    global_str_trim(name);
    const auto it = g_dict.table_at.find(name);
    return it == g_dict.table_at.end() ? 0 : g_dict.tables[it->second].id;
}

uint32_t GetUserDataCom::GetColumnId(XString name) {
    XString unused;
    return GetColumnInfo(std::move(name), unused);
}

uint32_t GetUserDataCom::GetColumnInfo(XString name, XString& typeWord) {
    BuildDictionaries();
    global_str_trim(name);
    const auto it = g_dict.column_at.find(name);
    if (it == g_dict.column_at.end()) return 0;
    typeWord = g_dict.columns[it->second].type_word;
    return g_dict.columns[it->second].id;
}

int32_t GetUserDataCom::GetDataType(const XString& typeWord) {
    if (typeWord == "int") return DC_INT;
    if (typeWord == "varchar") return DC_TEXT;
    if (typeWord == "float") return DC_DOUBLE;
    if (typeWord == "datetime") return DC_DATETIME;
    if (typeWord == "bit") return DC_BOOL;
    return DC_UNDEFINED;
}

void GetUserDataCom::EncodeQuery(XString& out, ServerQuery& query) {
    out.clear();
    global_str_trim(query.sql);
    query.sql = query.sql.ToUpper();
    const XString& sql = query.sql;
    const int s = find_at(sql, "SELECT ");
    const int f = find_at(sql, " FROM ");
    const int w = find_at(sql, " WHERE ");
    const int o = find_at(sql, " ORDER BY ");
    // A statement without " FROM " is refused as unparsable.
    if (s < 0 || f < 0 || f < s + 7) return;
    const XString columnList = sql.substr(s + 7, f - (s + 7));
    XString fromText;
    if (w >= 1)
        fromText = sql.substr(f + 6, w - (f + 6));
    else if (o > 0)
        fromText = sql.substr(f + 6, o - (f + 6));
    else
        fromText = sql.substr(f + 6);
    XString whereText, orderText;
    if (w >= 0) whereText = o < 0 ? sql.substr(w + 7) : sql.substr(w + 7, o - (w + 7));
    if (o >= 0) orderText = sql.substr(o + 10);
    if (columnList.empty() || fromText.empty()) return;

    query.columns.clear();
    XString section = "[#1]";
    int16_t position = 0;
    for (const XString& item : cut_all(columnList, ",")) {
        XString table, column;
        const XString ids = id_pair(item, &table, &column);
        if (position > 0) section += "|";
        section += ids;
        XString typeWord;
        GetColumnInfo(column, typeWord);
        DBField desc;
        desc.colName = column;
        desc.tableName = table;
        desc.colType = GetDataType(typeWord);
        desc.colIndex = position++;
        desc.flag = 0;
        query.columns.push_back(std::move(desc));
    }
    section += "[#1]";

    const std::vector<XString> joins = cut_all(fromText, " INNER JOIN ");
    section += "[#2]" + std::to_string(GetTableId(joins[0])) + "[#2]";
    if (joins.size() > 1) {
        section += "[#3]";
        for (size_t i = 1; i < joins.size(); ++i) {
            if (i > 1) section += "|";
            const std::vector<XString> on = cut_all(joins[i], " ON ");
            section += std::to_string(GetTableId(on[0]));
            const std::vector<XString> sides = cut_all(on.size() > 1 ? on[1] : XString(), " = ");
            section += "#" + id_pair(sides[0]) + "#" + id_pair(sides.size() > 1 ? sides[1] : XString());
        }
        section += "[#3]";
    }

    if (!whereText.empty()) {
        section += "[#4]";
        bool first = true;
        for (const XString& condition : cut_all(whereText, " AND ")) {
            if (!first) section += "|";
            first = false;
            const size_t eq = condition.find(" = ");
            if (eq == XString::npos) {
                section += "0.0#";
                continue;
            }
            section += id_pair(condition.substr(0, eq)) + "#" + condition.substr(eq + 3);
        }
        section += "[#4]";
    }

    if (!orderText.empty()) {
        section += "[#5]";
        bool first = true;
        for (const XString& item : cut_all(orderText, ",")) {
            if (!first) section += "|";
            first = false;
            XString table, rest;
            const size_t dot = item.find('.');
            if (dot != XString::npos) {
                table = item.substr(0, dot);
                rest = item.substr(dot + 1);
            }
            XString mark;
            if (rest.find("ASC") != XString::npos) {
                remove_every(rest, "ASC");
                mark = "[A]";
            } else if (rest.find("DESC") != XString::npos) {
                remove_every(rest, "DESC");
                mark = "[D]";
            }
            section += std::to_string(GetTableId(table)) + "." + std::to_string(GetColumnId(rest)) + mark;
        }
        section += "[#5]";
    }
    out = std::move(section);
}

void GetUserDataCom::GetSendData(XString& packets, int32_t& packetNumber, int32_t& expectedCount) {
    expectedCount = 0;
    queries_.clear();
    for (const XString& sql : sqls_) {
        ServerQuery q;
        q.sql = sql;
        queries_.push_back(std::move(q));
    }
    if (sqls_.empty()) {
        error_log_write(2209241240u, XString("Error: ") + "SQLs not found!");
        SetDone();
        SetStatus(666);
        return;
    }
    uint32_t encoded = 0;
    for (ServerQuery& q : queries_) {
        ++packetNumber;
        XString text;
        EncodeQuery(text, q);
        if (text.empty()) {
            error_log_write(2210061214u, XString("Error: ") + "Not able to pase SQL!");
            SetDone();
            SetStatus(666);
            return;
        }
        AddPacket(packets, std::to_string(encoded) + "[#IDX]" + text, static_cast<uint32_t>(packetNumber));
        q.index = encoded++;
    }
}

bool GetUserDataCom::ReadData(std::vector<XString>& replyPieces) {
    SetStatus(400);
    // The pieces become one text, each freed once it is copied; the rows
    // keep that text and point into it.
    std::string whole;
    if (replyPieces.size() == 1) {
        whole = std::move(static_cast<std::string&>(replyPieces[0]));
    } else {
        size_t size = 0;
        for (const XString& p : replyPieces) size += p.size();
        whole.reserve(size);
        for (XString& p : replyPieces) {
            whole += p;
            XString().swap(p);
        }
    }
    replyPieces.clear();
    const std::string_view joined = whole;
    const size_t end = joined.rfind("[[ND]]");
    if (end == std::string_view::npos || end == 0) {
        // Code 2210061302; the event log keeps the text alone.
        event_log_write("No result found.");
        SetStatus(8);
        return false;
    }
    size_t bodyAt = 0;
    int64_t declared = 0;
    const size_t bar = joined.substr(0, end).find('|');
    if (bar != std::string_view::npos) {
        declared = std::atoll(std::string(joined.substr(0, bar)).c_str());
        bodyAt = bar + 1;
    }
    const std::string_view body = joined.substr(bodyAt, end - bodyAt);
    if (declared != static_cast<int64_t>(body.size())) {
        // Code 2210061301; the event log keeps the text alone.
        event_log_write("Data probably lost.");
        SetStatus(8);
        return false;
    }
    if (body.find("[#IDX]") == std::string_view::npos) {
        SetStatus(15);
        return true;
    }

    // The rows and cells are counted before any is built.
    const size_t rowMarks = count_of(body, "[#IDX]");
    const size_t cellMarks = count_of(body, "[#C]");
    if (rowMarks > kMaxReplyRows || cellMarks + rowMarks > kMaxReplyCells) {
        error_log_write(error_code::kServerReplyRowsRefused, "Reply of " + std::to_string(rowMarks) + " rows and " +
                                                              std::to_string(cellMarks + rowMarks) +
                                                              " cells refused.");
        EndWith(kStatusOverLimit, "ERR|OVERLIMIT");
        return false;
    }

    // Each query's columns by their lower-case names, made once.
    std::vector<std::vector<ReplyRows::Column>> columns(queries_.size());
    for (size_t i = 0; i < queries_.size(); ++i)
        for (const DBField& desc : queries_[i].columns)
            columns[i].push_back(
                {XString::ToLower(desc.colName), XString::ToLower(desc.tableName), desc.colType});

    ReplyRows rows(std::move(whole), std::move(columns));
    rows.Reserve(rowMarks + 1, cellMarks + rowMarks + 1);
    const size_t base = static_cast<size_t>(body.data() - joined.data());
    const std::string_view text = rows.Text().substr(base, body.size());
    size_t dropped = 0;
    size_t at = 0;
    for (;;) {
        const size_t idx = text.find("[#IDX]", at);
        const size_t rowEnd = idx == std::string_view::npos ? text.size() : idx;
        const std::string_view rowText = text.substr(at, rowEnd - at);
        const size_t rowAt = at;
        at = idx == std::string_view::npos ? text.size() : idx + 6;
        if (!rowText.empty()) {
            if (IsStopRequested()) return false;
            const size_t r = rowText.find("[#R]");
            if (r != std::string_view::npos) {
                // An index past 32 bits names no statement (it is not cut
                // down to one that exists).
                uint64_t statement = 0;
                for (char ch : rowText.substr(r + 4)) {
                    if (ch < '0' || ch > '9') break;
                    statement = std::min<uint64_t>(statement * 10 + static_cast<uint64_t>(ch - '0'),
                                                   uint64_t{UINT32_MAX} + 1);
                }
                size_t q = queries_.size();
                for (size_t i = 0; i < queries_.size() && statement <= UINT32_MAX; ++i) {
                    if (queries_[i].index == statement) {
                        q = i;
                        break;
                    }
                }
                if (q < queries_.size()) {
                    rows.AddRow(static_cast<uint32_t>(statement), static_cast<uint32_t>(q));
                    const std::string_view cells = rowText.substr(0, r);
                    size_t c = 0;
                    for (;;) {
                        const size_t sep = cells.find("[#C]", c);
                        const size_t cellEnd = sep == std::string_view::npos ? cells.size() : sep;
                        rows.AddCell(base + rowAt + c, cellEnd - c);
                        if (sep == std::string_view::npos) break;
                        c = sep + 4;
                    }
                } else {
                    ++dropped;
                }
            } else {
                ++dropped;
            }
        }
        if (idx == std::string_view::npos) break;
    }
    dropped_rows_ = dropped;
    if (dropped > 0) event_log_write("Reply rows dropped as malformed: " + std::to_string(dropped));
    if (rows.empty() && dropped > 0) {
        // Rows came, none could be read: an invalid answer, not an empty one.
        EndWith(kStatusInvalid, "ERR|DATMISS");
        return false;
    }
    SetStatus(401);
    result_ = std::move(rows);
    SetStatus(3);
    return true;
}

bool GetUserDataCom::TakeResult(ReplyRows& rows) {
    if (result_.empty()) return false;
    rows = std::move(result_);
    result_ = ReplyRows();
    return true;
}
