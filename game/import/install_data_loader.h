// Fills the install database "init_data" with the world list: the country,
// state and city files of the data folder, the continents, subregions and
// countries of the built-in location table, and the links between them.
// Build mode only: the build-time program tools/initdata runs it; the
// plug-in never starts it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "game/loader_thread.h"
#include "game/worker_types.h"

class InstallDataLoader : public PolledWorker {
public:
    struct CountryRec {
        uint32_t country_citie_id = 0;
        XString country_kz;
        XString country_bez;
    };
    struct StateRec {
        uint32_t state_id = 0;
        uint32_t state_code_id = 0;
        XString state_bez;
        XString country_kz;
    };
    struct CityRec {
        uint32_t citie_id = 0;
        uint32_t state_code_id = 0;
        XString cities_bez;
        double latitude = 0.0;
        double longitude = 0.0;
        XString country_kz;
    };
    struct LocationRecord {
        XString name;
        uint32_t id = 0;
    };
    using LocationList = std::vector<LocationRecord>;

    // joinOnDestroy: the destructor waits for a running thread.
    explicit InstallDataLoader(bool joinOnDestroy);
    ~InstallDataLoader() override;
    InstallDataLoader(const InstallDataLoader&) = delete;
    InstallDataLoader& operator=(const InstallDataLoader&) = delete;

    // The first call starts the thread; 2.0 while it runs, 0.0 once joined.
    float Poll() override;
    static void ThreadMain(InstallDataLoader* owner);

    // The whole run: empties the tables unless [INSTALL] install_init_done
    // is set, reads the files, writes the table's countries, links them.
    void InitInstallData();
    void DeleteData();
    void ReadCityFiles();
    void SetApToDB(const std::vector<CountryRec>& countries, const std::vector<StateRec>& states,
                   const std::vector<CityRec>& cities);
    // Gives every city country, state and city row the id of its country;
    // countries without a line in the country file link nothing.
    void MatchCountryIds();

    void LoadInitialLocData();
    static void CollectCountry(LocationList& list, const char* name);
    static void CollectContinent(LocationList& list, const char* name);
    static void CollectSubregion(LocationList& list, const char* name);
    void CheckAddSubregion(LocationList& subregions);
    void CheckAddContinent(LocationList& continents);
    void CheckAddCountry(LocationList& countries, const LocationList& subregions, const LocationList& continents);
    static bool FindCountryRegion(const XString& name, XString& continent, XString& subregion);

    static constexpr float kPollInterval = 2.0f;

private:
    LoaderThread loader;
    bool joinOnDestroy = false;  // kept; the destructor always joins
};
