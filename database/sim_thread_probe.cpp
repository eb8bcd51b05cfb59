#include "database/sim_thread_probe.h"

#include <dlfcn.h>

namespace dbprobe {
namespace {

using Probe = void (*)(const char*);

Probe Find() {
    static const Probe probe = reinterpret_cast<Probe>(dlsym(RTLD_DEFAULT, "zoltair_sim_thread_statement"));
    return probe;
}

}  // namespace

bool Listening() { return Find() != nullptr; }

void SimThreadStatement(const std::string& sql) {
    if (const Probe probe = Find()) probe(sql.c_str());
}

}  // namespace dbprobe
