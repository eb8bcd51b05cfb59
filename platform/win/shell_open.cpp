#include "platform/win/shell_open.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace win {

namespace {

std::mutex g_mutex;
ProgramRunner g_runner;

// Starts the program detached: a child forks the grandchild that runs it and
// ends at once, so nothing is left to reap and nothing waits for the browser.
bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HasControlCharacter(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

bool RunOpener(const std::vector<std::string>& argv) {
    ProgramRunner runner;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        runner = g_runner;
    }
    return runner ? runner(argv) : SpawnDetached(argv);
}

}  // namespace

bool IsOpenableWebAddress(const std::string& address) {
    static const std::string kScheme = "https://";
    if (address.size() <= kScheme.size() || address.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    return !HasControlCharacter(address);
}

bool OpenWebAddress(const std::string& address) {
    if (!IsOpenableWebAddress(address)) return false;
    return RunOpener({"xdg-open", address});
}

bool OpenFolder(const std::string& path) {
    // Absolute only: a leading "-" would read as an option of the opener.
    if (path.empty() || path[0] != '/' || HasControlCharacter(path)) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return RunOpener({"xdg-open", path});
}

void SetProgramRunner(ProgramRunner runner) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_runner = std::move(runner);
}

}  // namespace win
