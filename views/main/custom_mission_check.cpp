// The check of a custom mission template before it is written.
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/settings.h"
#include "ui/binding.h"
#include "views/main/custom_contract_view.h"

namespace {

const Int_COLOR kFieldMark(0, 185, 0, 1.0f);

bool IsEmpty(const DataContList& values, const char* name) {
    return !values.Contains(name) || values.GetValue(name).IsNull();
}

int32_t IntOf(const DataCont& v) { return static_cast<int32_t>(ValueToDouble(v)); }

bool FlagOf(const DataCont& v) {
    return v.GetType() == DC_BOOL ? v.GetBool() : ValueToDouble(v) != 0.0;
}

XString TextOf(const DataCont& v) { return v.GetType() == DC_TEXT ? v.GetString() : v.GetText(2); }

}  // namespace

namespace customcontract {

XString NormaliseIcao(XString icao) {
    XString out;
    for (char c : icao) {
        if (c == '\r' || c == '\t' || c == ' ') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

bool IsKnownType(int32_t type) { return (type >= 1 && type <= 5) || (type >= 7 && type <= 9) || type == 12; }

}  // namespace customcontract

bool CustomContractSubView::CheckIcao(XString icao, double& lat, double& lon) {
    try {
        icao = customcontract::NormaliseIcao(icao);
        lat = 0.0;
        lon = 0.0;
        LocalDBData loc(LOC_DATA, true);
        DataContList p = MakeParamList({DataCont(icao)});
        location_queries::AirportLocation(loc, &p);
        if (!loc.HasRow(0)) {
            ShowMessageBox(DataCont(0), global_get_text(140), icao + ": " + global_get_text(139));
            return false;
        }
        lat = ValueToDouble(loc.GetValue(1u, 0));
        lon = ValueToDouble(loc.GetValue(2u, 0));
        if (!global_is_equal(lat, 0.0, 0.0001) && !global_is_equal(lon, 0.0, 0.0001)) return true;
        ShowMessageBox(DataCont(0), global_get_text(140), global_get_text(139));
        return false;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082353, global_get_text(1) + "CheckIcao(...)");
    }
    return false;
}

bool CustomContractSubView::CheckDistance(double lat, double lon, double lat2, double lon2, uint32_t locationId) {
    double d = 0.0;
    try {
        if (lat2 == 0.0 && lon2 == 0.0) {
            LocalDBData usr(USR_DATA, true);
            DataContList p = MakeParamList({DataCont(locationId)});
            usr.DoSQL("SELECT loc_lat, loc_lon FROM ts_scene_locations WHERE loc_id = ? ", &p);
            if (usr.HasRow(0)) {
                lat2 = ValueToDouble(usr.GetValue(0u, 0));
                lon2 = ValueToDouble(usr.GetValue(1u, 0));
            }
        }
        d = global_get_distance(lat, lon, lat2, lon2);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2006122004, global_get_text(1) + "CheckDistance(...)");
    }
    return d >= 5.0;
}

bool CustomContractSubView::CheckMissionData(DataContList& values) {
    double routeLat = 0.0, routeLon = 0.0, overLat = 0.0, overLon = 0.0;
    if (IsEmpty(values, "custom_bez")) {
        SetItemColor("custom_bez", kFieldMark);
        return false;
    }
    if (IsEmpty(values, "miss_type_id") || IntOf(values.GetValue("miss_type_id")) < 1) {
        SetItemColor("miss_type_id", kFieldMark);
        return false;
    }
    if (IsEmpty(values, "icao_from")) {
        SetItemColor("icao_from", kFieldMark);
        return false;
    }
    const XString from = customcontract::NormaliseIcao(TextOf(values.GetValue("icao_from")));
    values.SetValue("icao_from", DataCont(from));
    if (!CheckIcao(from, routeLat, routeLon)) return false;
    // A scene location of id 0 is none.
    const bool noLocation = IsEmpty(values, "loc_id") || IntOf(values.GetValue("loc_id")) == 0;
    if (IsEmpty(values, "icao_to") && noLocation) {
        SetItemColor("icao_to", kFieldMark);
        SetItemColor("loc_id", kFieldMark);
        return false;
    }
    if (!IsEmpty(values, "icao_to")) {
        const XString to = customcontract::NormaliseIcao(TextOf(values.GetValue("icao_to")));
        values.SetValue("icao_to", DataCont(to));
        if (!CheckIcao(to, routeLat, routeLon)) return false;
    }
    const int32_t type = IntOf(values.GetValue("miss_type_id"));
    const bool jump = type == 3 || type == 4;
    if (jump || type == 5) values.SetValue("icao_to", DataCont(from));
    if (jump && IsEmpty(values, "req_overflight")) {
        SetItemColor("req_overflight", kFieldMark);
        return false;
    }
    if (type == 12) {
        const double altitude = ValueToDouble(values.GetValue("altitude"));
        if (altitude > 70.0 || !(altitude > 0.0)) {
            values.SetValue("req_altitude", DataCont(true));
            values.SetValue("altitude", DataCont(35));
            values.SetValue("req_overflight", DataCont(true));
        }
        if (!(ValueToDouble(values.GetValue("payload_weight")) > 0.0)) values.SetValue("payload_weight", DataCont(20));
    }
    if ((type == 1 || jump || type == 5 || type == 7) && IntOf(values.GetValue("pax_cnt")) <= 0) {
        SetItemColor("pax_cnt", kFieldMark);
        return false;
    }
    if ((type == 2 || type == 8 || type == 9) && IntOf(values.GetValue("payload_weight")) <= 0) {
        SetItemColor("payload_weight", kFieldMark);
        return false;
    }
    if (IsEmpty(values, "req_altitude")) {
        values.SetValue("req_altitude", DataCont(jump));
        if (jump) values.SetValue("altitude", DataCont(8000));
    }
    if (FlagOf(values.GetValue("req_altitude")) && IntOf(values.GetValue("altitude")) < 1000 && type != 12) {
        values.SetValue("altitude", DataCont(1000));
    }
    if (FlagOf(values.GetValue("req_overflight")) && IsEmpty(values, "overflight_dest") &&
        IntOf(values.GetValue("overflight_loc_id")) == 0 && IntOf(values.GetValue("overflight_poi_id")) == 0) {
        SetItemColor("overflight_dest", kFieldMark);
        SetItemColor("overflight_poi_id", kFieldMark);
        SetItemColor("overflight_loc_id", kFieldMark);
        return false;
    }
    if (!IsEmpty(values, "overflight_dest")) {
        const XString over = customcontract::NormaliseIcao(TextOf(values.GetValue("overflight_dest")));
        values.SetValue("overflight_dest", DataCont(over));
        if (!CheckIcao(over, overLat, overLon)) return false;
    }
    for (const char* n : {"pax_cnt", "payload_weight"}) {
        if (IsEmpty(values, n)) values.SetValue(n, DataCont(0));
    }
    for (const char* n : {"req_max_timelimit", "req_min_timelimit", "req_altitude", "req_overflight"}) {
        if (IsEmpty(values, n)) values.SetValue(n, DataCont(false));
    }
    const int32_t account = G_WRAPPER::GetActAccountCached();
    if (!values.Contains("account_id")) {
        values.Add(DataCont(account), "account_id", "ts_custom_missions");
    } else if (IntOf(values.GetValue("account_id")) < 1) {
        values.SetValue("account_id", DataCont(account));
    }
    if (FlagOf(GetElementValue("req_max_timelimit")) && IntOf(GetElementValue("max_timelimit")) < 6) {
        ShowMessageBox(DataCont(0), global_get_text(860), global_get_text(861));
        return false;
    }
    if (FlagOf(GetElementValue("req_min_timelimit")) && IntOf(GetElementValue("min_timelimit")) < 6) {
        ShowMessageBox(DataCont(0), global_get_text(860), global_get_text(862));
        return false;
    }
    const uint32_t location = static_cast<uint32_t>(IntOf(values.GetValue("loc_id")));
    if (!CheckDistance(routeLat, routeLon, overLat, overLon, location) && !jump && type != 12) {
        ShowMessageBox(DataCont(0), global_get_text(760), global_get_text(761));
        return false;
    }
    for (const char* n : {"loc_id", "max_timelimit", "min_timelimit", "altitude", "overflight_loc_id",
                          "overflight_poi_id"}) {
        if (IsEmpty(values, n)) values.SetValue(n, DataCont(0));
    }
    if (IsEmpty(values, "overflight_dest")) values.SetValue("overflight_dest", DataCont(XString()));
    return true;
}
