// The flight schedule's computation, shared by the schedule window, its
// dialog form and the tablet's real-time planning: the accepted contracts
// become timed legs in up to six variants in the working tables
// tt_missions_legs and tt_miss_legs_parking; accepting one variant writes it
// into the contracts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/mission_leg.h"

class FlightSheduleCore {
public:
    FlightSheduleCore() = default;
    FlightSheduleCore(const FlightSheduleCore&) = delete;
    FlightSheduleCore& operator=(const FlightSheduleCore&) = delete;
    // Clears the working tables unless a variant was accepted or a derived
    // close cleared them; nothing escapes.
    virtual ~FlightSheduleCore();

    // Working tables.
    void AddLeg(uint32_t legId, uint32_t legPosId, XDateTime timeFrom, XDateTime timeTo, XDateTime flightTime,
                const MissionLeg& leg, bool emptyFlight, const XString& wpName);
    void AddParkingTime(uint32_t legId, uint32_t legPosId, const XString& icao, double parkingHours,
                        XDateTime timeFrom, XDateTime timeTo);
    void ClearLegs();

    // Timing and variants.
    void SetLights(std::vector<MissionLeg>& legs);
    void GetRandomStartTime(const MissionLeg& leg, uint32_t& hour, uint32_t& minute);
    uint32_t AddLegs(std::vector<MissionLeg>& legs, bool accept);

    // Round trips, the driver and acceptance.
    void BuildShedule(bool accept);
    bool CheckIfLegs(std::vector<MissionLeg>& legs);
    uint32_t AddNoLegs(std::vector<MissionLeg>& legs, bool accept);
    void AcceptLegs(uint32_t legPosId);

    uint32_t MaxType() const { return maxType_; }
    uint32_t VariantCount() const { return variantCount_; }
    uint32_t CurrentVariant() const { return currentVariant_; }
    void SetCurrentVariant(uint32_t n) { currentVariant_ = n; }
    const std::vector<SheduleVariant>& Variants() const { return variants_; }
    bool Accepted() const { return accepted_; }

protected:
    // The route of the accepted contracts (a route builder on the stack).
    virtual void CalcRoute(std::vector<MissionLeg>& legs);
    // Estimated minutes for the distance (km) with the aircraft.
    virtual double EstimateMinutes(const AircraftData& aircraft, double distanceKm);

    uint32_t maxType_ = 0;
    uint32_t variantCount_ = 6;
    uint32_t currentVariant_ = 1;
    std::vector<SheduleVariant> variants_;
    bool accepted_ = false;
    // Set by a derived close that has already cleared the working tables.
    bool clearedOnClose_ = false;

private:
    // Single-variant mode: one variant whose first departure follows the clock.
    bool SingleVariant() const;
    // First departure of the next variant (its number is variants made + 1);
    // records the variant unless single.
    XDateTime FirstDeparture(const MissionLeg& first, const AircraftData& aircraft, bool single,
                             std::vector<uint32_t>& hoursUsed, uint32_t variant);
    // The ground stop after a leg that arrived at arrival at icao: writes its
    // parking row and returns the next departure.
    XDateTime StopAfter(const MissionLeg& flags, const AircraftData& aircraft, XDateTime arrival, uint32_t legId,
                        uint32_t variant, const XString& icao);
    // Sorts the variant list by start hour and numbers it for paging.
    void OrderVariants();
};
