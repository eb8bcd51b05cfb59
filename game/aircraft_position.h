// The aircraft's live position: one record, written by the shell (each
// flight-recorder pass and on demand) and read by every game user through
// one getter. There is no other copy: a job that runs on a thread of its
// own takes a snapshot of it when it is queued.
// Reads take no lock and never wait (any thread, the simulator's included);
// writers take turns, and the per-frame refresh keeps the previous value
// rather than wait for another writer.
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
// The per-frame refresh: keeps the previous value while another writer writes.
void TrySetAircraftPosition(const AircraftPosition& position);
void ResetAircraftPositionState();

}  // namespace G_WRAPPER
