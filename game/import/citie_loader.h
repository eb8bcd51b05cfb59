// Copies the states and cities of the continents marked for loading from the
// install database into the location database, table by table, whenever
// their counts for those continents differ.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "game/loader_thread.h"
#include "game/worker_types.h"

class CitieLoader : public PolledWorker {
public:
    CitieLoader() = default;
    // Waits for a running thread.
    ~CitieLoader() override;
    CitieLoader(const CitieLoader&) = delete;
    CitieLoader& operator=(const CitieLoader&) = delete;

    // The first call starts the thread; 2.0 while it runs, 0.0 once joined.
    float Poll() override;
    static void LoadCities(CitieLoader* owner);
    // The copy; failures reach only the logs.
    void LoadCitiesFromFile();
    // The continents marked for loading in the location database.
    void GetAllowedCountrys();

    const std::vector<uint32_t>& AllowedContinents() const { return allowedContinents; }

    static constexpr float kPollInterval = 2.0f;

private:
    LoaderThread loader;
    std::vector<uint32_t> allowedContinents;
};
