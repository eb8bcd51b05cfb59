#include "game/shell_link.h"

#include <atomic>

namespace {

ShellLink g_neutral_shell;
std::atomic<ShellLink*> g_shell{nullptr};

}  // namespace

namespace G_WRAPPER {

void SetShellLink(ShellLink* link) { g_shell.store(link); }

ShellLink& Shell() {
    ShellLink* link = g_shell.load();
    return link ? *link : g_neutral_shell;
}

}  // namespace G_WRAPPER
