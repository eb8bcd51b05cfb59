// Test stand-ins for the game driver's game object and for the shell link
// through which the driver opens the tablet.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "game/game_control.h"
#include "game/game_object.h"
#include "game/shell_link.h"

namespace plugintest {

// Records the scene calls; everything else does nothing.
class FakeGameObject : public GameObject {
public:
    struct Log {
        std::vector<uint32_t> spawned;
        std::vector<uint32_t> removed;
        std::set<uint32_t> refuse;  // scenes whose spawn fails
        int scenes_left = 0;        // LoadNextScene answers true while > 0
        int scene_loads = 0;
        bool throw_on_load = false;
    };
    explicit FakeGameObject(Log& log) : log_(log) {}

    int32_t GetGameState() const override { return 0; }
    void SetGameState(uint32_t) override {}
    void StoreGameState(uint32_t) override {}
    uint32_t Load(uint32_t, uint32_t, uint32_t) override { return 0; }
    float GameUpdateLoop(float, float, int32_t, void*) override { return 0.0f; }
    void AbortFlight(uint32_t) override {}
    void ClearFlightCallback() override {}
    void CloseFlight() override {}
    void ContinueAfterWait() override {}
    bool GetActiveLeg(const CompletionCallback&, ActiveLegInfo&) override { return false; }
    bool IsOnMissionAirport(double, double, uint8_t*, uint8_t*, uint8_t*) override { return false; }
    bool CheckPositionAgainstMission(double, double) override { return false; }
    void SetFlightStart(double, double, float) override {}
    void SetFlightEnd(double, double, float, double) override {}
    void StoreFlightData(double, double, uint8_t, const FlightSessionData&) override {}
    void ShowTabletForState() override {}
    void StartGameCamera() override {}
    void StartRequirementObjects() override {}
    void MarkRequirement14Done() override {}
    void StartRequirement14Timer() override {}
    void ResetRequirement14Timer() override {}
    void RemoveWorldObjects() override {}
    void ResetVehicleRoutes() override {}
    void ShowPreviewObject(const XString&, double, double, double, double) override {}
    void RemovePreviewObject() override {}
    uint8_t SpawnScene(uint32_t id) override {
        if (log_.refuse.count(id)) return 0;
        log_.spawned.push_back(id);
        return 1;
    }
    void PlaceSceneObject(int32_t, int32_t, double, double, double, double) override {}
    bool LoadNextScene() override {
        ++log_.scene_loads;
        if (log_.throw_on_load) throw std::runtime_error("broken object file");
        return --log_.scenes_left > 0;
    }
    void PreviewSceneFile(const XString&, float) override {}
    void PlacePaxAndCargo(const XString&, uint32_t, uint32_t, uint32_t, uint8_t) override {}
    void PlaceRampStatics(uint8_t) override {}
    void SetObjectData(const DataCont&, uint8_t) override {}
    void RemovePaxAndCargoObjects() override {}
    void RemoveSceneGroup(uint32_t id) override { log_.removed.push_back(id); }
    void ClearSceneObjects() override {}
    void RemoveSceneObject(uint32_t) override {}
    bool StartEmergencyScene(const XString&, const XString&) override { return false; }
    void SetSceneText(const XString&) override {}
    XString GetStatusText() const override { return {}; }
    bool IsRouteCalcRunning() const override { return false; }
    bool GetFlagA() const override { return false; }
    bool GetFlagB() const override { return false; }
    bool GetFlagC() const override { return false; }

private:
    Log& log_;
};

// Records the tablet pages the driver asks the shell for.
class FakeShellLink : public ShellLink {
public:
    void ShowTabletTab(uint32_t tab, bool create) override { tabs.push_back({tab, create}); }
    std::vector<std::pair<uint32_t, bool>> tabs;
};

// Installs both for one test.
class DriverFakes {
public:
    DriverFakes() {
        G_WRAPPER::SetShellLink(&shell);
        G_WRAPPER::SetGameObjectFactory([this] { return std::make_unique<FakeGameObject>(game); });
    }
    ~DriverFakes() {
        G_WRAPPER::DestroyGameObject();
        G_WRAPPER::SetGameObjectFactory({});
        G_WRAPPER::SetShellLink(nullptr);
    }
    DriverFakes(const DriverFakes&) = delete;
    DriverFakes& operator=(const DriverFakes&) = delete;

    FakeShellLink shell;
    FakeGameObject::Log game;
};

}  // namespace plugintest
