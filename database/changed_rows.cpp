#include "database/changed_rows.h"

int32_t ChangedRows(LocalDBData& db)
{
    db.DoSQL("SELECT changes() ");
    return db.HasRow(0) ? db.GetValue(0u, 0).GetInt() : 0;
}
