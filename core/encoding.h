// Conversions between Windows-1252 ("ANSI"), UTF-8 and UTF-16.
// None throws; a failed conversion gives the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/xstring.h"

std::u16string global_ansi_to_wide(XString text);
XString global_ansi_to_utf8(XString text);
// Stops at the first NUL; unmappable characters become "?".
XString global_utf8_to_ansi(XString text);
XString global_wide_to_utf8(std::u16string text);

// Texts that mix UTF-8 (what the player types and the databases keep) with
// Windows-1252 (the language texts and older data) are read character by
// character: a valid UTF-8 sequence is one character; any other byte is its
// Windows-1252 character.
constexpr uint32_t kReplacementChar = 0xFFFD;
// Unicode of a Windows-1252 byte; kReplacementChar for the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
uint32_t global_cp1252_to_unicode(unsigned char c);
// Length of the valid UTF-8 sequence at pos (2 to 4), or 0 when there is none.
size_t global_utf8_sequence_length(std::string_view text, size_t pos);
// The character at pos; pos moves past it.
uint32_t global_next_char(std::string_view text, size_t& pos);
void global_append_utf8(std::string& out, uint32_t codePoint);
// The text as valid UTF-8: UTF-8 sequences kept, other bytes converted from
// Windows-1252, undefined bytes dropped.
XString global_text_to_utf8(std::string_view text);
// Number of characters, as global_next_char counts them.
size_t global_char_count(std::string_view text);
// The longest start of the text of at most maxBytes bytes that ends where
// a character as the player sees it ends (global_cluster_cut).
XString global_cut_to_bytes(std::string_view text, size_t maxBytes);
// The bytes of the longest start of the text that ends where a character
// as the player sees it ends (an extended grapheme cluster boundary, as
// utf8proc gives it: a flag, an accented letter or a joined emoji stays
// whole) and holds at most maxChars characters (as global_next_char reads
// them) and at most maxBytes bytes. Every cut of a text at a limit goes
// through it.
size_t global_cluster_cut(std::string_view text, size_t maxChars, size_t maxBytes = std::string_view::npos);
