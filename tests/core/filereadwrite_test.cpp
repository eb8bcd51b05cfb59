#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/filereadwrite.h"
#include "sim_root.h"

namespace {

class FileReadWriteTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return sim.tmp.str() + "/" + name; }
    void Put(const char* name, const std::string& content) const { sim.write(Path(name), content); }
    std::string ErrorLog() const { return sim.read(sim.plugin() + "error.log"); }

    coretest::SimRoot sim;
};

}  // namespace

TEST_F(FileReadWriteTest, OpenMissingFile) {
    FileReadWrite f;
    EXPECT_FALSE(f.OpenFile(Path("missing.txt"), true));
    EXPECT_NE(ErrorLog().find("[2004160213]"), std::string::npos);
    EXPECT_NE(ErrorLog().find("missing.txt could not be opened\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("missing.txt")));
    EXPECT_TRUE(f.OpenFile(Path("missing.txt"), false));
    EXPECT_TRUE(std::filesystem::exists(Path("missing.txt")));
    // A second open on an open object fails and leaves the first usable.
    EXPECT_FALSE(f.OpenFile(Path("other.txt"), false));
    f.Write("still");
    f.CloseFile();
    EXPECT_EQ(sim.read(Path("missing.txt")), "still");
}

TEST_F(FileReadWriteTest, CheckOrCreate) {
    FileReadWrite f;
    EXPECT_FALSE(f.CheckOrCreateFile(Path("a.txt"), false));
    EXPECT_FALSE(std::filesystem::exists(Path("a.txt")));
    EXPECT_TRUE(f.CheckOrCreateFile(Path("a.txt"), true));
    EXPECT_EQ(sim.read(Path("a.txt")), " ");
    Put("b.txt", "keep");
    EXPECT_TRUE(f.CheckOrCreateFile(Path("b.txt"), true));
    EXPECT_EQ(sim.read(Path("b.txt")), "keep");
    EXPECT_FALSE(f.IsOpened());
}

TEST_F(FileReadWriteTest, ReadLinesAndRewind) {
    Put("l.txt", "x\ny\n");
    FileReadWrite f;
    ASSERT_TRUE(f.OpenFile(Path("l.txt"), true));
    EXPECT_EQ(f.GetLineCnt(), 3u);
    XString line;
    uint32_t n = 0;
    ASSERT_TRUE(f.ReadLine(line, n));
    EXPECT_EQ(line, "x");
    EXPECT_EQ(n, 1u);
    ASSERT_TRUE(f.ReadLine(line, n));
    EXPECT_EQ(line, "y");
    EXPECT_EQ(n, 2u);
    EXPECT_FALSE(f.ReadLine(line, n));
    n = 0;
    ASSERT_TRUE(f.ReadLine(line, n));
    EXPECT_EQ(line, "x");

    Put("nofinal.txt", "a\nb");
    FileReadWrite g;
    ASSERT_TRUE(g.OpenFile(Path("nofinal.txt"), true));
    EXPECT_EQ(g.GetLineCnt(), 2u);
    n = 0;
    EXPECT_TRUE(g.ReadLine(line, n));
    EXPECT_TRUE(g.ReadLine(line, n));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(g.ReadLine(line, n));

    Put("crlf.txt", "one\r\ntwo\r\n");
    FileReadWrite w;
    ASSERT_TRUE(w.OpenFile(Path("crlf.txt"), true));
    n = 0;
    ASSERT_TRUE(w.ReadLine(line, n));
    EXPECT_EQ(line, "one");

    Put("empty.txt", "");
    FileReadWrite h;
    ASSERT_TRUE(h.OpenFile(Path("empty.txt"), true));
    EXPECT_EQ(h.GetLineCnt(), 1u);
    EXPECT_EQ(FileReadWrite().GetLineCnt(), 0u);
}

TEST_F(FileReadWriteTest, ReadJoinsLinesAndReportsACut) {
    Put("r.txt", "a\n\nb\n");
    FileReadWrite f;
    ASSERT_TRUE(f.OpenFile(Path("r.txt"), true));
    XString all;
    EXPECT_TRUE(f.Read(all));
    EXPECT_EQ(all, "a\r\n\rb");

    std::string big;
    for (int i = 1; i <= 1500; ++i) big += std::to_string(i) + "\n";
    Put("big.txt", big);
    FileReadWrite g;
    ASSERT_TRUE(g.OpenFile(Path("big.txt"), true));
    EXPECT_FALSE(g.Read(all));  // cut
    EXPECT_EQ(std::count(all.begin(), all.end(), '\r'), 1000);
    EXPECT_EQ(all.substr(all.size() - 5), "\r1001");

    std::string exact;
    for (int i = 1; i <= 1001; ++i) exact += "l\n";
    Put("exact.txt", exact);
    FileReadWrite h;
    ASSERT_TRUE(h.OpenFile(Path("exact.txt"), true));
    EXPECT_TRUE(h.Read(all));  // nothing was left out
}

TEST_F(FileReadWriteTest, WriteAppendsAndEraseEmpties) {
    Put("w.txt", "old\n");
    FileReadWrite f;
    ASSERT_TRUE(f.OpenFile(Path("w.txt"), false));
    f.Write("new");
    f.CloseFile();
    EXPECT_EQ(sim.read(Path("w.txt")), "old\nnew");
    f.Write("after close");
    EXPECT_EQ(sim.read(Path("w.txt")), "old\nnew");

    FileReadWrite g;
    ASSERT_TRUE(g.OpenFile(Path("w.txt"), false));
    g.EraseContent();
    g.Write("only");
    EXPECT_TRUE(g.Flush());
    g.CloseFile();
    EXPECT_EQ(sim.read(Path("w.txt")), "only");
    EXPECT_FALSE(g.Flush()) << "a closed file wrote nothing";
}

TEST_F(FileReadWriteTest, FlushReportsAFailedWrite) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill the disk";
    FileReadWrite f;
    ASSERT_TRUE(f.OpenFile("/dev/full", false));
    f.Write(std::string(100000, 'x'));
    EXPECT_FALSE(f.Flush());
}
