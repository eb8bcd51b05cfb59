// The start-up screens, information windows, online views, aircraft trade,
// notice, loan, keyboard and employee tables with what their checks expect.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/element_desc.h"
#include "ui/layouts/layout_check.h"

namespace screenlayouts {

struct LayoutCase {
    std::string name;                          // the class that hands the tables
    std::span<const ElementDesc> elements;     // terminator included
    std::span<const SubElementDesc> subs;      // empty: the class hands none
    std::size_t records = 0;
    std::size_t subRecords = 0;                 // 0: no sub-element table
    std::vector<std::pair<int, std::size_t>> rowsPerOwner;
    int walkParent = 0;                         // 0: top-level window; the frame id of a dialog
    std::size_t created = 0;                    // elements the walk creates, sub-views included
    std::vector<layoutcheck::Exception> exceptions;
    const char* windowName = nullptr;           // top-level: its name in the window table
    int width = 0;                              // top-level without a window-table row: our size
    int height = 0;

    bool Dialog() const { return walkParent != 0; }
    const SubElementDesc* Sub() const { return subs.empty() ? nullptr : subs.data(); }
    layoutcheck::TableSpec Spec() const;
};

// Every table, in the order the windows come up in the game.
const std::vector<LayoutCase>& Cases();
// The case of a class; throws when there is none.
const LayoutCase& CaseOf(const std::string& name);

// Builds the table with its own sub-element table and walk parent.
layoutcheck::Creation Create(const LayoutCase& c);
}  // namespace screenlayouts
