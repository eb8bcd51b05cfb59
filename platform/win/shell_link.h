// Link resolution, in place of Windows shell links: symbolic links are what
// a Linux folder tree links with.
#pragma once

#include <string>

namespace winsvc {

// The target of a symbolic link, made absolute against the link's folder;
// empty when the path is no symbolic link or cannot be read.
std::string resolve_link(const std::string& path);

}  // namespace winsvc
