// The scheduling priority (nice value) of threads: the calling thread's,
// every live thread's of the process, and that of every thread that runs a
// statement off the test's thread, noted through the bound statement hook
// while a WorkerNice is installed.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/statement_hook.h"

namespace testsupport {

inline int ThreadNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

// The live threads of the process by id, each with its nice value.
inline std::map<int, int> LiveThreadNices() {
    std::map<int, int> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        const int tid = std::stoi(entry.path().filename().string());
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (errno == 0) out[tid] = nice;  // else it ended meanwhile
    }
    return out;
}

// The threads in after that are not in before, with their nice values.
inline std::map<int, int> NewThreads(const std::map<int, int>& before, const std::map<int, int>& after) {
    std::map<int, int> out;
    for (const auto& [tid, nice] : after)
        if (!before.count(tid)) out[tid] = nice;
    return out;
}

class WorkerNice {
public:
    struct Seen {
        std::string sql;
        int nice;
        int tid;
    };
    WorkerNice() {
        dbhook::SetBoundStatementHook([this](const dbhook::BoundStatement& s) {
            if (std::this_thread::get_id() == owner_) return;
            std::lock_guard<std::mutex> hold(m_);
            seen_.push_back({s.sql, ThreadNice(), static_cast<int>(gettid())});
        });
    }
    ~WorkerNice() { dbhook::SetBoundStatementHook({}); }
    WorkerNice(const WorkerNice&) = delete;
    WorkerNice& operator=(const WorkerNice&) = delete;

    // The statements run off the test's thread so far, with their thread's
    // nice value.
    std::vector<Seen> OffTestThread() const {
        std::lock_guard<std::mutex> hold(m_);
        return seen_;
    }
    // The off-thread statements that ran at no lower priority than the
    // test's thread: empty when every one ran on a lowered worker.
    std::vector<std::string> NotLowered() const {
        const int own = ThreadNice();
        std::vector<std::string> out;
        for (const Seen& s : OffTestThread())
            if (s.nice <= own) out.push_back(s.sql);
        return out;
    }

private:
    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::mutex m_;
    std::vector<Seen> seen_;
};

}  // namespace testsupport
