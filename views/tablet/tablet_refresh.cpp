// The tablet's own page refreshes in its draw hook: time left, bearing and
// distance, the weather picture with the wind arrow, the rating lines and
// the emergency page, each on its page and interval only.
#include <algorithm>
#include <string>

#include "core/clock.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "game/aircraft_position.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "views/tablet/mission_tablet.h"

namespace {

// A time point of 0 was never set: its refresh runs at once.
constexpr int64_t kSecond = 1'000'000'000LL;
constexpr int64_t kTimeLeftNs = kSecond;
constexpr int64_t kBearingNs = 2 * kSecond;
constexpr int64_t kWeatherNs = 2 * kSecond;
constexpr int64_t kRatingNs = 5 * kSecond;
constexpr int64_t kEmergencyNs = 60 * kSecond;
constexpr int kRatingLineSlots = 23;
const Int_COLOR kPenalty{200, 0, 0, 1.0f};

int LoadTexture(int& id, const char* file) {
    if (id <= 0) id = G_WRAPPER::GetTexture(global_get_textures_path() + file);
    return id;
}

XString WithoutColons(XString s) {
    s.erase(std::remove(s.begin(), s.end(), ':'), s.end());
    return s;
}

}  // namespace

bool XMissionTablet::WindArrowAngle(float windSpeed, double heading, double windDirection, float& angle) {
    if (!(windSpeed > 0.0f)) return false;
    double toward = windDirection;
    global_add_heading(toward, 180.0);
    // The wrap leaves 360 for a south wind, a heading no turn reaches.
    if (toward >= 360.0) toward -= 360.0;
    angle = global_get_turn_degrees(static_cast<float>(heading), static_cast<float>(toward));
    return true;
}

XString XMissionTablet::RatingCaption(const RatingCatalogItem& item, int count) {
    if (item.key == 32) return global_get_text(1080) + (count == 1 ? global_get_text(655) : XString());
    if (item.key == 19) return global_get_text(1079) + global_get_text(count == 1 ? 880 : 657);
    return WithoutColons(global_get_text(static_cast<int>(item.text_id)));
}

std::vector<XString> XMissionTablet::RatingRows(const XString& caption, int width) {
    std::vector<XString> rows;
    if (width > 0) {
        for (const TextLine& row : LayoutTextLines(caption, width, 0, true)) rows.push_back(row.text);
    }
    if (rows.empty()) rows.push_back(caption);
    return rows;
}

bool XMissionTablet::OnDraw(Int_RECT client) {
    PollPress();
    PollGameLoad();
    const int64_t now = zclock::SteadyNs();
    if (mainPage_ == 2) {
        RefreshTimeLeft(now);
        RefreshBearing(now);
    } else if (mainPage_ == 3) {
        RefreshWeather(now, client);
    } else if (mainPage_ == 1) {
        if (subPage_ == 3) RefreshRatingLines(now);
        else if (subPage_ == 4) RefreshEmergencyPage(now);
    }
    return true;
}

void XMissionTablet::RefreshTimeLeft(int64_t now) {
    if (timeLeftNs_ != 0 && now - timeLeftNs_ < kTimeLeftNs) return;
    if (shownPhase_ != flight_state::kNone) {
        const int64_t left = deadline_.GetSeconds() - G_WRAPPER::GetActDateTime().GetSeconds();
        if (left > 0) {
            XDateTime at;
            // Bounded so that the seconds fit the day-seconds argument.
            at.SetDaySeconds(static_cast<int>(std::min<int64_t>(left, 86'400 * 365)));
            XString text;
            at.GetTimeString(text, 1, false);
            SetElementValue("time_left", DataCont(text), "");
            SetElementTextColor("time_left", static_cast<double>(left) / 60.0 < 10.0 ? GetColorRed() : GetColorGreen());
        } else {
            SetElementValue("time_left", DataCont(global_get_text(891)), "");
        }
    }
    timeLeftNs_ = now;
}

void XMissionTablet::RefreshBearing(int64_t now) {
    if (LoadTexture(directionTex_, "direction.png") <= 0) return;
    if (bearingNs_ == 0 || now - bearingNs_ >= kBearingNs) {
        if (arrival_.latitude != 0.0 && arrival_.longitude != 0.0) {
            const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
            const double lat = here.latitude, lon = here.longitude;
            bearing_ = global_get_bearing(lat, lon, arrival_.latitude, arrival_.longitude);
            distance_ = global_get_distance(lat, lon, arrival_.latitude, arrival_.longitude);
            if (distanceUnit_ == 1) {
                distanceUnitText_ = "MI";
                distance_ = global_round(global_km_to_mi(distance_), 2);
            } else {
                distanceUnitText_ = "km";
            }
        }
        bearingNs_ = now;
    }
    SetElementValue("distance", DataCont(distance_), distanceUnitText_);
    SetElementValue("targ_heading", DataCont(XString("Heading: ") + DataCont(bearing_).GetText(0)), "");
}

void XMissionTablet::RefreshWeather(int64_t now, Int_RECT client) {
    if (weatherNs_ == 0 || now - weatherNs_ >= kWeatherNs) {
        weatherTick_ += 2;
        LoadTexture(directionTex_, "direction.png");
        LoadTexture(airportIconTex_, "map_ap_icon_trans.png");
        if (weatherTick_ >= 10) {
            weatherTick_ = 0;
            ShowWeather();
        }
        weatherNs_ = now;
    }
    if (airportIconTex_ > 0) {
        G_WRAPPER::DrawTexture(Int_RECT(client.left, client.top - 20, client.right, client.top - 220), airportIconTex_,
                               true, true);
    }
    float angle = 0.0f;
    if (directionTex_ > 0 && WindArrowAngle(windSpeed_, G_WRAPPER::CurrentAircraftPosition().heading, windDirection_, angle)) {
        const int centre = client.left + std::abs(client.right - client.left) / 2;
        G_WRAPPER::DrawTexture2(Int_RECT(centre - 65, client.top - 80, centre, client.top - 200), directionTex_, true,
                                0, angle);
    }
}

void XMissionTablet::RefreshRatingLines(int64_t now) {
    if (ratingNs_ != 0 && now - ratingNs_ < kRatingNs) return;
    for (int n = 1; n <= kRatingLineSlots; ++n) {
        const XString name = "rating_info_text" + std::to_string(n);
        SetElementValue(name, DataCont(XString()), "");
        ResetElementTextColor(name);
    }
    const std::vector<FlightEvent> events = Seam<ShellFlightRecord>::Get().GetFlightSessionList();
    if (!events.empty()) {
        int line = 0;
        for (const RatingCatalogItem& item : Seam<ShellFlightRecord>::Get().GetRatingItems()) {
            for (const FlightEvent& e : events) {
                if (static_cast<uint32_t>(e.rating_type) != item.key) continue;
                if (!item.for_helicopters && aircraft_.is_heli) break;
                if (e.count <= 0) break;
                // A caption wider than its line goes on over the next lines,
                // broken at blanks: a line holds one row.
                const XString caption = RatingCaption(item, e.count);
                const XElement* first = FindElement("rating_info_text" + std::to_string(line + 1));
                for (const XString& row : RatingRows(caption, first ? first->desc.w : 0)) {
                    const XString name = "rating_info_text" + std::to_string(++line);
                    SetElementValue(name, DataCont(row), "");
                    if (item.penalty) SetElementTextColor(name, kPenalty);
                    else ResetElementTextColor(name);
                }
            }
        }
    }
    ratingNs_ = now;
}

void XMissionTablet::RefreshEmergencyPage(int64_t now) {
    if (emergencyNs_ != 0 && now - emergencyNs_ < kEmergencyNs) return;
    const bool airborne = G_WRAPPER::IsAirborne();
    SetElementDisabled("emergency_icao", !airborne);
    SetElementDisabled("emergency_rwy", !airborne);
    RefreshEmergencyControls();
    emergencyNs_ = now;
}
