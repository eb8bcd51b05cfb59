// The aircraft's live position: one record, written by the shell (each
// flight-recorder pass and on demand) and read by every game user through
// one getter.
// Safe to read from any thread.
#pragma once

namespace G_WRAPPER {

struct AircraftPosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;  // magnetic
    bool operator==(const AircraftPosition&) const = default;
};

AircraftPosition CurrentAircraftPosition();
void SetAircraftPosition(const AircraftPosition& position);
// The per-frame refresh: keeps the previous value while a reader holds it.
void TrySetAircraftPosition(const AircraftPosition& position);
void ResetAircraftPositionState();

}  // namespace G_WRAPPER
