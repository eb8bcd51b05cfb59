// Aircraft classes (GetIcaoPlanes2): the planes the pilot may fly, grouped by
// weight class and speed bracket, plus a VIP group per weight class, each
// summed up by aggregate SQL into one AircraftData record.
#include <algorithm>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "game/aircraft_classes.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_generator.h"
#include "game/pilot_levels.h"

namespace {

constexpr uint32_t kErrGetIcaoPlanes2 = 2009291731u;
constexpr double kAnyWeight = 999000.0;

constexpr const char* kWhere =
    "FROM ts_planes WHERE cruise_speed > 0 AND gesperrt = 0 AND ignore = 0 AND ap_type <= ? AND max_weight > ? AND "
    "max_weight <= ? AND cruise_speed > ? AND cruise_speed <= ? AND ";
constexpr const char* kRegular = "max_weight <= ? AND is_heli = ? ";
constexpr const char* kVip = "max_seats <= ? AND is_heli = ? ";
constexpr const char* kWeightColumns =
    "SELECT MIN(max_seats), MAX(max_seats), MIN(max_payload), MAX(max_payload), AVG(max_fuel), MAX(min_rwy_lenght) ";
constexpr const char* kSpeedColumns =
    "SELECT AVG(cruise_speed), MIN(max_seats), MAX(max_seats), MIN(max_payload), MAX(max_payload), AVG(max_fuel), "
    "AVG(max_weight), MAX(min_rwy_lenght) ";

// The statistics of a weight class that every record of it carries.
struct WeightStats {
    int32_t min_seats = 0;
    int32_t max_seats = 0;
    float min_payload = 0.0f;
    float max_payload = 0.0f;
    float avg_fuel = 0.0f;
};

// Runs one statistics query; false when its first column is NULL (no plane).
bool RunStats(LocalDBData& db, const char* columns, const char* tail, DataContList params)
{
    db.DoSQL(std::string(columns) + kWhere + tail, &params, false);
    return db.HasRow(0) && !db.GetValue(0, 0).IsNull();
}

AircraftData MakeClass(int32_t bracket, int32_t weightClass, bool vip, bool heli, const WeightStats& w,
                       LocalDBData& speed)
{
    AircraftData c = aircraftclass::EmptyClass();
    aircraftclass::SetDistBracket(c, bracket);
    aircraftclass::SetWeightBracket(c, weightClass);
    aircraftclass::SetVip(c, vip);
    c.pax = true;
    c.cargo = true;
    c.is_heli = heli;
    int32_t minSeats = w.min_seats;
    if (minSeats == w.max_seats) minSeats = std::max(1, w.max_seats / 2);
    aircraftclass::SetSeats(c, minSeats, w.max_seats);
    aircraftclass::SetPayloads(c, w.min_payload, w.max_payload);
    c.max_fuel = w.avg_fuel;
    c.cruise_speed = static_cast<float>(speed.GetValue(0, 0).AsDouble());
    c.max_weight = static_cast<float>(speed.GetValue(6, 0).AsDouble());
    c.min_rwy_lenght = speed.GetValue(7, 0).GetInt();
    return c;
}

WeightStats ReadWeightStats(LocalDBData& db)
{
    WeightStats w;
    w.min_seats = db.GetValue(0, 0).GetInt();
    w.max_seats = db.GetValue(1, 0).GetInt();
    w.min_payload = static_cast<float>(db.GetValue(2, 0).AsDouble());
    w.max_payload = static_cast<float>(db.GetValue(3, 0).AsDouble());
    w.avg_fuel = static_cast<float>(db.GetValue(4, 0).AsDouble());
    return w;
}

}  // namespace

void MissionGenerator::GetIcaoPlanes2(std::vector<AircraftData>& out)
{
    RethrowStyle(kErrGetIcaoPlanes2, "GetIcaoPlanes2(...)", [&] {
        out.clear();
        SpeedBrackets brackets{};
        G_WRAPPER::GetSpeedBracket(brackets, 0);
        LocalDBData db(GAME_DATA, true);

        for (const bool heli : {false, true}) {
            const DataCont level(G_WRAPPER::GetPilotLevel(heli, false));
            const DataCont isHeli(heli);

            for (const WeightBracketRow& wc : WeightBrackets()) {
                if (!RunStats(db, kWeightColumns, kRegular,
                              MakeParamList({level, DataCont(wc.lower), DataCont(wc.upper), DataCont(brackets[0].lower),
                                             DataCont(brackets[2].upper), DataCont(kAnyWeight), isHeli})))
                    continue;
                const WeightStats stats = ReadWeightStats(db);
                for (int b = 0; b < 3; ++b) {
                    if (!RunStats(db, kSpeedColumns, kRegular,
                                  MakeParamList({level, DataCont(wc.lower), DataCont(wc.upper),
                                                 DataCont(brackets[b].lower), DataCont(brackets[b].upper),
                                                 DataCont(kAnyWeight), isHeli})))
                        continue;
                    out.push_back(MakeClass(brackets[b].bracket, wc.bracket, false, heli, stats, db));
                }
            }

            for (const WeightBracketRow& wc : WeightBrackets()) {
                if (wc.bracket == 6) continue;
                const DataContList params =
                    MakeParamList({level, DataCont(wc.lower), DataCont(wc.upper), DataCont(wc.vipCruiseAbove),
                                   DataCont(wc.vipCruiseUpTo), DataCont(wc.vipSeats), isHeli});
                if (!RunStats(db, kWeightColumns, kVip, params)) continue;
                const WeightStats stats = ReadWeightStats(db);
                if (!RunStats(db, kSpeedColumns, kVip, params)) continue;
                out.push_back(MakeClass(3, wc.bracket, true, heli, stats, db));
            }
        }
    });
}
