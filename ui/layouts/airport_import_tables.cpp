#include "ui/layouts/airport_import_tables.h"

#include "core/strings.h"

namespace layouts {

// Rows 3 and 13 are searched as they stand: "í-" (the hyphen goes with the
// letter) and C3 followed by "*"; a plain "í" has no row. Rows 23 to 32
// repeat earlier rows.
const AccentTransliteration AccentTransliterations[kAccentTransliterationCount] = {
    {"\xC3\xA1", "\xE1", "a"},
    {"\xC3\x84", "\xC4", "Ae"},
    {"\xC3\xA4", "\xE4", "ae"},
    {"\xC3\xAD-", "\xED", "i"},
    {"\xC3\xB6", "\xF6", "oe"},
    {"\xC3\x96", "\xD6", "Oe"},
    {"\xC3\x9C", "\xDC", "Ue"},
    {"\xC3\xBC", "\xFC", "ue"},
    {"\xC3\x9F", "\xDF", "ss"},
    {"\xC3\xA9", "\xE9", "e"},
    {"\xC3\xA8", "\xE8", "e"},
    {"\xC3\xB3", "\xF3", "o"},
    {"\xC3\xBA", "\xFA", "u"},
    {"\xC3*", "\xED", "i"},
    {"\xC3\x81", "\xC1", "A"},
    {"\xC3\x89", "\xC9", "E"},
    {"\xC3\x8D", "\xCD", "I"},
    {"\xC3\x93", "\xD3", "O"},
    {"\xC3\x9A", "\xDA", "U"},
    {"\xC3\xB1", "\xF1", "n"},
    {"\xC3\xA7", "\xE7", "c"},
    {"\xC3\x91", "\xD1", "N"},
    {"\xC3\x87", "\xC7", "C"},
    {"\xC3\xA4", "\xE4", "ae"},
    {"\xC3\xAB", "\xEB", "e"},
    {"\xC3\xAF", "\xEF", "i"},
    {"\xC3\xB6", "\xF6", "oe"},
    {"\xC3\xBC", "\xFC", "ue"},
    {"\xC3\x84", "\xC4", "Ae"},
    {"\xC3\x8B", "\xCB", "E"},
    {"\xC3\x8F", "\xCF", "I"},
    {"\xC3\x96", "\xD6", "Oe"},
    {"\xC3\x9C", "\xDC", "Ue"},
    {"\xC3\xB4", "\xF4", "o"},
    {"", "", ""},
};

const char* const GlobalAirportFolders[kGlobalAirportFolderCount] = {"Global Airports", ""};

XString TransliterateAccents(const XString& country) {
    XString text = country;
    for (const AccentTransliteration& row : AccentTransliterations) {
        if (row.utf8[0] == '\0') {
            break;
        }
        global_str_replace_all(text, row.utf8, row.replacement);
    }
    return text;
}

bool IsGlobalAirportFolder(const std::string& folder) {
    for (const char* const* name = GlobalAirportFolders; **name != '\0'; ++name) {
        if (folder == *name) {
            return true;
        }
    }
    return false;
}

}  // namespace layouts
