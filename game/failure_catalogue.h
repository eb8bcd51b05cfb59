// The failure catalogue: which simulator failure is recorded under which
// code, with its failure type, repair price and text. Generated from the
// failure table by tools/failure_catalogue/gen_failure_catalogue.py.
#pragma once

#include <cstdint>

struct FailureCatalogueEntry {
    uint32_t code;         // failure_id of the record (2..742)
    const char* data_ref;  // after "sim/operation/failures/"
    int32_t slot;          // the data reference's place in FailureFlags
    uint32_t failure_type; // 1 lighter, 2 heavier, 666 separation
    double repair_price;   // euros
    const char* text;      // Windows-1252
};

constexpr int kFailureCatalogueSize = 614;
// In ascending code order.
extern const FailureCatalogueEntry kFailureCatalogue[kFailureCatalogueSize];
