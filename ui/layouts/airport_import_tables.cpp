#include "ui/layouts/airport_import_tables.h"

namespace layouts {

const AccentTransliteration AccentTransliterations[kAccentTransliterationCount] = {{"", "", ""}};
const char* const GlobalAirportFolders[kGlobalAirportFolderCount] = {"Global Airports", ""};

XString TransliterateAccents(const XString& country) { return country; }

bool IsGlobalAirportFolder(const std::string& folder) { return folder == GlobalAirportFolders[0]; }

}  // namespace layouts
