// Every UI text id the code asks for has an English and a German text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Texts {
    std::string en;
    std::string de;
};

std::map<unsigned long, Texts> ReadTable(const fs::path& path) {
    std::map<unsigned long, Texts> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        if (f.size() >= 1 && !f[0].empty()) table[std::stoul(f[0])] = {f.size() > 1 ? f[1] : "", f.size() > 2 ? f[2] : ""};
    }
    return table;
}

// Text ids in calls of the lookup functions and in TextId() markers.
std::map<unsigned long, std::string> ScanIds(const fs::path& root) {
    static const std::regex call(
        R"(\b(?:global_get_text|global_load_string)\s*\(\s*(?:[A-Za-z_][\w.\->\[\]]*\s*,\s*)?(\d+)\s*\))");
    static const std::regex marker(R"(\bTextId\s*\(\s*(\d+)\s*\))");
    std::map<unsigned long, std::string> ids;
    for (const char* dir : {"core", "database", "ui", "game", "plugin", "views", "online", "source"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            const std::string code((std::istreambuf_iterator<char>(in)), {});
            for (const std::regex* re : {&call, &marker})
                for (std::sregex_iterator it(code.begin(), code.end(), *re), end; it != end; ++it)
                    ids.emplace(std::stoul((*it)[1]), fs::relative(entry.path(), root).string());
        }
    }
    return ids;
}

}  // namespace

TEST(TextIds, EveryUsedIdHasBothTexts) {
    const fs::path root = testsupport::source_dir();
    const auto table = ReadTable(root / "resources/lang/texts.tsv");
    ASSERT_FALSE(table.empty());
    const auto used = ScanIds(root);
    ASSERT_TRUE(used.count(1)) << "the scan found no use of text 1";
    std::string missing;
    for (const auto& [id, file] : used) {
        const auto it = table.find(id);
        if (it == table.end() || it->second.en.empty() || it->second.de.empty())
            missing += "  " + std::to_string(id) + " (" + file + ")\n";
    }
    EXPECT_TRUE(missing.empty()) << "text ids without an English and a German text:\n" << missing;
}

TEST(TextIds, ScannerFindsEveryForm) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "game");
    std::ofstream(dir / "game/x.cpp") << "a = global_get_text(12); global_get_text(out, 34);\n"
                                         "global_load_string(s.text, 56); int t = TextId(78);\n"
                                         "global_get_text(id); global_get_text(out, n);\n";
    const auto ids = ScanIds(dir.path());
    std::set<unsigned long> found;
    for (const auto& [id, file] : ids) found.insert(id);
    EXPECT_EQ(found, (std::set<unsigned long>{12, 34, 56, 78}));
}
