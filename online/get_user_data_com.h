// The query job: SELECT statements on the game server's copy tables, sent as
// tagged query texts with numeric table and column ids, and the tagged reply
// rows kept as the reply's text (ReplyRows), a cell typed when it is read.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "database/db_row.h"
#include "online/reply_rows.h"
#include "online/tcp_server_com.h"

struct ServerQuery {
    uint32_t index = 0;
    XString sql;
    std::vector<DBField> columns;
};

struct ServerTableEntry {
    uint32_t id = 0;
    XString name;
};

struct ServerColumnEntry {
    uint32_t id = 0;
    XString name;
    XString type_word;
};

class GetUserDataCom : public TCPServerCom {
public:
    GetUserDataCom(uint8_t flag, std::vector<XString> sqls);
    // Stops and joins the thread before the rows and queries go.
    ~GetUserDataCom() override;

    // Hands the result's rows over once the job has ended; false (rows
    // untouched) when there is no result row.
    bool TakeResult(ReplyRows& rows);
    void GetSQLs(std::vector<XString>& list) const { list = sqls_; }
    // Row texts of the last reply that were dropped as unreadable (no
    // "[#R]", or a statement the job did not ask).
    size_t DroppedRows() const { return dropped_rows_; }

    void GetSendData(XString& packets, int32_t& packetNumber, int32_t& expectedCount) override;
    bool ReadData(std::vector<XString>& replyPieces) override;

    // Encodes one statement (trimmed and upper-cased in place) and fills its
    // column descriptions; empty when it cannot be encoded.
    static void EncodeQuery(XString& out, ServerQuery& query);
    static uint32_t GetTableId(XString name);
    static uint32_t GetColumnId(XString name);
    static uint32_t GetColumnInfo(XString name, XString& typeWord);
    static int32_t GetDataType(const XString& typeWord);
    // Fills both dictionaries once per process.
    static void BuildDictionaries();
    static const std::vector<ServerTableEntry>& Tables();
    static const std::vector<ServerColumnEntry>& Columns();

    const std::vector<ServerQuery>& Queries() const { return queries_; }

private:
    std::vector<XString> sqls_;
    ReplyRows result_;
    std::vector<ServerQuery> queries_;
    size_t dropped_rows_ = 0;
};
