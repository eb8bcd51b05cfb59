// The thread of a polled loader: started by the first poll, joined by the
// poll after the thread marked itself done, and always waited for when the
// loader goes (the thread still writes the done mark).
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "core/worker_thread.h"

class LoaderThread {
public:
    LoaderThread() = default;
    ~LoaderThread() { Join(); }
    LoaderThread(const LoaderThread&) = delete;
    LoaderThread& operator=(const LoaderThread&) = delete;

    // The first call starts body; interval while it runs, 0.0 once done.
    float Poll(std::function<void()> body, float interval) {
        if (done_) {
            Join();
            started_ = false;
            return 0.0f;
        }
        if (!started_) {
            started_ = true;
            thread_ = StartWorkerThread(std::move(body));
        }
        return interval;
    }
    // Called by the thread as its last step.
    void MarkDone() { done_ = true; }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    bool started_ = false;
    std::thread thread_;
    std::atomic<bool> done_{false};
};
