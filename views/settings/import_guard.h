// What every exchange-file import keeps to while it writes: the stop of its
// job, read between the rows it writes (a stopped import raises an
// ErrorList to the event log, a stop being no error, and the unit of work
// it runs in rolls back), and the unsigned 32-bit id space of the tables it
// fills.
#pragma once

#include <cstdint>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/job.h"

class LocalDBData;

namespace import_guard {

constexpr uint32_t kStoppedCode = 2612181850u;

// Raises the stop when the job was told to stop; stop may be null (no job).
void CheckStop(const JobStop* stop);
// Whether the job was told to stop (noted in the event log when it was).
bool Stopped(const JobStop* stop);

// For this scope the connection of db gives up a running statement or a
// wait for a lock once the job is told to stop.
class StopScope {
public:
    StopScope(LocalDBData& db, const JobStop* stop);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    LocalDBData& db_;
    bool set_ = false;
};

// An id as its unsigned 32-bit value: an integer cell by its 32 bits (the
// database hands ids of 2^31 and above back as negative ints), a number or
// a text of one from 0 to below 2^32 without its fraction; 0 for anything
// else.
uint32_t IdOf(const DataCont& value);
// The highest id a MAX(...) read gave (0 for none): integers are read as
// their low 32 bits, which an id holds as its unsigned value.
uint64_t HighestId(const DataCont& value);
// The ids left above highest in the unsigned 32-bit space.
uint64_t IdsLeft(uint64_t highest);

}  // namespace import_guard
