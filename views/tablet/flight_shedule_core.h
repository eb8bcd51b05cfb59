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
#include "game/aircraft_position.h"
#include "game/mission_leg.h"

// What a schedule build reads of the simulator thread's state, taken there
// (Take) so that the build itself can run on another thread.
struct SheduleInputs {
    AircraftData aircraft;
    G_WRAPPER::AircraftPosition position;
    airport_location here;
    // The game's date-time plus the time machine's offset (seconds).
    XDateTime now;
    int64_t timeOffset = 0;
    bool realTime = false;
    int32_t account = 0;
    // Simulator thread.
    static SheduleInputs Take();
};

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

    // Builds from these inputs instead of the simulator thread's state (the
    // build then runs on any thread).
    void UseInputs(const SheduleInputs& in);
    // Takes over the variants of a schedule built elsewhere; its working
    // tables now belong to this one (built no longer clears them).
    void AdoptBuilt(FlightSheduleCore& built);
    // Built elsewhere and adopted: the form shows it without building.
    bool Prebuilt() const { return prebuilt_; }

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
    // The inputs given by UseInputs, else the simulator thread's values.
    AircraftData InAircraft() const;
    G_WRAPPER::AircraftPosition InPosition() const;
    int32_t InAccount() const;
    bool hasInputs_ = false;
    SheduleInputs inputs_;
    bool prebuilt_ = false;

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
