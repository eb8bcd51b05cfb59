// Plug-ins: loading, enabling, messages and features.
#include <dlfcn.h>

#include <map>

#include "XPLMPlugin.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct Plugin {
    XPLMPluginID id = 0;
    PluginInfo info;
    EntryPoints entry;
    std::function<void(XPLMPluginID, int, void*)> test_receive;
    void* module = nullptr;
};

struct Plugins {
    std::vector<Plugin> list;  // in load order
    XPLMPluginID next_id = 1;
    XPLMPluginID current = XPLM_NO_PLUGIN_ID;
    std::map<std::string, bool> features;
};

Plugins& plugins() {
    static Plugins p;
    return p;
}

Plugin* find(XPLMPluginID id) {
    for (auto& p : plugins().list)
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<std::function<void(XPLMPluginID)>>& removed_hooks() {
    static std::vector<std::function<void(XPLMPluginID)>> hooks;
    return hooks;
}

void forget(XPLMPluginID id) {
    auto hooks = removed_hooks();
    for (auto& h : hooks) h(id);
    detail::forget_plugin_flight_loops(id);
    detail::forget_plugin_commands(id);
    detail::forget_plugin_menus(id);
    detail::forget_plugin_datarefs(id);
}

void remove(XPLMPluginID id) {
    auto& list = plugins().list;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id != id) continue;
        void* module = it->module;
        list.erase(it);
        if (module) dlclose(module);
        return;
    }
}

void deliver(Plugin& p, XPLMPluginID from, int msg, void* param) {
    if (!p.info.enabled) return;
    PluginContext ctx(p.id);
    if (p.entry.receive) {
        static const std::string kName = "XPluginReceiveMessage";
        detail::DrillScope drilled(CallbackKind::Message, kName);
        p.entry.receive(from, msg, param);
    }
    else if (p.test_receive) p.test_receive(from, msg, param);
}

void send(XPLMPluginID from, XPLMPluginID to, int msg, void* param) {
    if (to != XPLM_NO_PLUGIN_ID) {
        if (Plugin* p = find(to)) deliver(*p, from, msg, param);
        return;
    }
    std::vector<XPLMPluginID> ids;
    for (auto& p : plugins().list)
        if (p.id != from) ids.push_back(p.id);
    for (XPLMPluginID id : ids)
        if (Plugin* p = find(id)) deliver(*p, from, msg, param);
}

std::string default_plugin_path() {
    return (root() / "Resources" / "plugins" / "Zoltair" / "64" / "lin.xpl").string();
}

}  // namespace

XPLMPluginID current_plugin() {
    const XPLMPluginID c = plugins().current;
    return c == XPLM_NO_PLUGIN_ID ? 1 : c;
}

PluginContext::PluginContext(XPLMPluginID id) : previous_(plugins().current) {
    plugins().current = id;
}

PluginContext::~PluginContext() { plugins().current = previous_; }

void add_plugin_removed_hook(std::function<void(XPLMPluginID)> hook) {
    removed_hooks().push_back(std::move(hook));
}

XPLMPluginID add_plugin(const EntryPoints& entry, const std::string& file_path) {
    if (!check_main_thread("simhost::add_plugin")) return XPLM_NO_PLUGIN_ID;
    if (!entry.start) throw std::invalid_argument("simhost: a plug-in needs a start entry point");
    auto& ps = plugins();
    Plugin p;
    p.id = ps.next_id++;
    p.entry = entry;
    p.info.file_path = file_path.empty() ? default_plugin_path() : file_path;
    ps.list.push_back(p);
    char name[256] = {}, sig[256] = {}, desc[256] = {};
    int ok;
    {
        PluginContext ctx(p.id);
        ok = entry.start(name, sig, desc);
    }
    Plugin* added = find(p.id);
    if (!ok) {
        forget(p.id);
        remove(p.id);
        return XPLM_NO_PLUGIN_ID;
    }
    name[255] = sig[255] = desc[255] = '\0';
    added->info.name = name;
    added->info.signature = sig;
    added->info.description = desc;
    added->info.started = true;
    return p.id;
}

XPLMPluginID load_plugin_module(const std::filesystem::path& path) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(std::string("simhost: cannot load ") + path.string() + ": " + dlerror());
    EntryPoints e;
    e.start = reinterpret_cast<int (*)(char*, char*, char*)>(dlsym(h, "XPluginStart"));
    e.stop = reinterpret_cast<void (*)()>(dlsym(h, "XPluginStop"));
    e.enable = reinterpret_cast<int (*)()>(dlsym(h, "XPluginEnable"));
    e.disable = reinterpret_cast<void (*)()>(dlsym(h, "XPluginDisable"));
    e.receive = reinterpret_cast<void (*)(XPLMPluginID, int, void*)>(dlsym(h, "XPluginReceiveMessage"));
    if (!e.start || !e.stop || !e.enable || !e.disable || !e.receive) {
        dlclose(h);
        throw std::runtime_error("simhost: " + path.string() + " lacks one of the five entry points");
    }
    XPLMPluginID id = add_plugin(e, std::filesystem::absolute(path).string());
    if (id == XPLM_NO_PLUGIN_ID) {
        dlclose(h);
        return id;
    }
    find(id)->module = h;
    return id;
}

XPLMPluginID register_test_plugin(const std::string& signature, const std::string& name,
                                  std::function<void(XPLMPluginID, int, void*)> receive) {
    auto& ps = plugins();
    Plugin p;
    p.id = ps.next_id++;
    p.info.name = name;
    p.info.signature = signature;
    p.info.file_path = (root() / "Resources" / "plugins" / name / "64" / "lin.xpl").string();
    p.info.started = true;
    p.info.enabled = true;
    p.test_receive = std::move(receive);
    ps.list.push_back(std::move(p));
    return ps.list.back().id;
}

bool enable_plugin(XPLMPluginID id) {
    Plugin* p = find(id);
    if (!p || !p->info.started) return false;
    if (p->info.enabled) return true;
    int ok = 1;
    if (p->entry.enable) {
        PluginContext ctx(id);
        ok = p->entry.enable();
    }
    p = find(id);
    if (p) p->info.enabled = ok != 0;
    return ok != 0;
}

void disable_plugin(XPLMPluginID id) {
    Plugin* p = find(id);
    if (!p || !p->info.enabled) return;
    p->info.enabled = false;
    if (p->entry.disable) {
        PluginContext ctx(id);
        p->entry.disable();
    }
}

void shutdown_plugins() {
    auto& ps = plugins();
    std::vector<XPLMPluginID> ids;
    for (auto& p : ps.list) ids.push_back(p.id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) disable_plugin(*it);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Plugin* p = find(*it);
        if (!p) continue;
        if (p->info.started && p->entry.stop) {
            p->info.started = false;
            PluginContext ctx(*it);
            p->entry.stop();
        }
        forget(*it);
        remove(*it);
    }
}

Registrations registrations(XPLMPluginID id) {
    Registrations r;
    r.flight_loops = detail::count_plugin_flight_loops(id);
    r.command_handlers = detail::count_plugin_command_handlers(id);
    r.data_accessors = detail::count_plugin_datarefs(id);
    r.menus = detail::count_plugin_menus(id);
    return r;
}

PluginInfo plugin_info(XPLMPluginID id) {
    Plugin* p = find(id);
    if (!p) throw std::out_of_range("simhost: no plug-in with id " + std::to_string(id));
    return p->info;
}

void send_message(int message, void* param, XPLMPluginID to) {
    if (!check_main_thread("simhost::send_message")) return;
    send(XPLM_PLUGIN_XPLANE, to, message, param);
}

namespace detail {

void reset_plugins() {
    auto& ps = plugins();
    for (auto& p : ps.list)
        if (p.module) dlclose(p.module);
    ps.list.clear();
    ps.next_id = 1;
    ps.current = XPLM_NO_PLUGIN_ID;
    ps.features = {{"XPLM_USE_NATIVE_PATHS", false},
                   {"XPLM_USE_NATIVE_WIDGET_WINDOWS", false},
                   {"XPLM_WANTS_REFLECTIONS", false},
                   {"XPLM_WANTS_DATAREF_NOTIFICATIONS", false}};
}

}  // namespace detail
}  // namespace simhost

XPLM_API XPLMPluginID XPLMGetMyID(void) {
    SIMHOST_ENTRY(XPLM_NO_PLUGIN_ID);
    return simhost::current_plugin();
}

XPLM_API int XPLMCountPlugins(void) {
    SIMHOST_ENTRY(0);
    return static_cast<int>(simhost::plugins().list.size());
}

XPLM_API XPLMPluginID XPLMGetNthPlugin(int inIndex) {
    SIMHOST_ENTRY(XPLM_NO_PLUGIN_ID);
    auto& list = simhost::plugins().list;
    if (inIndex < 0 || inIndex >= static_cast<int>(list.size())) return XPLM_NO_PLUGIN_ID;
    return list[static_cast<std::size_t>(inIndex)].id;
}

XPLM_API XPLMPluginID XPLMFindPluginByPath(const char* inPath) {
    SIMHOST_ENTRY(XPLM_NO_PLUGIN_ID);
    if (!inPath) return XPLM_NO_PLUGIN_ID;
    for (auto& p : simhost::plugins().list)
        if (p.info.file_path == inPath) return p.id;
    return XPLM_NO_PLUGIN_ID;
}

XPLM_API XPLMPluginID XPLMFindPluginBySignature(const char* inSignature) {
    SIMHOST_ENTRY(XPLM_NO_PLUGIN_ID);
    if (!inSignature) return XPLM_NO_PLUGIN_ID;
    for (auto& p : simhost::plugins().list)
        if (p.info.signature == inSignature) return p.id;
    return XPLM_NO_PLUGIN_ID;
}

XPLM_API void XPLMGetPluginInfo(XPLMPluginID inPlugin, char* outName, char* outFilePath,
                                char* outSignature, char* outDescription) {
    SIMHOST_ENTRY();
    simhost::PluginInfo info;
    if (inPlugin == XPLM_PLUGIN_XPLANE) {
        info.name = "X-Plane";
        info.signature = "xplane";
        info.description = "The simulator";
    } else if (auto* p = simhost::find(inPlugin)) {
        info = p->info;
    }
    simhost::detail::copy_out(outName, info.name);
    simhost::detail::copy_out(outFilePath, info.file_path);
    simhost::detail::copy_out(outSignature, info.signature);
    simhost::detail::copy_out(outDescription, info.description);
}

XPLM_API int XPLMIsPluginEnabled(XPLMPluginID inPluginID) {
    SIMHOST_ENTRY(0);
    auto* p = simhost::find(inPluginID);
    return p && p->info.enabled ? 1 : 0;
}

XPLM_API int XPLMEnablePlugin(XPLMPluginID inPluginID) {
    SIMHOST_ENTRY(0);
    return simhost::enable_plugin(inPluginID) ? 1 : 0;
}

XPLM_API void XPLMDisablePlugin(XPLMPluginID inPluginID) {
    SIMHOST_ENTRY();
    simhost::disable_plugin(inPluginID);
}

XPLM_API void XPLMReloadPlugins(void) {
    SIMHOST_ENTRY();
    simhost::detail::log_line("simhost: plug-in reload requested (not done by the stand-in simulator)\n");
}

XPLM_API void XPLMSendMessageToPlugin(XPLMPluginID inPlugin, int inMessage, void* inParam) {
    SIMHOST_ENTRY();
    simhost::send(simhost::current_plugin(), inPlugin, inMessage, inParam);
}

XPLM_API int XPLMHasFeature(const char* inFeature) {
    SIMHOST_ENTRY(0);
    return inFeature && simhost::plugins().features.count(inFeature) ? 1 : 0;
}

XPLM_API int XPLMIsFeatureEnabled(const char* inFeature) {
    SIMHOST_ENTRY(0);
    if (!inFeature) return 0;
    auto& f = simhost::plugins().features;
    auto it = f.find(inFeature);
    return it != f.end() && it->second ? 1 : 0;
}

XPLM_API void XPLMEnableFeature(const char* inFeature, int inEnable) {
    SIMHOST_ENTRY();
    if (!inFeature) return;
    auto& f = simhost::plugins().features;
    auto it = f.find(inFeature);
    if (it != f.end()) it->second = inEnable != 0;
}

XPLM_API void XPLMEnumerateFeatures(XPLMFeatureEnumerator_f inEnumerator, void* inRef) {
    SIMHOST_ENTRY();
    if (!inEnumerator) return;
    for (auto& [name, on] : simhost::plugins().features) inEnumerator(name.c_str(), inRef);
}
