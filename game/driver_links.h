// Game-driver operations that live with the account, mission and database
// maintenance code. That code installs them with SetDriverLinks; an empty
// entry is skipped (the account set-up then reports that it did not run).
#pragma once

#include <functional>

#include "core/records.h"

struct DriverLinks {
    std::function<void()> set_act_account;
    std::function<void()> erase_pending_missions;
    std::function<void()> erase_pending_invoices;
    std::function<void()> check_set_account;
    std::function<bool()> pre_check_db;
    std::function<bool()> check_last_sync;
    std::function<bool()> check_if_missions;
    // A copy of the current aircraft record.
    std::function<AircraftData()> current_aircraft;
    // Sound system start (when sound is on) and release.
    std::function<void()> init_sound_systems;
    std::function<void()> kill_sound_systems;
    // Nearby-location thread: asks it to stop and joins it.
    std::function<void()> stop_location_thread;
};

namespace G_WRAPPER {

void SetDriverLinks(DriverLinks links);
const DriverLinks& GetDriverLinks();

}  // namespace G_WRAPPER
