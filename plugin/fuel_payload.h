// The simulator's fuel and payload: reading and writing the tanks, the watch
// that bills a refuelling on the ground and undoes fuel that appears or
// vanishes in the air, fuel flow, and the payload weight.
#pragma once

#include <cstdint>
#include <vector>

// Fills total from the simulator's total fuel and tanks with the nine tank
// values (kg); logs a discrepancy of 0.01 kg or more between the two.
// Returns total.
float CheckFuelData(float& total, std::vector<float>& tanks);

// Compares the simulator's fuel with the fuel last recorded for the
// simulator aircraft record and records, bills or undoes the change.
void RefeshFuelData(bool force, float elapsedSeconds);

// Adds fuel bought by the game to the tanks the aircraft has, in proportion
// to their capacity and never beyond it. A negative amount is taken out, an
// even share from each tank that holds fuel, none below 0.
void AddFuelLoad(double kilograms);

// Sum of the eight engines' fuel flows (kg/s).
double GetTotalFuelFlow();
bool IsEngineRunning();

// Sets the payload (kg) and returns the former one in previous.
void ExchangePayloadWeight(double kilograms, double& previous);
double GetPayloadWeight();

// The plane id the fuel was last recorded for (0 at plug-in start).
uint32_t& LastFuelPlaneId();
