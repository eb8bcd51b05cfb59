#include "core/records.h"

AircraftData::AircraftData()
{
    ClearValues();
    Clear();
}

void AircraftData::ClearValues() { failures.fill(0); }

void AircraftData::Clear()
{
    const float keepDmms = dmms_speed;
    const float keepVskts = vskts;
    const float keepMaxGs = max_groundspeed;
    const XString keepText = spare_text_4;
    std::vector<float> keepTanks = std::move(tank_fuel);
    *this = AircraftData::Zeroed();
    dmms_speed = keepDmms;
    vskts = keepVskts;
    max_groundspeed = keepMaxGs;
    spare_text_4 = keepText;
    tank_fuel = std::move(keepTanks);
}

AircraftData AircraftData::Zeroed()
{
    return AircraftData(ZeroTag{});
}

void AircraftData::SetDerivedValues(bool autoSetPayload)
{
    if (max_fuel <= 0.0f)
        no_fuel_capacity = true;
    if (aircr_icao == "CL60" && plane_name == "Challenger 650") {
        lights_set = true;
        has_beacon = has_strobes = has_nav = has_landing = has_taxi = linked_stobe_beacon = false;
    }
    weight_class = global_weight_class(max_weight, weight_class);
    payload_with_fuel = global_payload_with_fuel(max_payload, max_fuel);
    if (!autoSetPayload)
        weight_working = false;
}

int32_t global_weight_class(double maxWeight, int32_t current)
{
    static const double kUpper[] = {7000, 17000, 40000, 80000, 135000, 560000, 999999};
    double lower = 0.0;
    for (int i = 0; i < 7; ++i) {
        if (maxWeight > lower && maxWeight <= kUpper[i])
            return i + 1;
        lower = kUpper[i];
    }
    return current;
}

float global_payload_with_fuel(float maxPayload, float maxFuel)
{
    return static_cast<float>(0.35 * maxFuel + maxPayload);
}

std::array<Int_fPOINT, 12> RunwayData::make_outline()
{
    return {Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0),
            Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0),
            Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0), Int_fPOINT(0, 0)};
}

airport_location::airport_location() { Clear(); }

void airport_location::Clear()
{
    XString keep = std::move(text_2);
    *this = airport_location(ZeroTag{});
    text_2 = std::move(keep);
}

FlightSessionData::FlightSessionData() { Clear(); }

void FlightSessionData::Clear()
{
    FlightSessionData fresh(ZeroTag{});
    fresh.from_lat = from_lat;
    fresh.from_lon = from_lon;
    fresh.to_lat = to_lat;
    fresh.to_lon = to_lon;
    fresh.takeoff_time = takeoff_time;
    fresh.sample_time = sample_time;
    fresh.landing_time = landing_time;
    // Keep the lists' storage for the next flight.
    tank_values.clear();
    events.clear();
    fuel_flow_log.clear();
    fresh.tank_values.swap(tank_values);
    fresh.events.swap(events);
    fresh.fuel_flow_log.swap(fuel_flow_log);
    // The take-off-on-runway flag and the highest groundspeed belong to the
    // flight just ended (the next leg would be rated and stored with them),
    // so they are cleared with the rest.
    fresh.flags[FF_CLEAR_OF_RUNWAY] = true;
    *this = std::move(fresh);
}

MapRouteMarker::MapRouteMarker() : local_from(0, 0), local_to(0, 0) {}

bool MapRouteMarker::SameEnds(double fromLat, double fromLon, double toLat, double toLon) const
{
    auto near = [](double a, double b) { return a - b < 0.0001 && b - a < 0.0001; };
    bool same = near(from_lat, fromLat) && near(from_lon, fromLon) && near(to_lat, toLat) &&
                near(to_lon, toLon);
    bool reversed = near(from_lat, toLat) && near(from_lon, toLon) && near(to_lat, fromLat) &&
                    near(to_lon, fromLon);
    return same || reversed;
}

AircraftData& global_sim_aircraft()
{
    static AircraftData record;
    return record;
}

AircraftData& global_game_aircraft()
{
    static AircraftData record;
    return record;
}

airport_location& global_current_airport()
{
    static airport_location record;
    return record;
}
