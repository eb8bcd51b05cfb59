// The user aircraft as the host knows it: the .acf file it was loaded from
// and the figures the flight model flies with.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace simhost::aircraft {

// Properties of an aircraft file: "P key value" lines up to PROPERTIES_END;
// a later line of the same key wins.
struct AcfFile {
    std::map<std::string, std::string> props;
    bool has(const std::string& key) const { return props.count(key) != 0; }
    std::string text(const std::string& key, const std::string& dflt = {}) const;
    // dflt when missing or not a number.
    double number(const std::string& key, double dflt = 0) const;
};
// False with a message when the file cannot be read or is not an aircraft
// file (its third line is not "ACF" or it has no properties).
bool parse_acf(const std::filesystem::path& file, AcfFile& out, std::string* error = nullptr);

enum class EngineKind { Piston, Turboprop, Jet };

struct Profile {
    std::string path;       // full path of the .acf
    std::string file_name;  // its file name
    std::string name, description, notes, author, icao, tail_number, manufacturer;
    double empty_kg = 767, max_kg = 1157, fuel_max_kg = 145;
    int engines = 1;
    EngineKind engine = EngineKind::Piston;
    bool helicopter = false;
    bool retractable_gear = false;
    double vso_kts = 40, vs_kts = 48, vfe_kts = 85, vno_kts = 129, vne_kts = 163;
    double pilot_eye[3] = {-0.3, 1.2, -0.5};
    std::vector<double> tank_ratio{0.5, 0.5};  // share of the fuel in each tank
    double full_flow_kg_s = 0.011;              // one engine at full throttle
    double climb_mps = 3.5, descent_mps = 3.5;  // vertical speeds the model flies
};

// Reads the figures of an aircraft file. Missing values keep the defaults
// of a light single.
Profile profile_from(const AcfFile& acf, const std::filesystem::path& file);

// The loaded user aircraft (the defaults until one is loaded).
const Profile& current();
bool loaded();

// Loads an aircraft as XPLMSetUsersAircraft does: the path is absolute or
// relative to the simulator root. Sets the aircraft data references, parks
// the aircraft where it is, and sends the unloaded (when one was loaded),
// plane-loaded and livery-loaded messages. False (nothing changes) when the
// file cannot be read.
bool load(const std::string& path, std::string* error = nullptr);
// Loads the user aircraft the root's simhost-world.txt names, as the
// simulator has one up before the plug-ins hear of it; true (nothing loaded)
// when it names none.
bool load_world_aircraft(std::string* error = nullptr);
// As XPLMSetUsersAircraft: load() that also puts the aircraft on the first
// runway of the nearest airport and queues the unloaded, plane-loaded,
// livery-loaded and airport-loaded messages instead of sending them.
bool load_as_user_aircraft(const std::string& path, std::string* error = nullptr);
// A message from the simulator to every plug-in, sent in the next frame
// (after the call that caused it has returned).
void queue_message(int message);

}  // namespace simhost::aircraft
