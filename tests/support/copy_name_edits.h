// Types one character past the server copy's name length into each of a
// window's edits, as the player types: each holds the length and no more.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/encoding.h"
#include "database/table_defs.h"
#include "ui/widgets/edit.h"
#include "ui/window.h"

namespace testsupport {

// limit: what each edit holds at most (the copy's name length unless a
// tighter one applies). Each edit is typed into from empty, a two-byte
// character a key, one more than the limit.
inline void ExpectEditsHoldAtMost(XWindow* window, std::initializer_list<const char*> names,
                                  size_t limit = kCopyNameChars) {
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* edit = dynamic_cast<XEdit*>(window->FindElement(name));
        ASSERT_NE(edit, nullptr);
        edit->text.clear();
        edit->caret = 0;
        for (size_t i = 0; i <= limit; ++i) {
            edit->OnKeyDown('\xc3', 0, 0);
            edit->OnKeyDown('\xa4', 0, 0);
        }
        EXPECT_EQ(global_char_count(edit->text), limit);
    }
}

// An edit bounded by bytes (what the simulator holds): typed two-byte
// characters past the limit, it keeps as many whole ones as fit.
inline void ExpectEditHoldsAtMostBytes(XWindow* window, const char* name, size_t bytes) {
    SCOPED_TRACE(name);
    auto* edit = dynamic_cast<XEdit*>(window->FindElement(name));
    ASSERT_NE(edit, nullptr);
    edit->text.clear();
    edit->caret = 0;
    for (size_t i = 0; i <= bytes; ++i) {
        edit->OnKeyDown('\xc3', 0, 0);
        edit->OnKeyDown('\xa4', 0, 0);
    }
    EXPECT_EQ(edit->text.size(), bytes / 2 * 2);
    EXPECT_EQ(global_char_count(edit->text), bytes / 2);
}

}  // namespace testsupport
