// Per-user folders and drive roots, in place of the Windows shell's.
#pragma once

#include <string>
#include <vector>

namespace winsvc {

// The user's documents folder stand-in: $XDG_DATA_HOME when set to an
// absolute path; empty otherwise.
std::string documents_folder();
// The user's local application-data stand-in: $HOME/.local/share; empty
// when HOME is not set.
std::string local_app_data_folder();
// Roots of the mounted file systems, as the drive list offers them.
std::vector<std::string> volume_roots();

}  // namespace winsvc
