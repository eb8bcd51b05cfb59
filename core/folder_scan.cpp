#include "core/folder_scan.h"

#include <dirent.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>

#include "core/datacont.h"
#include "core/files.h"
#include "core/strings.h"

namespace {

struct Entry {
    XString name;
    bool isDir = false;
    bool isLink = false;
    // A regular file (or a link to one): pipes, sockets and devices are
    // never listed, so no reader blocks on them.
    bool isFile = false;
};

class Scanner {
public:
    std::vector<XString>* out = nullptr;
    XString filter;
    std::vector<XString> patterns;
    bool recurse = false;
    int maxDepth = 0;
    XString levelName;
    bool exactExtension = false;
    bool stopWhenFound = false;
    const std::vector<XString>* excluded = nullptr;
    bool listFolders = false;
    bool filesFirst = false;

    // Folder paths that name their folder whenever they are among its paths.
    const std::vector<XString>* preferred = nullptr;

    // The folders to enter: one name each, chosen before the walk, with the
    // level each is scanned from.
    std::map<std::string, int> chosen;
    // Each folder's listing, read once.
    std::map<std::string, std::vector<Entry>> listings;
    int depth = 0;

    void Plan(const XString& start);
    void ScanFolder(const XString& folder, bool isStart);
    void Recurse(const XString& folder, XString name);
    bool Match(const XString& path, bool& found);
    bool Excluded(const XString& sub) const;
    bool LevelRefuses(const XString& name, int level) const;
    const std::vector<Entry>& Listing(const XString& base);
    static std::vector<Entry> List(const XString& base);
    static std::string Key(const XString& folder);
};

FolderListingHook g_listing_hook = nullptr;

// The visited key resolves links, so a loop of links ends.
std::string Scanner::Key(const XString& folder)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(
        std::filesystem::path(std::string(global_native_path(folder))), ec);
    if (ec)
        return global_remove_trailing_separator(folder);
    std::string key = p.string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

std::vector<Entry> Scanner::List(const XString& base)
{
    std::vector<Entry> entries;
    XString native = global_native_path(base);
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr)
        return entries;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        Entry e;
        e.name = name;
        std::string full = native + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            e.isLink = true;
            struct stat target;
            const bool known = ::stat(full.c_str(), &target) == 0;
            e.isDir = known && S_ISDIR(target.st_mode);
            e.isFile = known && S_ISREG(target.st_mode);
        } else {
            e.isDir = S_ISDIR(st.st_mode);
            e.isFile = S_ISREG(st.st_mode);
        }
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    if (g_listing_hook != nullptr) {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        g_listing_hook(names);
        std::vector<Entry> ordered;
        for (const std::string& name : names)
            for (Entry& e : entries)
                if (e.name == name) ordered.push_back(e);
        entries = std::move(ordered);
    }
    return entries;
}

const std::vector<Entry>& Scanner::Listing(const XString& base)
{
    auto it = listings.find(base);
    if (it == listings.end())
        it = listings.emplace(base, List(base)).first;
    return it->second;
}

// A folder at the last level must carry the level's name.
bool Scanner::LevelRefuses(const XString& name, int level) const
{
    if (maxDepth <= 0 || level != maxDepth || levelName.empty())
        return false;
    return (level > 1 ? global_str_to_lower(name) : name) != levelName;
}

// Chooses the one name of every folder the walk may enter, whatever the
// order the folders are listed in. Each folder is found by where it
// resolves, at the highest level any of its paths reaches it (so it is
// scanned for every level below that); its name is the preferred path among
// its paths, else its own path (reached through no link), else the
// smallest path. A link back to a folder planned already adds a path to it,
// never a second scan, so a loop ends.
void Scanner::Plan(const XString& start)
{
    struct Edge {
        std::string parent;
        XString name;
        bool link = false;
    };
    struct Folder {
        int level = 0;
        std::vector<Edge> in;
        XString name;
        bool real = false;
        bool named = false;
    };
    std::set<std::string> preferredPaths;
    if (preferred != nullptr)
        for (const XString& p : *preferred)
            preferredPaths.insert(global_remove_trailing_separator(p));
    std::map<std::string, Folder> folders;
    const std::string rootKey = Key(start);
    Folder& root = folders[rootKey];
    root.name = global_remove_trailing_separator(start);
    root.real = root.named = true;
    // The folders level by level, each listed once under a path of it.
    std::vector<std::string> order;
    std::vector<std::string> frontier{rootKey};
    std::map<std::string, XString> listedAs{{rootKey, root.name}};
    for (int level = 0; !frontier.empty(); ++level) {
        if (maxDepth > 0 && level >= maxDepth)
            break;
        std::vector<std::string> next;
        for (const std::string& key : frontier) {
            const XString base = global_add_trailing_separator(listedAs[key]);
            for (const Entry& e : Listing(base)) {
                if (!e.isDir)
                    continue;
                const XString path = base + e.name;
                if (Excluded(path) || LevelRefuses(e.name, level + 1))
                    continue;
                const std::string child = Key(path);
                auto it = folders.find(child);
                if (it == folders.end()) {
                    it = folders.emplace(child, Folder{}).first;
                    it->second.level = level + 1;
                    listedAs[child] = path;
                    next.push_back(child);
                }
                if (child != rootKey)
                    it->second.in.push_back({key, e.name, e.isLink});
            }
        }
        std::sort(next.begin(), next.end());
        order.insert(order.end(), next.begin(), next.end());
        frontier = std::move(next);
    }
    // The names, taken again until none changes (a name can depend on one
    // chosen later); each round looks at every path once.
    for (size_t round = 0; round <= order.size() + 1; ++round) {
        bool changed = false;
        for (const std::string& key : order) {
            Folder& f = folders[key];
            int bestRank = 3;
            XString best;
            bool bestReal = false;
            for (const Edge& e : f.in) {
                const Folder& parent = folders[e.parent];
                if (!parent.named)
                    continue;
                const XString path = global_add_trailing_separator(parent.name) + e.name;
                const bool real = parent.real && !e.link;
                const int rank = preferredPaths.count(path) != 0 ? 0 : (real ? 1 : 2);
                if (rank < bestRank || (rank == bestRank && path < best)) {
                    bestRank = rank;
                    best = path;
                    bestReal = real;
                }
            }
            if (bestRank == 3 || (f.named && f.name == best))
                continue;
            f.name = best;
            f.real = bestReal;
            f.named = true;
            changed = true;
        }
        if (!changed)
            break;
    }
    for (const std::string& key : order) {
        const Folder& f = folders[key];
        if (f.named)
            chosen.emplace(f.name, f.level);
    }
}

bool Scanner::Match(const XString& path, bool& found)
{
    if (filter.find(".*") != XString::npos) {
        out->push_back(path);
        return true;
    }
    for (const XString& pattern : patterns) {
        // An empty pattern (from a filter such as "a||b") would occur in
        // every path and decide for it: it is passed over.
        if (pattern.empty() || path.find(pattern) == XString::npos)
            continue;
        found = true;
        bool hit = true;
        if (exactExtension) {
            XString bare;
            for (char c : pattern)
                if (c != '.')
                    bare += c;
            size_t dot = path.rfind('.');
            hit = dot != XString::npos && path.substr(dot + 1) == bare;
        }
        if (hit)
            out->push_back(path);
        return hit;
    }
    return false;
}

bool Scanner::Excluded(const XString& sub) const
{
    for (const XString& x : *excluded) {
        if (x.empty())
            continue;
        XString inner = "/" + x + "/";
        XString tail = "/" + x;
        if (sub.find(inner) != XString::npos ||
            (sub.size() >= tail.size() && sub.compare(sub.size() - tail.size(), tail.size(), tail) == 0))
            return true;
    }
    return false;
}

void Scanner::ScanFolder(const XString& folder, bool isStart)
{
    XString base = global_add_trailing_separator(folder);
    bool found = false;
    std::vector<Entry> entries;
    try {
        entries = Listing(base);
        listings.erase(base);  // read once
    } catch (...) {
        return;
    }
    for (int pass = 0; pass < (filesFirst ? 2 : 1); ++pass) {
        for (const Entry& e : entries) {
            try {
                if (filesFirst && (pass == 0) == e.isDir)
                    continue;
                // A link keeps its own path: what is found through it is
                // named as the player sees it inside the folder, not by
                // where the link leads.
                XString path = base + e.name;
                if (!e.isDir) {
                    if (e.isFile)  // a dangling link is no file
                        Match(path, found);
                    continue;
                }
                if (Excluded(path))
                    continue;
                if (e.isLink) {
                    if (stopWhenFound && found)
                        continue;
                    if (recurse && chosen.count(path) != 0)
                        Recurse(path, e.name);
                    if (listFolders && (!recurse || chosen.count(path) != 0))
                        out->push_back(path + "/");
                    continue;
                }
                bool entered = false;
                if (recurse && chosen.count(path) != 0 && !(stopWhenFound && found && !(isStart && filesFirst))) {
                    Recurse(path, e.name);
                    entered = true;
                }
                if (listFolders && (entered || !recurse))
                    out->push_back(path + "/");
            } catch (...) {
                return;
            }
        }
    }
}

// Enters a folder under its planned name: the plan took the levels and the
// level's name into account.
void Scanner::Recurse(const XString& folder, XString)
{
    const auto it = chosen.find(folder);
    if (it == chosen.end())
        return;
    const int saved = depth;
    depth = it->second;
    chosen.erase(it);  // entered once
    ScanFolder(folder, false);
    depth = saved;
}

}  // namespace

bool global_get_folder_files(std::vector<XString>& out, XString folder, XString filter,
                             bool recurse, int max_depth, XString level_name,
                             bool exact_extension, bool stop_when_found,
                             const std::vector<XString>& excluded_folders, bool list_folders,
                             bool files_first, const std::vector<XString>* preferred_names)
{
    if (folder.empty() || (folder.size() == 1 && folder[0] == '\0')) {
        global_get_volumes(out);
        return true;
    }
    out.clear();
    Scanner s;
    s.out = &out;
    s.filter = filter;
    s.recurse = recurse;
    s.maxDepth = max_depth;
    s.levelName = global_str_to_lower(level_name);
    global_str_trim(s.levelName);
    s.exactExtension = exact_extension;
    s.stopWhenFound = stop_when_found;
    s.excluded = &excluded_folders;
    s.listFolders = list_folders;
    s.filesFirst = files_first;
    if (filter.find('|') != XString::npos) {
        StringCutter cutter;
        uint32_t n = cutter.Cut(filter, "|");
        for (uint32_t i = 0; i < n; ++i)
            s.patterns.push_back(cutter.GetPart(static_cast<int>(i)));
    } else {
        s.patterns.push_back(filter);
    }
    s.preferred = preferred_names;
    if (recurse)
        s.Plan(folder);
    s.ScanFolder(folder, true);
    return !out.empty();
}

void global_folder_scan_set_listing_hook(FolderListingHook hook)
{
    g_listing_hook = hook;
}

bool global_get_file_list(std::vector<XString>& out, XString folder, XString filter,
                          bool recurse, int max_depth, XString level_name,
                          bool exact_extension, const std::vector<XString>* preferred_names)
{
    static const std::vector<XString> kNone;
    return global_get_folder_files(out, folder, filter, recurse, max_depth, level_name,
                                   exact_extension, false, kNone, false, false, preferred_names);
}
