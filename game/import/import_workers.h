// The world data import's workers, as the game driver creates them.
#pragma once

#include <functional>
#include <memory>

#include "game/worker_types.h"

// Creates the database initialisation job (DBInitThread), the city loader,
// the install data loader, the airport and aircraft imports and the object
// sync. The economy's refresh worker lives above this folder's reach: the
// plug-in start hands its maker in. Installed as Seam<WorkerFactory>.
class ImportWorkers : public WorkerFactory {
public:
    using Maker = std::function<std::unique_ptr<PolledWorker>()>;

    std::unique_ptr<DBInitWorker> MakeDBInit(bool flightRecordOpen) override;
    std::unique_ptr<PolledWorker> MakeInstallData() override;
    std::unique_ptr<PolledWorker> MakeCities() override;
    std::unique_ptr<PolledWorker> MakeAirports() override;
    std::unique_ptr<PolledWorker> MakeAirplanes() override;
    std::unique_ptr<PolledWorker> MakeObjectFiles(bool check) override;
    // The maker handed in; null without one.
    std::unique_ptr<PolledWorker> MakeAirportData() override;

    void SetAirportDataMaker(Maker maker) { airportData = std::move(maker); }

private:
    Maker airportData;
};
