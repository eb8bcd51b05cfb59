// A stand-in for the whole shell: every area's seam in one object, for
// fixtures whose fakes span several areas. InstallShellStandIn installs it
// for every area (null restores the neutral bodies); ScopedShellStandIn does
// so for its lifetime and puts the previous implementations back afterwards.
#pragma once

#include <tuple>

#include "core/seam.h"
#include "game/shell_link.h"

class ShellStandIn : public ShellNotices,
                     public ShellStages,
                     public ShellGameLoop,
                     public ShellTime,
                     public ShellWindows,
                     public ShellFlightRecord,
                     public ShellCamera,
                     public ShellSimData,
                     public ShellAircraft,
                     public ShellAircraftSystems,
                     public ShellSound {};

inline void InstallShellStandIn(ShellStandIn* shell)
{
    Seam<ShellNotices>::Install(shell);
    Seam<ShellStages>::Install(shell);
    Seam<ShellGameLoop>::Install(shell);
    Seam<ShellTime>::Install(shell);
    Seam<ShellWindows>::Install(shell);
    Seam<ShellFlightRecord>::Install(shell);
    Seam<ShellCamera>::Install(shell);
    Seam<ShellSimData>::Install(shell);
    Seam<ShellAircraft>::Install(shell);
    Seam<ShellAircraftSystems>::Install(shell);
    Seam<ShellSound>::Install(shell);
}

class ScopedShellStandIn {
public:
    explicit ScopedShellStandIn(ShellStandIn& shell) { InstallShellStandIn(&shell); }
    ~ScopedShellStandIn()
    {
        std::apply([](auto*... previous) { (Restore(previous), ...); }, previous_);
    }
    ScopedShellStandIn(const ScopedShellStandIn&) = delete;
    ScopedShellStandIn& operator=(const ScopedShellStandIn&) = delete;

private:
    template <class Port>
    static void Restore(Port* previous)
    {
        Seam<Port>::Install(previous);
    }
    std::tuple<ShellNotices*, ShellStages*, ShellGameLoop*, ShellTime*, ShellWindows*, ShellFlightRecord*,
               ShellCamera*, ShellSimData*, ShellAircraft*, ShellAircraftSystems*, ShellSound*>
        previous_{Seam<ShellNotices>::Installed(),  Seam<ShellStages>::Installed(),
                  Seam<ShellGameLoop>::Installed(), Seam<ShellTime>::Installed(),
                  Seam<ShellWindows>::Installed(),  Seam<ShellFlightRecord>::Installed(),
                  Seam<ShellCamera>::Installed(),   Seam<ShellSimData>::Installed(),
                  Seam<ShellAircraft>::Installed(), Seam<ShellAircraftSystems>::Installed(),
                  Seam<ShellSound>::Installed()};
};
