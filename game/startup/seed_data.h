// The rows the game itself supplies to its master tables: currencies,
// languages, mission types, requirement types and their assignments.
#pragma once

#include <cstdint>

#include <string>

#include "core/datacont.h"

// One row of a seed table: up to seven values and the end mark.
struct SeedRow {
    DataCont values[7];
    bool end = false;
};

namespace seed {

// Each table ends with a row whose end flag is set.
const SeedRow* Currencies();
const SeedRow* Languages();
const SeedRow* MissionTypes();
const SeedRow* MissionTypeNames();
const SeedRow* RequirementTypes();
const SeedRow* RequirementTypeNames();
const SeedRow* RequirementsOfMissionTypes();

// Rows before the end row.
int RowCount(const SeedRow* table);

// One table the game fills with built-in rows: its columns in the order of
// the rows' values, how many leading columns make a row's key, and the
// failure code and name of the loader that fills it.
struct SeedTable {
    const char* table;
    const SeedRow* (*rows)();
    const char* columns[4];
    int columnCount;
    int keyCount;
    uint32_t failureCode;
    const char* loader;
};

// The seeded tables in start-up order; ends with a null table name.
const SeedTable* Tables();
// The entry of `table`; null when the table has no built-in rows.
const SeedTable* Find(const std::string& table);

}  // namespace seed
