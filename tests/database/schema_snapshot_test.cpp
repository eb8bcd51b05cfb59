// The schema a fresh start creates in the four databases, compared with the
// committed snapshot tests/fixtures/schema/fresh_start.sql: a changed column
// type, a lost index or a new table shows as a differing line.
//
// After a deliberate schema change, rewrite the snapshot and commit it with
// the change:
//     ZOLTAIR_UPDATE_SCHEMA_SNAPSHOT=1 build/tests/database/test_database --gtest_filter='SchemaSnapshot.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "startup_env.h"
#include "support/temp_dir.h"

namespace {

using starttest::StartupEnv;

const std::filesystem::path kSnapshot = testsupport::source_dir() / "tests/fixtures/schema/fresh_start.sql";

// Every catalogue entry with a statement, by database, type and name.
std::string SchemaOf(const StartupEnv& env)
{
    const std::pair<int, const char*> databases[] = {
        {GAME_DATA, "zoltair.zlt"}, {LOC_DATA, "world_12.zlt"}, {USR_DATA, "user.zlt"}, {SYNC_DATA, "sync.zlt"}};
    std::string out =
        "-- The schema of a fresh start (tests/database/schema_snapshot_test.cpp).\n"
        "-- Rewritten by ZOLTAIR_UPDATE_SCHEMA_SNAPSHOT=1; commit it with the schema change.\n";
    for (const auto& [kind, file] : databases) {
        out += "\n-- " + std::string(file) + "\n";
        for (const auto& row : env.Rows(kind, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL "
                                              "ORDER BY tbl_name, type = 'table' DESC, name"))
            out += row[0] + ";\n";
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The statement a line belongs to: the last line from `at` back that opens
// one, up to its "(" (empty for a line that opens one itself).
std::string StatementOf(const std::vector<std::string>& lines, size_t at)
{
    if (lines[at].rfind("CREATE ", 0) == 0) return std::string();
    for (size_t k = at; k-- > 0;)
        if (lines[k].rfind("CREATE ", 0) == 0) return " [" + lines[k].substr(0, lines[k].find('(')) + "]";
    return std::string();
}

// The lines only in `want` ("- ") or only in `got` ("+ "), each with its
// line number and statement, from a longest common subsequence of the two.
std::string LineDiff(const std::string& want, const std::string& got)
{
    const std::vector<std::string> a = Lines(want);
    const std::vector<std::string> b = Lines(got);
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
            out += "- " + std::to_string(i + 1) + StatementOf(a, i) + ": " + a[i] + "\n";
            ++i;
        } else {
            out += "+ " + std::to_string(j + 1) + StatementOf(b, j) + ": " + b[j] + "\n";
            ++j;
        }
    }
    return out;
}

TEST(SchemaSnapshot, LineDiffNamesTheChangedLines)
{
    EXPECT_EQ(LineDiff("a\nb\nc\n", "a\nb\nc\n"), "");
    EXPECT_EQ(LineDiff("CREATE TABLE t(a,\nb INTEGER,\nc);\n", "CREATE TABLE t(a,\nb TEXT,\nc);\nd\n"),
              "- 2 [CREATE TABLE t]: b INTEGER,\n+ 2 [CREATE TABLE t]: b TEXT,\n+ 4 [CREATE TABLE t]: d\n");
    EXPECT_EQ(LineDiff("a\nCREATE INDEX i ON t(a);\nc\n", "a\nc\n"), "- 2: CREATE INDEX i ON t(a);\n");
}

TEST(SchemaSnapshot, FreshStartCreatesTheCommittedSchema)
{
    StartupEnv env;
    env.FreshInstall();
    const std::string got = SchemaOf(env);

    const char* update = std::getenv("ZOLTAIR_UPDATE_SCHEMA_SNAPSHOT");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(kSnapshot.parent_path());
        std::ofstream(kSnapshot, std::ios::binary | std::ios::trunc) << got;
        GTEST_SKIP() << "snapshot rewritten: " << kSnapshot.string();
    }
    ASSERT_TRUE(std::filesystem::exists(kSnapshot)) << kSnapshot.string();
    const std::string want = testsupport::read_file(kSnapshot.string());
    EXPECT_TRUE(want == got) << "The created schema differs from " << kSnapshot.string()
                             << " (- snapshot, + fresh start):\n"
                             << LineDiff(want, got)
                             << "After a deliberate change: ZOLTAIR_UPDATE_SCHEMA_SNAPSHOT=1 "
                                "build/tests/database/test_database --gtest_filter='SchemaSnapshot.*'";
}

}  // namespace
