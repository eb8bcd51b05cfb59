#include "online/installation_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "game/session_state.h"

namespace {

bool read_number(const std::string& text, int32_t& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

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
