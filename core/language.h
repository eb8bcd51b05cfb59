// UI texts by id, from the language library of the chosen language.
#pragma once

#include <cstdint>

#include "core/xstring.h"

// Language 1 loads the German library, anything else the English one.
bool global_load_language_library(int language);
XString& global_get_text(XString& out, int id);
XString& global_load_string(XString& out, uint32_t id);
void global_free_language_library();

// Convenience: the text of an id as a new value.
XString global_get_text(int id);

// Marks a text id held in a table or constant, so that the text check of the
// tests finds it, as in "TextId(n)" with n a number.
constexpr int TextId(int id) { return id; }

// Longest text a lookup returns.
constexpr int kMaxLanguageTextLength = 9998;
