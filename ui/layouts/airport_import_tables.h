// The airport import's two static tables: accented letters of country names
// and their plain replacements, and the folder names of the default airport
// pack.
#pragma once

#include <cstddef>
#include <string>

#include "core/xstring.h"

namespace layouts {

struct AccentTransliteration {
    const char* utf8;         // searched for; empty ends the table
    const char* singleByte;   // the letter in code page 1252 (unused)
    const char* replacement;  // put in place of every occurrence
};

inline constexpr std::size_t kAccentTransliterationCount = 35;
extern const AccentTransliteration AccentTransliterations[kAccentTransliterationCount];

inline constexpr std::size_t kGlobalAirportFolderCount = 2;
extern const char* const GlobalAirportFolders[kGlobalAirportFolderCount];

// The country value with every listed UTF-8 form replaced, table row by row.
XString TransliterateAccents(const XString& country);
// True when folder is one of GlobalAirportFolders (exact, case-sensitive).
bool IsGlobalAirportFolder(const std::string& folder);

}  // namespace layouts
