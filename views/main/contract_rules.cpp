#include "views/main/contract_rules.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <ctime>

#include "core/geo.h"
#include "core/paths.h"
#include "core/strings.h"

namespace contracts {

namespace {

struct WeightRange {
    int32_t id;
    double lower;
    double upper;
};
constexpr WeightRange kWeightBrackets[] = {
    {1, 0, 7000},         {2, 7000, 17000},     {3, 17000, 40000},  {4, 40000, 80000},
    {5, 80000, 135000},   {6, 135000, 560000},  {7, 560000, 999999}, {0, 0, 0},
};

XString Clean(XString s) {
    if (s.size() == 1 && s[0] == '\0') return XString();
    global_str_trim(s);
    return s.ToUpper();
}

}  // namespace

int32_t WeightBracket(double maxWeight, int32_t current) {
    for (const WeightRange& r : kWeightBrackets) {
        if (r.id == 0) break;
        if (maxWeight > r.lower && maxWeight <= r.upper) return r.id;
    }
    return current;
}

int32_t DistanceBracket(const SpeedBrackets& b, double v) {
    if (v <= b[0].upper) return 1;
    if (v > b[1].lower && v <= b[1].upper) return 2;
    if (v > b[2].lower) return 3;
    return 0;
}

int NearestFbo(const std::vector<FBOListEntry>& fbos, double lat, double lon) {
    int best = -1;
    double bestDist = 0.0;
    for (size_t i = 0; i < fbos.size(); ++i) {
        const double d = global_get_distance(lat, lon, fbos[i].lat, fbos[i].lon);
        if (best < 0 || d < bestDist) {
            best = static_cast<int>(i);
            bestDist = d;
        }
    }
    return best;
}

void AppendContractFilter(XString& where, DataContList& params, ContractFilter f) {
    f.from = Clean(f.from);
    f.to = Clean(f.to);
    XString c = " tb_missions.is_heli = ? AND tb_missions.is_vip = ?";
    params.Add(DataCont(f.heli ? 1 : 0));
    params.Add(DataCont(f.vip ? 1 : 0));
    if (f.genType != 0) {
        c += " AND tb_missions.miss_gen_type = ?";
        params.Add(DataCont(f.genType));
    }
    if (f.genType != 3) {
        if (f.dist > 0) {
            c += " AND (tb_missions.dist_bracket = ? OR tb_missions.dist_bracket = 0)";
            params.Add(DataCont(f.dist));
        }
        if (f.weight > 0) {
            c += " AND (tb_missions.weight_bracket = ? OR tb_missions.weight_bracket = 0)";
            params.Add(DataCont(f.weight));
        }
        if (f.fbo != 0) {
            c += " AND (tb_missions.fbo_id = ? OR tb_missions.fbo_id = 0 OR tb_missions.fbo_id_to = ?)";
            params.Add(DataCont(f.fbo));
            params.Add(DataCont(f.fbo));
        }
    }
    if (f.type != 0) {
        c += " AND ts_mission_type.miss_type_id = ?";
        params.Add(DataCont(f.type));
    }
    if (!f.from.empty()) {
        c += " AND tb_missions.icao_from = ?";
        params.Add(DataCont(f.from));
    }
    if (!f.to.empty()) {
        c += " AND tb_missions.icao_to = ?";
        params.Add(DataCont(f.to));
    }
    if (f.route == 3000 || f.route == 6000) {
        c += " AND tb_missions.route_idx >= ? AND tb_missions.route_idx < ?";
        params.Add(DataCont(f.route));
        params.Add(DataCont(f.route == 3000 ? 6000 : 10000));
    } else if (f.route == 10000) {
        c += " AND tb_missions.route_idx >= ?";
        params.Add(DataCont(f.route));
    } else if (f.route != 0) {
        c += " AND tb_missions.route_idx = ?";
        params.Add(DataCont(f.route));
    }
    const XString group = "((" + c + ") OR tb_missions.custom_id != 0) ";
    if (where.empty() || (where.size() == 1 && where[0] == '\0')) {
        where = "WHERE " + group;
    } else {
        where += " AND " + group;
    }
}

XString AirportComboWhere(DataContList& params, uint32_t account, bool heli, int32_t dist, int32_t acDist,
                          int32_t weight, uint32_t type, const XString& from, const XString& to) {
    XString w = "WHERE tb_missions.status = 1 AND account_id = ? AND tb_missions.is_heli = ?";
    params.Add(DataCont(account));
    params.Add(DataCont(heli ? 1 : 0));
    if (dist > 0) {
        w += " AND (tb_missions.dist_bracket = ? OR tb_missions.dist_bracket = 0)";
        params.Add(DataCont(dist));
    } else {
        w += " AND tb_missions.dist_bracket BETWEEN 0 AND ?";
        params.Add(DataCont(acDist));
    }
    if (weight > 0) {
        w += " AND (tb_missions.weight_bracket = ? OR tb_missions.weight_bracket = 0)";
        params.Add(DataCont(weight));
    }
    if (type != 0) {
        w += " AND tb_missions.miss_type_id = ?";
        params.Add(DataCont(type));
    }
    const XString f = Clean(from), o = Clean(to);
    if (!f.empty()) {
        w += " AND tb_missions.icao_from = ?";
        params.Add(DataCont(f));
    }
    if (!o.empty()) {
        w += " AND tb_missions.icao_to = ?";
        params.Add(DataCont(o));
    }
    return w + " ";
}

bool TypeMayJoin(uint32_t n, uint32_t q) {
    switch (n) {
    case 1: return q == 1 || q == 2 || q == 9;
    case 2: return q == 1 || q == 2 || q == 8 || q == 9;
    case 3:
    case 4: return q == 3 || q == 4;
    case 5: return q == 5;
    case 7: return q == 7;
    case 8: return q == 2 || q == 8;
    case 10: return q == 10;
    case 12: return q == 12;
    case 13: return q == 13;
    default: return true;
    }
}

int PreviewBand(double p) {
    if (p > 75 && p < 90) return 1;
    if (p > 90) return 2;
    return 0;
}

int SummaryBand(double p) {
    if (p > 80 && p < 90) return 1;
    if (p > 90) return 2;
    return 0;
}

double WeightPercent(double total, double maxWeight) {
    const double step = maxWeight / 100.0;
    return step > 0 ? total / step : 0.0;
}

double RankFill(double hours, double next) {
    if (next <= 0.0) return 100.0;
    double fill = hours / next * 100.0;
    if (!(fill > 0.0)) fill = 0.0;
    return fill > 100.0 ? 100.0 : fill;
}

XString RankText(const XString& caption, double hours, double next) {
    return caption + " " + std::to_string(static_cast<int64_t>(hours)) + "/" +
           std::to_string(static_cast<int64_t>(next));
}

bool IsSameDay(const XDateTime& a, const XDateTime& b) {
    const std::tm x = a.ToLocal();
    const std::tm y = b.ToLocal();
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

bool ReloadClearFlag(uint32_t difficulty, bool hasStored, const XDateTime& stored, const XDateTime& now,
                     bool& store) {
    store = false;
    if (difficulty != 3) return true;
    if (!hasStored) {
        store = true;
        return false;
    }
    if (IsSameDay(stored, now)) return false;
    store = true;
    return true;
}

bool ReloadProgress(double current, double maximum, double& percent) {
    const double step = maximum / 100.0;
    if (!(step > 0)) return false;
    percent = current / step;
    if (percent >= 100.0) percent = 0.0;
    return true;
}

void MissionTypeIcons(std::vector<texture_info>& out) {
    out.clear();
    const XString tex = global_get_textures_path();
    const std::pair<int, const char*> icons[] = {{5, "sight_icon.png"},      {1, "pax_icon_small.png"},
                                                 {7, "vip.png"},             {2, "cargo.png"},
                                                 {8, "pharma.png"},          {9, "fragile.png"},
                                                 {3, "parachute_icon.png"}, {4, "parachute_icon.png"}};
    for (const auto& [key, file] : icons) {
        texture_info t;
        t.key = key;
        t.column = "mission_icon";
        t.file = tex + file;
        t.flag1 = 1;
        out.push_back(t);
    }
}

int32_t MapRouteKind(int32_t status, int32_t genType, uint32_t customId) {
    const bool accepted = status >= 2 && status != 20;
    if (accepted) return 5;
    if (genType == 2) return 2;
    return customId != 0 ? 10 : 6;
}

std::vector<std::pair<int32_t, XString>> RouteComboRows(const std::vector<int32_t>& indices) {
    std::vector<std::pair<int32_t, XString>> rows;
    int fboRoutes = 0, multiLegs = 0;
    for (int32_t r : indices) {
        if (r > 3000 && r < 6000) {
            rows.emplace_back(r, "FBO route - " + std::to_string(++fboRoutes));
        } else if (r >= 6000 && r < 10000) {
            rows.emplace_back(r, "Multi leg - " + std::to_string(++multiLegs));
        }
    }
    return rows;
}

XString WaypointOverlayConditions(DataContList& params, const std::vector<uint32_t>& types, uint32_t account,
                                 bool heli, int32_t genType, uint32_t fbo, int32_t dist, int32_t weight) {
    params.Add(DataCont(6));
    params.Add(DataCont(0));
    params.Add(DataCont(account));
    params.Add(DataCont(heli ? 1 : 0));
    XString c;
    if (dist > 0) {
        c += "AND (dist_bracket = ? OR dist_bracket = 0) ";
        params.Add(DataCont(dist));
    }
    if (weight > 0) {
        c += "AND (weight_bracket = ? OR weight_bracket = 0) ";
        params.Add(DataCont(weight));
    }
    if (genType != 0) {
        c += " AND miss_gen_type = ? ";
        params.Add(DataCont(genType));
    }
    if (genType != 3 && fbo != 0) {
        c += " AND (fbo_id = ? OR fbo_id = 0) ";
        params.Add(DataCont(fbo));
    }
    if (!types.empty()) {
        c += " AND miss_type_id IN (";
        for (size_t i = 0; i < types.size(); ++i) {
            c += i == 0 ? "?" : ",?";
            params.Add(DataCont(types[i]));
        }
        c += ")";
    }
    return c;
}

XString FlightTimeText(int32_t minutes) {
    const int64_t m = std::llabs(static_cast<int64_t>(minutes));
    const int64_t h = m / 60, rest = m % 60;
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(h) + ":" + two(rest);
}

double IncomeTaxRate(uint32_t difficulty) {
    switch (difficulty) {
    case 2: return 0.10000000149011612;
    case 1: return 0.1899999976158142;
    case 3: return 0.2199999988079071;
    default: return 0.0;
    }
}

RouteCostFigures SumRouteCosts(const std::vector<FeeRow>& fees, const RouteCostInput& in) {
    RouteCostFigures f;
    f.cost = in.charter;
    for (const FeeRow& row : fees) {
        switch (row.cost_type) {
        case 1:
        case 2: f.start += row.fee; break;
        case 3:
            f.emission += row.fee;
            f.cost += row.fee;
            break;
        case 5: {
            const double pax = row.fee * static_cast<double>(in.passengers);
            f.pax += pax;
            f.cost += pax;
            break;
        }
        default: break;
        }
    }
    f.cost = f.cost + (in.fuel + f.start - (in.fuelDiscount + in.feeDiscounts + in.firstHourFuel));
    f.gross = in.contract + 0.0 - f.cost;
    // Income tax is due on a gain only, as the leg's own settlement books it.
    f.tax = f.gross > 0.0 ? f.gross * IncomeTaxRate(in.difficulty) : 0.0;
    f.net = f.gross - f.tax;
    return f;
}

}  // namespace contracts
