// The code base's own error codes: listed once, distinct, one site each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_codes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ZOLTAIR_SOURCE_DIR;
const char* const kGameFolders[] = {"platform", "core", "database", "ui", "source",
                                    "game", "online", "views", "plugin"};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Blanks comments out, keeping the line breaks; string and character
// literals are skipped whole.
std::string without_comments(const std::string& src)
{
    std::string out = src;
    size_t i = 0;
    while (i < out.size()) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i)
                if (out[i] == '\\') ++i;
            ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i < out.size()) out[i] = out[i + 1] = ' ';
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where code holds the number (as a whole token, with or without the
// unsigned suffix) or names the constant, as "file:line".
std::vector<std::string> sites_of(const std::string& code, const std::string& name, const std::string& text,
                                  const std::string& file)
{
    std::vector<std::string> sites;
    const std::string qualified = "error_code::" + name;
    auto line_of = [&text](size_t at) { return 1 + std::count(text.begin(), text.begin() + at, '\n'); };
    for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
        size_t end = at + code.size();
        if (end < text.size() && (text[end] == 'u' || text[end] == 'U')) ++end;
        if ((at > 0 && is_word(text[at - 1])) || (end < text.size() && is_word(text[end]))) continue;
        sites.push_back(file + ":" + std::to_string(line_of(at)));
    }
    for (size_t at = text.find(qualified); at != std::string::npos; at = text.find(qualified, at + 1)) {
        const size_t end = at + qualified.size();
        if ((at > 0 && is_word(text[at - 1])) || (end < text.size() && is_word(text[end]))) continue;
        sites.push_back(file + ":" + std::to_string(line_of(at)));
    }
    return sites;
}

TEST(ErrorCodes, ListedCodesAreDistinctAndEveryConstantIsListed)
{
    std::map<uint32_t, std::string> seen;
    for (const error_code::Listed& entry : error_code::kListed) {
        const auto [it, added] = seen.emplace(entry.code, entry.name);
        EXPECT_TRUE(added) << entry.name << " repeats " << entry.code << " of " << it->second;
        EXPECT_GE(entry.code, 100000000u) << entry.name;
    }

    const std::string header = read_file(kSourceDir / "core/error_codes.h");
    ASSERT_FALSE(header.empty());
    const std::regex constant(R"(constexpr\s+uint32_t\s+(\w+)\s*=\s*(\d+)u?\s*;)");
    std::set<std::string> declared;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1].str());
    std::set<std::string> listed;
    for (const error_code::Listed& entry : error_code::kListed) listed.insert(entry.name);
    EXPECT_EQ(declared, listed);
}

TEST(ErrorCodes, EachListedCodeMarksOneSiteOnly)
{
    std::map<std::string, std::string> sources;  // path relative to the tree -> text
    for (const char* folder : kGameFolders) {
        const fs::path dir = kSourceDir / folder;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c" && ext != ".hpp")) continue;
            const std::string rel = fs::relative(e.path(), kSourceDir).generic_string();
            if (rel == "core/error_codes.h") continue;
            sources.emplace(rel, without_comments(read_file(e.path())));
        }
    }
    ASSERT_GT(sources.size(), 100u) << "game sources not found below " << kSourceDir;

    for (const error_code::Listed& entry : error_code::kListed) {
        std::vector<std::string> sites;
        for (const auto& [file, text] : sources) {
            const std::vector<std::string> found = sites_of(std::to_string(entry.code), entry.name, text, file);
            sites.insert(sites.end(), found.begin(), found.end());
        }
        EXPECT_LE(sites.size(), 1u) << entry.name << " (" << entry.code << ") is used at "
                                    << testing::PrintToString(sites);
    }
}

TEST(ErrorCodes, CommentsAndLongerNumbersAreNoSites)
{
    const std::string text = without_comments(
        "// 2412140103 in a comment\n"
        "/* 2412140103\n 2412140103 */ f(24121401030);\n"
        "g(\"// not a comment\", 2412140103u);\n"
        "h(error_code::kXPluginEnable, error_code::kXPluginEnableOld);\n");
    EXPECT_EQ(sites_of("2412140103", "kXPluginEnable", text, "x.cpp"),
              (std::vector<std::string>{"x.cpp:4", "x.cpp:5"}));
}

}  // namespace
