// The flight state codes of the game object, the reasons a flight is
// aborted and the messages the tablet takes on the same channel as the
// states. The tablet opens the page numbered by the state, and the flight
// callback reports it. Plain enums: the codes travel as integers (callback,
// pages, comparisons such as "kStarted or more").
#pragma once

#include <cstdint>

namespace flight_state {
enum Code : int32_t {
    kNone = 0,     // no flight (after construction, reset or abort)
    kStarted = 5,  // from here on a flight runs; waits or boards
    kPassengerCarSent = 6,
    kPassengerCarDriving = 7,
    kBoarding = 8,  // passengers and cargo at the aircraft
    kLoading = 9,
    kLoadingDone = 10,
    kReady = 11,              // ready for departure, waiting for take-off
    kPassengersOnBoard = 12,  // the player confirms on the tablet
    kShortWait = 13,          // 20 ticks, then ready
    kAirborne = 14,
    kLanded = 15,
    kAtStand = 17,  // the player starts the unloading
    kUnloading = 18,
    kUnloadingDone = 19,
    kCompleteLeg = 20,  // the player confirmed the end of the leg
    kPassengersLeaving = 21,
    kCarLeaving = 22,
    kFinished = 23,     // flight finished at the stand
    kLegRecorded = 29,  // sends the unloading vehicle
    kUnloadCarSent = 52,
    kUnloadCarDriving = 53,
    kInterruptA = 54,  // one call: report, back to the previous state
    kInterruptB = 55,
    kDepartureWait = 498,        // waiting for the boarding time
    kBoardingCheck = 499,        // sends the passenger vehicle when due
    kPayloadByHand = 500,        // the player sets the payload
    kUnloadByHand = 501,         // the player removes the payload
    kDoorsClosedBoarding = 504,  // waiting for open doors before loading
    kAwayFromAirport = 505,      // reported from kArrived only, never stored
    kArrived = 506,              // requirements are checked before unloading
    kRequirementsOpen = 507,     // reported from kArrived only, never stored
    kDoorsClosedUnloading = 508,
    kEmployeeWait = 509,  // the leg's completion waits for the employees
    kAbort = 666,         // the next update aborts; also reported on abort

    // Codes the tablet maps that the game object never stores.
    kAirborneAlias = 16,  // the mission button treats it as kAirborne
    kWaitQuestion = 28,   // "please wait" with the speed question
    kEnginesRunningQuestion = 502,
    kDoorsClosedQuestion = 503,
};
}  // namespace flight_state

// Why a flight is aborted (GameObject::AbortFlight, G_WRAPPER::StopGame).
namespace abort_reason {
enum Code : uint32_t {
    kPluginStop = 0,
    kAborted = 100,        // the player, or a failure in the update loop
    kCrashed = 101,        // noted in [MISC] crashed
    kOtherAircraft = 102,  // the simulator loaded another aircraft
    kShellStop = 666,      // the shell stops while a flight runs
};
}  // namespace abort_reason

// Messages other subsystems send to the tablet (ShowTabletTab); a tablet
// created for one keeps it as its pending message.
namespace tablet_message {
enum Code : uint32_t {
    kFuelRestored = 54,     // fuel changed in flight was put back
    kFuelWarning = 55,      // a refuelling could not be billed
    kMissionReminder = 56,  // accepted missions wait while no flight runs
    // The end of a leg could not be written; the leg stays open for another press.
    kSettleDiskFull = 57,     // the disk holding the databases is full
    kSettleNotWritable = 58,  // the data folder or a database is read-only
    kSettleFailed = 59,       // any other database failure
};
}  // namespace tablet_message
