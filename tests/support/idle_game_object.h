// A game object that does nothing and answers no, zero or empty everywhere:
// test fakes derive from it and override only what they watch.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/game_object.h"

namespace testsupport {

class IdleGameObject : public GameObject {
public:
    int32_t GetGameState() const override { return 0; }
    void SetGameState(uint32_t) override {}
    void FinishLeg() override {}
    uint32_t Load(std::vector<uint32_t>&, airport_location&, airport_location&) override { return 0; }
    float GameUpdateLoop(float, float, int32_t, void*) override { return 0.0f; }
    void AbortFlight(uint32_t) override {}
    void ClearFlightCallback() override {}
    void SetArrivedAlways() override {}
    void SkipPassengerVehicle() override {}
    bool StartLeg(const FlightCallback&, ActiveLegInfo&) override { return false; }
    void GetRequirements(std::vector<MissionRequirement>&) override {}
    uint32_t GetLegLocations(std::vector<uint32_t>&, airport_location&, airport_location&, uint32_t&) override {
        return 0;
    }
    bool IsOnMissionAirport(double, double, uint8_t*, uint8_t*, uint8_t*) override { return false; }
    bool CheckLocationIcao(double, double) override { return false; }
    void SetTakenOff() override {}
    void SetLanded(double) override {}
    void SetArrived(const FlightSessionData&) override {}
    void ShowTablet() override {}
    void StartGameCamera() override {}
    void StartRequirementObjects() override {}
    void MarkRequirement14Done() override {}
    void StartRequirement14Timer() override {}
    void ResetRequirement14Timer() override {}
    void RemoveWorldObjects() override {}
    void ResetVehicleRoutes() override {}
    void ShowPreviewObject(const XString&, double, double, double, double) override {}
    void RemovePreviewObject() override {}
    uint8_t SpawnScene(uint32_t) override { return 0; }
    void PlaceSceneObject(int32_t, int32_t, double, double, double, double) override {}
    bool LoadNextScene() override { return false; }
    void PreviewSceneFile(const XString&, float) override {}
    void PlacePaxAndCargo(const XString&, uint32_t, uint32_t, uint32_t, uint8_t, std::vector<int32_t>&) override {}
    void PlaceRampStatics(uint8_t) override {}
    void SetObjectData(const DataCont&, uint8_t) override {}
    void RemovePaxAndCargoObjects() override {}
    void RemoveSceneGroup(uint32_t) override {}
    void ClearSceneObjects() override {}
    void RemoveSceneObject(uint32_t) override {}
    bool StartEmergencyScene(const XString&, const XString&) override { return false; }
    void SetSceneText(const XString&) override {}
    XString GetStatusText() const override { return {}; }
    bool IsRouteCalcRunning() const override { return false; }
    bool GetSessionFlagA() const override { return false; }
    bool IsDeparturePhaseReached() const override { return false; }
    bool GetSessionFlagB() const override { return false; }
};

// Makes the game objects of a test with a function; install it with
// ScopedSeam<GameObjectFactory>.
class GameFactoryOf : public GameObjectFactory {
public:
    explicit GameFactoryOf(std::function<std::unique_ptr<GameObject>()> make) : make_(std::move(make)) {}
    std::unique_ptr<GameObject> MakeGameObject() override { return make_(); }

private:
    std::function<std::unique_ptr<GameObject>()> make_;
};

}  // namespace testsupport
