// The flight phases from standing to standing again, the take-off roll and
// landing samples against the runways around the aircraft with their
// ratings, and the strobe rules on and near the runway. Run by the flight
// recorder on each pass. Main thread only.
#pragma once

#include <vector>

// Phase codes of FlightSessionData::state.
enum FlightPhase : int {
    PHASE_ENGINES_OFF = 5,
    PHASE_ENGINES_ON = 10,
    PHASE_TAXI = 20,
    PHASE_LIFTOFF = 30,
    PHASE_AIRBORNE = 50,
    PHASE_DESCENT_LOW = 60,
    PHASE_APPROACH = 70,
    PHASE_TOUCHDOWN = 80,
    PHASE_ROLLOUT = 90,
    PHASE_STANDING = 100,
};

struct RunwaySample {
    float groundspeed = 0.0f;
    float height = 0.0f;
    float sink_rate = 0.0f;
    bool in_zone = false;
    bool on_runway = false;
    bool runway_data = false;
    bool on_ground = false;
};

// One evaluation: height is the sample's height of the previous pass.
void EvaluateFlightPhase(float height, int& phase, float& interval);
void RecordTakeoffRollSample(float height, bool& runwayData, bool& onRunway);
void EvaluateTakeoffRoll();
void RecordLandingSample(float height);
void EvaluateLanding();
void CheckRunwayStrobes(bool onRunway, float height, bool beforeTakeoff, float groundspeed);

// Recorder start: back to stage 0 with empty lists and cleared marks.
void ResetFlightPhaseState();
// 0 after the start, 1 on the ground before lift-off, 2 airborne, 3 after touchdown.
int GetEvaluationStage();
void SetEvaluationStage(int stage);
const std::vector<RunwaySample>& TakeoffRollSamples();
const std::vector<RunwaySample>& LandingSamples();
