// What the rest of the shell asks of the flight recorder (implemented in
// plugin/flight_recorder.cpp): whether it follows a leg and whether it
// keeps the fuel itself.
#pragma once

bool IsFlightRecorderRunning();
// Whether the recorder keeps the fuel itself (engines running or airborne);
// the aircraft refresh leaves the fuel alone meanwhile.
bool IsFuelTrackingActive();
