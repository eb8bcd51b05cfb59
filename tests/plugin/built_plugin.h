// The built plug-in in the sample world, started in-process through the
// entry points linked into the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XPLMDefs.h"
#include "game/flight_loops.h"
#include "simhost/host.h"
#include "support/plugin_folder.h"
#include "support/sample_world.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

PLUGIN_API int XPluginStart(char* outName, char* outSig, char* outDesc);
PLUGIN_API void XPluginStop(void);
PLUGIN_API int XPluginEnable(void);
PLUGIN_API void XPluginDisable(void);
PLUGIN_API void XPluginReceiveMessage(XPLMPluginID inFrom, int inMsg, void* inParam);

namespace plugintest {

// The built plug-in folder copied into the simulator in `dir`, with no
// start on the scenery-loaded message; the plug-in folder.
inline std::filesystem::path CopyBuiltPlugin(const testsupport::TempDir& dir)
{
    namespace fs = std::filesystem;
    const fs::path plugin = dir.path() / "Resources/plugins/Zoltair";
    testsupport::LayOutBuiltPlugin(plugin);
    std::ofstream(plugin / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
    return plugin;
}

// The sample world as the simulator in `dir` with the built plug-in copied
// in; the plug-in folder.
inline std::filesystem::path PrepareBuiltPlugin(const testsupport::TempDir& dir)
{
    testsupport::init_sample_world(dir);
    G_WRAPPER::ForgetFlightLoops();
    setenv("XDG_DATA_HOME", (dir.str() + "/xdg").c_str(), 1);
    testsupport::forget_path_caches();
    return CopyBuiltPlugin(dir);
}

// Adds the plug-in of that folder with the linked entry points and enables
// it; XPLM_NO_PLUGIN_ID when it cannot be added.
inline XPLMPluginID StartLinkedPlugin(const std::filesystem::path& plugin)
{
    simhost::EntryPoints entry;
    entry.start = XPluginStart;
    entry.stop = XPluginStop;
    entry.enable = XPluginEnable;
    entry.disable = XPluginDisable;
    entry.receive = XPluginReceiveMessage;
    const XPLMPluginID id = simhost::add_plugin(entry, (plugin / "64/lin.xpl").string());
    if (id != XPLM_NO_PLUGIN_ID) simhost::enable_plugin(id);
    return id;
}

}  // namespace plugintest
