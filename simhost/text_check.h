// The text check over a frame: what a player would trip over in the texts a
// plug-in reported drawing (windows::drawn_texts()). The screenshot verb runs
// it on the texts of the frame it saves, so a run of screenshots gives one
// report line each and a summary.
//
// Findings, per text (boxes compared with one boxel to spare):
// - "cut": a row drawn with "..." that the text itself does not have;
// - "leaves its place": the glyphs reach out of the place the text was given
//   (a label's element, a list cell, a column caption), left or right;
// - "leaves its element": placed on its element, the glyphs reach out of
//   the element's box, left or right;
// - "broken word": a wrapped text's row ends inside a word of the text;
// - "over": two texts of one window and layer drawn over each other.
#pragma once

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "simhost/window_host.h"

namespace simhost::textcheck {

struct Finding {
    std::string window;  // the window's title
    std::string kind;    // "cut", "leaves its place", ... as above
    std::string text;    // the text; for "over" both, back one first: "A" over "B"
    std::string detail;  // what was drawn where
    // "window / kind / text", what the allowed cases are matched against.
    std::string key() const;
    std::string describe() const;
};

// The findings of one frame's texts (in drawing order), of one window only
// when `only` is given.
std::vector<Finding> check(std::span<const windows::DrawnText> texts, XPLMWindowID only = nullptr);

// A finding the project accepts, with why. A file of them holds one a line,
// "window | kind | text | reason" (text an ECMAScript pattern matched
// against the whole text of the finding; '#' starts a comment line).
struct Allowed {
    std::string window, kind, pattern, reason;
    std::regex text;
    bool matches(const Finding& f) const;
};
// Throws std::runtime_error naming the file and line of a bad line.
std::vector<Allowed> read_allowed(const std::filesystem::path& file);

// One screenshot's check.
struct Shot {
    std::string file;
    std::vector<Finding> findings;  // not allowed
    std::vector<Finding> allowed;
    // "Text check <file>: <n> findings: <finding>; ..." (and the allowed ones).
    std::string line() const;
};

// The allowed cases the report leaves out of its counts (none by default).
void set_allowed(std::vector<Allowed> allowed);
// Checks the last frame's texts (of the front-most window titled `title`,
// or of every window when it is empty) and records them for `file`.
const Shot& record_shot(const std::string& file, const std::string& title);
// The screenshots checked since init(), in order.
const std::vector<Shot>& shots();
// "Text check: <n> findings in <m> screenshots" over shots().
std::string summary_line();

}  // namespace simhost::textcheck
