// The lists that producers on other threads hand to the views: the employee
// flights (employee worker -> maps), the employee route keys (employee job
// search -> main company window), the airports where employees found no
// fuel (job search -> main window) and the pending chat records (chat view).
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/employee_flight_data.h"

// The map layer's name for the published record.
using MapEmployeePosition = EmployeeFlightData;

// One pending chat message.
struct ChatRecord {
    int64_t sender_id = 0;
    XString text;
    XString sender_name;
    XDateTime time;
};

namespace G_WRAPPER {

// Replaces the published flights with a copy (employee thread; waits for the list).
void SetEmployeePositions(const std::vector<EmployeeFlightData>& flights);
// Replaces out with a copy of the published flights: 0. Never waits: while
// the list is being written, 3 and out unchanged.
int32_t GetEmployeePositions(std::vector<EmployeeFlightData>& out);

// Takes a list's guard for the caller until the lock is dropped (waits),
// so that a producer can change the list over several steps while the
// readers skip it.
std::unique_lock<std::mutex> HoldEmployeePositions();
std::unique_lock<std::mutex> HoldEmployeeRouteKeys();

// Adds the key unless it is listed (exact match), or removes its first match.
void SetEmployeeRouteKey(XString key, bool add);
// Empties out; false while the key list is being changed or when it is
// empty, else true with a copy of the keys. Never waits.
bool GetEmployeeRouteKeys(std::vector<XString>& out);

// Moves the pending chat records into out (its old content goes) and
// empties the pending list.
void TakeChatMessages(std::vector<ChatRecord>& out);
// Replaces the pending chat records with a copy.
void SetChatMessages(const std::vector<ChatRecord>& records);

// Adds the airport where an employee found no fuel unless it is listed
// (exact match), or removes it (employee thread; waits for the list).
void SetNoFuelAirport(XString icao, bool add);
// Empties out; false while the list is being changed or when it is empty,
// else true with a copy of the airports. Never waits.
bool GetNoFuelAirports(std::vector<XString>& out);

// Every list empty (plug-in stop and tests).
void ResetHandoverLists();

}  // namespace G_WRAPPER
