// What core keeps of the running program: the display formats and the
// simulator's folder (the game writes them when it loads its settings and
// at plug-in start), and the one reset of all of core's state.
#pragma once

#include <cstdint>

#include "core/xstring.h"

// [SETTINGS] date_format / time_format as stored by the game (1 before).
int32_t global_get_date_format();
void global_set_date_format(int32_t format);
int32_t global_get_time_format();
void global_set_time_format(int32_t format);
// Number grouping: 1 German ("1.234,56"), else English (1 before).
uint32_t global_get_number_style();
void global_set_number_style(uint32_t style);
// The grouping mark of that style: "." for German, else ",".
XString global_get_thousands_separator();

// The simulator's root folder (ending with the separator) and its separator.
XString global_get_system_path();
void global_set_system_path(XString path);
XString global_get_dir_separator();
void global_set_dir_separator(XString separator);

// Core as after loading the library: formats, folders, log folder, ini
// cache, path caches and simulator version. Test clock pins, the random
// seed and the language library are left as they are.
void ResetCoreState();
