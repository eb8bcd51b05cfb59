#include "simhost/picture_check.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/probe/picture_asked.h"
#include "simhost/host.h"

namespace simhost::picturecheck {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    std::vector<Request> requests;
    std::unordered_map<std::string, size_t> index;
};
State& st() {
    static State s;
    return s;
}
const bool g_reset_hook = (add_reset_hook([] {
                               std::lock_guard<std::mutex> lock(st().mutex);
                               st().requests.clear();
                               st().index.clear();
                           }),
                           true);

}  // namespace

std::vector<Request> requests() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().requests;
}

std::vector<Request> missing() {
    std::vector<Request> out;
    for (const Request& r : requests())
        if (!r.found) out.push_back(r);
    return out;
}

std::string missing_line(const Request& r) {
    const fs::path p(r.path);
    fs::path folder = p.parent_path();
    std::error_code ec;
    const fs::path inRoot = fs::relative(folder, root(), ec);
    if (!ec && !inRoot.empty() && *inRoot.begin() != "..") folder = inRoot;
    const std::string name = p.filename().string();
    return "Picture missing: " + (name.empty() ? "(no file name)" : name) + " in " +
           (folder.empty() ? std::string("(no folder)") : folder.string());
}

std::string summary_line() {
    const std::vector<Request> all = requests();
    size_t found = 0;
    for (const Request& r : all) found += r.found;
    return "Picture check: " + std::to_string(all.size()) + " requests, " + std::to_string(found) + " found, " +
           std::to_string(all.size() - found) + " missing";
}

}  // namespace simhost::picturecheck

// A host that watches the drawing exports this for the plug-in's toolkit.
extern "C" __attribute__((visibility("default"))) void zoltair_picture_asked(const char* path, int found) {
    using simhost::picturecheck::st;
    if (!path) return;
    auto& s = st();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto [it, added] = s.index.try_emplace(path, s.requests.size());
    if (added) s.requests.push_back({path, false, 0});
    simhost::picturecheck::Request& r = s.requests[it->second];
    r.found = r.found || found != 0;
    ++r.attempts;
}
