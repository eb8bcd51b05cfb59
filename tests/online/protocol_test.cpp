// Request framing, the reply check and the reply codes, without a network.
#include <gtest/gtest.h>

#include "game/worker_callbacks.h"
#include "online/tcp_server_com.h"

namespace {

class ProbeJob : public TCPServerCom {
public:
    explicit ProbeJob(uint32_t code) : TCPServerCom(0, code, 60013) {}
};

TEST(ServerFraming, PacketsHeaderAndChunks) {
    XString stream;
    TCPServerCom::AddPacket(stream, "CCKDATA", 2);
    TCPServerCom::AddPacket(stream, "CCKDATA|7|9|3", 1);
    EXPECT_EQ(stream, "CCKDATA[2PCK]CCKDATA|7|9|3[1PCK]");
    EXPECT_EQ(TCPServerCom::SplitHeader(20), "00000034[SPCK]");

    const auto one = TCPServerCom::SplitPackets(XString(10226, 'x'));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text.size(), 10240u);
    EXPECT_EQ(one[0].text.substr(0, 14), "00010240[SPCK]");
    EXPECT_EQ(one[0].index, 1u);

    const auto two = TCPServerCom::SplitPackets(XString(10226, 'x') + "y");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].text.size(), 10240u);
    EXPECT_EQ(two[1].text, "y");
    EXPECT_EQ(two[1].index, 2u);
    EXPECT_EQ(two[0].text.substr(0, 8), "00010241");

    // Every further chunk takes the next 10226 bytes of the stream.
    const XString longStream = XString(10226, 'a') + XString(10226, 'b') + XString(28, 'c');
    const auto three = TCPServerCom::SplitPackets(longStream);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1].text, XString(10226, 'b'));
    EXPECT_EQ(three[2].text, XString(28, 'c'));
    EXPECT_EQ(three[2].index, 3u);
    XString joined;
    for (const ServerDataBlock& b : three) joined += b.text;
    EXPECT_EQ(joined, TCPServerCom::SplitHeader(longStream.size()) + longStream);

    EXPECT_EQ(TCPServerCom::CommandWord(107), "GETAIMG");
    EXPECT_EQ(TCPServerCom::CommandWord(105), "");
}

struct ReplyCase {
    const char* name;
    std::vector<XString> pieces;
    int32_t expected;
    bool accepted;
    uint32_t status;
    const char* line;  // the status line handed on
};

TEST(ServerReplyCheck, FramingLengthAndCount) {
    const ReplyCase cases[] = {
        {"length matches", {"00000005|abcde[[ND]]OK|OK"}, 0, true, 3, "OK|OK"},
        {"length one too long", {"00000006|abcde[[ND]]OK|OK"}, 0, false, 8, "ERR|DATMISS"},
        {"no payload", {"[[ND]]OK|OK"}, 0, true, 3, "OK|OK"},
        {"split pieces", {"0000", "0005|ab", "cde[[N", "D]]OK|OK"}, 0, true, 3, "OK|OK"},
        {"count 12 of 12", {"[[ND]]OK|OK|12"}, 12, true, 3, "OK|OK"},
        {"count 11 of 12", {"[[ND]]OK|OK|11"}, 12, false, 8, "ERR|DATMISS"},
        {"count ignored", {"[[ND]]OK|OK|11"}, 0, true, 3, "OK|OK|11"},
        {"code alone", {"[[ND]]OK"}, 0, false, 8, "OK"},
        {"no status line", {"00000002|ab[[ND]]"}, 0, false, 8, ""},
        {"sub-code ERR", {"[[ND]]OK|ERR"}, 0, false, 4, "OK|ERR"},
        {"no end mark", {"00000002|ab"}, 0, false, 8, "ERR|DATMISS"},
    };
    for (const ReplyCase& c : cases) {
        ProbeJob job(101);
        EXPECT_EQ(job.CheckReply(c.pieces, c.expected), c.accepted) << c.name;
        EXPECT_EQ(job.GetStatus(), c.status) << c.name;
        EXPECT_EQ(job.GetReply(), c.line) << c.name;
    }
}

TEST(ServerReplyCodes, SubCodesAndJobValues) {
    const std::pair<const char*, uint32_t> subCodes[] = {
        {"ERR", 4},     {"SRVERR", 4},   {"KEYNOTFOUND", 5}, {"NOCONNECTION", 6}, {"FUNCMISSING", 7},
        {"DATMISS", 8}, {"HASHMISS", 9}, {"PCKERR", 10},     {"DATMM", 11},       {"USRMISS", 12},
        {"MCMISS", 14}, {"NODATA", 15},  {"UNKNOWN", 200},   {"WHATEVER", 200}};
    for (const auto& [sub, status] : subCodes) {
        ProbeJob job(101);
        EXPECT_FALSE(job.ParseReply(XString("ERR|") + sub)) << sub;
        EXPECT_EQ(job.GetStatus(), status) << sub;
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), status) << sub;
        EXPECT_EQ(G_WRAPPER::GetServerComValue(), status == 11 ? 0xFFFFFFFFu : 666u) << sub;
    }
    const std::pair<const char*, uint32_t> check[] = {{"OK|HASDAT", 1}, {"OK|NODAT", 0}, {"OK|OK", 666}};
    for (const auto& [line, value] : check) {
        ProbeJob job(2);
        EXPECT_TRUE(job.ParseReply(line)) << line;
        EXPECT_EQ(job.GetStatus(), 3u);
        EXPECT_EQ(G_WRAPPER::GetServerComValue(), value) << line;
    }
    uint32_t state = 0;
    ProbeJob mm(2);
    mm.ParseReply("ERR|DATMM");
    EXPECT_TRUE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 0xFFFFFFFFu);
    // Uploads report 1, the other jobs 0, in their own pairs.
    ProbeJob upload(100);
    upload.ParseReply(" OK | OK ");
    EXPECT_EQ(G_WRAPPER::GetUploadComStep(), 3u);
}

}  // namespace
