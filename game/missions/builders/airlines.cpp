// Airline offers and their routes.
#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/missions/builders/airline_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_lists.h"
#include "game/missions/queries/destination_search.h"
#include "game/missions/queries/ferry_queries.h"

namespace missionbuild {

namespace {

constexpr uint32_t kErrAirlineJobs = 2008111207u;
constexpr uint32_t kErrAirlineRoutes = 2008111206u;
// Destinations kept by the spread of an airline route's list.
constexpr int32_t kRouteDestinations = 50;

struct WordPair {
    const char* first;
    const char* second;
};

constexpr std::array<WordPair, 20> kNames = {{
    {"Hartley", "Flights"}, {"Morgan's", "Air"}, {"Freedom", "Line"},   {"Blue", "Belle"},
    {"Alpha", "Jet"},       {"Hawk", "Travel"},  {"Lindqvist", "Ways"}, {"Hawk", "Adventures"},
    {"Rosalind", "Quest"},  {"First", "Sky"},    {"VIP", "Airways"},    {"Okafor", "Trans."},
    {"Green", "Vacation"},  {"Echo", "Transit"}, {"Tamsin", "World"},   {"Star", "Emotion"},
    {"Brandt", "Express"},  {"West", "Wings"},   {"East", "Air"},       {"South", "Aviation"},
}};

XDateTime AddLocalDays(const XDateTime& from, int days) {
    std::tm local = from.ToLocal();
    return XDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday + days, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

uint32_t FirstUInt(LocalDBData& db) {
    if (!db.HasRow(0)) return 0;
    const DataCont v = db.GetValue(0, 0);
    return v.IsNull() ? 0u : static_cast<uint32_t>(v.AsDouble());
}

const AirlineWeightRow* WeightRow(int32_t cls) {
    for (const AirlineWeightRow& row : missiontables::AirlineWeightClass())
        if (row.cls == cls) return &row;
    return nullptr;
}

void LoadRatings(MissionGenerator& gen) {
    if (gen.ratings_loaded) return;
    G_WRAPPER::GetRatings(&gen.pilot_rating, &gen.contract_rating);
    gen.ratings_loaded = true;
}

}  // namespace

XString MakeAirlineName() {
    const WordPair& a =
        kNames[static_cast<size_t>(global_get_random(0, static_cast<int>(kNames.size()) - 1))];
    const WordPair& b =
        kNames[static_cast<size_t>(global_get_random(0, static_cast<int>(kNames.size()) - 1))];
    return XString(a.first) + " " + b.second;
}

bool GenerateAirlineRoutes(MissionGenerator& gen, uint32_t airlineId, int32_t weightClass) {
    return RethrowStyle(kErrAirlineRoutes, "GenerateAirlineRoutes(...)", [&] {
        const AirlineWeightRow* row = WeightRow(weightClass);
        if (row == nullptr) return false;
        LoadRatings(gen);
        const int32_t target = gen.pilot_rating > 4.6 ? 6 : gen.pilot_rating > 4.3 ? 5 : 4;

        LocalDBData game(GAME_DATA, true);
        std::string sql =
            // folder_name holds the path below the simulator with '/' separators.
            "SELECT DISTINCT plane_id FROM ts_planes WHERE max_weight >= ? AND max_weight < ? AND gesperrt = "
            "0 AND "
            "ignore = 0 AND is_heli = 0 AND max_seats > 4 AND folder_name NOT LIKE '%Extra Aircraft/%' ";
        if (gen.ignore_laminar.AsDouble() != 0.0) sql += "AND standard = 0 ";
        DataContList params = MakeParamList({DataCont(row->lower), DataCont(row->upper)});
        game.DoSQL(sql, &params, false);
        std::vector<uint32_t> planes;
        for (uint32_t r = 0; game.HasRow(r); ++r)
            planes.push_back(static_cast<uint32_t>(game.GetValue(0, static_cast<int32_t>(r)).AsDouble()));
        // No plane model to draw from: no route.
        if (planes.empty()) return false;

        const std::string routes = gen.AirlineRouteTable();
        const std::string airlines = gen.AirlineTable();
        params =
            MakeParamList({DataCont(row->lower), DataCont(row->upper), DataCont(G_WRAPPER::GetActAccount())});
        game.DoSQL("SELECT COUNT(airline_pos_id) FROM " + routes + " INNER JOIN " + airlines + " ON " +
                       airlines + ".airline_id = " + routes +
                       ".airline_id WHERE ap_type1 >= ? AND ap_type2 <= ? AND account_id = ? ",
                   &params, false);
        int32_t count = static_cast<int32_t>(FirstUInt(game));
        if (count >= target) return false;
        params = MakeParamList({DataCont(airlineId)});
        game.DoSQL("SELECT MAX(airline_pos_id) FROM " + routes + " WHERE airline_id = ? ", &params, false);
        uint32_t pos = FirstUInt(game);

        const missionquery::FerryAirportSearch search = missionquery::FerrySearch(gen);
        std::vector<uint32_t> left = planes;
        bool written = false;
        for (; count < target; ++count) {
            if (left.empty()) left = planes;
            const int idx = global_get_random(0, static_cast<int>(left.size()) - 1);
            const uint32_t planeId = left[static_cast<size_t>(idx)];
            left.erase(left.begin() + idx);
            AircraftData plane;
            plane.Clear();
            G_WRAPPER::GetAirplaneData(planeId, plane, false);
            int32_t missType = mission_type::CHARTER_AD_HOC;
            if (global_get_random(0, 1) == 0)
                missType = plane.pax     ? mission_type::CHARTER_AD_HOC
                           : plane.cargo ? mission_type::CHARTER_CARGO
                                         : mission_type::CHARTER_AD_HOC;
            else
                missType = plane.cargo ? mission_type::CHARTER_CARGO : mission_type::CHARTER_AD_HOC;

            const DestinationData departure = missionquery::ChooseAirlineDeparture(plane, search);
            if (gen.StopRequested()) break;
            // No departure (no main FBO or no airport near it): a search around
            // an empty position would give routes without a start airport.
            if (departure.icao.empty()) continue;
            const std::vector<DestinationData> list =
                missionquery::AirlineDestinations(gen, departure, plane, kRouteDestinations, search);
            if (list.empty()) continue;
            DestinationData destination;
            missionquery::PickDestination(destination, list);
            const double minutes = G_WRAPPER::CalcFlightTimeIcao(plane, departure.icao, destination.icao);
            const double provision = gen.CalcFlightTimePay(plane, minutes);
            const double distance =
                global_get_distance(departure.lat, departure.lon, destination.lat, destination.lon);
            DataContList values =
                MakeParamList({DataCont(airlineId), DataCont(++pos), DataCont(planeId), DataCont(provision),
                               DataCont(missType), DataCont(departure.icao), DataCont(destination.icao),
                               DataCont(distance)});
            game.DoSQL("INSERT INTO " + routes +
                           "(airline_id, airline_pos_id, plane_id, provision, miss_type, icao_from, icao_to, "
                           "distance) "
                           "VALUES (?,?,?,?,?,?,?,?) ",
                       &values, false);
            written = true;
        }
        return written;
    });
}

void GenerateAirlineJobs(MissionGenerator& gen) {
    RethrowStyle(kErrAirlineJobs, "GenerateAirlineJobs(...)", [&] {
        LoadRatings(gen);
        const std::string routes = gen.AirlineRouteTable();
        const std::string airlines = gen.AirlineTable();
        const DataCont now{XDateTime()};
        const DataCont account(G_WRAPPER::GetActAccount());
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData game(GAME_DATA, true);
            DataContList params = MakeParamList({now, account});
            game.DoSQL("DELETE FROM " + routes + " WHERE airline_id IN (SELECT airline_id FROM " + airlines +
                           " WHERE offer_date < ? AND account_id = ?) ",
                       &params, false);
            params = MakeParamList({now, account});
            game.DoSQL("DELETE FROM " + airlines + " WHERE offer_date < ? AND account_id = ? ", &params,
                       false);
            game.DoSQL("DELETE FROM " + airlines +
                           " WHERE airline_id NOT IN (SELECT DISTINCT airline_id FROM " + routes + ") ",
                       nullptr, false);
        }
        bool any = false;
        for (const AirlineWeightRow& row : missiontables::AirlineWeightClass()) {
            if (gen.StopRequested()) break;
            uint32_t id = 0;
            {
                LocalDBData game(GAME_DATA, true);
                game.DoSQL("SELECT MAX(airline_id) FROM " + airlines + " ", nullptr, false);
                id = FirstUInt(game) + 1;
            }
            const int32_t minFlights = global_get_random(2, 4);
            if (!GenerateAirlineRoutes(gen, id, row.cls)) continue;
            const XDateTime offer = AddLocalDays(XDateTime(), global_get_random(1, 3));
            LocalDBData game(GAME_DATA, true);
            DataContList values = MakeParamList(
                {DataCont(id), DataCont(MakeAirlineName()), DataCont(minFlights), DataCont(row.lower),
                 DataCont(row.upper), DataCont(0.0), DataCont(offer), DataCont(0), account});
            game.DoSQL("INSERT INTO " + airlines +
                           " (airline_id, airline_bez, min_flights, ap_type1, ap_type2, provision, "
                           "offer_date, status, "
                           "account_id)VALUES (?,?,?,?,?,?,?,?,?)",
                       &values, false);
            any = true;
        }
        if (any) gen.MarkNewMissions();
    });
}

}  // namespace missionbuild
