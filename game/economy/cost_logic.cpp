#include "game/economy/cost_logic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ctime>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/airport_lookups.h"
#include "game/location_queries.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kAddCostPos = 2002121820u;
constexpr uint32_t kRefreshCosts = 2002121801u;

void Run(const char* sql, DataContList* params = nullptr)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql, params, false);
}

bool HasRow(const char* sql, DataContList* params = nullptr)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql, params, false);
    return db.HasRow(0);
}

// Empty, or a row whose expiry has come.
bool IsDue(const char* anyRow, const char* expiredRow)
{
    if (!HasRow(anyRow)) return true;
    DataContList now = MakeParamList({DataCont(XDateTime())});
    return HasRow(expiredRow, &now);
}

// The start of the band after one ending at edge: the next value above it, so
// the readers' closed BETWEEN matches a mass on an edge once.
double After(double edge) { return std::nextafter(edge, HUGE_VAL); }

double Kg(double tonnes) { return global_round(tonnes * 1000.0, 2); }

struct Band {
    double to_t;
    double sum;
};

// Bands of one fee block, consecutive from 0 t.
struct Block {
    int size;
    int type;
    std::vector<Band> bands;
};

constexpr float kGrowth = 0.12f;

// Regular bands from..to, width wide, each inc above the one before.
void AddRegular(std::vector<Band>& bands, float from, int count, int width, double inc)
{
    double sum = bands.back().sum;
    for (int k = 1; k <= count; ++k) {
        sum += inc;
        bands.push_back({static_cast<double>(from) + k * width, sum});
    }
}

void Close(std::vector<Band>& bands, double to_t, bool zero = false)
{
    bands.push_back({to_t, zero ? 0.0 : bands.back().sum});
}

std::vector<Band> Explicit(std::initializer_list<std::pair<float, float>> list)
{
    std::vector<Band> bands;
    for (const auto& [to, sum] : list) bands.push_back({to, sum});
    return bands;
}

double Increment(const std::vector<Band>& bands) { return static_cast<double>(static_cast<float>(bands.back().sum) * kGrowth); }

// Sizes 3 to 7, type 4: the explicit bands, then 4 t bands from 10 t to upTo.
std::vector<Band> Type4Large(int upTo)
{
    std::vector<Band> b = Explicit({{1.0f, 4.0f}, {1.2f, 5.4f}, {1.4f, 6.1f}, {2.0f, 7.9f}, {3.0f, 11.8f},
                                    {4.0f, 15.7f}, {5.0f, 19.7f}, {6.0f, 23.5f}, {7.0f, 27.6f}, {8.0f, 31.4f},
                                    {9.0f, 35.4f}, {10.0f, 39.2f}});
    AddRegular(b, 10.0f, (upTo - 10) / 4, 4, Increment(b));
    Close(b, 10000.0);
    return b;
}

// Sizes 5 and 6, type 2: 10 t at base, 1 t bands at base to 35 t, then the
// band ending at m t costs m + offset, to 149 t.
std::vector<Band> Type2Big(float base, int offset)
{
    std::vector<Band> b = Explicit({{10.0f, base}});
    AddRegular(b, 10.0f, 25, 1, 0.0);
    for (int m = 36; m <= 149; ++m) b.push_back({static_cast<double>(m), static_cast<double>(m + offset)});
    Close(b, 10000.0);
    return b;
}

std::vector<Block> AirportFeeBlocks()
{
    std::vector<Block> blocks;
    {
        auto t2 = Explicit({{0.6f, 4.0f}, {1.0f, 9.0f}, {1.2f, 12.2f}, {1.4f, 14.5f}, {1.6f, 15.5f}, {1.8f, 16.8f},
                            {2.0f, 20.0f}});
        AddRegular(t2, 2.0f, 17, 1, Increment(t2));
        Close(t2, 1000.0);
        auto t4 = Explicit({{1.0f, 0.95f}, {1.2f, 1.1f}, {1.4f, 1.25f}, {1.6f, 1.4f}, {1.8f, 1.55f}, {2.0f, 1.9f}});
        AddRegular(t4, 2.0f, 17, 1, Increment(t4));
        Close(t4, 1000.0);
        blocks.push_back({1, 2, t2});
        blocks.push_back({1, 4, t4});
    }
    {
        auto t2 = Explicit({{0.6f, 5.5f}, {1.0f, 11.0f}, {1.2f, 14.5f}, {1.4f, 16.0f}, {1.6f, 16.5f}, {1.8f, 22.0f},
                            {2.0f, 31.5f}});
        AddRegular(t2, 2.0f, 37, 1, Increment(t2));
        Close(t2, 1000.0);
        auto t4 = Explicit({{1.0f, 1.2f}, {1.2f, 1.28f}, {1.4f, 1.5f}, {1.6f, 1.64f}, {1.8f, 1.7f}, {2.0f, 1.9f}});
        AddRegular(t4, 2.0f, 37, 1, Increment(t4));
        Close(t4, 1000.0);
        blocks.push_back({2, 2, t2});
        blocks.push_back({2, 4, t4});
    }
    {
        auto t2 = Explicit({{1.0f, 7.7f}, {1.2f, 9.0f}, {1.4f, 15.8f}, {2.0f, 25.3f}, {3.0f, 40.0f}, {4.0f, 56.6f},
                            {5.0f, 73.6f}, {6.0f, 89.3f}, {6.2f, 110.0f}});
        AddRegular(t2, 6.2f, 73, 1, 0.0);
        Close(t2, 1000.0);
        blocks.push_back({3, 2, t2});
        auto t4 = Explicit({{1.0f, 4.0f}, {1.2f, 5.4f}, {1.4f, 6.1f}, {2.0f, 7.9f}, {3.0f, 11.8f}, {4.0f, 15.7f},
                            {5.0f, 19.7f}, {6.0f, 23.5f}, {7.0f, 27.6f}, {8.0f, 31.4f}, {9.0f, 35.4f},
                            {10.0f, 39.2f}});
        AddRegular(t4, 10.0f, 17, 4, Increment(t4));
        Close(t4, 10000.0);
        blocks.push_back({3, 4, t4});
    }
    {
        auto t2 = Explicit({{1, 12}, {2, 15}, {3, 30}, {4, 45}, {5, 50}, {6, 68}, {7, 78}, {8, 80}, {9, 98},
                            {10, 102}, {11, 121}, {12, 140}, {13, 155}, {14, 169}, {15, 188}, {16, 210},
                            {17, 250}, {18, 260}, {19, 280}, {20, 340}, {40, 360}});
        Close(t2, 10000.0);
        blocks.push_back({4, 2, t2});
        blocks.push_back({4, 4, Type4Large(146)});
    }
    const struct {
        int size;
        float base;
        int offset;
        float perTonne;
        float perPassenger;
    } big[] = {{5, 55.0f, 18, 0.9f, 1.3f}, {6, 77.0f, 25, 2.8f, 5.23f}};
    for (const auto& s : big) {
        blocks.push_back({s.size, 2, Type2Big(s.base, s.offset)});
        blocks.push_back({s.size, 4, Type4Large(146)});
        blocks.push_back({s.size, 3, {{10000.0, s.perTonne}}});
        blocks.push_back({s.size, 5, {{10000.0, s.perPassenger}}});
    }
    {
        auto t2 = Explicit({{15.0f, 226.36f}, {35.0f, 136.85f}, {65.0f, 33.95f}});
        Close(t2, 10000.0, true);
        blocks.push_back({7, 2, t2});
        blocks.push_back({7, 4, Type4Large(246)});
        blocks.push_back({7, 3, {{10000.0, 3.18f}}});
        blocks.push_back({7, 5, {{10000.0, 6.93f}}});
    }
    return blocks;
}

constexpr float kVariation[9] = {1.1f, 1.2f, 1.3f, 2.5f, 3.8f, 2.7f, 3.2f, 2.3f, 1.1f};

}  // namespace

namespace cost_logic {

XDateTime DaysAhead(int days)
{
    XDateTime t;
    for (int i = 0; i < days; ++i) {
        std::tm tm = t.ToLocal();
        t = XDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + 1, tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    return t;
}

}  // namespace cost_logic

void CostLogic::InsertAirportCost(unsigned apc_id, int apsz_size, double from_kg, double to_kg, int cost_type,
                                  double base_sum)
{
    RethrowStyle(kAddCostPos, "AddAirportCostPos(...)", [&] {
        const double p = kVariation[global_get_random(0, 8)];
        const double d = p / 100.0 * base_sum;
        const double sum = global_get_random(0, 1) == 1 ? base_sum + d : base_sum - d;
        DataContList params = MakeParamList({DataCont(apc_id), DataCont(cost_logic::DaysAhead(5)), DataCont(apsz_size),
                                             DataCont(cost_type), DataCont(from_kg), DataCont(to_kg), DataCont(sum)});
        Run("INSERT INTO ts_airport_cost (apc_id, apc_update, apsz_size, cost_type, from_mtom, to_mtom, apc_sum) "
            "VALUES (?,?,?,?,?,?,?)",
            &params);
    });
}

void CostLogic::AddAirportCostPos(unsigned apc_id, int apsz_size, double from_t, double to_t, int cost_type,
                                  double base_sum)
{
    InsertAirportCost(apc_id, apsz_size, Kg(from_t), Kg(to_t), cost_type, base_sum);
}

void CostLogic::AddAirportCostPos(unsigned fuel_id, int ap_type, int eng_type, double fuel_cost)
{
    RethrowStyle(kAddCostPos, "AddAirportCostPos(...)", [&] {
        DataContList params = MakeParamList({DataCont(fuel_id), DataCont(cost_logic::DaysAhead(1)), DataCont(ap_type),
                                             DataCont(eng_type), DataCont(fuel_cost)});
        Run("INSERT INTO ts_fuel_cost (fuel_id, fuel_update, ap_type, eng_type, fuel_cost) VALUES (?,?,?,?,?)",
            &params);
    });
}

void CostLogic::AddAirportCostPos(unsigned hangar_id, int apsz_size, int parking_type, double from_kg, double to_kg,
                                  double hangar_sum)
{
    RethrowStyle(kAddCostPos, "AddAirportCostPos(...)", [&] {
        DataContList params =
            MakeParamList({DataCont(hangar_id), DataCont(cost_logic::DaysAhead(20)), DataCont(parking_type),
                           DataCont(apsz_size), DataCont(from_kg), DataCont(to_kg), DataCont(hangar_sum)});
        Run("INSERT INTO ts_hangar_cost (hangar_id, hangar_update, parking_type, apsz_size, from_mtom, to_mtom, "
            "hangar_sum) VALUES (?,?,?,?,?,?,?)",
            &params);
    });
}

void CostLogic::RefreshAirportCosts()
{
    RethrowStyle(kRefreshCosts, "RefreshAirportCosts(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        if (!IsDue("SELECT apc_id FROM ts_airport_cost ", "SELECT apc_id FROM ts_airport_cost WHERE apc_update <= ? "))
            return;
        Run("DELETE FROM ts_airport_cost ");
        unsigned id = 0;
        for (const Block& block : AirportFeeBlocks()) {
            double from = 0.0;
            for (const Band& band : block.bands) {
                const double to = Kg(band.to_t);
                InsertAirportCost(++id, block.size, from, to, block.type, band.sum);
                from = After(to);
            }
        }
    });
}

void CostLogic::RefreshHangarCosts()
{
    RethrowStyle(kRefreshCosts, "RefreshAirportCosts(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        if (!IsDue("SELECT hangar_id FROM ts_hangar_cost ",
                   "SELECT hangar_id FROM ts_hangar_cost WHERE hangar_update <= ? "))
            return;
        Run("DELETE FROM ts_hangar_cost ");
        static constexpr double kEdges[] = {472.5, 2000,  5700,  9000,  14000,  20000, 25000,
                                            35000, 40000, 80000, 150000, 600000};
        static constexpr double kBase[2][9] = {{140, 320, 410, 540, 770, 1250, 1250, 55, 55},
                                               {220, 455, 630, 850, 1250, 2100, 2100, 75, 75}};
        unsigned id = 0;
        for (int type = 1; type <= 2; ++type) {
            for (int size = 1; size <= 9; ++size) {
                double sum = kBase[type - 1][size - 1];
                AddAirportCostPos(++id, size, type, 0.0, 0.0, sum);
                double from = After(0.0);
                for (double to : kEdges) {
                    sum *= 1.0 + 0.25;
                    AddAirportCostPos(++id, size, type, from, to, sum);
                    from = After(to);
                }
            }
        }
    });
}

void CostLogic::RefreshFuelCostTable()
{
    RethrowStyle(kAddCostPos, "AddAirportCostPos(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        if (!IsDue("SELECT fuel_id FROM ts_fuel_cost ", "SELECT fuel_id FROM ts_fuel_cost WHERE fuel_update <= ? "))
            return;
        Run("DELETE FROM ts_fuel_cost ");
        // Per-cent rise over 1.98 by month: dearer in the summer.
        static constexpr double kMonthRise[12] = {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 5.0, 3.0, 2.0, 1.0, 0.0};
        const double rise = kMonthRise[XDateTime().ToLocal().tm_mon];
        unsigned id = 0;
        for (int apType = 10; apType <= 11; ++apType) {
            for (int engType = 1; engType <= 9; ++engType) {
                const double percent = rise + kVariation[global_get_random(0, 8)];
                AddAirportCostPos(++id, apType, engType, 1.98 * (1.0 + percent / 100.0));
            }
        }
    });
}

// Airport fuel.

namespace {

constexpr uint32_t kIcaoFuelInner = 2008142258u;
constexpr uint32_t kIcaoFuelOuter = 2008142120u;
constexpr uint32_t kRecalcPrices = 2009062334u;
constexpr uint32_t kAirportFuelCost = 2002181632u;

// One market percentage per call, by month class and weekday or weekend.
double MarketPercent(bool recalc)
{
    static constexpr float kTable[3][2][9] = {
        {{5.1f, 5.2f, 5.3f, 5.5f, 5.8f, 6.5f, 6.7f, 6.3f, 6.1f},
         {8.1f, 8.2f, 8.5f, 9.5f, 9.6f, 9.8f, 9.9f, 10.1f, 10.2f}},
        {{-5.2f, -6.2f, -8.5f, -12.1f, -12.2f, -5.5f, -7.4f, -9.5f, -10.6f},
         {-3.2f, -4.2f, -6.5f, -7.1f, -7.2f, -2.5f, -5.4f, -6.5f, -4.6f}},
        {{-1.2f, -1.5f, -0.9f, -0.5f, 0.5f, 0.8f, 1.5f, 1.2f, 1.8f},
         {5.1f, 5.2f, 5.5f, 6.5f, 7.6f, 6.8f, 8.9f, 4.1f, 4.2f}}};
    const std::tm now = XDateTime().ToLocal();
    const int month = now.tm_mon + 1;
    const bool summer = month == 7 || month == (recalc ? 9 : 8);
    const int row = summer ? 0 : (month >= 11 ? 1 : 2);
    const int col = (now.tm_wday == 0 || now.tm_wday == 6) ? 1 : 0;
    return kTable[row][col][global_get_random(0, 8)];
}

// Size class 1..9: its price fractions and capacities (avgas, jet; FBO avgas, FBO jet).
struct SizeClass {
    float d[9];
    double cap[4];
};

const SizeClass* SizeOf(int size)
{
    static constexpr SizeClass kSmall = {{-0.15f, -0.12f, -0.08f, -0.06f, -0.11f, -0.22f, -0.19f, -0.15f, -0.10f},
                                         {10000, 5000, 15000, 9000}};
    static constexpr SizeClass kBy[] = {
        {{-0.12f, -0.11f, -0.05f, -0.04f, -0.10f, -0.10f, -0.13f, -0.14f, -0.16f}, {28000, 20000, 50000, 25500}},
        {{-0.08f, -0.04f, -0.05f, -0.06f, -0.09f, 0.10f, 0.08f, 0.14f, 0.16f}, {100000, 80000, 60200, 95000}},
        {{-0.02f, -0.01f, 0.05f, 0.06f, 0.09f, 0.10f, -0.03f, -0.03f, 0.07f}, {250000, 320000, 250000, 320000}},
        {{0.02f, 0.10f, 0.06f, 0.07f, 0.09f, 0.08f, -0.03f, -0.02f, -0.06f}, {550000, 750000, 550000, 750000}},
        {{0.04f, 0.21f, 0.06f, 0.12f, 0.10f, 0.08f, -0.02f, -0.05f, -0.06f}, {720000, 950000, 720000, 950000}}};
    if (size == 1 || size == 2 || size == 8 || size == 9) return &kSmall;
    if (size >= 3 && size <= 7) return &kBy[size - 3];
    return nullptr;
}

double DrawFraction(const SizeClass* s) { return s ? s->d[global_get_random(0, 8)] : 0.0; }

struct FuelRecord {
    uint32_t icao_id;
    double avgaCost, jetaCost, avgaVol, jetaVol, maxAvga, maxJeta, oldAvga, oldJeta;
    bool hasData;
};

const char* const kDueSelect =
    "SELECT ts_icao_loc.icao_id, apsz_size, icao_nr, 1 AS has_data, avga_vol, jeta_vol, fuel_update FROM ts_icao_loc "
    "INNER JOIN ts_icao_fuel ON ts_icao_loc.icao_id = ts_icao_fuel.icao_id WHERE fuel_update <= ? OR avga_vol <= 0 OR "
    "jeta_vol <= 0 UNION SELECT ts_icao_loc.icao_id, apsz_size, icao_nr, 0 AS has_data, avga_vol, jeta_vol, "
    "fuel_update FROM ts_icao_loc LEFT OUTER JOIN ts_icao_fuel ON ts_icao_loc.icao_id = ts_icao_fuel.icao_id WHERE "
    "ts_icao_fuel.icao_id IS NULL ";

}  // namespace

void CostLogic::CalcIcaoFuelCost()
{
    RethrowStyle(kIcaoFuelOuter, "CalcIcaoFuelCost(...)", [&] {
        const XDateTime now;
        const uint32_t difficulty = G_WRAPPER::GetDifficulty();
        {
            LocalDBData db(LOC_DATA, true);
            db.DoSQL("DELETE FROM ts_icao_fuel WHERE icao_id NOT IN (SELECT icao_id FROM ts_icao_loc) ", nullptr, false);
            DataContList at = MakeParamList({DataCont(now)});
            db.DoSQL("SELECT icao_id FROM ts_icao_fuel WHERE price_update <= ? LIMIT 1", &at, false);
            if (db.HasRow(0)) RecalcPrices();
        }
        RethrowStyle(kIcaoFuelInner, "CalcIcaoFuelCost(...)", [&] {
            LocalDBData reader(LOC_DATA, true);
            DataContList at = MakeParamList({DataCont(now)});
            reader.DoSQL(std::string("SELECT COUNT(*) FROM (") + kDueSelect + ")", &at, false);
            const int64_t count = reader.HasRow(0) ? reader.GetValue(0, 0).GetInt() : 0;
            if (count < 1) return;

            std::vector<FBOListEntry> fbos;
            G_WRAPPER::GetFBOList(fbos, false, false);
            const double p = MarketPercent(false);
            const double baseAvga = static_cast<double>(1.4f) * (1.0 + p / 100.0);
            const double baseJeta = static_cast<double>(0.5f) * (1.0 + p / 100.0);

            G_WRAPPER::SetStatusText("Calculate fuel quantities ... ");
            std::vector<FuelRecord> records;
            records.reserve(static_cast<size_t>(count));
            DataContList at2 = MakeParamList({DataCont(now)});
            reader.DoSQL(kDueSelect, &at2, true);
            int64_t row = 0;
            for (uint32_t next = 0; reader.HasRow(next); ++next) {
                G_WRAPPER::SetLoadProgress(static_cast<double>(++row), 2.0 * static_cast<double>(count));
                FuelRecord r{};
                r.icao_id = static_cast<uint32_t>(reader.GetValue(0, 0).GetInt());
                const int size = reader.GetValue(1, 0).GetInt();
                r.hasData = reader.GetValue(3, 0).GetInt() == 1;
                if (r.hasData) {
                    r.oldAvga = reader.GetValue(4, 0).AsDouble();
                    r.oldJeta = reader.GetValue(5, 0).AsDouble();
                }
                const SizeClass* s = SizeOf(size);
                const double d = DrawFraction(s);
                r.avgaCost = baseAvga * (1.0 + d);
                r.jetaCost = baseJeta * (1.0 + d);
                if (s) {
                    bool fbo = false;
                    for (const FBOListEntry& f : fbos) fbo = fbo || f.icao_id == r.icao_id;
                    r.maxAvga = s->cap[fbo ? 2 : 0];
                    r.maxJeta = s->cap[fbo ? 3 : 1];
                }
                if (difficulty == 2) {
                    r.maxAvga *= 1.25;
                    r.maxJeta *= 1.25;
                } else if (difficulty == 3) {
                    r.maxAvga -= r.maxAvga * static_cast<double>(0.1f);
                    r.maxJeta -= r.maxJeta * static_cast<double>(0.1f);
                }
                const double low = difficulty == 1 ? 50.0 : difficulty == 2 ? 80.0 : 35.0;
                if (difficulty >= 1 && difficulty <= 3) {
                    r.avgaVol = r.maxAvga * global_get_random_double(low, 100.0) / 100.0;
                    r.jetaVol = r.maxJeta * global_get_random_double(low, 100.0) / 100.0;
                } else if (size == 1 || size == 2 || size == 8 || size == 9) {
                    r.avgaVol = global_get_random_double(10000.0, 30000.0);
                    r.jetaVol = global_get_random_double(0.0, 5000.0);
                }
                records.push_back(r);
            }

            G_WRAPPER::SetStatusText("Update fuel prices ...");
            // The dates 0 to 8 days ahead, made once for all airports.
            std::vector<DataCont> ahead;
            for (int days = 0; days <= 8; ++days) ahead.emplace_back(cost_logic::DaysAhead(days));
            // One parameter list per statement, refilled for each airport.
            DataContList update = MakeParamList({DataCont(), DataCont(), DataCont(), DataCont(), DataCont(), DataCont(),
                                                 DataCont()});
            DataContList insert = MakeParamList({DataCont(), DataCont(), DataCont(), DataCont(), DataCont(), DataCont(),
                                                 DataCont(), DataCont(), DataCont(), DataCont(), DataCont()});
            UnitOfWork unit(LOC_DATA);
            LocalDBData writer(LOC_DATA, true);
            int64_t counter = row;
            for (const FuelRecord& r : records) {
                if (++counter % 2 == 1)
                    G_WRAPPER::SetLoadProgress(static_cast<double>(counter), 2.0 * static_cast<double>(count));
                const DataCont& refill = ahead[static_cast<size_t>(global_get_random(4, 8))];
                const DataCont& price = ahead[static_cast<size_t>(global_get_random(3, 4))];
                const auto set = [](DataContList& list, std::initializer_list<DataCont> values) {
                    int i = 0;
                    for (const DataCont& v : values) list.SetValue(i++, v);
                };
                if (r.hasData) {
                    set(update, {refill, price, DataCont(r.avgaCost), DataCont(r.jetaCost),
                                 DataCont(std::max(r.avgaVol, r.oldAvga)), DataCont(std::max(r.jetaVol, r.oldJeta)),
                                 DataCont(r.icao_id)});
                    writer.DoSQL("UPDATE ts_icao_fuel SET fuel_update = ?, price_update = ?, avga_cost = ?, "
                                 "jeta_cost = ?, avga_vol = ?, jeta_vol = ? WHERE icao_id = ? ",
                                 &update, false);
                } else {
                    set(insert, {DataCont(r.icao_id), refill, price, DataCont(r.avgaCost), DataCont(r.jetaCost),
                                 DataCont(r.avgaVol), DataCont(r.jetaVol), DataCont(r.maxAvga), DataCont(r.maxJeta),
                                 DataCont(0.0), DataCont(0.0)});
                    writer.DoSQL("INSERT INTO ts_icao_fuel (icao_id, fuel_update, price_update, avga_cost, jeta_cost, "
                                 "avga_vol, jeta_vol, max_avga_vol, max_jeta_vol, add_avga_vol, add_jeta_vol) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?)",
                                 &insert, false);
                }
            }
            unit.Commit();
        });
    });
}

void CostLogic::RecalcPrices()
{
    RethrowStyle(kRecalcPrices, "RecalcPrices(...)", [&] {
        const double p = MarketPercent(true);
        const double baseAvga = static_cast<double>(1.98f) * (1.0 + p / 100.0);
        const double baseJeta = static_cast<double>(1.76f) * (1.0 + p / 100.0);
        LocalDBData reader(LOC_DATA, true);
        DataContList at = MakeParamList({DataCont(XDateTime())});
        reader.DoSQL("SELECT COUNT(*) FROM ts_icao_fuel INNER JOIN ts_icao_loc ON ts_icao_loc.icao_id = "
                     "ts_icao_fuel.icao_id WHERE price_update <= ? ",
                     &at, false);
        const int64_t count = reader.HasRow(0) ? reader.GetValue(0, 0).GetInt() : 0;
        DataContList at2 = MakeParamList({DataCont(XDateTime())});
        reader.DoSQL("SELECT ts_icao_fuel.icao_id, apsz_size FROM ts_icao_fuel INNER JOIN ts_icao_loc ON "
                     "ts_icao_loc.icao_id = ts_icao_fuel.icao_id WHERE price_update <= ? ",
                     &at2, false);
        G_WRAPPER::SetStatusText("Update fuel prices ...");
        std::vector<DataCont> ahead;
        for (int days = 0; days <= 4; ++days) ahead.emplace_back(cost_logic::DaysAhead(days));
        UnitOfWork unit(LOC_DATA);
        LocalDBData writer(LOC_DATA, true);
        for (int32_t r = 0; reader.HasRow(static_cast<uint32_t>(r)); ++r) {
            G_WRAPPER::SetLoadProgress(static_cast<double>(r + 1), static_cast<double>(count));
            const double d = DrawFraction(SizeOf(reader.GetValue(1, r).GetInt()));
            DataContList params =
                MakeParamList({DataCont(baseAvga * (1.0 + d)), DataCont(baseJeta * (1.0 + d)),
                               ahead[static_cast<size_t>(global_get_random(2, 4))],
                               DataCont(reader.GetValue(0, r).GetInt())});
            writer.DoSQL("UPDATE ts_icao_fuel SET avga_cost = ?, jeta_cost = ?, price_update = ? WHERE icao_id = ? ",
                         &params, false);
        }
        unit.Commit();
    });
}

double CostLogic::GetAirportFuelCost(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage, bool withdraw)
{
    double result = 0.0;
    RethrowStyle(kAirportFuelCost, "GetAirportFuelCost(...)", [&] {
        if (shortage) *shortage = false;
        const bool jet = engine_type == 12;
        // One unit: a withdrawal's read and writes cannot interleave with another's.
        std::unique_ptr<UnitOfWork> unit;
        if (withdraw) unit = std::make_unique<UnitOfWork>(LOC_DATA);
        LocalDBData db(LOC_DATA, true);
        DataContList id = MakeParamList({DataCont(icao_id)});
        location_queries::AirportFuel(db, jet, &id);
        const bool hasRow = db.HasRow(0);
        const double price = hasRow ? db.GetValue(0, 0).AsDouble() : 0.0;
        double stock = hasRow ? db.GetValue(1, 0).AsDouble() : 0.0;
        double paid = hasRow ? db.GetValue(2, 0).AsDouble() : 0.0;
        result = price;
        if (!withdraw) return;
        const auto write = [&](const char* sql, double value) {
            DataContList params = MakeParamList({DataCont(value), DataCont(icao_id)});
            LocalDBData w(LOC_DATA, true);
            w.DoSQL(sql, &params, false);
        };
        const char* setStock = jet ? "UPDATE ts_icao_fuel SET jeta_vol = ? WHERE icao_id = ? "
                                   : "UPDATE ts_icao_fuel SET avga_vol = ? WHERE icao_id = ? ";
        const char* setPaid = jet ? "UPDATE ts_icao_fuel SET add_jeta_vol = ? WHERE icao_id = ? "
                                  : "UPDATE ts_icao_fuel SET add_avga_vol = ? WHERE icao_id = ? ";
        if (*kg < 0.0) {
            write(setStock, stock - *kg);
        } else if (paid > *kg) {
            write(setPaid, paid - *kg);
            *kg = 0.0;
            result = 0.0;
        } else {
            if (paid > 0.0) {
                *kg -= paid;
                write(setPaid, 0.0);
            }
            if (*kg > 0.0) {
                stock -= *kg;
                if (stock <= 0.0) {
                    stock = 0.0;
                    if (shortage) *shortage = true;
                }
                write(setStock, stock);
            }
        }
        if (unit) unit->Commit();
    });
    return result;
}

double CostLogic::GetFuelPrice(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage)
{
    const double unit = GetAirportFuelCost(icao_id, kg, engine_type, shortage, false);
    if (unit <= 0.0) return 0.0;
    return unit * (engine_type == 12 ? global_jet_kg_to_ltr(*kg) : global_avgas_kg_to_ltr(*kg));
}

double CostLogic::CalcFuelPrice(uint32_t icao_id, double* kg, uint32_t engine_type, bool* shortage)
{
    const double unit = GetAirportFuelCost(icao_id, kg, engine_type, shortage, true);
    if (unit <= 0.0) return 0.0;
    return unit * (engine_type == 12 ? global_jet_kg_to_ltr(*kg) : global_avgas_kg_to_ltr(*kg));
}
