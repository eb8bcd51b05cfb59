// What the contract list and the contract map pages share: the reload
// button's confirmation and progress, and the rows of their common filter
// combos.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/element_desc.h"
#include "ui/window.h"

namespace contracts {

// The clear flag of a confirmed reload now; at difficulty 3 it reads and,
// when due, writes [MISC] "load_data".
bool ConfirmedReloadClearFlag();

// Keeps [MISC-HANDLING] "show_only_own_routes" off (the pages have no such
// switch); the file is rewritten only when it holds anything else.
void KeepOwnRoutesMarkOff();

// Every 2.5 s since lastNs: the generation's progress on "reload_miss",
// disabled while it runs, 0 and enabled when it does not.
void PollReloadButton(XWindow& page, int64_t& lastNs);

// Appends a combo row of the contract pages (row kind 20).
ComboRow& AddComboRow(std::vector<ComboRow>& items, uint32_t elementId, int32_t value, const XString& text);

// The rows of the FBO (68), distance (78) and weight bracket (79) combos,
// and of the generator type combo of the given id; false for other ids.
bool AppendFilterComboRows(uint32_t elementId, uint32_t genTypeCombo, std::vector<ComboRow>& items);

}  // namespace contracts
