#include "online/installation_identity.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "game/session_state.h"

namespace {

template <class Int>
bool read_number(const std::string& text, Int& out) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || v > static_cast<unsigned long long>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
}

// Rounds of the position key's derivation: each guess at the key costs an
// observer this many HMACs on top of the 2^63 keys to try.
constexpr int kPositionKeyRounds = 20000;

}  // namespace

XString IdentityFilePath() { return global_get_data_path() + "/identity"; }

std::optional<InstallationIdentity> ReadInstallationIdentity(const XString& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        error_log_write(error_code::kIdentityFileOpen, "The identity file may be read by others: " + path);
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0 || text.size() > 4096) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);

    InstallationIdentity id;
    bool hasUser = false, hasKey = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (name == "user_id")
            hasUser = read_number(value, id.user_id);
        else if (name == "key")
            hasKey = read_number(value, id.key);
    }
    if (!hasUser || !hasKey || id.user_id <= 0) return std::nullopt;
    G_WRAPPER::SetOwnUserId(id.user_id);
    return id;
}

std::optional<InstallationIdentity> ReadInstallationIdentity() {
    return ReadInstallationIdentity(IdentityFilePath());
}

bool WriteInstallationIdentity(const XString& path, const InstallationIdentity& identity) {
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string text =
        "user_id=" + std::to_string(identity.user_id) + "\nkey=" + std::to_string(identity.key) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<int64_t> NewInstallationKey() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        uint64_t bits = 0;
        auto* at = reinterpret_cast<unsigned char*>(&bits);
        size_t got = 0;
        while (got < sizeof bits) {
            const ssize_t n = ::getrandom(at + got, sizeof bits - got, 0);
            if (n < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            got += static_cast<size_t>(n);
        }
        const int64_t key = static_cast<int64_t>(bits >> (64 - kInstallationKeyBits));
        if (key != 0) return key;
    }
    return std::nullopt;
}

std::string DerivePositionReportKey(int32_t user_id, int64_t key) {
    const std::string secret = std::to_string(key);
    const std::string salt = "position report|" + std::to_string(user_id);
    std::string out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kPositionKeyRounds, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return std::string();
    return out;
}
