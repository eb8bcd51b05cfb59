// The condition of the aircraft's systems, the clock that rolls condition
// failures while flying, repairs and the annual inspection. Systems
// (condition types): 1 powerplant, 2 controls, 3 gear, 4 cabin, 5 fuselage,
// 6 electric. The condition state belongs to the simulator thread.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Reloads the six condition values of the current aircraft. Throws ErrorList.
void CheckCondition();
// Zeroes the countdowns; with the simulator's failures on (and not left to
// the maintenance plug-in) reloads the conditions, with elapsed <= 0.0 the
// countdowns too, and caps the countdown of every system at 60 or below.
// A failed read (a busy database) leaves the countdowns unknown, not 0: the
// clock reads them again before its next tick. Throws ErrorList.
void SetAirplaneCondition(double elapsed);
// SetAirplaneCondition in two halves, so that its reads and writes can run
// on a worker inside the caller's unit: the first (any thread) returns the
// values the state takes, the second (simulator thread) gives them to it.
struct ConditionAfterLeg {
    std::array<double, 6> condition{};
    std::array<double, 6> countdown{};
    bool loaded = false;  // the conditions were read (else they stay)
};
ConditionAfterLeg ReadAirplaneCondition(double elapsed);
void TakeAirplaneCondition(const ConditionAfterLeg& values);
// The failure clock: every 1200 s of eligible time takes 1/3 off the
// countdown of each system at 60 or below and rolls one system whose
// countdown has run out. Eligible: an owned aircraft, the simulator running,
// maintenance and the simulator's failures on.
void UpdateConditionClock(AircraftData& rec);
// One failure roll for the first system (1..6) whose countdown has run out.
void TriggerConditionFailure();
// Lowers the countdown to the cap of the condition and stores it for the
// system (1..6; others do nothing). Throws ErrorList.
void SetConditionFailureTrigger(double condition, double& countdown, uint32_t system);
// The same for the clock: the countdown is stored for the aircraft and
// company of now, or kept while the database is busy (a newer countdown of
// the system replaces a kept one). Never throws.
void KeepCountdown(double condition, double& countdown, uint32_t system);
// Adds delta to one condition of the aircraft, at most 99.0. Throws ErrorList.
void SetCondition(uint32_t system, uint32_t planeId, uint32_t ownerId, uint32_t accountId, double delta);

// Repairs one found failure (status 1): false when there is none. The
// status, the condition it restores, the repair invoice and the deletion of
// invoiced rows change together or not at all. Throws ErrorList.
bool RepairFailure(uint32_t planeId, uint32_t ownerId, uint32_t failureId);
// Repairs every found failure of the aircraft in the same way; true.
bool RepairFailure(uint32_t planeId, uint32_t ownerId);
// Books a repair the maintenance plug-in reported for the current aircraft
// (amount in US dollars) as a charge of its cost, whatever its sign, to the
// aircraft and company of the report: a busy database keeps it until it is
// booked (StoreOrKeep). A non-finite amount is logged and books nothing
// (false); false too when the booking was refused otherwise (logged).
bool RepairFailure(const XString& description, double amountUsd);

// 2 when a failure of type 2 is stored for the aircraft, else the type of
// the last row read, 0 when none (also after a failure, which is logged).
int32_t CheckStoredFailures(uint32_t planeId, uint32_t ownerId);
// The annual inspection is due: more than 110 hours logged since the last
// one (the first two decimals of the hours count as minutes). remaining
// receives 100 minus those hours. False while the maintenance plug-in does
// the annual inspection, without a row, and after a failure (logged).
bool InspectionNeedet(const AircraftData& aircraft);
bool InspectionNeedet(const AircraftData& aircraft, double& remaining);

// Mark the model's door, fuel or weight data unusable in the record, in the
// current aircraft and in ts_planes (kept while the database is busy; any
// other failure is logged).
void SetApDoorNotWorking(AircraftData& aircraft);
void SetApFuelNotWorking(AircraftData& aircraft);
void SetApWeightNotWorking(AircraftData& aircraft);

// The in-memory condition values and countdowns (index = system - 1).
std::array<double, 6> GetConditionValues();
std::array<double, 6> GetConditionCountdowns();
// Back to the state at plug-in load: everything 0, no tick yet.
void ResetAircraftConditionState();

}  // namespace G_WRAPPER
