// The rows of an apt.dat file as the airport import reads them into the
// location database: one small global airports pack per case.
#include <string>
#include <vector>

#include "apt_env.h"

namespace {

using apttest::AptEnv;
using apttest::Rows;

const std::string CH = "1302 country Switzerland\n";

// Readable airports XZ0.. beside unreadable ones: a file with more
// unreadable airports than readable ones is refused whole.
std::string Readable(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i) {
        body += "1 1500 0 0 XZ" + std::to_string(i) + " Filler\n" + CH + "1302 datum_lat 46.3\n1302 datum_lon 7.3\n\n";
    }
    return body;
}

struct RowCase {
    const char* label;
    std::string body;
    const char* sql;
    Rows expected;
};

std::vector<RowCase> Cases()
{
    return {
        {"each header kind; elevation, ident and the name to the end of the line",
         "1 1672 1 0 LSZB Bern Belp Intl\n1302 datum_lat 46.9\n1302 datum_lon 7.5\n" + CH +
             "\n16 12 0 0 LSZX Lake Base\n1302 datum_lat 46.8\n1302 datum_lon 7.4\n" + CH +
             "\n17 1574 0 0 LSXB [H] Balzers\n1302 datum_lat 47.06\n1302 datum_lon 9.51\n1302 country "
             "Liechtenstein\n\n99\n",
         "SELECT icao_nr, icao_name, icao_elevation FROM ts_icao_loc ORDER BY icao_nr",
         {{"LSXB", "[H] Balzers", "1574.0"}, {"LSZB", "Bern Belp Intl", "1672.0"}, {"LSZX", "Lake Base", "12.0"}}},
        {"land runway: width, surface, designator, ends in single precision, bearings, lights by field 6",
         "1 1500 0 0 LSZB Bern\n" + CH +
             "100 30.00 2 0 0.25 0 2 1 14 46.91136903 7.49 0 0 3 0 0 1 32 46.91136903 7.51 0 0 3 0 0 1\n"
             "100 23.00 1 0 0.25 0 0 1 04 46.90 7.50 0 0 3 0 0 1 22 46.92 7.50 0 0 3 0 0 1\n\n",
         "SELECT rwy_bez, rwy_type, rwy_width, surface_type, has_lights, printf('%.10f', rwy_lat_a), "
         "ROUND(rwy_bearing_a_b), ROUND(rwy_bearing_b_a) FROM ts_icao_runways ORDER BY rwy_id",
         {{"14/32", "1", "30.0", "2", "1", "46.9113693237", "90.0", "270.0"},
          {"04/22", "1", "23.0", "1", "0", "46.9000015259", "0.0", "180.0"}}},
        {"max_rwy_lenght: the longest runway in whole metres + 5; helipads only give 5",
         "1 1500 0 0 XH1 Runways\n" + CH +
             "100 30.00 2 0 0.25 0 2 1 14 46.91136903 7.49 0 0 3 0 0 1 32 46.91136903 7.51 0 0 3 0 0 1\n"
             "100 23.00 1 0 0.25 0 0 1 04 46.90 7.50 0 0 3 0 0 1 22 46.92 7.50 0 0 3 0 0 1\n"
             "102 H1 47.06 9.51 0 20 20 1 0 0 0.25 1\n\n"
             "1 1500 0 0 XH2 Helipads\n" + CH + "102 H1 47.06 9.51 0 20 20 1 0 0 0.25 1\n\n",
         "SELECT icao_nr, max_rwy_lenght FROM ts_icao_loc ORDER BY icao_nr",
         {{"XH1", "2228"}, {"XH2", "5"}}},
        {"an airport without a name takes its city",
         "1 1500 0 0 XN1\n" + CH + "1302 city Thun\n1302 datum_lat 46.75\n1302 datum_lon 7.6\n\n"
             "1 1500 0 0 XN2\n" + CH + "1302 datum_lat 46.8\n1302 datum_lon 7.6\n\n",
         "SELECT icao_nr, icao_name, icao_city FROM ts_icao_loc ORDER BY icao_nr",
         {{"XN1", "Thun", "Thun"}, {"XN2", "", ""}}},
        {"water runway: designator of fields 3 and 6, no surface, no lights",
         "16 0 0 0 LSZX Lake\n" + CH + "101 49 1 09W 46.80 7.40 27W 46.80 7.45\n\n",
         "SELECT rwy_bez, rwy_type, rwy_width, surface_type, has_lights, printf('%.2f', rwy_lon_b) "
         "FROM ts_icao_runways",
         {{"09W/27W", "2", "49.0", "0", "0", "7.45"}}},
        {"helipad: its name, one end, lights by field 11",
         "17 1574 0 0 LSXB Balzers\n" + CH +
             "102 H1 47.06 9.51 0 20 20 1 0 0 0.25 1\n102 H2 47.07 9.52 0 20 20 1 0 0 0.25 0\n\n",
         "SELECT rwy_bez, rwy_type, rwy_width, has_lights, printf('%.2f', rwy_lat_a), rwy_lat_b, rwy_bearing_a_b "
         "FROM ts_icao_runways ORDER BY rwy_id",
         {{"H1", "3", "0.0", "1", "47.06", "0.0", "0.0"}, {"H2", "3", "0.0", "0", "47.07", "0.0", "0.0"}}},
        {"taxi links: a named runway link is dropped, 1206 always kept",
         "1 1500 0 0 LSZB Bern\n" + CH +
             "1201 46.91 7.49 both 1 A\n1201 46.92 7.50 both 2 B\n1202 1 2 twoway taxiway A\n"
             "1202 2 3 twoway runway 14/32\n1202 3 4 twoway runway\n1202 4 5 twoway runway X\n"
             "1206 5 6 twoway runway 14/32\n\n",
         "SELECT tr_idx1, tr_idx2 FROM ts_icao_taxi_nodes_zuord ORDER BY tr_zuord_id",
         {{"1", "2"}, {"3", "4"}, {"4", "5"}, {"5", "6"}}},
        {"taxi nodes: id, position, no texts",
         "1 1500 0 0 LSZB Bern\n" + CH + "1201 46.91 7.49 both 7 A\n1201 46.92 7.50 both 9 B\n\n",
         "SELECT tr_idx, printf('%.2f', tr_lat), tr_size, tr_bez FROM ts_icao_taxi_nodes ORDER BY tr_id",
         {{"7", "46.91", "", ""}, {"9", "46.92", "", ""}}},
        {"ramp starts: 1300 with or without its 1301, and the format 1000 row 15 open to every class",
         "1 1500 0 0 LSZB Bern\n" + CH + "1302 datum_lat 46.9\n1302 datum_lon 7.5\n"
             "1300 46.91 7.49 90.5 gate heavy|jets Gate A 1\n1301 E airline\n"
             "1300 46.92 7.50 10 tie_down props Without details\n"
             "1300 46.93 7.51 20 hangar helos Stand 3\n1301 B\n"
             "15   46.94   7.52 45.25 Ramp 4 West\n"
             "1300 46.95 7.53 30 tie_down props Last of the airport\n\n"
             "1 1500 0 0 LSZG Grenchen\n" + CH + "1302 datum_lat 47.18\n1302 datum_lon 7.41\n1301 C\n\n",
         "SELECT icao_nr, rst_bez, rst_type, rst_ap_type, rst_size_type, rst_heading, printf('%.2f', rst_lat) "
         "FROM ts_icao_rampstarts INNER JOIN ts_icao_loc ON ts_icao_rampstarts.icao_id = ts_icao_loc.icao_id "
         "ORDER BY rst_id",
         {{"LSZB", "Gate A 1", "gate", "heavy|jets", "E", "90.5", "46.91"},
          {"LSZB", "Without details", "tie_down", "props", "", "10.0", "46.92"},
          {"LSZB", "Stand 3", "hangar", "helos", "B", "20.0", "46.93"},
          {"LSZB", "Ramp 4 West", "misc", "heavy|jets|turboprops|props|helos|fighters", "", "45.25", "46.94"},
          {"LSZB", "Last of the airport", "tie_down", "props", "", "30.0", "46.95"}}},
        {"ramp starts set the size class: one 3.5 km asphalt runway of 45 m with a row 15 start, and without",
         "1 1500 0 0 XS1 Open\n" + CH + "1302 datum_lat 46.9\n1302 datum_lon 7.4\n"
             "100 45 1 0 0.25 0 0 0 09 46.9 7.4 0 0 2 0 0 0 27 46.9 7.4462 0 0 2 0 0 0\n"
             "15 46.901 7.401 90 Ramp 1\n\n"
             "1 1500 0 0 XS2 Bare\n" + CH + "1302 datum_lat 46.8\n1302 datum_lon 7.4\n"
             "100 45 1 0 0.25 0 0 0 09 46.8 7.4 0 0 2 0 0 0 27 46.8 7.4462 0 0 2 0 0 0\n\n",
         "SELECT icao_nr, apsz_size FROM ts_icao_loc ORDER BY icao_nr",
         {{"XS1", "5"}, {"XS2", "3"}}},
        {"blank lines inside an airport: its taxi network stays with it up to the next header",
         "1 1500 0 0 XT1 Taxi\n" + CH + "1302 datum_lat 46.9\n1302 datum_lon 7.5\n\n1200\n"
             "1201 46.91 7.49 both 1 A\n\n1201 46.92 7.50 both 2 B\n\n\n1202 1 2 twoway taxiway A\n"
             "1206 2 1 twoway taxiway_F\n\n"
             "1 1500 0 0 XT2 Next\n" + CH + "1302 datum_lat 46.8\n1302 datum_lon 7.5\n\n1201 46.81 7.49 both 5 C\n",
         "SELECT icao_nr, (SELECT COUNT(*) FROM ts_icao_taxi_nodes n WHERE n.icao_id = l.icao_id), "
         "(SELECT COUNT(*) FROM ts_icao_taxi_nodes_zuord z WHERE z.icao_id = l.icao_id) FROM ts_icao_loc l "
         "ORDER BY icao_nr",
         {{"XT1", "2", "2"}, {"XT2", "1", "0"}}},
        {"codes: icao_code beats local_code in both orders, then the ident; no code and no ident drops",
         "1 1500 0 0 XA1 One\n" + CH + "1302 datum_lat 46.1\n1302 datum_lon 7.1\n1302 local_code L1\n"
             "1302 icao_code  LSAA\n\n1 1500 0 0 XA2 Two\n" + CH +
             "1302 datum_lat 46.2\n1302 datum_lon 7.2\n1302 icao_code LSAB\n1302 local_code L2\n\n"
             "1 1500 0 0 XA3 Three\n" + CH +
             "1302 datum_lat 46.3\n1302 datum_lon 7.3\n1302 icao_code\n1302 local_code L3\n\n"
             "1 1500 0 0 XA4 Four\n" + CH + "1302 datum_lat 46.4\n1302 datum_lon 7.4\n\n"
             "1 1500 0 0\n" + CH + "1302 datum_lat 46.5\n1302 datum_lon 7.5\n\n",
         "SELECT icao_nr, icao_name FROM ts_icao_loc ORDER BY icao_nr",
         {{"L3", "Three"}, {"LSAA", "One"}, {"LSAB", "Two"}, {"XA4", "Four"}}},
        {"position: datum, else the first runway end, helipad or taxi node; none drops",
         "1 1500 0 0 XB1 Datum\n" + CH +
             "100 30 1 0 0.25 0 0 0 09 46.50 7.00 0 0 2 0 0 0 27 46.50 7.02 0 0 2 0 0 0\n"
             "1302 datum_lat 46.25\n1302 datum_lon 7.25\n\n"
             "1 1500 0 0 XB2 Runway\n" + CH +
             "100 30 1 0 0.25 0 0 0 09 46.50 7.00 0 0 2 0 0 0 27 46.50 7.02 0 0 2 0 0 0\n"
             "102 H1 46.75 7.75 0 20 20 1 0 0 0.25 0\n\n"
             "1 1500 0 0 XB3 Helipad\n" + CH + "102 H1 46.75 7.75 0 20 20 1 0 0 0.25 0\n"
             "1201 46.5 7.5 both 1 A\n\n"
             "1 1500 0 0 XB4 Node\n" + CH + "1201 46.625 7.125 both 1 A\n\n"
             "1 1500 0 0 XB5 Nowhere\n" + CH + "120 Line\n\n",
         "SELECT icao_nr, icao_lat, icao_lon FROM ts_icao_loc ORDER BY icao_nr",
         {{"XB1", "46.25", "7.25"}, {"XB2", "46.5", "7.0"}, {"XB3", "46.75", "7.75"}, {"XB4", "46.625", "7.125"}}},
        {"the country's accents are folded before it is matched; city and state stay as written",
         "1 1500 0 0 XC1 Accent\n1302 datum_lat 46.5\n1302 datum_lon 7.5\n1302 city Zürich\n"
             "1302 state Zürich\n1302 country Schweiz Perú\n\n"
             "1 1500 0 0 XC2 Skipped\n1302 datum_lat 46.5\n1302 datum_lon 7.5\n1302 country Perú\n"
             "100 30 1 0 0.25 0 0 0 09 46.50 7.00 0 0 2 0 0 0 27 46.50 7.02 0 0 2 0 0 0\n\n",
         "SELECT icao_nr, icao_city, icao_state FROM ts_icao_loc",
         {{"XC1", "Zürich", "Zürich"}}},
        {"two blank lines, or a blank line and 99, hand an airport on once; lines after 99 are read",
         "1 1500 0 0 XD1 One\n" + CH + "1302 datum_lat 46.1\n1302 datum_lon 7.1\n\n\n"
             "1 1500 0 0 XD2 Two\n" + CH + "1302 datum_lat 46.2\n1302 datum_lon 7.2\n\n99\n"
             "1 1500 0 0 XD3 Three\n" + CH + "1302 datum_lat 46.3\n1302 datum_lon 7.3\n99\n",
         "SELECT icao_nr, COUNT(*) FROM ts_icao_loc GROUP BY icao_nr ORDER BY icao_nr",
         {{"XD1", "1"}, {"XD2", "1"}, {"XD3", "1"}}},
        {"a header without a blank line before it ends the airport before it",
         "1 1500 0 0 XE1 One\n" + CH + "1302 datum_lat 46.1\n1302 datum_lon 7.1\n"
             "100 30 1 0 0.25 0 0 0 09 46.10 7.10 0 0 2 0 0 0 27 46.10 7.12 0 0 2 0 0 0\n"
             "1 1500 0 0 XE2 Two\n" + CH + "1302 datum_lat 46.2\n1302 datum_lon 7.2\n",
         "SELECT icao_nr, (SELECT COUNT(*) FROM ts_icao_runways r WHERE r.icao_id = l.icao_id) "
         "FROM ts_icao_loc l ORDER BY icao_nr",
         {{"XE1", "1"}, {"XE2", "0"}}},
        {"a known country off the marked continents skips its airport up to a new header",
         "1 1500 0 0 XF1 Tokyo\n1302 country Japan\n1302 datum_lat 35.6\n1302 datum_lon 139.7\n"
             "1 1500 0 0 XF2 Next\n" + CH + "1302 datum_lat 46.2\n1302 datum_lon 7.2\n\n",
         "SELECT icao_nr FROM ts_icao_loc", {{"XF2"}}},
        {"a row that cannot be read costs its airport, nothing of it is stored; the airports around it are",
         "1 1500 0 0 XI1 Inf\n" + CH + "1302 datum_lat 46.1\n1302 datum_lon inf\n\n"
             "1 1500 0 0 XI2 NaN\n" + CH + "1302 datum_lat nan\n1302 datum_lon 7.2\n\n"
             "1 1500 0 0 XI3 North\n" + CH + "1302 datum_lat 123\n1302 datum_lon 7.3\n\n"
             "1 1500 0 0 XI4 East\n" + CH + "1302 datum_lat 46.4\n1302 datum_lon 999\n\n"
             "1 1500 0 0 XI5 Runway\n" + CH +
             "100 30 1 0 0.25 0 0 0 09 46.50 15263026176.0 0 0 2 0 0 0 27 46.50 7.02 0 0 2 0 0 0\n\n"
             "1 1500 0 0 XI6 Water\n" + CH + "101 49 1 09W 1e39 7.40 27W 46.80 7.45\n\n"
             "1 1500 0 0 XI7 Helipad\n" + CH + "102 H1 nan 7.75 0 20 20 1 0 0 0.25 0\n\n"
             "1 1500 0 0 XI8 Node\n" + CH + "1201 46.5 -inf both 1 A\n\n"
             "1 1500 0 0 XI9 Ramp\n" + CH + "1300 95 7.49 90.5 gate heavy Gate A 1\n1301 E airline\n\n"
             "1 1500 0 0 XJ1 Word\n" + CH + "1302 datum_lat 46.4\n1302 datum_lon abc\n\n"
             "1 1500 0 0 XJ2 Short\n" + CH + "1302 datum_lat 46.4\n1302 datum_lon 7.4\n"
             "100 30 1 0 0.25 0 0 0 09 46.50 7.00 0 0 2 0 0 0 27 46.50\n\n"
             "1 1500 0 0 XJ3 Letters\n" + CH + "1201 46.5 7.5 both 1x A\n\n"
             "1 1500 0 0 XJ4 Code\n" + CH + "1O0 30 1 0 0.25\n\n"
             "1 x1500 0 0 XJ5 Header\n" + CH + "1302 datum_lat 46.4\n1302 datum_lon 7.4\n\n"
             "1 1500 0 0 XJ6 Sound\n" + CH + "1302 datum_lat 46.5\n1302 datum_lon 7.5\n"
             "100 30 1 0 0.25 0 0 0 09 46.50 7.00 0 0 2 0 0 0 27 46.50 7.02 0 0 2 0 0 0\n"
             "1201 +46.5 7.5 both 1 A\n1202 1 1 twoway\n\n" + Readable(14),
         "SELECT icao_nr, icao_lat, icao_lon, (SELECT COUNT(*) FROM ts_icao_runways r WHERE r.icao_id = l.icao_id), "
         "(SELECT COUNT(*) FROM ts_icao_taxi_nodes n WHERE n.icao_id = l.icao_id), "
         "(SELECT COUNT(*) FROM ts_icao_rampstarts s WHERE s.icao_id = l.icao_id) FROM ts_icao_loc l "
         "WHERE icao_nr NOT LIKE 'XZ%'",
         {{"XJ6", "46.5", "7.5", "1", "1", "0"}}},
        {"every byte below 0x20 inside a row reads as a blank, whatever their number and place (lines of a real "
         "world file, names of four and of ten such bytes, a lone NUL, a tab and a CR inside a row)",
         "1 1500 0 0 XK1 Control\x01" "Bytes\n" + CH + "1302 datum_lat 46.9\n1302 datum_lon 7.5\n"
             "120 Linear Feature 12\x03\n"
             "120 \x02\x03\x0c\x10" "AB\n"
             "110 2 0.25 0.00 Taxi\x13\x14 way\n"
             "15   41.50910735 -082.86872248  90.00 \x10Parking 2\n"
             "1300\t46.91 7.49\t90.5 gate heavy|jets Gate\tA\r1\n"
             "15 46.9 7.5 90 \x01\x02\x03\x04" "Four\x14\n"
             "15 46.9 7.5 90 Ten\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c" "Bytes\n" +
             std::string("15 46.9 7.5 90 Lone\0Nul\n", 24) + "\n",
         "SELECT icao_name, rst_bez, rst_type, printf('%.4f', rst_lon) FROM ts_icao_rampstarts INNER JOIN ts_icao_loc "
         "ON ts_icao_rampstarts.icao_id = ts_icao_loc.icao_id ORDER BY rst_id",
         {{"Control Bytes", "Parking 2", "misc", "-82.8687"},
          {"Control Bytes", "Gate A 1", "gate", "7.4900"},
          {"Control Bytes", "Four", "misc", "7.5000"},
          {"Control Bytes", "Ten Bytes", "misc", "7.5000"},
          {"Control Bytes", "Lone Nul", "misc", "7.5000"}}},
        {"CR LF line ends",
         "1 1500 0 0 XG1 Windows\r\n1302 country Switzerland\r\n1302 datum_lat 46.2\r\n1302 datum_lon 7.2\r\n"
             "1302 city Bern\r\n\r\n",
         "SELECT icao_nr, icao_name, icao_city, country_bez FROM ts_icao_loc INNER JOIN ts_country ON "
         "ts_icao_loc.country_id = ts_country.country_id",
         {{"XG1", "Windows", "Bern", "Switzerland"}}},
    };
}

TEST(AirportImportRows, Table)
{
    for (const RowCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        env.WritePack(env.GlobalPack(), c.body);
        env.Import();
        EXPECT_EQ(env.Query(c.sql), c.expected) << env.ErrorLog();
        EXPECT_EQ(env.Loaded("Global Airports"), "1");
    }
}

// Control bytes in the text of rows are counted in the run's summary (tabs
// and CRs not); however many a line holds, they refuse nothing.
TEST(AirportImportRows, ControlBytesAreCountedAndRefuseNothing)
{
    const std::string airport = "1 1500 0 0 XK1 Field\n" + CH + "1302 datum_lat 46.9\n1302 datum_lon 7.5\n";
    struct Case {
        const char* label;
        std::string rows;
        const char* expected;  // in the event log
    };
    const std::vector<Case> cases = {
        {"three stray bytes and a tab", "120 Linear\x03\n15 46.9 7.5 90 \x10Parking\t2\x1f\n",
         "0 skipped for a row that cannot be read; 3 control bytes read as blanks; 0 files refused."},
        {"a NUL inside a name", std::string("15 46.9 7.5 90 Park\0ing 2\n", 26),
         "0 skipped for a row that cannot be read; 1 control bytes read as blanks; 0 files refused."},
        {"a line of control bytes only", std::string("\x01\x02\0\x03\x04\x05\n", 7) + "120 Line\n",
         "0 skipped for a row that cannot be read; 6 control bytes read as blanks; 0 files refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        env.WritePack(env.GlobalPack(), airport + c.rows + "\n");
        env.Import();
        EXPECT_NE(env.EventLog().find(c.expected), std::string::npos) << env.EventLog();
        EXPECT_EQ(env.Codes(), "XK1") << env.ErrorLog();
    }
}

// A skipped airport is logged with its file, line and reason, and so are
// rows outside any airport; the player is told of the file.
TEST(AirportImportRows, SkippedAirportsAreLoggedWithFileLineAndReason)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    G_WRAPPER::TakeRefusedFiles();
    env.WritePack(env.GlobalPack(), "1302 city Stray\n\n1 1500 0 0 XI1 Inf\n" + CH +
                                        "1302 datum_lon inf\n\n1 1500 0 0 XI2 Row\n" + CH +
                                        "1302 datum_lat 46.1\n1302 datum_lon 7.1\n1201 95 7.5 both 1 A\n\n"
                                        "1 1500 0 0 XI3 Kept\n" + CH + "1302 datum_lat 46.2\n1302 datum_lon 7.2\n\n" +
                                        Readable(2));
    env.Import();
    const std::string log = env.ErrorLog();
    const std::string file = "File: \"" + env.GlobalPack() + "Earth nav data/apt.dat\" line ";
    for (const std::string& line : {
             "[2612161901] - Rows outside any airport were skipped, a row cannot be read: " + file +
                 "4: row 1302 outside an airport.",
             "[2612161901] - Airport \"XI1\" was skipped, a row cannot be read: " + file +
                 "8: coordinates that are no place.",
             "[2612161901] - Airport \"XI2\" was skipped, a row cannot be read: " + file +
                 "14: coordinates that are no place.",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(env.Codes(), "XI3 XZ0 XZ1");
    EXPECT_EQ(env.Loaded("Global Airports"), "1");
    EXPECT_NE(env.EventLog().find("3 skipped for a row that cannot be read (the first: " + file +
                                  "4: row 1302 outside an airport)"),
              std::string::npos)
        << env.EventLog();
    const std::vector<G_WRAPPER::RefusedFile> told = G_WRAPPER::TakeRefusedFiles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].path, env.GlobalPack() + "Earth nav data/apt.dat");
    EXPECT_EQ(told[0].skipped, 3u);
    EXPECT_EQ(told[0].line, 4u);
    EXPECT_EQ(told[0].reason, "row 1302 outside an airport");
}

// A file of many unreadable airports logs the first hundred of them; the
// summary counts every one.
TEST(AirportImportRows, SkippedAirportsBeyondAHundredAreCountedNotLogged)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    std::string body;
    for (int i = 0; i < 150; ++i) body += "1 1500 0 0 XB" + std::to_string(i) + " Bad\n100 30\n\n";
    env.WritePack(env.GlobalPack(), body + Readable(151));
    env.Import();
    const std::string log = env.ErrorLog();
    size_t lines = 0;
    for (size_t at = log.find("[2612161901]"); at != std::string::npos; at = log.find("[2612161901]", at + 1)) ++lines;
    EXPECT_EQ(lines, 100u);
    EXPECT_NE(env.EventLog().find("stored 151 airports"), std::string::npos) << env.EventLog();
    EXPECT_NE(env.EventLog().find("150 skipped for a row that cannot be read"), std::string::npos) << env.EventLog();
}

}  // namespace

namespace {

// Each airport not stored is logged once, by its code and why; one outside
// the marked continents only counts in the run's summary.
TEST(AirportImportRows, DroppedAirportsAreLoggedOnceAndTheSummaryCountsThem)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(),
                  "1 1500 0 0\n" + CH + "1302 datum_lat 46.1\n1302 datum_lon 7.1\n\n"
                  "1 1500 0 0 XJ2 Nowhere\n" + CH + "120 Line\n\n"
                  "1 1500 0 0 XJ3 Sea\n1302 datum_lat -48.9\n1302 datum_lon -123.4\n\n"
                  "1 1500 0 0 XJ4 Tokyo\n1302 country Japan\n1302 datum_lat 35.6\n1302 datum_lon 139.7\n\n"
                  "1 1500 0 0 XJ5 Osaka\n1302 datum_lat 34.7\n1302 datum_lon 135.5\n\n"
                  "1 1500 0 0 XJ6 Datum\n" + CH + "1302 datum_lat 91\n1302 datum_lon 7.1\n\n"
                  "1 1500 0 0 XJ7 Kept\n" + CH + "1302 datum_lat 46.7\n1302 datum_lon 7.7\n\n"
                  "1 1500 0 0 XJ8 Node\n" + CH + "1302 datum_lat 46.7\n1302 datum_lon 7.7\n"
                  "1201 95 7.5 both 1 A\n\n");
    env.Import();
    EXPECT_EQ(env.Codes(), "XJ7");
    const std::string log = env.ErrorLog();
    const std::string file = "File: \"" + env.GlobalPack() + "Earth nav data/apt.dat\" line ";
    for (const std::string& line : {
             "[2612151006] - Airport \"\" was dropped, it has no code: " + file + "4.",
             "[2612151006] - Airport \"XJ2\" was dropped, it has no position: " + file + "9.",
             "[2612151006] - Airport \"XJ3\" was dropped, no country was found for its position: " + file + "13.",
             "[2612161901] - Airport \"XJ6\" was skipped, a row cannot be read: " + file +
                 "28: coordinates that are no place.",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << line;
    }
    EXPECT_EQ(log.find("XJ4"), std::string::npos) << log;
    EXPECT_EQ(log.find("XJ5"), std::string::npos) << log;
    EXPECT_NE(env.EventLog().find("Airport import: stored 1 airports, 0 runways and helipads, 0 ramp starts, 0 taxi "
                                  "nodes, 0 taxi links; not stored: 2 airports off the marked continents, 0 kept as "
                                  "stored, 1 without a code, 1 without a position, 1 without a country, 2 skipped "
                                  "for a row that cannot be read (the first: " + file +
                                  "28: coordinates that are no place); 0 control bytes read as blanks; 0 files "
                                  "refused."),
              std::string::npos)
        << env.EventLog();
}

}  // namespace
