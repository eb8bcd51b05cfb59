// The tablet's weather page for both simulator generations: the wind layer
// at the aircraft's altitude, its sector label, and the second text with
// temperature, visibility, rain, clouds and pressures.
#include <string>
#include <vector>

#include "core/language.h"
#include "core/units.h"
#include "core/ini.h"
#include "database/schema_handler.h"
#include "game/settings.h"
#include "support/shell_stand_in.h"
#include "tablet_fixture.h"
#include "ui/reader.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

class WeatherLink : public Link {
public:
    void GetWeatherData(WeatherData& out) override { out = weather; }
    WeatherData weather;
};

class WeatherTextTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        InstallShellStandIn(&link_);
        G_WRAPPER::SetWaehSeperator(0);
        global_set_ini_value("MISC", "music_info", DataCont(true));
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        // X-Plane 12: thirteen layers, 1000 ft apart from 1000 ft, each
        // with its own direction and speed.
        for (int i = 0; i < 13; ++i) {
            w().wind_alt_all[i] = 1000.0f * (i + 1);
            w().wind_dir_all[i] = 10.0f * (i + 1);
            w().wind_speed_all[i] = 5.0f + i;
        }
        // X-Plane 11: three layers.
        w().wind_alt = {2000.0f, 5000.0f, 10000.0f};
        w().wind_dir = {100.0f, 200.0f, 300.0f};
        w().wind_speed = {7.0f, 17.0f, 27.0f};
    }

    // The tablets' readers end with the test.
    void TearDown() override {
        TabletFixture::TearDown();
        JoinRetiredReaders();
    }

    WeatherData& w() { return link_.weather; }
    XMissionTablet* Open() {
        auto* t = new XMissionTablet(Rec());
        Shell::Windows().push_back(t);
        t->CreateXPLMWindow();
        Frame();
        return t;
    }
    static std::string Wind(XMissionTablet* t) { return t->GetElementValue("weather_text").GetString(); }
    static std::string Rest(XMissionTablet* t) { return t->GetElementValue("weather_text2").GetString(); }
    static std::string T(int id) { return global_get_text(id); }
    // The wind text of a direction, label and speed as shown.
    static std::string WindText(const std::string& dir, const std::string& label, const std::string& speed) {
        return T(581) + " " + dir + " " + label + " " + T(580) + " " + speed + " " + T(571) + "\n\n";
    }

    WeatherLink link_;
};

TEST_F(WeatherTextTest, XPlane12LayerByAltitude) {
    global_set_xp_version(12000);
    XMissionTablet* tablet = Open();
    struct Case {
        float altitude;
        std::string wind;  // empty: the previous call's wind stays
    };
    const std::vector<Case> cases = {
        {500.0f, WindText("10.00", "(N)", "5.00")},
        {1000.0f, WindText("10.00", "(N)", "5.00")},  // exactly at a layer: that layer
        {1000.5f, WindText("20.00", "(N)", "6.00")},
        {4500.0f, WindText("50.00", "(N/E)", "9.00")},
        {20000.0f, ""},  // above the top layer
        {0.0f, ""},      // on the ground
    };
    std::string previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        w().elevation_ft = c.altitude;
        tablet->ShowWeather();
        const std::string expected = c.wind.empty() ? previous : c.wind;
        EXPECT_EQ(Wind(tablet), expected);
        previous = expected;
    }
    EXPECT_FLOAT_EQ(tablet->WindSpeed(), 9.0f);
    EXPECT_FLOAT_EQ(tablet->WindDirection(), 50.0f);
}

TEST_F(WeatherTextTest, XPlane11ThreeLayers) {
    global_set_xp_version(11000);
    // Opened above the top layer: no wind yet.
    w().elevation_ft = 12000.0f;
    XMissionTablet* tablet = Open();
    EXPECT_EQ(Wind(tablet), "");
    const std::vector<std::pair<float, std::string>> cases = {
        {-50.0f, WindText("100.00", "(E)", "7.00")},
        {2000.0f, WindText("100.00", "(E)", "7.00")},
        {2000.5f, WindText("200.00", "(S)", "17.00")},
        {10000.0f, WindText("300.00", "(N/W)", "27.00")},
        {12000.0f, WindText("300.00", "(N/W)", "27.00")},  // the last wind stays
    };
    for (const auto& [altitude, wind] : cases) {
        SCOPED_TRACE(altitude);
        w().elevation_ft = altitude;
        tablet->ShowWeather();
        EXPECT_EQ(Wind(tablet), wind);
    }
}

TEST_F(WeatherTextTest, CalmAirAndSectorBoundaries) {
    global_set_xp_version(11000);
    w().elevation_ft = 1000.0f;
    XMissionTablet* tablet = Open();
    w().wind_speed[0] = 0.0f;
    tablet->ShowWeather();
    EXPECT_EQ(Wind(tablet), "");

    w().wind_speed[0] = 12.0f;
    const std::vector<std::pair<float, std::string>> sectors = {
        {0.0f, "(N)"},    {360.0f, "(N)"},   {22.5f, ""},     {22.6f, "(N/E)"}, {67.5f, ""},    {90.0f, "(E)"},
        {135.0f, "(S/E)"}, {180.0f, "(S)"},  {202.5f, ""},    {225.0f, "(S/W)"}, {270.0f, "(W)"}, {315.0f, "(N/W)"},
        {337.5f, ""},     {337.6f, "(N)"},
    };
    for (const auto& [direction, label] : sectors) {
        SCOPED_TRACE(direction);
        w().wind_dir[0] = direction;
        tablet->ShowWeather();
        EXPECT_EQ(Wind(tablet), WindText(DataCont(static_cast<double>(direction)).GetText(2), label, "12.00"));
    }
}

TEST_F(WeatherTextTest, TemperatureVisibilityRainCloudsAndPressure) {
    global_set_xp_version(12000);
    w().temperature_c = -40.0f;
    w().visibility_m = 8000.0f;
    w().rain_percent = 12.5f;
    w().baro_sealevel_inhg = 29.92f;
    w().pressure_inhg = 28.5;
    w().cloud_base_m = {305.0f, 1000.0f, 0.0f};  // 1000.70 ft and 3280.9999 ft: cut, not rounded
    XMissionTablet* tablet = Open();
    const std::string head = T(579) + ": -40.00 \xB0" "F (-40.00 \xB0" "C)\n" + T(572) + ": 8.00 " + T(583) + "\n" +
                             T(1335) + ": 12.50 % \n\n" + T(573) + ":\n";
    const std::string tail = "\n\nQNH: 29.92 / 1,013.21\nQFE: 28.50 / 965.12";
    const std::string ft = " " + T(582) + " - ";
    struct Case {
        int32_t type1, type2;
        std::string clouds;
    };
    const std::vector<Case> cases = {
        {2, 3, "1000" + ft + T(576) + "\n3280" + ft + T(577) + "\n"},
        {1, 0, "1000" + ft + T(575)},  // one layer: no line end of its own
        {0, 7, "3280" + ft + T(578) + "\n"},
        {0, 0, T(574) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type1 * 10 + c.type2);
        w().cloud_type = {c.type1, c.type2, 0};
        tablet->ShowWeather();
        EXPECT_EQ(Rest(tablet), head + c.clouds + tail);
    }
    // The degree sign is one byte of the single-byte character set.
    EXPECT_EQ(Rest(tablet).find("\xC2\xB0"), std::string::npos);
}

}  // namespace
}  // namespace dialogtest
