// The installation's identity on the game server: its user id and key, kept
// in the file "identity" in the data folder (mode 0600), never in the ini
// file, a database or a log line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/xstring.h"

struct InstallationIdentity {
    int32_t user_id = 0;
    int64_t key = 0;
};

// A new key has 63 random bits: the identity header carries it as a decimal
// number, and the widest number a server reads and stores without losing or
// signing bits is a signed 64-bit integer. Keys of older files (31 bits) stay
// valid as they are.
constexpr int kInstallationKeyBits = 63;

// "identity" in the data folder.
XString IdentityFilePath();
// Reads the file: "user_id=<n>" and "key=<n>" lines. None when the file is
// missing or lacks a positive user id. A file that others may read is used
// but logged as a warning. The user id also goes to the session state.
std::optional<InstallationIdentity> ReadInstallationIdentity(const XString& path);
std::optional<InstallationIdentity> ReadInstallationIdentity();
// Writes the file with mode 0600 (replacing one that exists); false on failure.
bool WriteInstallationIdentity(const XString& path, const InstallationIdentity& identity);

// A new key (1 to 2^63 - 1) from the system's secure random source; none
// when that source fails.
std::optional<int64_t> NewInstallationKey();

// The key that signs position reports, derived one way from the installation
// key (PBKDF2-HMAC-SHA256, salted with the user id): 32 bytes. A server that
// knows the key derives the same; a report shows nothing of the key itself.
std::string DerivePositionReportKey(int32_t user_id, int64_t key);
