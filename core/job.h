// Work with one result on a thread of its own. The owner starts it with its
// inputs, polls it without waiting and takes the result once. A job its
// owner drops is told to stop and its result is dropped; its thread goes to
// the reaper, and the plug-in's stop joins every thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/worker_thread.h"

// Hands a thread to the reaper thread, which joins it: the caller never
// waits.
void RetireThread(std::thread thread);
// Joins every retired thread and the reaper (plug-in stop, test teardown).
void JoinRetiredThreads();
// The retired threads not joined yet.
int RetiredThreadCount();
// Threads handed to the reaper since the load.
int RetiredThreadsHandedOver();
// The reaper thread is alive (until JoinRetiredThreads).
bool ThreadReaperRunning();

// What a job's work reads to end early: set when the owner drops the job.
class JobStop {
public:
    explicit JobStop(const std::atomic<bool>& flag) : flag_(flag) {}
    bool Requested() const { return flag_.load(std::memory_order_acquire); }
    // For the database's stop hook.
    const std::atomic<bool>* Flag() const { return &flag_; }

private:
    const std::atomic<bool>& flag_;
};

// Background: a worker of lowered priority. Waited: the player waits for
// the result behind its button; the worker keeps its starter's priority
// (core/worker_thread.h).
enum class JobPriority { Background, Waited };

// R is the work's result: default-made when the work throws (logged).
template <class R>
class Job {
public:
    Job() = default;
    ~Job() { Drop(); }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    Job(Job&& other) noexcept : state_(std::move(other.state_)), thread_(std::move(other.thread_)) {}
    Job& operator=(Job&& other) noexcept {
        if (this != &other) {
            Drop();
            state_ = std::move(other.state_);
            thread_ = std::move(other.thread_);
        }
        return *this;
    }

    // Runs work(const JobStop&) -> R on a new worker thread. False, and nothing
    // started, while a job runs or its result waits to be taken.
    template <class Work>
    bool Start(Work&& work, JobPriority priority = JobPriority::Background) {
        if (state_) return false;
        auto state = std::make_shared<State>();
        state_ = state;
        auto run = [state, work = std::forward<Work>(work)]() mutable {
            try {
                state->result = work(JobStop(state->stop));
            } catch (const ErrorList&) {
                // Logged when made.
            } catch (...) {
                error_log_write(error_code::kJobWorkFailed, "A job's work failed.");
            }
            state->done.store(true, std::memory_order_release);
        };
        thread_ = priority == JobPriority::Waited ? StartWaitedWorkerThread(std::move(run))
                                                  : StartWorkerThread(std::move(run));
        return true;
    }

    // Nothing started, or the last result taken.
    bool Idle() const { return !state_; }
    // Started and still working.
    bool Running() const { return state_ && !state_->done.load(std::memory_order_acquire); }
    // The work has ended; its result waits.
    bool Ready() const { return state_ && state_->done.load(std::memory_order_acquire); }

    // The result once the work has ended; nothing while it runs. The thread
    // marked the end as its last step, so the join does not wait on work.
    std::optional<R> Take() {
        if (!Ready()) return std::nullopt;
        if (thread_.joinable()) thread_.join();
        std::optional<R> out(std::move(state_->result));
        state_.reset();
        return out;
    }

    // Asks the work to stop and drops its result; never waits.
    void Drop() {
        if (!state_) return;
        state_->stop.store(true, std::memory_order_release);
        state_.reset();
        if (thread_.joinable()) RetireThread(std::move(thread_));
    }

    // Asks the work to stop; the result, if any, stays to take.
    void RequestStop() {
        if (state_) state_->stop.store(true, std::memory_order_release);
    }

    // Waits for the work to end (stop, reset); the result stays to take.
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

private:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
        R result{};
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
};
