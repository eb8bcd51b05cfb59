// Holds every statement run on a thread other than the test's own until it
// is opened, and notes which threads ran statements while it is installed,
// so that a test can look at the state while a worker is held and see that
// the work ran off its thread. The statement hook's lock is held while a
// statement waits: the test's thread runs none until it opens the gate.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/statement_hook.h"

namespace testsupport {

class StatementGate {
public:
    StatementGate() {
        dbhook::SetStatementHook([this](const std::string& sql) { Pass(sql); });
    }
    ~StatementGate() {
        Open();
        dbhook::SetStatementHook({});
    }
    StatementGate(const StatementGate&) = delete;
    StatementGate& operator=(const StatementGate&) = delete;

    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }
    // Ends the notes (the hook stays, open).
    void Stop() {
        Open();
        dbhook::SetStatementHook({});
    }
    // The statements run on the test's thread / on others.
    std::vector<std::string> OnTestThread() const { return Texts(true); }
    std::vector<std::string> OffTestThread() const { return Texts(false); }
    // Statements waiting at the gate.
    int Held() const {
        std::lock_guard<std::mutex> lock(m_);
        return held_;
    }

private:
    void Pass(const std::string& sql) {
        std::unique_lock<std::mutex> lock(m_);
        const bool own = std::this_thread::get_id() == owner_;
        seen_.push_back({own, sql});
        if (own) return;
        ++held_;
        // A test that forgets to open fails on its assertions, not by hanging.
        cv_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
        --held_;
    }
    std::vector<std::string> Texts(bool own) const {
        std::lock_guard<std::mutex> lock(m_);
        std::vector<std::string> out;
        for (const auto& [onOwn, sql] : seen_)
            if (onOwn == own) out.push_back(sql);
        return out;
    }

    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
    int held_ = 0;
    std::vector<std::pair<bool, std::string>> seen_;
};

}  // namespace testsupport
