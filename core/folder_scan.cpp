#include "core/folder_scan.h"

#include <dirent.h>
#include <filesystem>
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

    std::vector<std::string> visited;
    int depth = 0;

    void ScanFolder(const XString& folder, bool isStart);
    void Recurse(const XString& folder, XString name);
    bool Match(const XString& path, bool& found);
    bool Excluded(const XString& sub) const;
    static std::vector<Entry> List(const XString& base);
    static std::string Key(const XString& folder);
};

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
    return entries;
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
        entries = List(base);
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
                    if (recurse)
                        Recurse(path, e.name);
                    if (listFolders)
                        out->push_back(path + "/");
                    continue;
                }
                bool entered = false;
                if (recurse && !(stopWhenFound && found && !(isStart && filesFirst))) {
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

void Scanner::Recurse(const XString& folder, XString name)
{
    if (maxDepth > 0 && depth >= maxDepth)
        return;
    std::string key = Key(folder);
    for (const std::string& v : visited)
        if (v == key)
            return;
    visited.push_back(key);
    ++depth;
    if (maxDepth > 0 && depth > 1)
        name = global_str_to_lower(name);
    if (maxDepth > 0 && depth == maxDepth && !levelName.empty() && name != levelName) {
        --depth;
        return;
    }
    ScanFolder(folder, false);
    --depth;
}

}  // namespace

bool global_get_folder_files(std::vector<XString>& out, XString folder, XString filter,
                             bool recurse, int max_depth, XString level_name,
                             bool exact_extension, bool stop_when_found,
                             const std::vector<XString>& excluded_folders, bool list_folders,
                             bool files_first)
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
    s.visited.push_back(Scanner::Key(folder));
    s.ScanFolder(folder, true);
    return !out.empty();
}

bool global_get_file_list(std::vector<XString>& out, XString folder, XString filter,
                          bool recurse, int max_depth, XString level_name,
                          bool exact_extension)
{
    static const std::vector<XString> kNone;
    return global_get_folder_files(out, folder, filter, recurse, max_depth, level_name,
                                   exact_extension, false, kNone, false, false);
}
