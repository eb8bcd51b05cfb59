// Threads for background work. Each one lowers its own scheduling priority
// as its first step, so that it never takes the simulator thread's frames:
// its nice value goes kWorkerNiceStep above the thread that started it (a
// thread's nice value is its own on Linux; raising it needs no privilege).
// A worker started by a worker keeps the value it inherited. Threads that
// feed the sound device are plain threads and keep their priority.
#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace worker_thread {

// How far a worker's nice value lies above its starter's (capped at 19).
inline constexpr int kWorkerNiceStep = 10;
inline constexpr int kLowestNice = 19;

// The calling thread's nice value.
int CurrentNice();
// The calling thread was started by StartWorkerThread.
bool OnWorker();
// First step of a new worker: marks it and lowers it unless its starter was
// a worker (then it already runs at the lowered value).
void EnterWorker(bool starterIsWorker);

}  // namespace worker_thread

// std::thread(f, args...) on a thread of lowered priority.
template <class F, class... Args>
std::thread StartWorkerThread(F&& f, Args&&... args) {
    const bool fromWorker = worker_thread::OnWorker();
    return std::thread([fromWorker, fn = std::forward<F>(f), ... as = std::forward<Args>(args)]() mutable {
        worker_thread::EnterWorker(fromWorker);
        std::invoke(std::move(fn), std::move(as)...);
    });
}
