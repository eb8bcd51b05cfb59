// The shell's "open" for web addresses: the desktop's opener (xdg-open) is
// started with the address as its one argument, never through a shell.
#pragma once

#include <string>

namespace winsvc {

// Starts the opener for the address; false when it could not be started.
// The opener's end is collected on a thread of its own.
bool shell_open(const std::string& address);

}  // namespace winsvc
