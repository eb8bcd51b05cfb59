#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <sys/stat.h>

#include "core/csv.h"
#include "core/job.h"
#include "sim_root.h"

namespace {

using namespace std::string_literals;

class Csv : public ::testing::Test {
protected:
    coretest::SimRoot sim;
    std::vector<CsvRow> read(const std::string& text, bool* ok = nullptr)
    {
        std::string path = sim.tmp.str() + "/in.csv";
        sim.write(path, text);
        std::vector<CsvRow> rows(3);
        bool result = CSVImportExport().ReadCsvFile(path, rows);
        if (ok)
            *ok = result;
        return rows;
    }
    static std::string dump(const CsvRow& r)
    {
        std::string s = r.Table() + ":";
        for (size_t i = 0; i < r.ColumnCount(); ++i)
            s += " " + std::to_string(i) + "," + r.Name(i) + "=" + r.Value(i);
        return s;
    }
};

TEST_F(Csv, HeaderAndDataLines)
{
    bool ok = false;
    auto rows = read("[t; a; b]\n1;2\n3;4\r\n", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(dump(rows[0]), "t: 0,a=1 1,b=2");
    EXPECT_EQ(dump(rows[1]), "t: 0,a=3 1,b=4");
}

TEST_F(Csv, Table)
{
    struct Case {
        const char* text;
        std::vector<std::string> rows;
        // A refused file: the line it cannot read whole, why, and the field.
        CsvFault fault = CsvFault::None;
        int32_t line = 0;
        const char* field = "";
    } table[] = {
        {"[ t ;  a ]\n 5 ;\n", {"t: 0,a=5"}},
        // An empty field is a value; columns a short line does not reach keep
        // the line before's values.
        {"[t;a;b]\n1;2\n3;\n", {"t: 0,a=1 1,b=2", "t: 0,a=3 1,b="}},
        {"[t;a;b;c]\n1;2;3\n4;5\n", {"t: 0,a=1 1,b=2 2,c=3", "t: 0,a=4 1,b=5 2,c=3"}},
        // Each column keeps the value of the last line that reached it.
        {"[t;a;b;c]\n1;2;3\n4;5\n6\n7;8\n",
         {"t: 0,a=1 1,b=2 2,c=3", "t: 0,a=4 1,b=5 2,c=3", "t: 0,a=6 1,b=5 2,c=3", "t: 0,a=7 1,b=8 2,c=3"}},
        {"[t;a;b]\n1;2\n[t;a;b]\n3\n", {"t: 0,a=1 1,b=2", "t: 0,a=3 1,b="}},
        {"[t;a;a]\n1;2\n", {"t: 0,a=1 1,a=2"}},
        {"[t;a;b]\n1;\n", {"t: 0,a=1 1,b="}},
        // Text past the header's columns, or before any header, refuses the
        // file at its line; empty fields there hold nothing and are left.
        {"[t;a]\n1;2;3\n", {}, CsvFault::ExtraField, 2, "2"},
        {"[t;a]\n1; ;\"\";\n", {"t: 0,a=1"}},
        {"[t;a]\n1\n[u]\nx\n", {}, CsvFault::ExtraField, 4, "x"},
        // Empty lines give no rows; a line without ";" is one field.
        {"[t;a;b]\n1;2\n\n \t \nonly\n", {"t: 0,a=1 1,b=2", "t: 0,a=only 1,b=2"}},
        {"x;y\n[t;a]\n1;\n", {}, CsvFault::NoHeader, 1, "x"},
        {";;\n[t;a]\n1;\n", {":", "t: 0,a=1"}},
        {"[t;a]\n1;\n[u;b;c]\n2;3\n", {"t: 0,a=1", "u: 0,b=2 1,c=3"}},
        {"[t;a]\nit's;\n", {"t: 0,a=it's"}},
        // A header by its shape, blanks and tabs around it aside: brackets
        // inside a data line are values; text after "]" makes a data line.
        {"[t;a;b]\nhut[1].obj;Gate [A]\n", {"t: 0,a=hut[1].obj 1,b=Gate [A]"}},
        {" [t;a;b] \n[x];[y]\n[u;c]\n", {"t: 0,a=[x] 1,b=[y]"}},
        {"\t[t;a]\t\n1\n", {"t: 0,a=1"}},
        {"[t;a] x\n1\n", {}, CsvFault::NoHeader, 1, "[t"},
        {"[t;a]\nnote [u;b]\n", {}, CsvFault::ExtraField, 2, "b]"},
        // A field that begins with a quote is read without its quotes; one
        // whose quotes are not well formed reads as written, unless a ";"
        // stands inside them, where no one reading keeps all of it.
        {"[t;a;b;c]\n\"x;y\"; \" pad \" ;\"say \"\"[hi]\"\"\"\n", {"t: 0,a=x;y 1,b= pad  2,c=say \"[hi]\""}},
        {"[t;a;b;c]\n\"Bern\";\"\";\"\"\"q\"\"\"\n", {"t: 0,a=Bern 1,b= 2,c=\"q\""}},
        {"[t;a;b]\n\"Big\" Tower;\"open\n", {"t: 0,a=\"Big\" Tower 1,b=\"open"}},
        {"[t;a;b]\n\"a;b\n", {}, CsvFault::OpenQuote, 2, "\"a;b"},
        {"[t;a;b;c]\n1;\"a;b\"c;2\n", {}, CsvFault::AfterQuote, 2, "\"a;b\"c"},
        {"[t;a;b]\n\"x;y\" z;w\n", {}, CsvFault::AfterQuote, 2, "\"x;y\" z"},
        // A quoted field written over line breaks is refused at its first
        // line, however many lines it runs over; a header ends any field.
        {"[t;a;b;c]\n47.5;8.5;\"Hut\n47.6;8.6;Tower\"\n", {}, CsvFault::OpenQuote, 2, "\"Hut"},
        {"[t;a;b]\n1;2\n3;\"Hut\r\nnorth\n\nside\";4\n", {}, CsvFault::OpenQuote, 3, "\"Hut"},
        {"[t;a;b]\nx;\"open\nsay \"\"hi\"\"\n[u;c]\n\"q\"\n",
         {"t: 0,a=x 1,b=\"open", "t: 0,a=say \"\"hi\"\" 1,b=\"open", "u: 0,c=q"}},
        // Whitespace around quotes is no part of the value: tabs, no-break
        // spaces in UTF-8 and Windows-1252, other Unicode spaces.
        {"[t;a;b;c]\n\"Hut\"\t;\t \"x\"\xC2\xA0\xE3\x80\x80;\xE2\x80\xAF\"5\"\xA0\n", {"t: 0,a=Hut 1,b=x 2,c=5"}},
        // A field past the columns that holds only what draws nothing is text.
        {"[t;a]\n1;\t\n", {}, CsvFault::ExtraField, 2, "\t"},
        {"[t;a]\n1;\xC2\xA0\n", {}, CsvFault::ExtraField, 2, "\xC2\xA0"},
        {"[t;a]\n1;\xE2\x80\x8B\n", {}, CsvFault::ExtraField, 2, "\xE2\x80\x8B"},
        // Lines as a text editor counts them: "\r" then U+2028 is one line
        // end; U+2028, U+2029 and NEL part records within one line.
        {"[t;a]\r\xE2\x80\xA8" "1;\r\n2;3\n", {}, CsvFault::ExtraField, 3, "3"},
        {"[t;a]\n1;\xE2\x80\xA8" "2;\xC2\x85" "3;\xE2\x80\xA9\n4;5\n", {}, CsvFault::ExtraField, 3, "5"},
        // Lines end in "\n", "\r\n", a lone "\r", NEL, U+2028 or U+2029;
        // NEL's byte alone is a Windows-1252 character.
        {"[t;a]\r1;\r\n2;\r\r3;\n4;", {"t: 0,a=1", "t: 0,a=2", "t: 0,a=3", "t: 0,a=4"}},
        {"[t;a;b]\n47.5;M9\xC2\x85" "47.6;X\xE2\x80\xA8" "1;Y\xE2\x80\xA9" "2;\x85Z\xC2\n",
         {"t: 0,a=47.5 1,b=M9", "t: 0,a=47.6 1,b=X", "t: 0,a=1 1,b=Y", "t: 0,a=2 1,b=\x85Z\xC2"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.text);
        const std::string path = sim.tmp.str() + "/in.csv";
        sim.write(path, c.text);
        std::vector<CsvRow> rows(3);
        CsvRefusal refused;
        EXPECT_EQ(CSVImportExport().ReadCsvFile(path, rows, &refused), c.fault == CsvFault::None);
        std::vector<std::string> got;
        for (const CsvRow& r : rows)
            got.push_back(dump(r));
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(refused.fault, c.fault);
        EXPECT_EQ(refused.line, c.line);
        EXPECT_EQ(std::string(refused.field), c.field);
    }
}

// Each row tells its line and how many fields the line held, so a reader
// can refuse a line that kept values of the line before.
TEST_F(Csv, RowsTellTheirLineAndFieldCount)
{
    // U+2028 parts rows within a line, as a text editor shows them.
    auto rows = read("[t;a;b;c]\n1;2;3\n\n4;5\nonly\n[u;d]\n6;\r\xE2\x80\xA8" "7\xE2\x80\xA8" "8\n9\n");
    std::vector<std::pair<int, int>> got;
    for (const CsvRow& r : rows)
        got.emplace_back(r.line, r.fields);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 3}, {4, 2}, {5, 1}, {7, 2}, {8, 1}, {8, 1}, {9, 1}}));
}

// A file beyond a limit is refused whole, with the line that broke it; one
// at the limit is read.
TEST_F(Csv, FilesBeyondTheLimitsAreRefusedWithTheirLine)
{
    auto header = [](size_t columns) {
        std::string h = "[t";
        for (size_t i = 0; i < columns; ++i)
            h += ";c";
        return h + "]\n";
    };
    struct Case {
        const char* what;
        std::string text;
        CsvLimit limit;
        int32_t line;
        size_t rows;
    } cases[] = {
        {"columns at the limit", header(kCsvMaxColumns) + "1\n", CsvLimit::None, 0, 1},
        {"one column more", "[t;a]\n1\n" + header(kCsvMaxColumns + 1) + "1\n", CsvLimit::Columns, 3, 0},
        {"line at the limit", "[t;a]\n" + std::string(kCsvMaxLineBytes, 'x') + "\r\n", CsvLimit::None, 0, 1},
        {"one byte more", "[t;a]\n1\n" + std::string(kCsvMaxLineBytes + 1, 'x') + "\n", CsvLimit::LineBytes, 3, 0},
        {"a long last line", "[t;a]\n" + std::string(kCsvMaxLineBytes + 1, 'x'), CsvLimit::LineBytes, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = sim.tmp.str() + "/in.csv";
        sim.write(path, c.text);
        std::vector<CsvRow> rows;
        CsvRefusal refused;
        EXPECT_EQ(CSVImportExport().ReadCsvFile(path, rows, &refused), c.limit == CsvLimit::None);
        EXPECT_EQ(refused.limit, c.limit);
        EXPECT_EQ(refused.line, c.line);
        EXPECT_EQ(rows.size(), c.rows);
    }

    // Lines: the limit's count of rows is read, one more refuses the file.
    std::string lines = "[t;a]\n";
    for (size_t i = 0; i < kCsvMaxRows; ++i)
        lines += "1\n";
    std::vector<CsvRow> rows;
    CsvRefusal refused;
    const std::string path = sim.tmp.str() + "/rows.csv";
    sim.write(path, lines);
    EXPECT_TRUE(CSVImportExport().ReadCsvFile(path, rows, &refused));
    EXPECT_EQ(rows.size(), kCsvMaxRows);
    sim.write(path, lines + "\n2\n");
    EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, rows, &refused));
    EXPECT_EQ(refused.limit, CsvLimit::Rows);
    EXPECT_EQ(refused.line, static_cast<int32_t>(kCsvMaxRows) + 3);
    EXPECT_TRUE(rows.empty());

    // A file larger than the limit is refused before it is read.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(kCsvMaxFileBytes) + 1);
    EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, rows, &refused));
    EXPECT_EQ(refused.limit, CsvLimit::FileBytes);
    EXPECT_TRUE(rows.empty());
}

// A job's stop ends the read between lines, with no rows.
TEST_F(Csv, AStopEndsTheRead)
{
    const std::string path = sim.tmp.str() + "/in.csv";
    sim.write(path, "[t; a]\n1\n2\n");
    std::atomic<bool> flag{true};
    const JobStop stop(flag);
    std::vector<CsvRow> rows(2);
    CsvRefusal refused;
    EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, rows, &refused, &stop));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(refused.limit, CsvLimit::None);
    EXPECT_TRUE(refused.stopped);
    flag = false;
    EXPECT_TRUE(CSVImportExport().ReadCsvFile(path, rows, &refused, &stop));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_FALSE(refused.stopped);
}

TEST_F(Csv, QuotedValuesAreTold)
{
    auto rows = read("[t;a;b;c]\n\" x\";\"y\";z\n1\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Value("a"), " x");
    EXPECT_TRUE(rows[0].Quoted("a"));
    EXPECT_EQ(rows[0].Value("b"), "y");
    EXPECT_TRUE(rows[0].Quoted("b"));
    EXPECT_FALSE(rows[0].Quoted("c"));
    EXPECT_FALSE(rows[1].Quoted("a"));
    EXPECT_TRUE(rows[1].Quoted("b")) << "kept from the line before";
    EXPECT_FALSE(rows[1].Quoted("nope"));
}

// UTF-16 in either byte order, with its mark or without, reads as UTF-8;
// UTF-16 that is not whole is refused at the line it breaks in, after the
// lines before it; UTF-32 is refused by its name.
TEST_F(Csv, TextEncodings)
{
    auto utf16 = [](const std::u16string& text, bool big, bool mark) {
        std::string out;
        if (mark) out += big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : text) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    // A mountain: a surrogate pair.
    const std::u16string text = u"[t;a;b]\r\nZ\u00fcrich;\U0001F3D4x\r\n";
    const std::string want = "t: 0,a=Z\xC3\xBCrich 1,b=\xF0\x9F\x8F\x94x";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-16LE with its mark", utf16(text, false, true)},
        {"UTF-16BE with its mark", utf16(text, true, true)},
        {"UTF-16LE without", utf16(text, false, false)},
        {"UTF-16BE without", utf16(text, true, false)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[t;a;b]\nZ\xC3\xBCrich;\xF0\x9F\x8F\x94x\n"},
        {"UTF-16BE without, a line end of one unit", utf16(u"[t;a;b]\nZ\u00fcrich;\U0001F3D4x", true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        auto rows = read(c.bytes, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(dump(rows[0]), want);
    }

    // Without a mark and without a line end, by its zero bytes.
    {
        bool ok = false;
        EXPECT_TRUE(read(utf16(u"[t;a;b]", false, false), &ok).empty());
        EXPECT_TRUE(ok);
    }
    // Without a mark, letters whose units hold 0A or 0D bytes: Czech č
    // (U+010D), Malayalam, Gujarati, and a long Cyrillic name whose only line
    // end is U+2029; a Japanese name with units of a zero low byte (U+4E00,
    // U+3000).
    std::u16string cyrillic;
    for (int i = 0; i < 40; ++i) cyrillic += u"\u040A\u040D\u0436";
    const struct Named {
        const char* what;
        std::u16string name;
    } named[] = {
        {"Czech", u"Ko\u010Di\u010Dkov\u00E1 \u010Cu\u010Dka Ro\u010D\u00E1k"},
        {"Malayalam", u"\u0D2E\u0D32\u0D2F\u0D3E\u0D33\u0D02 \u0D15\u0D4B\u0D34\u0D3F\u0D15\u0D4D\u0D15\u0D4B\u0D1F\u0D4D"},
        {"Gujarati", u"\u0A97\u0AC1\u0A9C\u0AB0\u0ABE\u0AA4\u0AC0 \u0AAE\u0AC7\u0A98\u0ABE\u0AA3\u0AC0"},
        {"Cyrillic", cyrillic},
        {"Japanese", u"\u5C71\u7530\u3000\u4E00\u90CE"},
    };
    for (const Named& c : named) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (big ? " BE" : " LE"));
            const bool paragraphs = c.name == cyrillic;
            const std::u16string end = paragraphs ? u"\u2029" : u"\r\n";
            bool ok = false;
            auto rows = read(utf16(u"[t;a;b]" + end + c.name + u";1" + end, big, false), &ok);
            EXPECT_TRUE(ok);
            ASSERT_EQ(rows.size(), 1u);
            std::string want;
            for (char32_t u : c.name) {
                if (u < 0x80) {
                    want += static_cast<char>(u);
                } else if (u < 0x800) {
                    want += static_cast<char>(0xC0 | (u >> 6));
                    want += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    want += static_cast<char>(0xE0 | (u >> 12));
                    want += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    want += static_cast<char>(0x80 | (u & 0x3F));
                }
            }
            EXPECT_EQ(std::string(rows[0].Value("a")), want);
            EXPECT_EQ(std::string(rows[0].Value("b")), "1");
        }
    }
    // Without a mark, ASCII rows first and then Japanese ones (units of a
    // zero low byte among them), and a header before one long CJK name:
    // UTF-16 by the share of its zero bytes.
    {
        std::u16string asciiThenCjk = u"[t;a;b]\r\n";
        for (int i = 0; i < 4; ++i) asciiThenCjk += u"Lake Town;" + std::u16string(1, u'0' + i) + u"\r\n";
        for (int i = 0; i < 60; ++i) asciiThenCjk += u"\u5C71\u7530\u3000\u4E00\u90CE\u6E56\u753A;7\r\n";
        std::u16string longName;
        for (int i = 0; i < 200; ++i) longName += u"\u5C71\u7530\u592A\u90CE"[i % 4];
        for (const std::u16string& text : {asciiThenCjk, u"[t;a;b]\r\n" + longName + u";1\r\n"}) {
            for (const bool big : {false, true}) {
                SCOPED_TRACE(std::to_string(text.size()) + (big ? " BE" : " LE"));
                bool ok = false;
                auto rows = read(utf16(text, big, false), &ok);
                EXPECT_TRUE(ok);
                ASSERT_FALSE(rows.empty());
                EXPECT_EQ(std::string(rows.back().Value("b")), text == asciiThenCjk ? "7" : "1");
            }
        }
    }
    // UTF-8 with four and more stray NULs at offsets of one parity is read
    // as UTF-8 (the NULs stay in their values), as one with a single NUL.
    for (const size_t strays : {1u, 4u, 6u}) {
        SCOPED_TRACE(strays);
        std::string text = "[t;a;b]\n";
        for (int i = 1; i <= 20; ++i) text += "Z\xC3\xBCrich lakeside row " + std::to_string(i) + ";" + std::to_string(i) + "\n";
        const size_t row = text.find("Z\xC3\xBCrich lakeside row 6;");
        std::string name = text.substr(row, text.find(';', row) - row);
        for (size_t k = 0, at = row + 4 + row % 2; k < strays; ++k, at += 2) {
            text[at] = '\0';
            name[at - row] = '\0';
        }
        bool ok = false;
        auto rows = read(text, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(std::string(rows[5].Value("a")), name);
        EXPECT_EQ(std::string(rows[19].Value("b")), "20");
    }
    // UTF-8 with a zero byte second: its line ends, or its zero bytes, tell
    // UTF-8 and not damaged UTF-16.
    {
        bool ok = false;
        auto rows = read("[\0t;a]\nZ\xC3\xBCrich;\r\n\xE2\x82\xAC\n"s, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(dump(rows[0]), "\0t: 0,a=Z\xC3\xBCrich"s);
        EXPECT_EQ(std::string(rows[1].Value(size_t{0})), "\xE2\x82\xAC");
        for (const std::string& bytes : {"x\0;y\n[t;a]\n"s, "x\0;y"s}) {
            const std::string path = sim.tmp.str() + "/in.csv";
            sim.write(path, bytes);
            CsvRefusal refused;
            EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, rows, &refused));
            EXPECT_EQ(refused.fault, CsvFault::NoHeader);
            EXPECT_EQ(refused.line, 1);
            EXPECT_EQ(std::string(refused.field), "x\0"s);
        }
    }

    auto with = [](std::u16string s, char16_t unit) {
        s[s.find(u'?')] = unit;
        return s;
    };
    const std::u16string lines = u"[t;a]\n1\n2?\n3\n";
    struct Damaged {
        const char* what;
        std::string bytes;
        CsvFault fault;
        int32_t line;
    } damaged[] = {
        {"a lone high surrogate", utf16(with(lines, 0xD800), false, true), CsvFault::Encoding, 3},
        {"a lone low surrogate", utf16(with(lines, 0xDC00), true, false), CsvFault::Encoding, 3},
        {"a high surrogate last", utf16(u"[t;a]\n1\n", false, true) + "\x3D\xD8", CsvFault::Encoding, 3},
        {"the last byte missing", utf16(u"[t;a]\nx\ny", false, true).substr(0, 19), CsvFault::Encoding, 3},
        {"a stray byte at the end", utf16(u"[t;a]\nx\n", false, true) + "y", CsvFault::Encoding, 3},
        {"a line before it is refused first", utf16(u"[t;a]\n1;2\n", false, true) + "y", CsvFault::ExtraField, 2},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.what);
        const std::string path = sim.tmp.str() + "/in.csv";
        sim.write(path, d.bytes);
        std::vector<CsvRow> got(1);
        CsvRefusal refused;
        EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, got, &refused));
        EXPECT_EQ(refused.fault, d.fault);
        EXPECT_EQ(refused.line, d.line);
        EXPECT_TRUE(got.empty());
    }

    for (const std::string& bytes : {std::string("\xFF\xFE\0\0[\0\0\0", 8), std::string("[\0\0\0t\0\0\0", 8),
                                     std::string("\0\0\xFE\xFF\0\0\0[", 8)}) {
        const std::string path = sim.tmp.str() + "/in.csv";
        sim.write(path, bytes);
        std::vector<CsvRow> got(1);
        CsvRefusal refused;
        EXPECT_FALSE(CSVImportExport().ReadCsvFile(path, got, &refused));
        EXPECT_EQ(refused.unreadable, CsvUnreadable::Encoding);
        EXPECT_STREQ(refused.encoding, "UTF-32");
        EXPECT_TRUE(got.empty());
    }
}

// What cannot be read is told, with its cause, at once: a pipe or a device
// is not opened for reading and waited on.
TEST_F(Csv, UnreadableFilesTellWhy)
{
    const std::string dir = sim.tmp.str() + "/folder.csv";
    const std::string fifo = sim.tmp.str() + "/pipe.csv";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        CsvUnreadable unreadable;
        int error;
    } cases[] = {
        {sim.tmp.str() + "/none.csv", CsvUnreadable::CannotOpen, ENOENT},
        {dir, CsvUnreadable::NotAFile, 0},
        {fifo, CsvUnreadable::NotAFile, 0},
        {"/dev/zero", CsvUnreadable::NotAFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<CsvRow> rows(2);
        CsvRefusal refused;
        EXPECT_FALSE(CSVImportExport().ReadCsvFile(c.path, rows, &refused));
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(refused.unreadable, c.unreadable);
        EXPECT_EQ(refused.error, c.error);
        EXPECT_EQ(refused.limit, CsvLimit::None);
    }
    EXPECT_NE(sim.read(sim.plugin() + "error.log").find("none.csv could not be opened"), std::string::npos);
}

}  // namespace
