// The window table: one row for every main window and top-level screen. The
// plug-in menu is built from it and every top-level window is constructed
// from a copy of its row.
#pragma once

#include <cstddef>

#include "core/xstring.h"
#include "ui/window_desc.h"

// Row kinds.
enum : uint32_t {
    kRowMenuItem = 2,     // a window reachable from the menu
    kRowSeparator = 4,    // a menu separator
    kRowNoMenu = 10,      // a window that is not in the menu
    kRowMainSubMenu = 100,
    kRowSupportSubMenu = 200,
};

// The rows in table order, followed by the end row (null name).
const WindowDesc* WindowTable();
// Rows before the end row.
size_t WindowTableSize();

// The first row, in table order, whose name equals the given one exactly,
// among the rows that are not sub-menus; null when none matches.
const WindowDesc* FindWindowDesc(const XString& name);
