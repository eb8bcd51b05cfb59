// The rows of the location database (ts_icao_loc, ts_icao_runways,
// ts_icao_rampstarts, ts_icao_taxi_nodes, ts_icao_taxi_nodes_zuord) for the
// airports of an airport data file in the simulator's format, as SQL.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/geo.h"

namespace gametest {

// Airport ids count from 1 in file order (ids receives them by ICAO); the
// reference point is the middle of the first runway or helipad; LS... lies
// in country 756, every other in 40. Empty when the file cannot be read.
inline std::string AirportFixtureSql(const std::filesystem::path& file, std::map<std::string, uint32_t>& ids) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream sql;
    sql.precision(12);
    std::string line;
    uint32_t id = 0;
    bool haveRef = false;
    int rampId = 0, nodeId = 0, linkId = 0, rwyId = 0;
    auto setRef = [&](double lat, double lon) {
        if (haveRef) return;
        haveRef = true;
        sql << "UPDATE ts_icao_loc SET icao_lat = " << lat << ", icao_lon = " << lon << " WHERE icao_id = " << id
            << ";";
    };
    auto runway = [&](double la, double loa, double lb, double lob, int type, const std::string& name, double width,
                      int surface, int lights) {
        sql << "INSERT INTO ts_icao_runways VALUES (" << ++rwyId << ", " << id << ", " << la << ", " << loa << ", "
            << lb << ", " << lob << ", " << global_get_bearing(la, loa, lb, lob) << ", "
            << global_get_bearing(lb, lob, la, loa) << ", " << type << ", '" << name << "', " << width << ", "
            << lights << ", " << surface << ");";
        setRef((la + lb) / 2.0, (loa + lob) / 2.0);
    };
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::vector<std::string> w;
        for (std::string s; f >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string& code = w[0];
        if ((code == "1" || code == "16" || code == "17") && w.size() >= 5) {
            ++id;
            haveRef = false;
            const std::string icao = w[4];
            const int country = icao.rfind("LS", 0) == 0 ? 756 : 40;
            const int size = code == "17" ? 9 : 3;
            sql << "INSERT INTO ts_icao_loc VALUES (" << id << ", 1, " << country << ", " << size << ", 0, '" << icao
                << "', '" << icao << "', 0, 0, '', '', " << w[1] << ", 0);";
            ids[icao] = id;
        } else if (code == "100" && w.size() >= 20) {
            runway(std::stod(w[9]), std::stod(w[10]), std::stod(w[18]), std::stod(w[19]), 1, w[8] + "/" + w[17],
                   std::stod(w[1]), std::stoi(w[2]), std::stoi(w[6]));
        } else if (code == "102" && w.size() >= 8) {
            // A helipad from its centre, heading and length.
            const double lat = std::stod(w[2]), lon = std::stod(w[3]), heading = std::stod(w[4]);
            const double half = std::stod(w[5]) / 2000.0;
            double la, loa, lb, lob;
            global_get_destination(lat, lon, half, global_add_angle(heading, 180.0), la, loa);
            global_get_destination(lat, lon, half, heading, lb, lob);
            runway(la, loa, lb, lob, 3, w[1], std::stod(w[6]), std::stoi(w[7]), 0);
        } else if (code == "15" && w.size() >= 5) {
            std::string name = w[4];
            for (size_t i = 5; i < w.size(); ++i) name += " " + w[i];
            sql << "INSERT INTO ts_icao_rampstarts VALUES (" << ++rampId << ", " << id << ", 1, " << w[1] << ", "
                << w[2] << ", " << w[3] << ", '" << name << "', '', '', '');";
        } else if (code == "1201" && w.size() >= 6) {
            sql << "INSERT INTO ts_icao_taxi_nodes VALUES (" << ++nodeId << ", " << id << ", 1, " << w[1] << ", "
                << w[2] << ", " << w[4] << ", '" << w[3] << "', '" << w[5] << "');";
        } else if (code == "1202" && w.size() >= 3) {
            sql << "INSERT INTO ts_icao_taxi_nodes_zuord VALUES (" << ++linkId << ", " << id << ", " << w[1] << ", "
                << w[2] << ");";
        }
    }
    return sql.str();
}

}  // namespace gametest
