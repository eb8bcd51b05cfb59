// The rows the game itself supplies to its master tables: currencies,
// languages, mission types, requirement types and their assignments.
#pragma once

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

}  // namespace seed
