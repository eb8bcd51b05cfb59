#include "online/copy_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <unordered_map>

#include "core/clock.h"
#include "database/table_defs.h"
#include "online/get_user_data_com.h"

namespace {

std::vector<CopyTable> make_copy_tables() {
    std::vector<CopyTable> out;
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        CopyTable table{*t, {}, {}, {}, false, {}};
        std::vector<ResyncFieldDef> fields(50);
        GetResyncTableFields(*t, fields.data(), static_cast<int>(fields.size()));
        for (const ResyncFieldDef& f : fields) {
            if (!f.table) break;
            table.columns.push_back(f.column);
            if (f.nullClause && std::string(f.nullClause) == "NOT NULL") table.required.push_back(f.column);
            if (f.primaryKey && std::string(f.column) != kCopyKeyColumn) table.key.push_back(f.column);
            table.has_account = table.has_account || std::string(f.column) == "account_id";
            if (const CopyValueRule* rule = FindCopyValueRule(*t, f.column); rule && rule->refTable)
                table.references.emplace_back(f.column, rule);
        }
        out.push_back(std::move(table));
    }
    return out;
}

// The row's own value of a column as the copy keeps it, or none.
std::optional<DataCont> value_of(const ReplyRows& rows, size_t row, const std::string& column) {
    const int c = rows.FindCell(row, column);
    if (c < 0) return std::nullopt;
    // The copies keep no key, whatever the server sent: 0 holds its place.
    if (column == kCopyKeyColumn) return DataCont(0);
    return rows.Value(row, static_cast<size_t>(c));
}

// Whether the column must not hold 0: an id of the row's key, or the one
// mission type of an FBO's mission type row (mission types count from 1).
bool never_zero(const CopyTable& t, const std::string& column) {
    return std::find(t.key.begin(), t.key.end(), column) != t.key.end() ||
           (t.name == "ts_zolt_fbo_miss_types" && column == "miss_type_id");
}

// A value; 0 is none where the column is never 0.
bool has_value(const std::optional<DataCont>& v, bool nonZero = false) {
    if (!v || v->GetType() == DC_UNDEFINED || (v->GetType() != DC_TEXT && v->IsNull())) return false;
    return !nonZero || v->GetType() == DC_TEXT || v->AsDouble() != 0.0;
}

struct RowFault {
    std::string why;
    uint32_t step = 0;
    std::string column;
};

// Why a cell is no value of its column's type, naming the column; empty
// when it is one (c < 0: the row has no such cell). The key column's cell
// is never read.
RowFault cell_fault(const ReplyRows& rows, size_t row, int c, bool mendable) {
    if (c < 0 || rows.Name(row, static_cast<size_t>(c)) == kCopyKeyColumn) return {};
    const std::string why = rows.Fault(row, static_cast<size_t>(c), mendable);
    if (why.empty()) return {};
    const std::string& name = rows.Name(row, static_cast<size_t>(c));
    return {name + " is " + why, kSearchRowDamaged, name};
}

// The row's key (whole numbers, read and checked) as one short text after
// its table's number, to find a row sent twice.
std::string key_text(const ReplyRows& rows, size_t row, const CopyTable& t, size_t tableNumber) {
    std::string out = std::to_string(tableNumber);
    for (const std::string& c : t.key) {
        const std::optional<DataCont> v = value_of(rows, row, c);
        out += '|' + (v ? std::to_string(static_cast<long long>(v->AsDouble())) : std::string());
    }
    return out;
}

// Why a row cannot be part of the copy; an empty why when it can.
// account: the copy's account, when known.
RowFault row_fault(const ReplyRows& rows, size_t row, const std::vector<CopyTable>& tables, int32_t user,
                   std::optional<double> account, bool mendable, const CopyTable*& table) {
    table = nullptr;
    const size_t cells = rows.CellCount(row);
    const std::string& name = rows.Table(row, 0);
    const auto t = std::find_if(tables.begin(), tables.end(), [&](const CopyTable& c) { return c.name == name; });
    if (t == tables.end()) return {"not a table of the copy", kSearchRowDamaged, {}};
    table = &*t;
    for (size_t c = 0; c < cells; ++c)
        if (std::find(t->columns.begin(), t->columns.end(), rows.Name(row, c)) == t->columns.end())
            return {"a column the table does not have", kSearchRowDamaged, {}};
    // The owner's columns first: a row of another player or company is
    // refused as such, whatever else it holds.
    if (RowFault f = cell_fault(rows, row, rows.FindCell(row, "user_id"), mendable); !f.why.empty()) return f;
    const std::optional<DataCont> rowUser = value_of(rows, row, "user_id");
    if (!has_value(rowUser, true)) return {"no value for user_id", kSearchRowDamaged, "user_id"};
    if (rowUser->AsDouble() != user) return {"user_id of another player", kSearchRowForeign, "user_id"};
    if (t->has_account) {
        if (RowFault f = cell_fault(rows, row, rows.FindCell(row, "account_id"), mendable); !f.why.empty()) return f;
        const std::optional<DataCont> rowAccount = value_of(rows, row, "account_id");
        if (!has_value(rowAccount, true)) return {"no value for account_id", kSearchRowDamaged, "account_id"};
        if (account && rowAccount->AsDouble() != *account)
            return {"account_id of another company", kSearchRowForeign, "account_id"};
    }
    // Every cell is read as its column's type: a number that is not one
    // would be stored as 0 or infinity.
    for (size_t c = 0; c < cells; ++c)
        if (RowFault f = cell_fault(rows, row, static_cast<int>(c), mendable); !f.why.empty()) return f;
    for (const std::string& c : t->required)
        if (!has_value(value_of(rows, row, c), never_zero(*t, c))) return {"no value for " + c, kSearchRowDamaged, c};
    if (cells != t->columns.size())
        return {std::to_string(cells) + " cells for " + std::to_string(t->columns.size()) + " columns",
                kSearchRowDamaged,
                {}};
    return {};
}

using TakenRows = std::vector<std::pair<uint32_t, const CopyTable*>>;

// The first taken row with a reference that names no row of the copy (nor
// is the game's 0 for none): why, its column and the row's number in at;
// empty when every reference holds.
RowFault reference_fault(const ReplyRows& rows, const TakenRows& taken, const std::vector<CopyTable>& tables,
                         uint32_t& at) {
    // The values each referenced column holds, by table and column.
    std::map<std::pair<std::string, std::string>, std::set<double>> held;
    for (const CopyTable& t : tables)
        for (const auto& [column, rule] : t.references) held[{rule->refTable, rule->refColumn}];
    for (const auto& [row, table] : taken)
        for (auto& [target, values] : held)
            if (table->name == target.first)
                if (const std::optional<DataCont> v = value_of(rows, row, target.second)) values.insert(v->AsDouble());
    for (const auto& [row, table] : taken) {
        for (const auto& [column, rule] : table->references) {
            const std::optional<DataCont> v = value_of(rows, row, column);
            if (!v) continue;
            const double id = v->AsDouble();
            if ((rule->noneIsZero && id == 0.0) || held[{rule->refTable, rule->refColumn}].count(id)) continue;
            at = row;
            return {column + " names no row of " + rule->refTable + " (\"" +
                        std::to_string(static_cast<long long>(id)) + "\")",
                    kSearchRowDamaged, column};
        }
    }
    return {};
}

}  // namespace

const std::vector<CopyTable>& CopyTables() {
    static const std::vector<CopyTable> tables = make_copy_tables();
    return tables;
}

CopyVerdict CheckCopyRows(const ReplyRows& rows, int32_t user, int32_t account, size_t droppedRows, CopyWay way,
                          const std::atomic<bool>* stop) {
    CopyVerdict out;
    const std::vector<CopyTable>& tables = CopyTables();
    const bool mendable = way == CopyWay::Download;
    // The copy's account: the active one, else the one its company row names.
    std::optional<double> copyAccount;
    if (account != 0) copyAccount = account;
    for (size_t row = 0; !copyAccount && row < rows.size(); ++row) {
        if (rows.CellCount(row) == 0 || rows.Table(row, 0) != "ts_zolt_accounts") continue;
        const std::optional<DataCont> a = value_of(rows, row, "account_id");
        if (has_value(a)) copyAccount = a->AsDouble();
    }
    // The restore rebuilds the company from the whole copy and replaces the
    // local one with it, so a copy short of a row would lose that row's
    // data: one row that cannot be taken refuses the copy, by name, and
    // nothing of it is kept.
    if (droppedRows > 0) {
        out.refusal = std::to_string(droppedRows) + " rows of the reply could not be read";
        out.step = kSearchRowDamaged;
        return out;
    }
    // A row sent twice (the same key) is no copy of one company.
    std::unordered_map<std::string, size_t> keys;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (stop && *stop) {
            out.stopped = true;
            return out;
        }
        if (rows.CellCount(row) == 0) continue;
        const CopyTable* table = nullptr;
        const RowFault f = row_fault(rows, row, tables, user, copyAccount, mendable, table);
        if (!f.why.empty()) {
            out.refusal = "row " + std::to_string(row + 1) + " of the reply (" + rows.Table(row, 0) +
                          ") refused: " + f.why;
            out.step = f.step;
            out.table = rows.Table(row, 0);
            out.column = f.column;
            return out;
        }
        const auto [first, isNew] =
            keys.emplace(key_text(rows, row, *table, static_cast<size_t>(table - tables.data())), row);
        if (!isNew) {
            out.refusal = "row " + std::to_string(row + 1) + " of the reply (" + table->name +
                          ") refused: the same key as row " + std::to_string(first->second + 1);
            out.step = kSearchRowDamaged;
            out.table = table->name;
            return out;
        }
        out.taken.emplace_back(static_cast<uint32_t>(row), table);
    }
    // A row naming another of the copy: that row must have come too.
    uint32_t at = 0;
    if (const RowFault f = reference_fault(rows, out.taken, tables, at); !f.why.empty()) {
        out.refusal = "row " + std::to_string(at + 1) + " of the reply (" + rows.Table(at, 0) + ") refused: " + f.why;
        out.step = f.step;
        out.table = rows.Table(at, 0);
        out.column = f.column;
        out.taken.clear();
        return out;
    }
    if (mendable)
        for (const auto& [row, table] : out.taken)
            for (size_t c = 0; c < rows.CellCount(row); ++c)
                if (std::optional<XString> m = rows.Mended(row, c))
                    out.mended.push_back({row, static_cast<uint32_t>(c), std::move(*m)});
    return out;
}

namespace {

using SentRow = std::map<std::string, std::string>;

// Parts of text at sep; an empty text has none.
std::vector<std::string> parts(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t at = 0;
    for (;;) {
        const size_t next = text.find(sep, at);
        out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + sep.size();
    }
    return out;
}

// The text between the first two tags.
bool between(const std::string& text, const std::string& tag, std::string& out) {
    const size_t a = text.find(tag);
    if (a == std::string::npos) return false;
    const size_t b = text.find(tag, a + tag.size());
    if (b == std::string::npos) return false;
    out = text.substr(a + tag.size(), b - a - tag.size());
    return true;
}

// Cells named in order; false for another number of cells.
bool named(const std::vector<std::string>& cells, const std::vector<const char*>& names, SentRow& row) {
    if (cells.size() != names.size()) return false;
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = cells[i];
    return true;
}

// A date-time as the upload writes it ("DD-MM-YYYY HH:MM:SS" or
// "MM/DD/YY hh:MM:SS AM"), as the server hands it back; any other text as
// it is.
std::string reply_date(const std::string& sent) {
    int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0, n = 0;
    if (std::sscanf(sent.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%n", &d, &mo, &y, &h, &mi, &s, &n) == 6) {
    } else if (std::sscanf(sent.c_str(), "%2d/%2d/%2d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &n) == 6) {
        y += y < 70 ? 2000 : 1900;
        char tail[8] = {0};
        if (std::sscanf(sent.c_str() + n, " %2s", tail) == 1) {
            if (std::strcmp(tail, "PM") == 0 && h < 12) h += 12;
            if (std::strcmp(tail, "AM") == 0 && h == 12) h = 0;
        }
    } else {
        return sent;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d", d, mo, y, h, mi, s);
    return buf;
}

std::string now_text() {
    const std::time_t t = static_cast<std::time_t>(zclock::WallSeconds());
    std::tm tmv{};
    gmtime_r(&t, &tmv);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d-%m-%Y %H:%M:%S", &tmv);
    return buf;
}

struct Block {
    int section;
    const char* sep;
    const char* table;
    std::vector<const char*> names;
};

}  // namespace

namespace {

bool all_of_set(std::string_view t, const char* set) {
    return t.find_first_not_of(set) == std::string_view::npos;
}

// Whether the text between "[" and "]" makes a mark of the grammar.
bool is_mark(std::string_view inner) {
    constexpr const char* kDigits = "0123456789";
    // The markers' letters and digits.
    constexpr const char* kWord = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (inner.empty()) return false;
    // "[$n]": a section of the payload.
    if (inner[0] == '$') return inner.size() > 1 && all_of_set(inner.substr(1), kDigits);
    // "[#]", "[#n]" and the reply's and transfer's markers.
    if (inner[0] == '#') return all_of_set(inner.substr(1), kWord);
    // "[n#]": the separators of the payload's blocks.
    if (inner.back() == '#')
        return inner.size() > 1 && all_of_set(inner.substr(0, inner.size() - 1), kDigits);
    // "[nPCK]" and "[SPCK]": the request's packets and chunks.
    if (inner.size() < 4 || inner.substr(inner.size() - 3) != "PCK") return false;
    const std::string_view number = inner.substr(0, inner.size() - 3);
    return number == "S" || all_of_set(number, kDigits);
}

}  // namespace

std::string UploadGrammarMark(std::string_view text) {
    for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
        if (text.substr(at, 6) == "[[ND]]") return "[[ND]]";
        const size_t end = text.find(']', at + 1);
        if (end == std::string_view::npos) break;
        if (is_mark(text.substr(at + 1, end - at - 1))) return std::string(text.substr(at, end - at + 1));
    }
    return std::string();
}

bool UploadCopyRows(const XString& payload, int32_t user, ReplyRows& rows, std::string& why) {
    // The server refuses a payload that holds its replies' markers.
    for (const char* marker : {"[#C]", "[#R]", "[#IDX]", "[[ND]]"}) {
        if (payload.find(marker) != std::string::npos) {
            why = std::string("the payload holds the reply marker ") + marker;
            return false;
        }
    }
    std::string sec[14];
    for (int i = 1; i <= 13; ++i) {
        if (!between(payload, "[$" + std::to_string(i) + "]", sec[i])) {
            why = "section " + std::to_string(i) + " cannot be read";
            return false;
        }
    }
    const std::string account = sec[1];
    std::vector<std::pair<std::string, SentRow>> sent;
    const std::vector<std::string> ratings = parts(sec[6], "[#]");
    if (ratings.size() != 5) {
        why = "the ratings do not read as 5 values";
        return false;
    }
    sent.push_back({"ts_zolt_accounts",
                    {{"company_name", sec[2]},
                     {"account_sum", sec[3]},
                     {"heli_flight_hours", sec[4]},
                     {"plane_flight_hours", sec[5]},
                     {"pilotpnts", ratings[0]},
                     {"pilotpnts_from", ratings[1]},
                     {"contrpts", ratings[2]},
                     {"contrpts_from", ratings[3]},
                     {"pilot_weight", ratings[4]},
                     {"logo_file_path", ""},
                     {"manager_file_path", ""},
                     {"manager_name", ""}}});
    int fboKey = 0;
    for (const std::string& entry : parts(sec[7], "[3#]")) {
        const size_t end = std::min({entry.find("[1#]"), entry.find("[2#]"), entry.find("[10#]")});
        std::vector<std::string> fields = parts(entry.substr(0, end), "[#]");
        if (fields.size() != 11 || !fields[10].empty()) {
            why = "an FBO does not read as its 10 values";
            return false;
        }
        fields.pop_back();
        SentRow fbo;
        named(fields,
              {"fbo_id", "icao", "main_fbo", "rand_missions", "lat", "lon", "domestic", "multilegs_acive",
               "icao_name", "country_name"},
              fbo);
        std::string types, connections, routes;
        between(entry, "[1#]", types);
        const bool connected = between(entry, "[2#]", connections);
        between(entry, "[10#]", routes);
        fbo["fbo_connection"] = connected ? "1" : "0";
        sent.push_back({"ts_zolt_fbos", fbo});
        for (const std::string& t : parts(types, "[#]"))
            sent.push_back({"ts_zolt_fbo_miss_types",
                            {{"fbo_miss_id", std::to_string(++fboKey)}, {"fbo_id", fbo["fbo_id"]}, {"miss_type_id", t}}});
        for (const std::string& pair : parts(connections, "[#]")) {
            const std::vector<std::string> ends = parts(pair, "[8#]");
            if (ends.size() != 2) {
                why = "an FBO connection does not read as two airports";
                return false;
            }
            sent.push_back({"ts_zolt_fbo_connections",
                            {{"fbo_con_id", std::to_string(++fboKey)},
                             {"fbo_id", fbo["fbo_id"]},
                             {"icao_from", ends[0]},
                             {"icao_to", ends[1]}}});
        }
        std::vector<std::string> routeRows = parts(routes, "[11#]");
        if (!routeRows.empty() && routeRows.back().empty()) routeRows.pop_back();
        for (const std::string& r : routeRows) {
            SentRow route;
            if (!named(parts(r, "[#]"),
                       {"route_id", "fbo_id", "route_bez", "miss_type_id", "ap_type", "icao_from", "icao_to",
                        "offer_amount", "active", "icao_interim", "poi_id_interim"},
                       route)) {
                why = "a route does not read as its 11 values";
                return false;
            }
            sent.push_back({"ts_zolt_routes", route});
        }
    }
    const Block blocks[] = {
        {8, "[4#]", "ts_zolt_owner_aircraft",
         {"act_icao", "plane_name", "ident_name", "act_fuel", "flighthours", "last_maintenance", "last_annual",
          "purch_date", "tail_number", "buying_sum", "fbo_id", "act_lat", "act_lon"}},
        {9, "[5#]", "ts_zolt_loans",
         {"loan_id", "loan_name", "per_id", "abrech_minutes", "amount", "interest_rate", "cost_perc", "amount_sum",
          "outstanding", "open_rate", "curr_rate", "rates"}},
        {10, "[6#]", "ts_zolt_employees",
         {"empl_id", "vorname", "nachname", "face_idx", "female", "application_date", "employed_since",
          "flighthours", "request_salary_per_h", "salary_per_h", "abrech_flighthours", "motivation", "mtv_update",
          "efficiency", "fly_pax", "fly_cargo", "fly_heli", "fly_plane", "weight_bracket", "max_weight_bracket",
          "act_icao", "act_lat", "act_lon", "fbo_id"}},
        {11, "[7#]", "ts_zolt_custom_missions",
         {"custom_id", "miss_type_id", "custom_bez", "icao_from", "icao_to", "pax_cnt", "payload_weight",
          "req_max_timelimit", "max_timelimit", "req_min_timelimit", "min_timelimit", "req_altitude", "altitude",
          "req_overflight", "overflight_dest", "overflight_loc_id", "overflight_poi_id"}},
        {12, "[9#]", "ts_zolt_pois", {"poi_id", "latitude", "longitude", "poi_bez"}},
    };
    int aircraftKey = 0;
    for (const Block& b : blocks) {
        for (const std::string& r : parts(sec[b.section], b.sep)) {
            SentRow row;
            if (!named(parts(r, "[#]"), b.names, row)) {
                why = std::string("a row of ") + b.table + " does not read as its " + std::to_string(b.names.size()) +
                      " values";
                return false;
            }
            if (b.section == 8) row["aircr_id"] = std::to_string(++aircraftKey);
            sent.push_back({b.table, row});
        }
    }

    // The rows as the server hands them back, one statement per table.
    const std::vector<CopyTable>& tables = CopyTables();
    std::vector<std::vector<ReplyRows::Column>> columns;
    // The columns the game keeps as text that the server keeps as numbers
    // (the routes' airports): a text that is no number comes back as 0.
    std::set<std::pair<std::string, std::string>> numberOnServer;
    for (const CopyTable& t : tables) {
        std::vector<ReplyRows::Column>& cols = columns.emplace_back();
        std::vector<ResyncFieldDef> fields(50);
        GetResyncTableFields(t.name.c_str(), fields.data(), static_cast<int>(fields.size()));
        for (const ResyncFieldDef& f : fields) {
            if (!f.table) break;
            const int32_t type = GetUserDataCom::GetDataType(f.serverType);
            cols.push_back({f.column, f.table, type});
            if (type != DC_TEXT && type != DC_DATETIME && std::strcmp(f.type, "TEXT") == 0)
                numberOnServer.insert({f.table, f.column});
        }
    }
    const std::string stamp = now_text();
    std::string text;
    std::vector<std::vector<std::pair<size_t, size_t>>> spans;
    std::vector<size_t> statement;
    for (auto& [table, values] : sent) {
        const auto t = std::find_if(tables.begin(), tables.end(),
                                    [&name = table](const CopyTable& c) { return c.name == name; });
        const size_t q = static_cast<size_t>(t - tables.begin());
        values["user_id"] = std::to_string(user);
        values[kCopyKeyColumn] = "0";
        if (t->has_account) values["account_id"] = account;
        values["anl_dat"] = stamp;
        values["upd_dat"] = stamp;
        std::vector<std::pair<size_t, size_t>>& cells = spans.emplace_back();
        for (const ReplyRows::Column& c : columns[q]) {
            const auto v = values.find(c.name);
            std::string cell = v == values.end() ? std::string() : v->second;
            if (c.type == DC_DATETIME) cell = reply_date(cell);
            if (numberOnServer.count({table, c.name})) {
                char* end = nullptr;
                std::strtod(cell.c_str(), &end);
                if (cell.empty() || !end || *end != '\0') cell = "0";
            }
            cells.emplace_back(text.size(), cell.size());
            text += cell;
        }
        statement.push_back(q);
    }
    ReplyRows out(std::move(text), std::move(columns));
    for (size_t r = 0; r < spans.size(); ++r) {
        out.AddRow(static_cast<uint32_t>(statement[r]), static_cast<uint32_t>(statement[r]));
        for (const auto& [at, length] : spans[r]) out.AddCell(at, length);
    }
    rows = std::move(out);
    return true;
}
