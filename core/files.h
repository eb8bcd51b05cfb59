// File-system functions: existence tests, folder creation, copy, delete,
// path texts, drive roots and links. None throws; failures are logged.
#pragma once

#include <vector>

#include "core/xstring.h"

// The bytes handed to the file system: a text that is valid UTF-8 as it
// stands; of any other text each folder or file name that is not UTF-8 is
// kept as it is where the file system has an entry of those bytes, and
// converted from Windows-1252 where it has none.
XString global_native_path(const XString& path);

bool global_is_directory(XString path);
bool global_folder_exists(XString path);
// False for folders, for a path ending in "/" and for the empty text.
bool global_file_exists(XString path);

// Creates the folder and every missing level above it; true when the folder
// exists afterwards.
bool global_create_directory(XString path);
// Overwrites an existing target. A failed copy leaves the target as it was.
bool global_copy_file(XString source, XString target);
bool global_del_file(XString path);

// Text after the last "."; the whole text when it has none.
XString global_get_extension(XString name);
// Cuts before the last "."; a text without "." becomes empty.
void global_remove_extension(XString& name);
XString global_remove_trailing_separator(XString path);
XString global_add_trailing_separator(XString path);
// Cut after the last "/", which stays.
XString global_get_parent_folder(XString path);
// One folder up, without a trailing separator.
XString global_get_upper_folder(XString path);
bool global_get_last_path_part(XString path, XString& part);
// levels > 0: the levels folder names before the last part; levels <= 0:
// the folder of an existing file, or the whole path, with a trailing "/".
bool global_get_path_parts(XString path, XString& lastPart, XString& folder, int levels);
// "..." and the last levels components of the path, for display.
XString global_shorten_path(XString path, int levels);

void global_get_volumes(std::vector<XString>& out);
// Target of a link (a symbolic link here); empty when the path is none.
XString global_get_ink_file_data(XString linkPath);
