// Test stand-ins for the game driver's game object and for the shell link
// through which the driver opens the tablet.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "game/game_control.h"
#include "game/game_object.h"
#include "game/shell_link.h"
#include "support/idle_game_object.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace plugintest {

// Records the scene calls; everything else does nothing.
class FakeGameObject : public testsupport::IdleGameObject {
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

    uint8_t SpawnScene(uint32_t id) override {
        if (log_.refuse.count(id)) return 0;
        log_.spawned.push_back(id);
        return 1;
    }
    bool LoadNextScene() override {
        ++log_.scene_loads;
        if (log_.throw_on_load) throw std::runtime_error("broken object file");
        return --log_.scenes_left > 0;
    }
    void RemoveSceneGroup(uint32_t id) override { log_.removed.push_back(id); }

private:
    Log& log_;
};

// Records the tablet pages the driver asks the shell for.
class FakeShellLink : public ShellStandIn {
public:
    void ShowTabletTab(uint32_t tab, bool create) override { tabs.push_back({tab, create}); }
    std::vector<std::pair<uint32_t, bool>> tabs;
};

// Installs both for one test.
class DriverFakes {
public:
    DriverFakes() { InstallShellStandIn(&shell); }
    ~DriverFakes() {
        G_WRAPPER::DestroyGameObject();
        InstallShellStandIn(nullptr);
    }
    DriverFakes(const DriverFakes&) = delete;
    DriverFakes& operator=(const DriverFakes&) = delete;

    FakeShellLink shell;
    FakeGameObject::Log game;

private:
    testsupport::GameFactoryOf factory_{[this] { return std::make_unique<FakeGameObject>(game); }};
    ScopedSeam<GameObjectFactory> factory_seam_{factory_};
};

}  // namespace plugintest
