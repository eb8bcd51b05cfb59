// Whether a change of the fuel on board is more than the engines can have
// burnt in the time.
#pragma once

// seconds: time between the two readings; a, b: the two fuel totals (kg).
// False when their whole-kilogram parts are equal; otherwise true when those
// differ by more than twice the current total fuel flow over the time plus a
// tolerance by the loaded aircraft's maximum weight (5 to 50 kg).
bool IsFuelJump(float seconds, float a, float b);

// The tolerance (kg) for an aircraft of that maximum weight (kg).
int FuelJumpTolerance(float maxWeight);
