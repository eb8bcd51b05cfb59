// The tablet's landing-site checks and emergency combos over the airports
// the location thread keeps: the 6 km neighbour rule around the destination,
// the 5 km rule around a named airport, the player's own bases, the nearby
// airport combo and its runway combo.
#include <chrono>

#include "core/geo.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/nearby_locations.h"
#include "tablet_fixture.h"
#include "ui/widgets/combo.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace landing {

struct Point {
    double lat = 0.0;
    double lon = 0.0;
};

Point From(Point p, double km, double bearing) {
    Point out;
    global_get_destination(p.lat, p.lon, km, bearing, out.lat, out.lon);
    return out;
}

struct Runway {
    const char* name;
    Point a;
    Point b;
    int type = 1;  // 3: helipad
};

// An airport as the location thread keeps it: loaded, with its runways.
airport_location Airport(const std::string& icao, Point ref, const std::vector<Runway>& runways = {}) {
    airport_location ap;
    ap.icao_nr = icao;
    ap.latitude = ref.lat;
    ap.longitude = ref.lon;
    ap.loaded = true;
    for (const Runway& r : runways) {
        RunwayData d;
        d.rwy_bez = r.name;
        d.rwy_type = r.type;
        d.rwy_lat_a = r.a.lat;
        d.rwy_lon_a = r.a.lon;
        d.rwy_lat_b = r.b.lat;
        d.rwy_lon_b = r.b.lon;
        ap.runways.push_back(d);
    }
    return ap;
}

G_WRAPPER::AircraftPosition At(Point p) { return {p.lat, p.lon, 0.0}; }

class LandingSiteTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        LocalDBData loc(LOC_DATA, true);
        LocalDBData game(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* defs : {table_def::ts_icao_loc, table_def::ts_icao_runways,
                                          table_def::ts_icao_rampstarts, table_def::ts_citie_cities,
                                          table_def::ts_country, table_def::ts_continent}) {
            handler.CreateTable(loc, defs);
        }
        handler.CreateTable(game, table_def::ts_fbo);
        handler.CreateTable(game, table_def::ts_fbo_type_zuord);
        handler.CreateTable(game, table_def::tt_missions_legs);
        G_WRAPPER::SetActiveAccountId(1);
    }
    void TearDown() override {
        G_WRAPPER::SetActiveAccountId(0);
        TabletFixture::TearDown();
    }

    // The airport in the location database, as SetIcaoData reads it.
    static void Store(const airport_location& ap) {
        static int id = 0;
        ++id;
        LocalDBData loc(LOC_DATA, true);
        DataContList a = MakeParamList({DataCont(id), DataCont(ap.icao_nr), DataCont(ap.latitude), DataCont(ap.longitude)});
        loc.DoSQL("INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, icao_name, "
                  "icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) VALUES "
                  "(?, 0, 0, 0, 0, ?, '', ?, ?, '', '', 0, 0)",
                  &a);
        for (const RunwayData& r : ap.runways) {
            DataContList p = MakeParamList({DataCont(id), DataCont(r.rwy_lat_a), DataCont(r.rwy_lon_a),
                                            DataCont(r.rwy_lat_b), DataCont(r.rwy_lon_b), DataCont(r.rwy_type),
                                            DataCont(r.rwy_bez)});
            loc.DoSQL("INSERT INTO ts_icao_runways (icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                      "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) "
                      "VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, 30, 1, 1)",
                      &p);
        }
    }
    // One run of the location thread at p over the airports found there.
    static void Nearby(Point p, std::vector<airport_location> found) {
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(p.lat, p.lon, found));
        ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
        ASSERT_TRUE(G_WRAPPER::SetCalcLocData(p.lat, p.lon, found));
    }
};

// The arrival airport with no runways, and fields 5.5 km east, 5.0 km south
// (with a runway running 8 km further south) and 6.5 km west of it.
TEST_F(LandingSiteTest, DestinationCountsTheFieldsWithinSixKilometres) {
    const Point arr{46.9, 7.5};
    const Point east = From(arr, 5.5, 90);
    const Point south = From(arr, 5.0, 180);
    const Point southEnd = From(south, 8.0, 180);
    const Point west = From(arr, 6.5, 270);
    Nearby(arr, {Airport("XARR", arr), Airport("XE55", east), Airport("XS50", south, {{"18", south, southEnd}}),
                 Airport("XW65", west)});
    XMissionTablet tablet(Rec());
    tablet.ArrivalAirport() = Airport("XARR", arr);

    struct Case {
        const char* what;
        Point p;
        bool at;
    };
    const Case cases[] = {
        {"3.5 km from the field 5.5 km away", From(east, 3.5, 90), true},
        {"4.1 km from that field", From(east, 4.1, 90), false},
        {"1 km past the far runway end of the field 5 km away", From(southEnd, 1.0, 180), true},
        {"3.5 km from the field 6.5 km away", From(west, 3.5, 270), false},
        {"4.1 km from the arrival airport, no field near", From(arr, 4.1, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(tablet.IsNearDestination(c.p.lat, c.p.lon), c.at) << c.what;
}

// A named airport with a north-south runway 3.5 km either side of its
// reference point, a field 4.5 km west and one 5.5 km south; an own base
// there and another company's far away.
class NamedAirportTest : public LandingSiteTest {
protected:
    void SetUp() override {
        LandingSiteTest::SetUp();
        const airport_location named = Airport("XNAM", ref_, {{"36", From(ref_, 3.5, 180), north_}});
        Store(named);
        Nearby(ref_, {named, Airport("XIN4", in_), Airport("XOUT", out_)});
        AddRow("ts_fbo", table_def::ts_fbo,
               {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'XNAM'"}, {"lat", std::to_string(base_.lat)},
                {"lon", std::to_string(base_.lon)}});
        AddRow("ts_fbo", table_def::ts_fbo,
               {{"fbo_id", "2"}, {"account_id", "2"}, {"icao", "'XOTH'"}, {"lat", std::to_string(other_.lat)},
                {"lon", std::to_string(other_.lon)}});
        G_WRAPPER::ClearFBOCache();
    }

    const Point ref_{46.5, 7.0};
    const Point north_ = From(ref_, 3.5, 0);
    const Point in_ = From(ref_, 4.5, 270);
    const Point out_ = From(ref_, 5.5, 180);
    const Point base_ = From(ref_, 1.0, 90);
    const Point other_{45.0, 6.0};
};

TEST_F(NamedAirportTest, NearAirportIsItsRunwayEndsOrAFieldWithinFiveKilometres) {
    XMissionTablet tablet(Rec());
    struct Case {
        const char* what;
        const char* icao;
        Point p;
        bool at;
    };
    const Case cases[] = {
        {"3 km past the north runway end", "XNAM", From(north_, 3.0, 0), true},
        // The own reference point is the callers' test, also through the
        // airport's own entry in the nearby list.
        {"3 km east of the reference point only", "XNAM", From(ref_, 3.0, 90), false},
        {"3.5 km from the field 4.5 km away", "XNAM", From(in_, 3.5, 270), true},
        {"3.5 km from the field 5.5 km away", "XNAM", From(out_, 3.5, 180), false},
        {"an airport the location data does not know", "XUNK", From(north_, 1.0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(tablet.IsNearAirport(c.icao, At(c.p)), c.at) << c.what;
}

TEST_F(NamedAirportTest, OwnBaseIsItsPositionOrItsAirportsSurroundings) {
    XMissionTablet tablet(Rec());
    struct Case {
        const char* what;
        Point p;
        bool at;
    };
    const Case cases[] = {
        {"3.9 km from the base's position", From(base_, 3.9, 90), true},
        {"3 km past the base airport's runway end", From(north_, 3.0, 0), true},
        {"near a field next to the base airport", From(in_, 3.5, 270), true},
        {"at another company's base", other_, false},
        {"4.5 km from the base, away from the runway", From(base_, 4.5, 90), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tablet.IsAtOwnFBO(At(c.p)), c.at) << c.what;
        airport_location found;
        EXPECT_EQ(tablet.FindOwnFBOAt(At(c.p), found), c.at) << c.what;
        if (!c.at) continue;
        EXPECT_EQ(found.icao_nr, "XNAM") << c.what;
        EXPECT_NEAR(found.latitude, base_.lat, 1e-6) << c.what;
        EXPECT_NEAR(found.longitude, base_.lon, 1e-6) << c.what;
    }
}

// The emergency page's combos: the airports within 20 km, nearest first, and
// the runways of the one chosen, helipads for helicopters only.
class EmergencyComboTest : public LandingSiteTest {
protected:
    XMissionTablet* Open() {
        auto* w = new XMissionTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
    static std::vector<std::string> Texts(const std::vector<ComboRow>& rows) {
        std::vector<std::string> t;
        for (const ComboRow& r : rows) t.push_back(r.text);
        return t;
    }
};

TEST_F(EmergencyComboTest, AirportsWithinTwentyKilometresAndTheirRunways) {
    const Point here{46.7, 7.2};
    const airport_location mixed = Airport("XMIX", From(here, 8.0, 0),
                                           {{"H1", From(here, 8.0, 0), From(here, 8.0, 0), 3},
                                            {"27", From(here, 7.0, 90), From(here, 9.0, 90)}});
    const airport_location pads = Airport("XPAD", From(here, 3.0, 200), {{"H2", From(here, 3.0, 200), From(here, 3.0, 200), 3}});
    Store(mixed);
    Store(pads);
    // XMID is near but not in the location data.
    Nearby(here, {mixed, Airport("XFAR", From(here, 21.0, 90)), pads, Airport("XMID", From(here, 19.5, 270))});
    G_WRAPPER::SetAircraftPosition(At(here));
    XMissionTablet* tablet = Open();
    auto* airports = dynamic_cast<XCombo*>(tablet->FindElement("emergency_icao"));
    auto* runways = dynamic_cast<XCombo*>(tablet->FindElement("emergency_rwy"));
    ASSERT_NE(airports, nullptr);
    ASSERT_NE(runways, nullptr);
    tablet->RefreshEmergencyControls();
    EXPECT_EQ(Texts(airports->Items()), (std::vector<std::string>{"XPAD", "XMIX", "XMID"}));

    // The runway names as the location data gives them, with the surface.
    struct Case {
        const char* icao;
        bool heli;
        std::vector<std::string> runways;
        std::string value;  // of "emergency_rwy" afterwards
    };
    const Case cases[] = {
        {"XMIX", false, {"27 (Asphalt)"}, "27 (Asphalt)"},
        {"XMIX", true, {"H1 (Asphalt)", "27 (Asphalt)"}, "H1 (Asphalt)"},
        {"XPAD", false, {}, "kept"},
        {"XPAD", true, {"H2 (Asphalt)"}, "H2 (Asphalt)"},
        {"XMID", true, {}, "kept"},
        {"", true, {}, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icao) + (c.heli ? " helicopter" : " aeroplane"));
        global_game_aircraft().is_heli = c.heli;
        runways->value = DataCont(XString("kept"));
        // The player picks the airport from the list (or none is picked).
        ComboRow picked;
        picked.text = c.icao;
        airports->OnValueSelected(picked);
        EXPECT_EQ(Texts(runways->Items()), c.runways);
        EXPECT_EQ(runways->value.GetText(2), c.value);
    }
    global_game_aircraft().is_heli = false;
}

}  // namespace landing
}  // namespace dialogtest
