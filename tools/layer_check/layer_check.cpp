// Reads the quoted includes of every game source file and reports each one
// that reaches a folder of a higher layer. Files of one folder may include
// each other freely. Usage: zoltair-layer-check <repository root>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The allowed order, lowest first. A folder not listed ranks with its
// nearest listed parent; folders on one line share a rank.
const std::vector<std::vector<std::string>> kLayers = {
    {"platform"},
    {"core"},
    {"database"},
    {"ui"},
    {"source"},
    {"game"},
    {"game/import", "game/flight", "game/missions", "game/economy", "game/startup"},
    {"online"},
    {"views"},
    {"plugin"},
};

// Where quoted includes are looked up, besides the including file's folder.
const std::vector<std::string> kIncludeRoots = {"", "platform/xplm"};

// Rank of a repository-relative folder; -1 when it is no game folder.
int rank_of(std::string folder) {
    while (true) {
        for (size_t i = 0; i < kLayers.size(); ++i)
            if (std::find(kLayers[i].begin(), kLayers[i].end(), folder) != kLayers[i].end())
                return static_cast<int>(i);
        const size_t cut = folder.rfind('/');
        if (cut == std::string::npos) return -1;
        folder.resize(cut);
    }
}

std::string rel_folder(const fs::path& root, const fs::path& file) {
    return fs::relative(file.parent_path(), root).generic_string();
}

bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::canonical(argv[1]);
    const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0, bad = 0;
    std::vector<fs::path> sources;
    for (const auto& layer : kLayers)
        for (const std::string& top : layer) {
            if (top.find('/') != std::string::npos) continue;  // walked with its parent
            if (!fs::is_directory(root / top)) continue;
            for (const auto& e : fs::recursive_directory_iterator(root / top))
                if (e.is_regular_file() && is_source(e.path())) sources.push_back(e.path());
        }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& file : sources) {
        ++files;
        const std::string from = rel_folder(root, file);
        const int from_rank = rank_of(from);
        std::ifstream in(file);
        std::string line;
        int line_no = 0;
        while (std::getline(in, line)) {
            ++line_no;
            std::smatch m;
            if (!std::regex_search(line, m, include_re)) continue;
            fs::path target;
            for (const fs::path& base : {file.parent_path()}) {
                if (fs::exists(base / m[1].str())) target = base / m[1].str();
            }
            for (const std::string& r : kIncludeRoots)
                if (target.empty() && fs::exists(root / r / m[1].str())) target = root / r / m[1].str();
            if (target.empty()) continue;  // generated or system header
            const std::string to = rel_folder(root, fs::weakly_canonical(target));
            if (to == from) continue;
            const int to_rank = rank_of(to);
            if (to_rank < 0 || to_rank <= from_rank) continue;
            ++bad;
            std::printf("%s:%d: includes %s, a higher layer (%s above %s)\n",
                        fs::relative(file, root).generic_string().c_str(), line_no, m[1].str().c_str(),
                        to.c_str(), from.c_str());
        }
    }
    std::printf("%d files checked, %d includes run upward\n", files, bad);
    return bad == 0 ? 0 : 1;
}
