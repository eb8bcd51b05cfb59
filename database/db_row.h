// Result rows of a query: a row of cells, each cell a value with its column name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/datacont.h"

struct DBField {
    DBField() : value(0) {}

    DataCont value;
    // The result name; for "t.price" the part after the first ".".
    std::string colName;
    // For "t.price" the part before the first "."; otherwise empty.
    std::string tableName;
    // A DataCont type code where a builder of cells sets it; 0 from the readers.
    int32_t colType = 0;
    int16_t colIndex = -1;
    uint8_t flag = 0;
};

struct DBRow {
    // Destroys the cells (keeping the storage), index -1.
    void Reset()
    {
        cells.clear();
        rowIndex = -1;
        flag = 0;
    }

    int32_t flag = 0;
    int32_t rowIndex = -1;
    std::vector<DBField> cells;
};
