#include "game/import/country_borders.h"

#include <string>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/worker_callbacks.h"

namespace {

// The install database as seen from the location database's connection.
const char kSchema[] = "zl_install";

// The points per country, ordered by country, of the statement's rows.
std::vector<std::pair<uint32_t, uint32_t>> PointsPerCountry(LocalDBData& db, const std::string& sql,
                                                            DataContList* params)
{
    db.DoSQL(sql, params);
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        out.emplace_back(db.GetValue(0, static_cast<int32_t>(r)).ConvertTo(DC_UINT).GetUInt(),
                         db.GetValue(1, static_cast<int32_t>(r)).ConvertTo(DC_UINT).GetUInt());
    }
    return out;
}

// The copy holds the points of exactly the allowed countries: the same
// countries with as many points each as the source gives them, and no point
// whose values differ from the source's (a corrected coordinate keeps the
// count but must reach the map).
bool CopyIsCurrent(LocalDBData& loc, const std::vector<uint32_t>& allowedCountryIds)
{
    std::string marks;
    DataContList params;
    for (uint32_t country : allowedCountryIds) {
        marks += marks.empty() ? "?" : ",?";
        params.Add(DataCont(country));
    }
    if (marks.empty()) marks = "NULL";
    const std::string wantedRows = std::string("FROM ") + kSchema + ".ts_borders WHERE country_id IN (" + marks +
                                   ") AND border_lat != 0 AND border_lon != 0";
    const auto wanted = PointsPerCountry(
        loc, "SELECT country_id, COUNT(*) " + wantedRows + " GROUP BY country_id ORDER BY country_id",
        allowedCountryIds.empty() ? nullptr : &params);
    const auto held =
        PointsPerCountry(loc, "SELECT country_id, COUNT(*) FROM ts_borders GROUP BY country_id ORDER BY country_id",
                         nullptr);
    if (wanted != held) return false;
    if (held.empty()) return true;
    // Same counts: a point on one side that the other does not hold as it is
    // means a changed point.
    const char columns[] =
        "SELECT border_id, country_id, border_pos_id, border_lat_lon_id, border_lat, border_lon, "
        "border_country_kz, border_country_bez ";
    DataContList both;
    for (int side = 0; side < 2; ++side)
        for (uint32_t country : allowedCountryIds) both.Add(DataCont(country));
    loc.DoSQL(std::string("SELECT EXISTS (") + columns + wantedRows + " EXCEPT " + columns +
                  "FROM ts_borders) OR EXISTS (" + columns + "FROM ts_borders EXCEPT " + columns + wantedRows + ")",
              &both);
    return loc.HasRow(0) && loc.GetValue(0, 0).ConvertTo(DC_UINT).GetUInt() == 0;
}

}  // namespace

void SetBorders(const std::vector<uint32_t>& allowedCountryIds)
{
    XString installPath;
    global_get_db_file_path(INSTALL_DB, installPath);
    LocalDBData loc(LOC_DATA, true);
    try {
        // The points are copied inside SQLite; ATTACH cannot run in a transaction.
        DataContList params;
        params.Add(DataCont(installPath));
        loc.DoSQL(std::string("ATTACH DATABASE ? AS ") + kSchema, &params);
        // Copied again only when the marked countries changed.
        if (CopyIsCurrent(loc, allowedCountryIds)) {
            loc.DoSQL(std::string("DETACH DATABASE ") + kSchema);
            return;
        }
        loc.BeginTrans();
        loc.DoSQL("DELETE FROM ts_borders ");
        const double n = static_cast<double>(allowedCountryIds.size());
        double k = 0;
        for (uint32_t country : allowedCountryIds) {
            k += 1;
            params.Clear();
            params.Add(DataCont(country));
            loc.DoSQL(std::string("SELECT border_country_bez FROM ") + kSchema +
                          ".ts_borders WHERE country_id = ? LIMIT 1",
                      &params);
            if (!loc.HasRow(0)) {
                continue;
            }
            G_WRAPPER::SetLoadProgress(k, n);
            G_WRAPPER::SetStatusText(loc.GetValue(0, 0).GetString() + " - " + " Load country data.");
            params.Clear();
            params.Add(DataCont(country));
            params.Add(DataCont(country));
            loc.DoSQL(std::string("INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, "
                                  "border_lat, border_lon, border_country_kz, border_country_bez) SELECT border_id, ?, "
                                  "border_pos_id, border_lat_lon_id, border_lat, border_lon, border_country_kz, "
                                  "border_country_bez FROM ") +
                          kSchema + ".ts_borders WHERE country_id = ? AND border_lat != 0 AND border_lon != 0",
                      &params);
        }
        loc.CommitTrans();
        loc.DoSQL(std::string("DETACH DATABASE ") + kSchema);
    } catch (const ErrorList&) {
        // Logged when it was made; the former points stay.
        loc.Rollback();
    } catch (...) {
        loc.Rollback();
        error_log_write(2010231316u, global_get_text(1) + "SetFBONames(...)");
    }
}
