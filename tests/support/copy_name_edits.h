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

// Types the bytes into the edit, one key each, as the player types.
inline void TypeBytes(XEdit* edit, const std::string& bytes) {
    for (char b : bytes) edit->OnKeyDown(b, 0, 0);
}

// What the player sees as one character and types code point by code
// point: a family (five code points joined), an accent after its letter, a
// flag (two regional indicators).
inline const char* const kSeenAsOne[] = {
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
    "e\xCC\x81",
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",
};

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
        // Typed where only its first code point fits, it goes in not at all.
        std::string full;
        for (size_t i = 0; i + 1 < limit; ++i) full += "\xc3\xa4";
        for (const char* seen : kSeenAsOne) {
            SCOPED_TRACE(seen);
            edit->text.clear();
            edit->caret = 0;
            for (size_t i = 0; i + 1 < limit; ++i) TypeBytes(edit, "\xc3\xa4");
            TypeBytes(edit, seen);
            EXPECT_EQ(edit->text, full);
        }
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
    // A flag whose first half fits the bytes goes in not at all, typed or
    // pasted.
    const std::string flag = kSeenAsOne[2];
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        edit->text = std::string(bytes - 4, 'A');
        edit->caret = edit->text.size();
        if (pasted) {
            edit->SaveToClipboard(flag);
            edit->OnKeyDown('v', 4, 'V');
        } else {
            TypeBytes(edit, flag);
        }
        EXPECT_EQ(edit->text, std::string(bytes - 4, 'A'));
    }
}

}  // namespace testsupport
