// Writes of events from outside the player's presses (the simulator's
// messages and callbacks, other plug-ins' messages, the flight loops) that
// may meet a busy database. Each event becomes a record that holds what it
// needs as it was at the event (the aircraft, the company, the values) and
// is stored by its own unit of work: at once when it can, else kept and
// offered again at a later frame until it is stored. The list belongs to the
// simulator thread; a worker's record is stored at once (its own waits).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "XPLMProcessing.h"

namespace G_WRAPPER {

struct KeptRecord {
    // For the log: what the record stores.
    std::string what;
    // Not empty: a record of state; a newer record with the same key
    // replaces a kept one (a countdown, a livery).
    std::string key;
    // The company the record belongs to.
    int account = 0;
    // Books through the economy, which books to the active company: stored
    // only while its company is active.
    bool activeCompanyOnly = false;
    // Carries money or hours: the plug-in's stop stores it within its bound.
    bool lasting = false;
    // A failure set in the simulator and not yet stored: its aircraft and
    // catalogue code (0: no failure), applied again when the aircraft reloads.
    uint32_t planeId = 0;
    uint32_t ownerId = 0;
    int failureCode = 0;
    // The writes, in units of work of their own; ErrorList on failure.
    std::function<void()> store;
};

// Stores the record now, or keeps it when the database is busy (or a
// caller's unit of work is open on this thread, or its company is not the
// active one). A record kept before it waits its turn: records are stored
// in the order of their events. True when stored or kept; false when its
// store failed for another reason (logged, dropped).
bool StoreOrKeep(KeptRecord record);
// One pass over the kept records, oldest first; a busy database ends the
// pass. The frame loop calls it: at the next frame after a record is kept,
// then once a second while any stays.
void OfferKeptRecords();
// The frame loop of the kept records (registered while any is kept).
float KeptRecordsLoop(float sinceCall, float sinceLoop, int counter, void* ref);
// The plug-in's stop: offers the lasting records and the active company's
// held flight seconds again until stored or the bound is spent; what stays
// is logged record by record.
void StoreKeptRecordsAtStop(int64_t boundNs);
constexpr int64_t kKeptStopBoundNs = 10'000'000'000;

size_t KeptRecordCount();
// Tries to store kept records, counted (tests wait for it).
uint64_t KeptStoreAttempts();
// The catalogue codes of the kept failures of the aircraft.
std::vector<int> KeptFailureCodes(uint32_t planeId, uint32_t ownerId);

// Back to the state at plug-in load: nothing kept.
void ResetKeptRecords();

}  // namespace G_WRAPPER
