// The game driver's flight-loop registrations. Every registration is kept
// with its reference value, so that a stop can end each one exactly.
#pragma once

#include <cstddef>

#include "XPLMProcessing.h"

namespace G_WRAPPER {

// Registers the callback with its reference value; when that pair is already
// registered only its next call is rescheduled (never a second registration).
void RegisterFlightLoop(XPLMFlightLoop_f callback, float firstDelay, void* ref);
// Unregisters the pair; nothing when it is not registered.
void UnregisterFlightLoop(XPLMFlightLoop_f callback, void* ref);
// Unregisters every registration of the callback, whatever its reference.
void UnregisterFlightLoopAll(XPLMFlightLoop_f callback);
bool IsFlightLoopRegistered(XPLMFlightLoop_f callback, void* ref);
size_t RegisteredFlightLoopCount(XPLMFlightLoop_f callback);
size_t RegisteredFlightLoopCount();
// Forgets every registration without telling the simulator (the simulator
// was reset: tests).
void ForgetFlightLoops();

}  // namespace G_WRAPPER
