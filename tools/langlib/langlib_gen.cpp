// Build step: turns the UI text table into the C source of one language
// library. Usage: langlib_gen <table.tsv> <column: en|de> <out.c>
//
// Table: UTF-8 text, one row per id: id <TAB> English <TAB> German. Rows are
// sorted by id; "#" starts a comment line. In texts, \n, \t and \\ stand for
// a line break, a tab and a backslash. Texts are stored as Windows-1252.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    unsigned long id;
    std::string text;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << "\n";
    std::exit(1);
}

std::string unescape(const std::string& s, const std::string& where) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 >= s.size()) fail(where, "backslash at the end of a text");
        const char c = s[++i];
        if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == '\\')
            out += '\\';
        else
            fail(where, std::string("unknown escape \\") + c);
    }
    return out;
}

std::string to_cp1252(const std::string& utf8, const std::string& where) {
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) fail(where, "iconv has no Windows-1252");
    std::string out(utf8.size() + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inleft = utf8.size();
    char* op = out.data();
    size_t outleft = out.size();
    if (iconv(cd, &in, &inleft, &op, &outleft) == static_cast<size_t>(-1))
        fail(where, "text is not UTF-8 or has a character Windows-1252 lacks");
    iconv_close(cd);
    out.resize(out.size() - outleft);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: langlib_gen <table.tsv> <en|de> <out.c>\n";
        return 2;
    }
    const std::string table = argv[1];
    const std::string lang = argv[2];
    if (lang != "en" && lang != "de") fail(table, "column must be en or de");
    const size_t column = lang == "en" ? 1 : 2;

    std::ifstream in(table, std::ios::binary);
    if (!in) fail(table, "cannot open");
    std::vector<Row> rows;
    std::string line;
    unsigned lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = table + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, '\t')) fields.push_back(f);
        if (!line.empty() && line.back() == '\t') fields.emplace_back();
        if (fields.size() != 3) fail(where, "expected id, English and German separated by tabs");
        char* end = nullptr;
        errno = 0;
        const unsigned long id = std::strtoul(fields[0].c_str(), &end, 10);
        if (fields[0].empty() || *end != '\0' || errno != 0 || id > 0xFFFFFFFFul) fail(where, "bad id");
        if (!rows.empty() && id <= rows.back().id)
            fail(where, "ids must be unique and sorted (" + std::to_string(id) + " after " +
                            std::to_string(rows.back().id) + ")");
        const std::string text = to_cp1252(unescape(fields[column], where), where);
        if (text.empty()) fail(where, "empty " + lang + " text");
        rows.push_back({id, text});
    }

    std::ostringstream c;
    c << "/* Generated from the UI text table; do not edit. */\n"
         "#include <stddef.h>\n\n"
         "struct entry { unsigned id; unsigned length; const char* text; };\n\n"
         "static const struct entry k_texts[] = {\n";
    for (const Row& r : rows) {
        c << "  {" << r.id << "u, " << r.text.size() << "u, \"";
        for (unsigned char ch : r.text) {
            if (ch == '"' || ch == '\\' || ch == '?' || ch < 0x20 || ch >= 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", ch);
                c << buf;
            } else {
                c << static_cast<char>(ch);
            }
        }
        c << "\"},\n";
    }
    c << "  {0u, 0u, NULL}\n};\n\n"
         "__attribute__((visibility(\"default\")))\n"
         "const char* zoltair_string_lookup(unsigned id, unsigned* length) {\n"
         "  size_t lo = 0, hi = sizeof k_texts / sizeof k_texts[0] - 1;\n"
         "  while (lo < hi) {\n"
         "    size_t mid = lo + (hi - lo) / 2;\n"
         "    if (k_texts[mid].id < id) lo = mid + 1; else hi = mid;\n"
         "  }\n"
         "  if (lo < sizeof k_texts / sizeof k_texts[0] - 1 && k_texts[lo].id == id) {\n"
         "    if (length) *length = k_texts[lo].length;\n"
         "    return k_texts[lo].text;\n"
         "  }\n"
         "  if (length) *length = 0;\n"
         "  return NULL;\n"
         "}\n";

    const std::string out = argv[3];
    const std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        if (!o) fail(out, "cannot write");
        o << c.str();
        if (!o) fail(out, "cannot write");
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) fail(out, "cannot replace");
    return 0;
}
