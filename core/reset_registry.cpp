#include "core/reset_registry.h"

#include <algorithm>
#include <mutex>

#include "core/catch_all.h"

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ResetEntry> entries;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

bool RegisterReset(const char* name, ResetLayer layer, void (*reset)(), DirtyCheck dirty, int rank) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const ResetEntry& e : r.entries)
        if (e.reset == reset) return true;
    r.entries.push_back({name, layer, reset, dirty, rank});
    return true;
}

std::vector<ResetEntry> RegisteredResets() {
    std::vector<ResetEntry> out;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        out = r.entries;
    }
    std::stable_sort(out.begin(), out.end(), [](const ResetEntry& a, const ResetEntry& b) {
        if (a.layer != b.layer) return static_cast<int>(a.layer) > static_cast<int>(b.layer);
        return a.rank < b.rank;
    });
    return out;
}

namespace {

void run(const ResetEntry& e) {
    SwallowStyle(2612150701u, e.name, false, [&] {
            e.reset();
            return true;
        });
}

}  // namespace

void ResetAll() {
    for (const ResetEntry& e : RegisteredResets()) run(e);
}

void ResetLayerStates(ResetLayer layer) {
    for (const ResetEntry& e : RegisteredResets())
        if (e.layer == layer) run(e);
}

std::vector<std::string> DirtyStates() {
    std::vector<std::string> out;
    for (const ResetEntry& e : RegisteredResets()) {
        if (!e.dirty) continue;
        std::vector<std::string> dirty;
        e.dirty(dirty);
        for (const std::string& s : dirty) out.push_back(std::string(e.name) + ": " + s);
    }
    return out;
}
