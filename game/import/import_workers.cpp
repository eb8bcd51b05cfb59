#include "game/import/import_workers.h"

#include <memory>

#include "game/import/db_init_thread.h"

std::unique_ptr<DBInitWorker> ImportWorkers::MakeDBInit(bool)
{
    return std::make_unique<DBInitThread>();
}
