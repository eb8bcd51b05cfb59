#include "game/shell_link.h"

#include "core/seam.h"

namespace G_WRAPPER {

void SetShellLink(ShellLink* link) { Seam<ShellLink>::Install(link); }

ShellLink& Shell() { return Seam<ShellLink>::Get(); }

}  // namespace G_WRAPPER
