// The world data import's workers, as the game driver creates them.
#pragma once

#include "game/worker_types.h"

// Creates the database initialisation job (DBInitThread), the city loader,
// the install data loader and the airport import. The plug-in start installs it as
// Seam<WorkerFactory>.
class ImportWorkers : public WorkerFactory {
public:
    std::unique_ptr<DBInitWorker> MakeDBInit(bool flightRecordOpen) override;
    std::unique_ptr<PolledWorker> MakeInstallData() override;
    std::unique_ptr<PolledWorker> MakeCities() override;
    std::unique_ptr<PolledWorker> MakeAirports() override;
};
