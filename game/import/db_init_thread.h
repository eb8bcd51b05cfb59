// The worker that creates and upgrades the database schemas at start-up on a
// thread of its own, so that the simulator keeps running meanwhile.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "game/worker_types.h"

class DBInitThread : public DBInitWorker {
public:
    // The schema work: returns false when it stopped, with the flags as it
    // left them (first: database unusable, second: newer program needed).
    using SchemaWork = std::function<bool(bool* corrupt, bool* failed)>;

    // Starts nothing. Without a work function the database layer's start-up
    // runs.
    explicit DBInitThread(SchemaWork work = {});
    // Waits for the thread when one is running.
    ~DBInitThread() override;

    DBInitThread(const DBInitThread&) = delete;
    DBInitThread& operator=(const DBInitThread&) = delete;

    // The first call starts the thread. Returns 3.0 while it runs; once it
    // is done joins it, writes both flags and returns 0.0. The flags are
    // written only by that last call.
    float Poll(bool& corrupt, bool& failed);
    float Poll(uint8_t* corrupt, uint8_t* failed) override;

    static constexpr float kPollInterval = 3.0f;

private:
    static void ThreadMain(DBInitThread* self);

    bool started = false;
    std::thread thread;
    std::atomic<bool> done{false};
    // Written by the thread before done, read after the join.
    bool corrupt = false;
    bool failed = false;
    SchemaWork work;
};
