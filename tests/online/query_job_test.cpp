// The query job's dictionaries, query texts and reply rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/datacont.h"
#include "online/get_user_data_com.h"
#include "reply_support.h"

namespace {

using onlinetest::framed;
using onlinetest::PreparedJob;

const char* const kCompanies =
    "SELECT ts_zolt_accounts.user_id, ts_zolt_accounts.account_id, ts_zolt_accounts.company_name, "
    "ts_zolt_accounts.heli_flight_hours, ts_zolt_accounts.plane_flight_hours, ts_zolt_accounts.account_sum "
    "FROM "
    "ts_zolt_accounts ";

XString encode(const XString& sql, ServerQuery* out = nullptr) {
    ServerQuery q;
    q.sql = sql;
    XString text;
    GetUserDataCom::EncodeQuery(text, q);
    if (out) *out = q;
    return text;
}

TEST(QueryDictionaries, IdsOfTheDescriptorTable) {
    EXPECT_EQ(GetUserDataCom::Tables().size(), 10u);
    EXPECT_EQ(GetUserDataCom::GetTableId("TS_ZOLT_ACCOUNTS"), 1u);
    EXPECT_EQ(GetUserDataCom::GetTableId(" TS_ZOLT_ROUTES "), 10u);
    EXPECT_EQ(GetUserDataCom::GetColumnId("KEY_ID"), 2u);
    EXPECT_EQ(GetUserDataCom::GetColumnId("ACCOUNT_ID"), 4u);
    EXPECT_EQ(GetUserDataCom::GetColumnId("ICAO_NAME"), 103u);
    EXPECT_EQ(GetUserDataCom::GetColumnId("COUNTRY_NAME"), 104u);
    EXPECT_EQ(GetUserDataCom::Columns().size(), 103u);
    XString type;
    EXPECT_GT(GetUserDataCom::GetColumnInfo("ICAO_TO", type), 0u);
    EXPECT_EQ(type, "varchar");
    EXPECT_EQ(GetUserDataCom::GetColumnId("NO_SUCH"), 0u);
}

TEST(QueryEncoding, GoldenTexts) {
    ServerQuery q;
    EXPECT_EQ(encode(kCompanies, &q), "[#1]1.3|1.4|1.5|1.10|1.11|1.9[#1][#2]1[#2]");
    ASSERT_EQ(q.columns.size(), 6u);
    EXPECT_EQ(q.columns[2].colName, "COMPANY_NAME");
    EXPECT_EQ(q.columns[2].colType, DC_TEXT);
    EXPECT_EQ(q.columns[5].colType, DC_DOUBLE);
    EXPECT_EQ(q.columns[5].colIndex, 5);

    EXPECT_EQ(encode("select ts_zolt_fbos.icao, ts_zolt_fbo_connections.icao_to FROM ts_zolt_fbos INNER JOIN "
                     "ts_zolt_fbo_connections ON ts_zolt_fbos.fbo_id = ts_zolt_fbo_connections.fbo_id WHERE "
                     "ts_zolt_fbos.account_id = 3 ORDER BY ts_zolt_fbos.icao DESC"),
              "[#1]2.20|4.32[#1][#2]2[#2][#3]4#2.19#4.19[#3][#4]2.4#3[#4][#5]2.20[D][#5]");

    EXPECT_EQ(encode(" SELECT ts_zolt_loans.loan_id, ts_zolt_loans.key_id FROM ts_zolt_loans WHERE "
                     "ts_zolt_loans.user_id = (USR) AND ts_zolt_loans.key_id = (KEY) AND "
                     "ts_zolt_loans.account_id = 7"),
              "[#1]8.80|8.2[#1][#2]8[#2][#4]8.3#(USR)|8.2#(KEY)|8.4#7[#4]");
}

TEST(QueryEncoding, EdgeShapes) {
    ServerQuery q;
    // One column; an unknown column is 0 with no type; a value goes upper-case.
    EXPECT_EQ(encode("SELECT ts_zolt_fbos.nothing FROM ts_zolt_fbos WHERE ts_zolt_fbos.icao = 'eddf'", &q),
              "[#1]2.0[#1][#2]2[#2][#4]2.20#'EDDF'[#4]");
    ASSERT_EQ(q.columns.size(), 1u);
    EXPECT_EQ(q.columns[0].colType, DC_UNDEFINED);
    EXPECT_EQ(
        encode("SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos ORDER BY ts_zolt_fbos.icao ASC, ts_zolt_fbos.lat"),
        "[#1]2.20[#1][#2]2[#2][#5]2.20[A]|2.26[#5]");
    EXPECT_EQ(encode("SELECT icao FROM ts_zolt_fbos"), "[#1]0.0[#1][#2]2[#2]");
    EXPECT_EQ(encode("UPDATE ts_zolt_fbos SET icao = 1"), "");
    EXPECT_EQ(encode("SELECT  FROM ts_zolt_fbos"), "");
    EXPECT_EQ(encode("SELECT ts_zolt_fbos.icao"), "");
}

TEST(QueryRequest, PacketsAndRefusals) {
    GetUserDataCom job(0, {kCompanies});
    XString packets;
    int32_t number = 1, expected = 5;
    job.GetSendData(packets, number, expected);
    EXPECT_EQ(packets, "0[#IDX][#1]1.3|1.4|1.5|1.10|1.11|1.9[#1][#2]1[#2][2PCK]");
    EXPECT_EQ(number, 2);
    EXPECT_EQ(expected, 0);

    GetUserDataCom broken(0, {kCompanies, "DELETE FROM ts_zolt_fbos", kCompanies});
    packets.clear();
    number = 1;
    broken.GetSendData(packets, number, expected);
    EXPECT_EQ(packets, "0[#IDX][#1]1.3|1.4|1.5|1.10|1.11|1.9[#1][#2]1[#2][2PCK]");
    EXPECT_EQ(broken.GetStatus(), 666u);
    EXPECT_TRUE(broken.IsDone());

    GetUserDataCom none(0, {});
    packets.clear();
    none.GetSendData(packets, number, expected);
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(none.GetStatus(), 666u);
}

TEST(QueryReply, RowsCellsAndNumbers) {
    PreparedJob two({"SELECT ts_zolt_accounts.company_name, ts_zolt_accounts.user_id FROM ts_zolt_accounts",
                     "SELECT ts_zolt_accounts.anl_dat FROM ts_zolt_accounts"});
    ASSERT_TRUE(two.read("00000017|a[#C]b[#R]0[#IDX][[ND]]OK|OK"));
    ReplyRows reply;
    ASSERT_TRUE(two.job.TakeResult(reply));
    EXPECT_FALSE(two.job.TakeResult(reply));  // handed over once
    ASSERT_EQ(reply.size(), 1u);
    std::vector<DBRow> rows{reply.Row(0)};
    EXPECT_EQ(rows[0].flag, 0);
    EXPECT_EQ(rows[0].rowIndex, 0);
    ASSERT_EQ(rows[0].cells.size(), 2u);
    EXPECT_EQ(rows[0].cells[0].value.GetString(), "a");
    EXPECT_EQ(rows[0].cells[0].colName, "company_name");
    EXPECT_EQ(rows[0].cells[0].tableName, "ts_zolt_accounts");
    EXPECT_EQ(rows[0].cells[1].colIndex, 1);
    EXPECT_EQ(rows[0].cells[1].value.GetType(), DC_INT);
    EXPECT_EQ(two.job.GetStatus(), 3u);

    // Three rows of statement 0, one of an unknown statement, one of statement 1.
    const std::string body =
        "x[#C]1[#R]0[#IDX]y[#C]2[#R]0[#IDX]z[#C]3[#C]extra[#R]0[#IDX]q[#R]9[#IDX]"
        "05-03-2024 14:30:00[#R]1[#IDX]norow[#IDX]";
    ASSERT_TRUE(two.read(framed(body)));
    ASSERT_TRUE(two.job.TakeResult(reply));
    ASSERT_EQ(reply.size(), 4u);
    rows.clear();
    for (size_t r = 0; r < reply.size(); ++r) rows.push_back(reply.Row(r));
    EXPECT_EQ(rows[3].flag, 1);
    EXPECT_EQ(rows[3].rowIndex, 3);
    const XDateTime when = rows[3].cells[0].value.GetXDateTime();
    const std::tm t = when.ToLocal();
    EXPECT_EQ(rows[3].cells[0].value.GetType(), DC_DATETIME);
    EXPECT_EQ(t.tm_mday, 5);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_hour, 14);
    EXPECT_EQ(t.tm_min, 30);
    // The extra cell: integer 0 under the names of the cell before it.
    ASSERT_EQ(rows[2].cells.size(), 3u);
    EXPECT_EQ(rows[2].cells[2].value.GetType(), DC_INT);
    EXPECT_EQ(rows[2].cells[2].value.GetInt(), 0);
    EXPECT_EQ(rows[2].cells[2].colName, "user_id");
    EXPECT_EQ(rows[2].cells[2].colIndex, 2);
}

TEST(QueryReply, AnIndexPastTheCountingRangeNamesNoStatement) {
    // 2^32 and 2^32 + 1 would read as statements 0 and 1 when cut to 32 bits.
    PreparedJob job({kCompanies, kCompanies});
    ASSERT_TRUE(job.read(framed("a[#R]4294967296[#IDX]b[#R]4294967297[#IDX]c[#R]99999999999999999999999[#IDX]"
                                "d[#R]1[#IDX]")));
    ReplyRows rows;
    ASSERT_TRUE(job.job.TakeResult(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.Statement(0), 1u);
    EXPECT_EQ(rows.Text(0, 0), "d");
    EXPECT_EQ(job.job.DroppedRows(), 3u);
}

TEST(QueryReply, Refusals) {
    PreparedJob job({kCompanies});
    EXPECT_FALSE(job.read("00000018|a[#C]b[#R]0[#IDX][[ND]]OK|OK"));  // declared one too long
    EXPECT_EQ(job.job.GetStatus(), 8u);
    ReplyRows rows;
    EXPECT_FALSE(job.job.TakeResult(rows));
    EXPECT_FALSE(job.read("[[ND]]OK|OK"));
    EXPECT_EQ(job.job.GetStatus(), 8u);
    EXPECT_TRUE(job.read("00000003|abc[[ND]]OK|OK"));
    EXPECT_EQ(job.job.GetStatus(), 15u);
    EXPECT_FALSE(job.job.TakeResult(rows));

    // Rows none of which can be read, or more rows or cells than the limits
    // (counted before any row is built): a failure, no rows.
    std::string manyRows, manyCells;
    for (size_t i = 0; i <= TCPServerCom::kMaxReplyRows; ++i) manyRows += "a[#R]0[#IDX]";
    for (size_t i = 0; i <= TCPServerCom::kMaxReplyCells; ++i) manyCells += "[#C]";
    const struct {
        const char* name;
        std::string reply;
        uint32_t status;
    } cases[] = {
        {"unknown statements", framed("a[#C]b[#R]7[#IDX]no marker[#IDX]"), TCPServerCom::kStatusInvalid},
        {"rows", framed(manyRows), TCPServerCom::kStatusOverLimit},
        {"cells", framed(manyCells + "[#R]0[#IDX]"), TCPServerCom::kStatusOverLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedJob fresh({kCompanies});
        EXPECT_FALSE(fresh.read(c.reply));
        EXPECT_EQ(fresh.job.GetStatus(), c.status);
        EXPECT_FALSE(fresh.job.TakeResult(rows));
    }
}

}  // namespace
