#include "views/company/airplane_status.h"

#include "core/units.h"

namespace airplane_status {

int UsedHours(double flighthours, double lastAnnual) {
    const double since = flighthours - lastAnnual;
    return static_cast<int>(since) + global_get_two_decimals(since) / 60;
}

Panel Evaluate(const Input& in) {
    Panel p;
    const bool repAnnualOff = in.isRep && !in.repAnnualOn;
    if (!in.maintenanceOn || (in.isRep && in.repMaintenanceOn)) {
        p.hoursLeft = 0.0;
        p.annualEnabled = true;
    } else {
        p.hoursLeft = 100.0 - UsedHours(in.flighthours, in.lastAnnual);
        switch (in.failureState) {
            case 0:
                p.apStatus = 0;
                break;
            case 1:
                p.failureBlink = true;
                p.apStatus = 3;
                p.infoText = 1260;
                break;
            case 2:
                p.failureBlink = true;
                p.apStatus = 2;
                p.infoText = 1261;
                break;
            default:
                break;
        }
        for (double c : in.conditions)
            if (c <= 50.0) p.damageWarning = true;
        if (repAnnualOff) {
            p.infoText = 0;
        } else if (p.hoursLeft < 5.0) {
            p.hoursColour = HoursColour::Red;
            p.damageWarning = true;
            if (in.failureState <= 0) {
                p.apStatus = 1;
                p.infoText = 1262;
            }
        } else if (p.hoursLeft <= 50.0) {
            p.hoursColour = HoursColour::Orange;
        } else if (p.hoursLeft <= 100.0) {
            p.hoursColour = HoursColour::Theme;
        }
        p.annualEnabled = p.hoursLeft <= 20.0;
    }
    if (repAnnualOff) p.annualEnabled = false;
    return p;
}

bool IsLoadedHere(uint32_t loadedPlaneId, uint32_t rowPlaneId, double distanceKm) {
    return distanceKm <= 4.0 && loadedPlaneId == rowPlaneId;
}

}  // namespace airplane_status
