#include "game/import/import_workers.h"

#include <memory>

#include "game/import/db_init_thread.h"
#include "game/worker_types.h"

void InstallImportWorkers()
{
    WorkerFactories factories = G_WRAPPER::GetWorkerFactories();
    factories.db_init = [](bool) { return std::make_unique<DBInitThread>(); };
    G_WRAPPER::SetWorkerFactories(std::move(factories));
}
