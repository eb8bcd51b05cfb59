// Scenery objects and their instances, recorded for tests.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "XPLMInstance.h"
#include "XPLMScenery.h"
#include "simhost/host.h"
#include "simhost/host_internal.h"
#include "simhost/world_host.h"

namespace simhost::world {
namespace {

struct Object {
    std::string path;
};
struct Instance {
    InstanceRecord rec;
};
struct PendingLoad {
    std::string path;
    XPLMObjectLoaded_f callback;
    void* refcon;
    XPLMPluginID owner;
};

struct State {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<std::unique_ptr<Instance>> instances;
    std::vector<PendingLoad> pending;
    int loaded_total = 0;
};

State& st() {
    static State s;
    return s;
}

// An existing ".obj" file, absolute or relative to the simulator root.
std::string resolve(const char* in) {
    if (!in || !*in) return {};
    std::filesystem::path p(in);
    if (p.is_relative()) p = root() / p;
    std::error_code ec;
    if (p.extension() != ".obj" || !std::filesystem::is_regular_file(p, ec)) return {};
    return p.lexically_normal().string();
}

Object* load(const char* path) {
    std::string resolved = resolve(path);
    if (resolved.empty()) return nullptr;
    st().objects.push_back(std::make_unique<Object>(Object{resolved}));
    ++st().loaded_total;
    return st().objects.back().get();
}

Instance* find_instance(XPLMInstanceRef ref) {
    for (auto& i : st().instances)
        if (i.get() == ref) return i.get();
    return nullptr;
}

bool is_object(XPLMObjectRef ref) {
    return ref && std::any_of(st().objects.begin(), st().objects.end(),
                              [ref](const auto& o) { return o.get() == ref; });
}

const bool registered = [] {
    add_reset_hook([] { st() = State{}; });
    // Asynchronous loads finish at the next frame.
    add_frame_hook(FramePhase::Physics, [] {
        auto pending = std::move(st().pending);
        st().pending.clear();
        for (auto& p : pending) {
            Object* o = load(p.path.c_str());
            if (p.callback) {
                simhost::detail::PluginCallback pc(p.owner, CallbackKind::ObjectLoad, p.path);
                p.callback(o, p.refcon);
            }
        }
    }, true);
    return true;
}();

}  // namespace

int object_count() { return static_cast<int>(st().objects.size()); }
int instance_count() { return static_cast<int>(st().instances.size()); }
int objects_loaded_total() { return st().loaded_total; }

std::vector<ObjectRecord> objects() {
    std::vector<ObjectRecord> out;
    for (auto& o : st().objects) out.push_back({o.get(), o->path});
    return out;
}

std::vector<InstanceRecord> instances() {
    std::vector<InstanceRecord> out;
    for (auto& i : st().instances) out.push_back(i->rec);
    return out;
}

InstanceRecord instance(XPLMInstanceRef ref) {
    Instance* i = find_instance(ref);
    if (!i) throw std::out_of_range("no such instance");
    return i->rec;
}

}  // namespace simhost::world

using namespace simhost::world;

XPLM_API XPLMObjectRef XPLMLoadObject(const char* inPath) {
    if (!simhost::check_main_thread("XPLMLoadObject")) return nullptr;
    return load(inPath);
}

XPLM_API void XPLMLoadObjectAsync(const char* inPath, XPLMObjectLoaded_f inCallback,
                                  void* inRefcon) {
    if (!simhost::check_main_thread("XPLMLoadObjectAsync")) return;
    st().pending.push_back({inPath ? inPath : "", inCallback, inRefcon, simhost::current_plugin()});
}

XPLM_API void XPLMUnloadObject(XPLMObjectRef inObject) {
    if (!simhost::check_main_thread("XPLMUnloadObject")) return;
    auto& objs = st().objects;
    auto it = std::find_if(objs.begin(), objs.end(),
                           [inObject](const auto& o) { return o.get() == inObject; });
    if (it != objs.end()) objs.erase(it);
}

XPLM_API int XPLMLookupObjects(const char* inPath, float, float, XPLMLibraryEnumerator_f enumerator,
                               void* ref) {
    if (!simhost::check_main_thread("XPLMLookupObjects")) return 0;
    // No scenery library here: only a real file answers.
    std::string resolved = resolve(inPath);
    if (resolved.empty()) return 0;
    if (enumerator) enumerator(resolved.c_str(), ref);
    return 1;
}

XPLM_API XPLMInstanceRef XPLMCreateInstance(XPLMObjectRef obj, const char** datarefs) {
    if (!simhost::check_main_thread("XPLMCreateInstance")) return nullptr;
    if (!is_object(obj)) return nullptr;
    auto inst = std::make_unique<Instance>();
    inst->rec.object = obj;
    for (const char** d = datarefs; d && *d; ++d) inst->rec.datarefs.emplace_back(*d);
    inst->rec.ref = inst.get();
    st().instances.push_back(std::move(inst));
    return st().instances.back().get();
}

XPLM_API void XPLMDestroyInstance(XPLMInstanceRef instance) {
    if (!simhost::check_main_thread("XPLMDestroyInstance")) return;
    auto& v = st().instances;
    auto it = std::find_if(v.begin(), v.end(), [instance](const auto& i) { return i.get() == instance; });
    if (it != v.end()) v.erase(it);
}

XPLM_API void XPLMInstanceSetPosition(XPLMInstanceRef instance, const XPLMDrawInfo_t* new_position,
                                      const float* data) {
    if (!simhost::check_main_thread("XPLMInstanceSetPosition")) return;
    auto& v = st().instances;
    auto it = std::find_if(v.begin(), v.end(), [instance](const auto& i) { return i.get() == instance; });
    if (it == v.end() || !new_position) return;
    auto& rec = (*it)->rec;
    rec.position = *new_position;
    rec.positioned = true;
    ++rec.moves;
    rec.data.assign(rec.datarefs.size(), 0.f);
    if (data)
        for (size_t k = 0; k < rec.datarefs.size(); ++k) rec.data[k] = data[k];
}
