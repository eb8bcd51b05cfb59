// Threads for background work. Each one lowers its own scheduling priority
// as its first step, so that it never takes the simulator thread's frames:
// its nice value goes kWorkerNiceStep above the thread that started it (a
// thread's nice value is its own on Linux; raising it needs no privilege).
// A worker started by a lowered worker keeps the value it inherited. Threads
// that feed the sound device are plain threads and keep their priority.
//
// A worker the player waits for behind its button (an import) keeps its
// starter's priority: lowered, its weight is a tenth of the simulator
// thread's, and whenever the machine is busy the scheduler hands the
// process's share to the simulator thread's frames, so the wait grew
// threefold while frames were drawn. At the same nice value the simulator
// thread still gets its equal share and the preference a waking thread has.
// The threads such a worker starts are lowered as any other.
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
// The calling thread was started by StartWorkerThread or StartWaitedWorkerThread.
bool OnWorker();
// The calling thread is a worker that runs lowered (by its own step or its starter's).
bool OnLoweredWorker();
// First step of a new worker: marks it and raises its nice value by
// niceStep, unless its starter was a lowered worker (then it already runs
// at the lowered value).
void EnterWorker(bool starterLowered, int niceStep);

template <class F, class... Args>
std::thread StartWithStep(int niceStep, F&& f, Args&&... args) {
    const bool fromLowered = OnLoweredWorker();
    return std::thread([fromLowered, niceStep, fn = std::forward<F>(f), ... as = std::forward<Args>(args)]() mutable {
        EnterWorker(fromLowered, niceStep);
        std::invoke(std::move(fn), std::move(as)...);
    });
}

}  // namespace worker_thread

// std::thread(f, args...) on a thread of lowered priority.
template <class F, class... Args>
std::thread StartWorkerThread(F&& f, Args&&... args) {
    return worker_thread::StartWithStep(worker_thread::kWorkerNiceStep, std::forward<F>(f),
                                        std::forward<Args>(args)...);
}

// std::thread(f, args...) for work the player waits for: a worker at its
// starter's priority (see above).
template <class F, class... Args>
std::thread StartWaitedWorkerThread(F&& f, Args&&... args) {
    return worker_thread::StartWithStep(0, std::forward<F>(f), std::forward<Args>(args)...);
}
