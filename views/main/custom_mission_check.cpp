// The check of a custom mission template before it is written.
#include <algorithm>
#include <cmath>

#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/settings.h"
#include "ui/binding.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/custom_contract_view.h"
#include "views/settings/exchange_file.h"

namespace {

const Int_COLOR kFieldMark(0, 185, 0, 1.0f);

bool IsEmpty(const DataContList& values, const char* name) {
    return !values.Contains(name) || values.GetValue(name).IsNull();
}

// The integer of a value, held to the int32 range (nan gives 0): never a
// cast of a number that does not fit.
int32_t IntOf(const DataCont& v) {
    const double d = ValueToDouble(v);
    if (!(d == d)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(d), -2147483648.0, 2147483647.0));
}

XString CheckText(uint32_t id) { return exchange_file::RuleText(id); }

// Texts of the refusals the form shows by marks alone, for a file's rows.
constexpr uint32_t kNoNameText = 2612159871u;
constexpr uint32_t kNoTypeText = 2612159872u;
constexpr uint32_t kNoDepartureText = 2612159873u;
constexpr uint32_t kNoDestinationText = 2612159874u;
constexpr uint32_t kNoOverflightFlagText = 2612159875u;
constexpr uint32_t kNoPassengersText = 2612159876u;
constexpr uint32_t kNoPayloadText = 2612159877u;
constexpr uint32_t kNoOverflightPointText = 2612159878u;
constexpr uint32_t kSameAirportText = 2612159879u;
constexpr uint32_t kInvalidValueTitle = 2612159860u;

// The numbers of a template: each field, its label, its range.
struct NumberRule {
    const char* field;
    int label;
    double min, max;
};
constexpr double kMaxTimeLimitMinutes = 1440.0;
const NumberRule kNumberRules[] = {
    {"pax_cnt", 746, 0.0, 999.0},          {"payload_weight", 747, 0.0, 500000.0},
    {"altitude", 852, 0.0, 60000.0},       {"max_timelimit", 849, 0.0, kMaxTimeLimitMinutes},
    {"min_timelimit", 850, 0.0, kMaxTimeLimitMinutes},
    {"req_max_timelimit", 849, 0.0, 1.0},  {"req_min_timelimit", 850, 0.0, 1.0},
    {"req_altitude", 852, 0.0, 1.0},       {"req_overflight", 853, 0.0, 1.0},
};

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

bool customcontract::FindAirport(const XString& icao, double& lat, double& lon, XString& why) {
    lat = 0.0;
    lon = 0.0;
    LocalDBData loc(LOC_DATA, true);
    DataContList p = MakeParamList({DataCont(icao)});
    location_queries::AirportLocation(loc, &p);
    if (!loc.HasRow(0)) {
        why = icao + ": " + global_get_text(139);
        return false;
    }
    lat = ValueToDouble(loc.GetValue(1u, 0));
    lon = ValueToDouble(loc.GetValue(2u, 0));
    if (!global_is_equal(lat, 0.0, 0.0001) && !global_is_equal(lon, 0.0, 0.0001)) return true;
    why = global_get_text(139);
    return false;
}

bool CustomContractSubView::CheckIcao(XString icao, double& lat, double& lon) {
    try {
        XString why;
        if (customcontract::FindAirport(customcontract::NormaliseIcao(icao), lat, lon, why)) return true;
        ShowMessageBox(DataCont(0), global_get_text(140), why);
        return false;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003082353, global_get_text(1) + "CheckIcao(...)");
    }
    // The airport could not be looked up: nothing is stored.
    busy_notice::AnswerFailure(this);
    return false;
}

bool CustomContractSubView::CheckDistance(double lat, double lon, double lat2, double lon2, uint32_t locationId) {
    double d = 0.0;
    try {
        if (lat2 == 0.0 && lon2 == 0.0) {
            LocalDBData usr(USR_DATA, true);
            DataContList p = MakeParamList({DataCont(locationId)});
            location_queries::SceneLocationPosition(usr, &p);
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
    customcontract::TimeLimits limits{GetElementValue("req_max_timelimit"), GetElementValue("max_timelimit"),
                                      GetElementValue("req_min_timelimit"), GetElementValue("min_timelimit")};
    customcontract::Refusal why;
    if (CheckMissionValues(values, limits, why)) return true;
    for (const char* f : why.marks) SetItemColor(f, kFieldMark);
    if (why.title != 0) ShowMessageBox(DataCont(0), global_get_text(why.title), why.text);
    return false;
}

bool CustomContractSubView::CheckMissionValues(DataContList& values, const customcontract::TimeLimits& limits,
                                               customcontract::Refusal& why) {
    double routeLat = 0.0, routeLon = 0.0, overLat = 0.0, overLon = 0.0;
    // A refusal the form shows by its marks alone; the text is for a file.
    auto mark = [&why](std::initializer_list<const char*> fields, uint32_t text) {
        why.marks.assign(fields.begin(), fields.end());
        why.title = 0;
        why.text = CheckText(text);
        return false;
    };
    auto box = [&why](int title, const XString& text) {
        why.marks.clear();
        why.title = title;
        why.text = text;
        return false;
    };
    auto airport = [&](const char* field, double& lat, double& lon) {
        XString text;
        const XString icao = customcontract::NormaliseIcao(TextOf(values.GetValue(field)));
        values.SetValue(field, DataCont(icao));
        return customcontract::FindAirport(icao, lat, lon, text) || box(140, text);
    };
    if (IsEmpty(values, "custom_bez")) return mark({"custom_bez"}, kNoNameText);
    {
        // Stored as UTF-8, of a bounded length; blanks alone are no name.
        XString name;
        const exchange_file::Verdict verdict =
            exchange_file::NameCheck(TextOf(values.GetValue("custom_bez")), global_get_text(253), false, name);
        if (verdict.refused) {
            box(static_cast<int>(kInvalidValueTitle), verdict.Text());
            why.marks = {"custom_bez"};
            return false;
        }
        if (name.empty()) return mark({"custom_bez"}, kNoNameText);
        values.SetValue("custom_bez", DataCont(name));
    }
    if (IsEmpty(values, "miss_type_id") || IntOf(values.GetValue("miss_type_id")) < 1)
        return mark({"miss_type_id"}, kNoTypeText);
    // Numbers the player types: whole and in their range, or refused with
    // the range (never taken as empty, the minimum or a wrapped value).
    for (const NumberRule& r : kNumberRules) {
        if (IsEmpty(values, r.field)) continue;
        double v = 0.0;
        const exchange_file::Verdict verdict =
            exchange_file::RangeCheck(values.GetValue(r.field), global_get_text(r.label), r.min, r.max, true, v);
        if (verdict.refused) {
            box(static_cast<int>(kInvalidValueTitle), verdict.Text());
            why.marks = {r.field};
            return false;
        }
    }
    if (IsEmpty(values, "icao_from")) return mark({"icao_from"}, kNoDepartureText);
    if (!airport("icao_from", routeLat, routeLon)) return false;
    const XString from = values.GetValue("icao_from").GetString();
    // A scene location of id 0 is none.
    const bool noLocation = IsEmpty(values, "loc_id") || IntOf(values.GetValue("loc_id")) == 0;
    if (IsEmpty(values, "icao_to") && noLocation) return mark({"icao_to", "loc_id"}, kNoDestinationText);
    if (!IsEmpty(values, "icao_to") && !airport("icao_to", routeLat, routeLon)) return false;
    const int32_t type = IntOf(values.GetValue("miss_type_id"));
    const bool jump = type == 3 || type == 4;
    if (jump || type == 5) values.SetValue("icao_to", DataCont(from));
    // A flight from an airport to itself goes nowhere (the return types
    // above and crop dusting excepted).
    if (!jump && type != 5 && type != 12 && !IsEmpty(values, "icao_to") &&
        values.GetValue("icao_to").GetString() == from)
        return box(760, CheckText(kSameAirportText));
    if (jump && IsEmpty(values, "req_overflight")) return mark({"req_overflight"}, kNoOverflightFlagText);
    if (type == 12) {
        const double altitude = ValueToDouble(values.GetValue("altitude"));
        if (altitude > 70.0 || !(altitude > 0.0)) {
            values.SetValue("req_altitude", DataCont(true));
            values.SetValue("altitude", DataCont(35));
            values.SetValue("req_overflight", DataCont(true));
        }
        if (!(ValueToDouble(values.GetValue("payload_weight")) > 0.0)) values.SetValue("payload_weight", DataCont(20));
    }
    if ((type == 1 || jump || type == 5 || type == 7) && IntOf(values.GetValue("pax_cnt")) <= 0)
        return mark({"pax_cnt"}, kNoPassengersText);
    if ((type == 2 || type == 8 || type == 9) && IntOf(values.GetValue("payload_weight")) <= 0)
        return mark({"payload_weight"}, kNoPayloadText);
    if (IsEmpty(values, "req_altitude")) {
        values.SetValue("req_altitude", DataCont(jump));
        if (jump) values.SetValue("altitude", DataCont(8000));
    }
    if (FlagOf(values.GetValue("req_altitude")) && IntOf(values.GetValue("altitude")) < 1000 && type != 12) {
        values.SetValue("altitude", DataCont(1000));
    }
    if (FlagOf(values.GetValue("req_overflight")) && IsEmpty(values, "overflight_dest") &&
        IntOf(values.GetValue("overflight_loc_id")) == 0 && IntOf(values.GetValue("overflight_poi_id")) == 0) {
        return mark({"overflight_dest", "overflight_poi_id", "overflight_loc_id"}, kNoOverflightPointText);
    }
    if (!IsEmpty(values, "overflight_dest") && !airport("overflight_dest", overLat, overLon)) return false;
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
    // A ticked limit from 6 minutes to a day; the text names which end.
    struct Limit {
        const DataCont& ticked;
        const DataCont& value;
        int label;
        int tooShort;
    };
    for (const Limit l : {Limit{limits.requireMax, limits.max, 849, 861}, Limit{limits.requireMin, limits.min, 850, 862}}) {
        if (!FlagOf(l.ticked)) continue;
        double minutes = 0.0;  // an empty limit is 0, too short
        if (!l.value.IsNull()) {
            const exchange_file::Verdict verdict = exchange_file::RangeCheck(
                l.value, global_get_text(l.label), 0.0, kMaxTimeLimitMinutes, true, minutes);
            if (verdict.refused) return box(860, verdict.Text());
        }
        if (minutes < 6.0) return box(860, global_get_text(l.tooShort));
    }
    const uint32_t location = static_cast<uint32_t>(IntOf(values.GetValue("loc_id")));
    if (!CheckDistance(routeLat, routeLon, overLat, overLon, location) && !jump && type != 12) {
        return box(760, global_get_text(761));
    }
    for (const char* n : {"loc_id", "max_timelimit", "min_timelimit", "altitude", "overflight_loc_id",
                          "overflight_poi_id"}) {
        if (IsEmpty(values, n)) values.SetValue(n, DataCont(0));
    }
    if (IsEmpty(values, "overflight_dest")) values.SetValue("overflight_dest", DataCont(XString()));
    return true;
}
