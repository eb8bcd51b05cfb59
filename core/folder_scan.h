// Lists the files of a folder tree that match a set of patterns.
#pragma once

#include <vector>

#include "core/xstring.h"

// filter: patterns separated by "|"; ".*" accepts every file. An empty
// folder lists the drive roots. Symbolic links are followed and keep their
// own paths: a file found through a link is listed under the link's path (a
// folder already scanned, by where it resolves, is not entered again). True
// when out holds an entry.
bool global_get_folder_files(std::vector<XString>& out, XString folder, XString filter,
                             bool recurse, int max_depth, XString level_name,
                             bool exact_extension, bool stop_when_found,
                             const std::vector<XString>& excluded_folders, bool list_folders,
                             bool files_first);

bool global_get_file_list(std::vector<XString>& out, XString folder, XString filter,
                          bool recurse, int max_depth, XString level_name,
                          bool exact_extension);
