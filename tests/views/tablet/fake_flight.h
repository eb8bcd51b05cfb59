// A flight in progress for the tablet tests: a game object whose state,
// requirement list, route calculation and first session flag the test sets,
// made the game's object while the guard lives.
#pragma once

#include <memory>
#include <vector>

#include "game/game_control.h"
#include "game/mission_requirement.h"
#include "support/idle_game_object.h"
#include "support/seams.h"

namespace dialogtest {

struct FlightProbe {
    int32_t state = 0;
    std::vector<MissionRequirement> requirements;
    bool routeCalc = false;
    bool flagA = false;
    int worldObjectsRemoved = 0;
    int routesReset = 0;
    std::vector<XString> finedPlaces;
    uint32_t finedFlight = 0;
};

class FakeFlight : public testsupport::IdleGameObject {
public:
    explicit FakeFlight(FlightProbe& p) : p_(p) {}
    int32_t GetGameState() const override { return p_.state; }
    void SetGameState(uint32_t code) override { p_.state = static_cast<int32_t>(code); }
    void GetRequirements(std::vector<MissionRequirement>& out) override { out = p_.requirements; }
    std::vector<XString> GetFinedPlaces(uint32_t flightId) const override {
        return flightId == p_.finedFlight ? p_.finedPlaces : std::vector<XString>();
    }
    bool IsRouteCalcRunning() const override { return p_.routeCalc; }
    bool GetSessionFlagA() const override { return p_.flagA; }
    void RemoveWorldObjects() override { ++p_.worldObjectsRemoved; }
    void ResetVehicleRoutes() override {
        ++p_.routesReset;
        p_.routeCalc = false;
    }

private:
    FlightProbe& p_;
};

class FlightInProgress {
public:
    explicit FlightInProgress(FlightProbe& p)
        : factory_([&p] { return std::make_unique<FakeFlight>(p); }), seam_(factory_) {
        std::vector<uint32_t> ids;
        airport_location from, to;
        G_WRAPPER::StartGame(ids, from, to);  // Load answers 0: no loop runs
    }
    ~FlightInProgress() { G_WRAPPER::DestroyGameObject(); }
    FlightInProgress(const FlightInProgress&) = delete;
    FlightInProgress& operator=(const FlightInProgress&) = delete;

private:
    testsupport::GameFactoryOf factory_;
    ScopedSeam<GameObjectFactory> seam_;
};

}  // namespace dialogtest
