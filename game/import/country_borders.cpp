#include "game/import/country_borders.h"

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/worker_callbacks.h"

void SetBorders(const std::vector<uint32_t>& allowedCountryIds)
{
    LocalDBData install(INSTALL_DB, true);
    LocalDBData loc(LOC_DATA, true);
    try {
        loc.DoSQL("DELETE FROM ts_borders ");
        const double n = static_cast<double>(allowedCountryIds.size());
        double k = 0;
        DataContList select;
        DataContList row;
        for (uint32_t country : allowedCountryIds) {
            k += 1;
            loc.BeginTrans();
            select.Clear();
            select.Add(DataCont(country));
            install.DoSQL("SELECT border_id, border_pos_id, border_lat_lon_id, border_lat, border_lon, "
                          "border_country_kz, border_country_bez FROM ts_borders WHERE country_id = ? ",
                          &select, true);
            for (uint32_t r = 0; install.HasRow(r); ++r) {
                const XString name = install.GetValue(6, static_cast<int32_t>(r)).GetString();
                if (r == 0 || r % 2 == 1) {
                    G_WRAPPER::SetLoadProgress(k, n);
                    G_WRAPPER::SetStatusText(name + " - " + " Load country data.");
                }
                const double lat = install.GetValue(3, static_cast<int32_t>(r)).ConvertTo(DC_DOUBLE).GetDouble();
                const double lon = install.GetValue(4, static_cast<int32_t>(r)).ConvertTo(DC_DOUBLE).GetDouble();
                if (lat == 0.0 || lon == 0.0) {
                    continue;
                }
                row.Clear();
                row.Add(DataCont(static_cast<uint32_t>(install.GetValue(0, r).ConvertTo(DC_INT).GetInt())));
                row.Add(DataCont(country));
                row.Add(DataCont(static_cast<uint32_t>(install.GetValue(1, r).ConvertTo(DC_INT).GetInt())));
                row.Add(DataCont(static_cast<uint32_t>(install.GetValue(2, r).ConvertTo(DC_INT).GetInt())));
                row.Add(DataCont(lat));
                row.Add(DataCont(lon));
                row.Add(DataCont(install.GetValue(5, static_cast<int32_t>(r)).GetString()));
                row.Add(DataCont(name));
                loc.DoSQL("INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, "
                          "border_lat, border_lon, border_country_kz, border_country_bez)VALUES(?,?,?,?,?,?,?,?)",
                          &row);
            }
            loc.CommitTrans();
        }
    } catch (const ErrorList&) {
        // Logged when it was made; the countries copied so far stay.
        loc.Rollback();
    } catch (...) {
        loc.Rollback();
        error_log_write(2010231316u, global_get_text(1) + "SetFBONames(...)");
    }
}
