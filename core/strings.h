// Text splitting and small string helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/xstring.h"

class StringCutter {
public:
    StringCutter() = default;
    virtual ~StringCutter() = default;

    // Splits at every separator; a text without any separator gives no parts.
    uint32_t Cut(XString text, XString separator);
    // The part, trimmed of blanks; empty when the index is out of range.
    XString GetPart(int index) const;
    uint32_t GetCount() const { return count_; }

private:
    uint32_t count_ = 0;
    std::vector<XString> parts_;
};

void global_str_append(XString& text, XString tail);
XString global_str_append_copy(XString& text, XString tail);
// Removes blanks (" " only) at both ends.
void global_str_trim(XString& text);
// Last occurrence beginning at or before start - 1 (whole text when start < 1); -1 when none.
int global_find_last_text(const XString& text, XString searched, int start);
// Replaces the one character at position by the replacement.
void global_str_replace_at(XString& text, uint32_t position, XString replacement);
// Replaces every occurrence of what (not empty) by by, left to right; the
// inserted text is not searched again.
void global_str_replace_all(std::string& text, const std::string& what, const std::string& by);
// Wide form of a path: valid UTF-8 goes through Windows-1252 first.
std::u16string global_get_utf8_converted(const XString& text);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool global_is_valid_utf8(const std::string& text);
float global_color_to_float(int channel);
// An outside text (a server's, a peer's) as it may be logged or shown: one
// line of valid UTF-8. Valid UTF-8 characters are kept, other bytes read as
// Windows-1252; control characters (C0, DEL, C1, line and paragraph
// separators, bidirectional marks, embeddings, overrides and isolates) and
// bytes that are no character become "?". With maxBytes, at most that many
// bytes of the text are read (whole characters) and "..." marks the cut.
XString global_printable_text(std::string_view text, size_t maxBytes = std::string_view::npos);
// Whether the character changes the direction or the lines of the text
// around it: the marks U+061C, U+200E and U+200F, embeddings, overrides,
// isolates, and the line and paragraph separators.
bool global_is_layout_control(uint32_t c);
// A name as the game keeps it: valid UTF-8 (other bytes read as
// Windows-1252), a tab a blank, without other control characters (C0, line
// breaks included, DEL, C1) and layout controls, cut to at most maxChars
// characters where a character the player sees ends (global_cluster_cut).
// Reads at most the bytes of maxChars + 1 characters plus those it drops.
XString global_name_text(std::string_view text, size_t maxChars);
