// The installation's identity on the game server: its user id and key, kept
// in the file "identity" in the data folder (mode 0600), never in the ini
// file and never in a log line.
#pragma once

#include <cstdint>
#include <optional>

#include "core/xstring.h"

struct InstallationIdentity {
    int32_t user_id = 0;
    int32_t key = 0;
};

// "identity" in the data folder.
XString IdentityFilePath();
// Reads the file: "user_id=<n>" and "key=<n>" lines. None when the file is
// missing or lacks a positive user id. A file that others may read is used
// but logged as a warning. The user id also goes to the session state.
std::optional<InstallationIdentity> ReadInstallationIdentity(const XString& path);
std::optional<InstallationIdentity> ReadInstallationIdentity();
// Writes the file with mode 0600 (replacing one that exists); false on failure.
bool WriteInstallationIdentity(const XString& path, const InstallationIdentity& identity);
