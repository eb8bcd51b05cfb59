// zoltair-sim: loads the plug-in module and drives it like the simulator.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string plugin = argc > 1 ? argv[1] : "Zoltair/64/lin.xpl";
    void* h = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        std::fprintf(stderr, "cannot load %s: %s\n", plugin.c_str(), dlerror());
        return 1;
    }
    using StartFn = int (*)(char*, char*, char*);
    using VoidFn = void (*)();
    using EnableFn = int (*)();
    auto start = reinterpret_cast<StartFn>(dlsym(h, "XPluginStart"));
    auto enable = reinterpret_cast<EnableFn>(dlsym(h, "XPluginEnable"));
    auto disable = reinterpret_cast<VoidFn>(dlsym(h, "XPluginDisable"));
    auto stop = reinterpret_cast<VoidFn>(dlsym(h, "XPluginStop"));
    if (!start || !enable || !disable || !stop) {
        std::fprintf(stderr, "entry point missing in %s\n", plugin.c_str());
        return 1;
    }
    char name[256] = {}, sig[256] = {}, desc[256] = {};
    int ok = start(name, sig, desc);
    std::printf("start=%d name=%s signature=%s\n", ok, name, sig);
    if (ok) {
        enable();
        disable();
    }
    stop();
    dlclose(h);
    return ok ? 0 : 1;
}
