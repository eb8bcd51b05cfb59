// The five entry points the simulator calls.
#include <cstring>

#include "XPLMDefs.h"

namespace {
void copy_out(char* dst, const char* src) {
    // The simulator hands 256-byte buffers.
    std::strncpy(dst, src, 255);
    dst[255] = '\0';
}
}  // namespace

PLUGIN_API int XPluginStart(char* outName, char* outSig, char* outDesc) {
    copy_out(outName, "Zoltair");
    copy_out(outSig, "Harlowmede.Zoltair");
    copy_out(outDesc, "Aviation company career game.");
    return 1;
}

PLUGIN_API void XPluginStop(void) {}

PLUGIN_API int XPluginEnable(void) { return 1; }

PLUGIN_API void XPluginDisable(void) {}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID /*inFrom*/, int /*inMsg*/, void* /*inParam*/) {}
