#include "game/db_state.h"

#include <atomic>

#include "core/datacont.h"
#include "core/ini.h"

namespace {

std::atomic<bool> g_dbCorrupt{false};
std::atomic<bool> g_dbCorruptSecond{false};

}  // namespace

namespace G_WRAPPER {

void SetDBCorrupt(bool on, std::string text)
{
    g_dbCorrupt = on;
    g_dbCorruptSecond = on;
    global_set_ini_value("MISC", "SQLITE_CORRUPT", DataCont(on));
    global_set_ini_value("MISC", "CORRUPT_DB", DataCont(XString(std::move(text))));
}

bool IsDBCorrupt()
{
    return g_dbCorrupt;
}

}  // namespace G_WRAPPER
