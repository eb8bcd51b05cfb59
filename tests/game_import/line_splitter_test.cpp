// The line splitter of the text importers, blank and tab variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/import/line_splitter.h"

namespace {

struct SplitCase {
    const char* name;
    std::string line;
    char separator;
    bool result;
    std::vector<std::string> fields;
};

std::vector<std::string> Plain(const std::vector<XString>& fields)
{
    return std::vector<std::string>(fields.begin(), fields.end());
}

TEST(LineSplitter, SplitsAsTheCasesSay)
{
    const SplitCase cases[] = {
        {"single blanks", "100 1.5 LSZH Zurich", ' ', true, {"100", "1.5", "LSZH", "Zurich"}},
        {"runs of blanks", "  100   1.5  LSZH    Zurich  ", ' ', true, {"100", "1.5", "LSZH", "Zurich"}},
        {"tab inside a blank field", "a\tb c", ' ', true, {"a\tb", "c"}},
        {"empty line", "", ' ', false, {}},
        {"blanks only", "     ", '\t', false, {}},
        {"lone NUL", std::string(1, '\0'), '\t', false, {}},
        {"one character", "x", ' ', true, {"x"}},
        {"one tab", "CH\tSwitzerland", '\t', true, {"CH", "Switzerland"}},
        {"adjacent tabs", "CH\t\tBern", '\t', true, {"CH", "", "Bern"}},
        {"outer blanks trimmed, inner kept", "  CH\t1\tSt. Gallen  ", '\t', true, {"CH", "1", "St. Gallen"}},
        {"leading tab keeps column 0", "\t1\tBern", '\t', true, {"", "1", "Bern"}},
        {"tab after a blank ends the field", "CH \t1", '\t', true, {"CH ", "1"}},
        {"trailing tab gives an empty last field", "CH\t1\t", '\t', true, {"CH", "1", ""}},
    };
    for (const SplitCase& c : cases) {
        std::vector<XString> fields = {"stale", "values"};
        EXPECT_EQ(SplitLine(c.line, fields, c.separator), c.result) << c.name;
        EXPECT_EQ(Plain(fields), c.fields) << c.name;
    }
}

TEST(LineSplitter, GetLineFieldTakesOneFieldOrTheRest)
{
    std::vector<XString> fields;
    ASSERT_TRUE(SplitLine("1   2000  0 0 LSZH   Zurich   Kloten    Airport", fields, ' '));
    EXPECT_EQ(GetLineField(4, fields, false), "LSZH");
    EXPECT_EQ(GetLineField(5, fields, true), "Zurich Kloten Airport");
    EXPECT_EQ(GetLineField(7, fields, true), "Airport");
    EXPECT_EQ(GetLineField(8, fields, false), "");
    EXPECT_EQ(GetLineField(8, fields, true), "");
    EXPECT_EQ(fields.size(), 8u);
}

}  // namespace
