#include "game/import/import_workers.h"

#include <memory>

#include "game/import/airplane_loader.h"
#include "game/import/airport_loader.h"
#include "game/import/citie_loader.h"
#include "game/import/db_init_thread.h"
#include "game/import/install_data_loader.h"
#include "game/import/object_loader.h"

std::unique_ptr<DBInitWorker> ImportWorkers::MakeDBInit(bool)
{
    return std::make_unique<DBInitThread>();
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeInstallData()
{
    return std::make_unique<InstallDataLoader>(false);
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeCities()
{
    return std::make_unique<CitieLoader>();
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeAirports()
{
    return std::make_unique<AirportLoader>();
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeAirplanes()
{
    return std::make_unique<AirplaneLoader>();
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeObjectFiles(bool check)
{
    return std::make_unique<ObjectLoader>(check);
}

std::unique_ptr<PolledWorker> ImportWorkers::MakeAirportData()
{
    return airportData ? airportData() : nullptr;
}
