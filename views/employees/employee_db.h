// Small helpers of the employee worker's statements: run one query function
// (game/employee_queries.h and the other query modules) with its values, and
// read a cell as the type the worker wants whatever SQLite stored.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "database/local_db_data.h"

namespace empl_db {

using Query = int32_t (*)(LocalDBData&, DataContList*, bool);
using PlainQuery = int32_t (*)(LocalDBData&, DataContList*);

inline int32_t Run(LocalDBData& db, Query query, std::initializer_list<DataCont> values = {})
{
    DataContList params = MakeParamList(values);
    return query(db, &params, false);
}

inline int32_t Run(LocalDBData& db, PlainQuery query, std::initializer_list<DataCont> values = {})
{
    DataContList params = MakeParamList(values);
    return query(db, &params);
}

inline int32_t Int(LocalDBData& db, uint32_t col, int32_t row)
{
    const DataCont v = db.GetValue(col, row);
    if (v.GetType() == DC_DOUBLE) return static_cast<int32_t>(v.GetDouble());
    if (v.GetType() == DC_TEXT) return v.ConvertTo(DC_INT).GetInt();
    return v.GetInt();
}

inline uint32_t UInt(LocalDBData& db, uint32_t col, int32_t row) { return static_cast<uint32_t>(Int(db, col, row)); }

inline double Dbl(LocalDBData& db, uint32_t col, int32_t row)
{
    const DataCont v = db.GetValue(col, row);
    if (v.IsNull() && v.GetType() != DC_TEXT) return 0.0;
    return v.AsDouble();
}

inline XString Text(LocalDBData& db, uint32_t col, int32_t row) { return db.GetValue(col, row).GetString(); }

// A stored date (dates are stored as local date texts); anything else counts as now.
inline XDateTime Date(LocalDBData& db, uint32_t col, int32_t row)
{
    const DataCont v = db.GetValue(col, row);
    return v.GetDateTimeOrNow();
}

}  // namespace empl_db

// The dismissal's release of the employee's assigned aircraft: placed on a
// ramp start of the FBO where it is parked and unlocked; on db (the
// caller's unit of work).
void ReleaseDismissedAircraft(LocalDBData& db, uint32_t emplId, uint32_t accountId);
