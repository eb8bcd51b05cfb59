// Lists the files of a folder tree that match a set of patterns.
#pragma once

#include <string>
#include <vector>

#include "core/xstring.h"

// filter: patterns separated by "|"; ".*" accepts every file. An empty
// folder lists the drive roots. Symbolic links are followed and keep their
// own paths: a file found through a link is listed under the link's path.
// A folder reached by several paths (links) is scanned once, under one name
// whatever the order the folders are listed in: at the highest level it is
// reached at, the path among preferred_names (folder paths) there, else its
// own path when it is reached through no link, else the smallest path. True
// when out holds an entry.
bool global_get_folder_files(std::vector<XString>& out, XString folder, XString filter,
                             bool recurse, int max_depth, XString level_name,
                             bool exact_extension, bool stop_when_found,
                             const std::vector<XString>& excluded_folders, bool list_folders,
                             bool files_first, const std::vector<XString>* preferred_names = nullptr);

bool global_get_file_list(std::vector<XString>& out, XString folder, XString filter,
                          bool recurse, int max_depth, XString level_name,
                          bool exact_extension, const std::vector<XString>* preferred_names = nullptr);

// Tests: reorders each folder's listing as read (null: the order as read).
using FolderListingHook = void (*)(std::vector<std::string>& names);
void global_folder_scan_set_listing_hook(FolderListingHook hook);
