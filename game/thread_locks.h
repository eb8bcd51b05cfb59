// Locks for caches shared by worker threads and the simulator thread: on the
// simulator thread a busy mutex is not waited for (the caller then goes
// without the cache); every other thread waits.
#pragma once

#include <mutex>

#include "database/cppsqlite3.h"

inline std::unique_lock<std::mutex> LockUnlessSimulatorWaits(std::mutex& mutex)
{
    std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
    if (CppSQLite3DB::OnSimulatorThread())
        static_cast<void>(lock.try_lock());
    else
        lock.lock();
    return lock;
}
