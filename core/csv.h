// Semicolon-separated tables: a "[table; col; ...]" header line names the
// columns of the data lines that follow it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"

struct CsvColumn {
    int32_t index = 0;
    XString name;
    XString value;
};

struct CsvRow {
    XString table;
    std::vector<CsvColumn> columns;
    // The data line's number in the file (from 1) and how many fields it
    // held: fewer than the columns means values kept from the line before.
    int32_t line = 0;
    int32_t fields = 0;
};

class CSVImportExport {
public:
    CSVImportExport() = default;
    virtual ~CSVImportExport() = default;

    // An unreadable file gives no rows and true; false when reading failed
    // part-way (the rows read so far stay).
    bool ReadCsvFile(XString path, std::vector<CsvRow>& rows);
};
