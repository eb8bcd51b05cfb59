#include "views/tablet/flight_shedule_core.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/location_queries.h"
#include "game/mission_leg.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/route_calculations.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

constexpr float kHeavyWeight = 18597.0f;
constexpr int64_t kTurnaroundLight = 1200;
constexpr int64_t kTurnaroundHeavy = 2100;
constexpr float kFlightMargin = 0.3f;
constexpr int kEveningHour = 18;
constexpr int kEarlyHour = 3;
constexpr double kWaypointFactor = 2.5;
constexpr double kRoundTripFactor = 2.0;
constexpr double kClampMargin = 10.0;
constexpr double kAltitudeMinutes = 30.0;
constexpr double kRescueMinutes = 180.0;
// Beyond a year of flying an estimate is no flight time.
constexpr double kMaxFlightMinutes = 525600.0;

constexpr uint32_t kReqMaxTime = 2;
constexpr uint32_t kReqMinTime = 3;
constexpr uint32_t kReqAltitude = 5;
constexpr uint32_t kReqOverflight = 6;

constexpr int kLitMinutes[] = {15, 20, 30, 45, 50};
constexpr int kUnlitMinutes[] = {30, 45, 50};

int64_t Turnaround(const AircraftData& aircraft) {
    // A NaN weight fails the comparison and counts as light.
    return aircraft.max_weight >= kHeavyWeight ? kTurnaroundHeavy : kTurnaroundLight;
}

XDateTime Plus(XDateTime t, int64_t seconds) { return XDateTime::FromSeconds(t.GetSeconds() + seconds); }

// Today's local date at hour:minute:second.
XDateTime TodayAt(int hour, int minute, int second) {
    XDateTime d;
    d.SetDaySeconds(hour * 3600 + minute * 60 + second);
    return d;
}

// The first local hour:minute at or after t (t's date, else the next day).
XDateTime FirstAtOrAfter(XDateTime t, int hour, int minute) {
    for (int days = 0; days < 3; ++days) {
        std::tm tmv = t.ToLocal();
        tmv.tm_mday += days;
        tmv.tm_hour = hour;
        tmv.tm_min = minute;
        tmv.tm_sec = 0;
        tmv.tm_isdst = -1;
        const XDateTime d = XDateTime::FromSeconds(static_cast<int64_t>(std::mktime(&tmv)));
        if (d.GetSeconds() >= t.GetSeconds()) return d;
    }
    return t;
}

// n minutes later, one local minute at a time.
XDateTime Advance(XDateTime c, int n) {
    int64_t s = c.GetSeconds();
    for (int i = 0; i < n; ++i) {
        std::tm tmv = XDateTime::FromSeconds(s).ToLocal();
        tmv.tm_min += 1;
        s = static_cast<int64_t>(std::mktime(&tmv));
    }
    return XDateTime::FromSeconds(s);
}

int WholeMinutes(double x) {
    if (!std::isfinite(x) || x > kMaxFlightMinutes)
        throw ErrorList(error_code::kSheduleFlightTime, "No flight time for the aircraft: " + DataCont(x).GetText(2));
    return static_cast<int>(std::trunc(x));
}

int RouteMinutes(double e) { return WholeMinutes(global_round(e + e * static_cast<double>(kFlightMargin), 2)); }

int RoundTripMinutes(double e) { return WholeMinutes(global_round(e, 2) * kRoundTripFactor); }

// The duration as a time of day on today's date.
XDateTime FlightTimeOf(int n) {
    const int s = 60 * std::max(n, 0);
    const int h = s / 3600;
    const int m = (s - 3600 * h) / 60;
    const int r = s - 3600 * h - 60 * m;
    return TodayAt(h, m, r);
}

int LocalHour(XDateTime t) { return t.ToLocal().tm_hour; }

bool HasLights(LocalDBData& db, const XString& icao) {
    DataContList p = MakeParamList({DataCont(icao)});
    location_queries::AirportRunwayLights(db, &p);
    for (uint32_t r = 0; db.HasRow(r); ++r)
        if (db.GetValue(0u, static_cast<int32_t>(r)).GetInt() != 0) return true;
    return false;
}

}  // namespace

SheduleInputs SheduleInputs::Take() {
    SheduleInputs in;
    in.aircraft = G_WRAPPER::GetActAirplane();
    in.position = G_WRAPPER::CurrentAircraftPosition();
    G_WRAPPER::GetActLocation(in.here);
    in.now = G_WRAPPER::GetActDateTime();
    in.timeOffset = G_WRAPPER::GetTimeMashineOffset();
    in.realTime = G_WRAPPER::IsRealTimeSchedule();
    in.account = G_WRAPPER::GetActAccount();
    return in;
}

AircraftData FlightSheduleCore::InAircraft() const {
    return hasInputs_ ? inputs_.aircraft : G_WRAPPER::GetActAirplane();
}

G_WRAPPER::AircraftPosition FlightSheduleCore::InPosition() const {
    return hasInputs_ ? inputs_.position : G_WRAPPER::CurrentAircraftPosition();
}

int32_t FlightSheduleCore::InAccount() const { return hasInputs_ ? inputs_.account : G_WRAPPER::GetActAccount(); }

void FlightSheduleCore::UseInputs(const SheduleInputs& in) {
    inputs_ = in;
    hasInputs_ = true;
}

void FlightSheduleCore::AdoptBuilt(FlightSheduleCore& built) {
    maxType_ = built.maxType_;
    variantCount_ = built.variantCount_;
    currentVariant_ = built.currentVariant_;
    variants_ = built.variants_;
    built.clearedOnClose_ = true;
    prebuilt_ = true;
}

FlightSheduleCore::~FlightSheduleCore() {
    if (accepted_ || clearedOnClose_) return;
    try {
        ClearLegs();
    } catch (...) {
        // Logged when made; a closing schedule never throws.
    }
}

void FlightSheduleCore::CalcRoute(std::vector<MissionLeg>& legs) {
    RouteCalculations route;
    if (hasInputs_) route.UseStart(inputs_.aircraft, inputs_.here, inputs_.position, inputs_.account);
    route.CalcSetLegRoute(legs);
}

double FlightSheduleCore::EstimateMinutes(const AircraftData& aircraft, double distanceKm) {
    return G_WRAPPER::CalcFlightTime(aircraft, distanceKm);
}

void FlightSheduleCore::AddLeg(uint32_t legId, uint32_t legPosId, XDateTime timeFrom, XDateTime timeTo,
                               XDateTime flightTime, const MissionLeg& leg, bool emptyFlight, const XString& wpName) {
    RethrowStyle(2005012244u, "AddLeg(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList(
            {DataCont(legId), DataCont(legPosId), DataCont(leg.icao_from), DataCont(leg.lat_from),
             DataCont(leg.lon_from), DataCont(leg.icao_to), DataCont(leg.lat_to), DataCont(leg.lon_to),
             DataCont(leg.distance), DataCont(leg.overflight), DataCont(leg.is_ferry), DataCont(timeFrom),
             DataCont(timeTo), DataCont(flightTime), DataCont(emptyFlight), DataCont(0), DataCont(wpName)});
        mission_queries::InsertLeg(db, &p);
    });
}

void FlightSheduleCore::AddParkingTime(uint32_t legId, uint32_t legPosId, const XString& icao, double parkingHours,
                                       XDateTime timeFrom, XDateTime timeTo) {
    RethrowStyle(2006092244u, "AddParkingTime(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(legId), DataCont(legPosId), DataCont(icao), DataCont(timeFrom),
                                        DataCont(timeTo), DataCont(parkingHours)});
        mission_queries::InsertLegParking(db, &p);
    });
}

void FlightSheduleCore::ClearLegs() {
    RethrowStyle(2004201309u, "ClearLegs(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteAllLegParking(db);
        mission_queries::DeleteAllLegs(db);
        // The leg tables are every account's: a contract of another account
        // that kept its leg_id would name a later leg of that number.
        mission_queries::DetachMissionsFromLegs(db);
    });
}

void FlightSheduleCore::SetLights(std::vector<MissionLeg>& legs) {
    RethrowStyle(2007071610u, "SetLights(...)", [&] {
        LocalDBData db(LOC_DATA, true);
        for (MissionLeg& leg : legs) {
            leg.lights_from = HasLights(db, leg.icao_from);
            leg.lights_to = HasLights(db, leg.icao_to);
        }
    });
}

void FlightSheduleCore::GetRandomStartTime(const MissionLeg& leg, uint32_t& hour, uint32_t& minute) {
    if (!leg.lights_from) {
        hour = static_cast<uint32_t>(global_get_random(5, 17));
        minute = static_cast<uint32_t>(kUnlitMinutes[global_get_random(0, 2)]);
        return;
    }
    hour = static_cast<uint32_t>(global_get_random(5, leg.lights_to ? 22 : 17));
    minute = static_cast<uint32_t>(kLitMinutes[global_get_random(0, 4)]);
}

bool FlightSheduleCore::SingleVariant() const {
    return (hasInputs_ ? inputs_.realTime : G_WRAPPER::IsRealTimeSchedule()) || maxType_ == mission_type::MISS_SEARCH_RESCUE_MAX;
}

XDateTime FlightSheduleCore::FirstDeparture(const MissionLeg& first, const AircraftData& aircraft, bool single,
                                            std::vector<uint32_t>& hoursUsed, uint32_t variant) {
    if (single) {
        if (hasInputs_) return Plus(inputs_.now, Turnaround(aircraft) + inputs_.timeOffset);
        return Plus(G_WRAPPER::GetActDateTime(), Turnaround(aircraft) + G_WRAPPER::GetTimeMashineOffset());
    }
    XDateTime d0;
    uint32_t startHour = 0;
    do {
        uint32_t hour = 0, minute = 0;
        GetRandomStartTime(first, hour, minute);
        d0 = TodayAt(static_cast<int>(hour), static_cast<int>(minute), 0);
        startHour = static_cast<uint32_t>(LocalHour(d0));
    } while (std::find(hoursUsed.begin(), hoursUsed.end(), startHour) != hoursUsed.end());
    hoursUsed.push_back(startHour);
    variants_.push_back(SheduleVariant{0, startHour, variant});
    return d0;
}

XDateTime FlightSheduleCore::StopAfter(const MissionLeg& flags, const AircraftData& aircraft, XDateTime arrival,
                                       uint32_t legId, uint32_t variant, const XString& icao) {
    const XDateTime t = Plus(arrival, Turnaround(aircraft));
    const int hour = LocalHour(t);
    uint32_t h = 0, m = 0;
    if (hour >= kEveningHour && !flags.lights_to) {
        GetRandomStartTime(flags, h, m);
    } else if (hour <= kEarlyHour) {
        m = static_cast<uint32_t>(kLitMinutes[global_get_random(0, 4)]);
        h = static_cast<uint32_t>(global_get_random(5, 7));
    } else {
        AddParkingTime(legId, variant, icao, 1.0, arrival, t);
        return t;
    }
    const XDateTime d = FirstAtOrAfter(t, static_cast<int>(h), static_cast<int>(m));
    AddParkingTime(legId, variant, icao, static_cast<double>(d.GetSeconds() - t.GetSeconds()) / 3600.0, t, d);
    return d;
}

void FlightSheduleCore::OrderVariants() {
    std::stable_sort(variants_.begin(), variants_.end(),
                     [](const SheduleVariant& a, const SheduleVariant& b) { return a.start_hour < b.start_hour; });
    uint32_t order = 0;
    for (SheduleVariant& v : variants_) v.display_order = ++order;
}

uint32_t FlightSheduleCore::AddLegs(std::vector<MissionLeg>& legs, bool accept) {
    return RethrowStyle(2004211527u, "AddLegs(...)", [&]() -> uint32_t {
        const AircraftData aircraft = InAircraft();
        SetLights(legs);
        ClearLegs();
        for (MissionLeg& leg : legs) leg.distance = global_get_distance(leg.lat_from, leg.lon_from, leg.lat_to, leg.lon_to);
        if (legs.empty()) return 0u;
        const bool single = SingleVariant();
        if (single) variantCount_ = 1;
        variants_.clear();

        uint32_t counter = 0;
        std::vector<uint32_t> hoursUsed;
        for (uint32_t variant = 1; variant <= variantCount_; ++variant) {
            XDateTime c = FirstDeparture(legs.front(), aircraft, single, hoursUsed, variant);
            XString last;
            double lastLat = 0.0, lastLon = 0.0;
            for (const MissionLeg& leg : legs) {
                ++counter;
                if (!last.empty() && last != leg.icao_from) {
                    MissionLeg ferry;
                    ferry.icao_from = last;
                    ferry.lat_from = lastLat;
                    ferry.lon_from = lastLon;
                    ferry.icao_to = leg.icao_from;
                    ferry.lat_to = leg.lat_from;
                    ferry.lon_to = leg.lon_from;
                    ferry.is_ferry = true;
                    ferry.distance = global_get_distance(ferry.lat_from, ferry.lon_from, ferry.lat_to, ferry.lon_to);
                    const int n = RouteMinutes(EstimateMinutes(aircraft, ferry.distance));
                    const XDateTime arrival = Advance(c, n);
                    AddLeg(counter, variant, c, arrival, FlightTimeOf(n), ferry, true, "");
                    if (accept) break;
                    c = StopAfter(leg, aircraft, arrival, counter, variant, leg.icao_from);
                    ++counter;
                }
                const int n = RouteMinutes(EstimateMinutes(aircraft, leg.distance));
                const XDateTime arrival = Advance(c, n);
                AddLeg(counter, variant, c, arrival, FlightTimeOf(n), leg, false, "");
                if (accept) break;
                c = StopAfter(leg, aircraft, arrival, counter, variant, leg.icao_to);
                last = leg.icao_to;
                lastLat = leg.lat_to;
                lastLon = leg.lon_to;
            }
        }
        if (!single) OrderVariants();
        return counter;
    });
}

void FlightSheduleCore::BuildShedule(bool accept) {
    SwallowStyle(2004222050u, "BuildShedule(...)", 0, [&] {
        std::vector<MissionLeg> legs;
        ClearLegs();
        if (CheckIfLegs(legs)) {
            // Round trips go first; other contracts wait for them.
            AddNoLegs(legs, accept);
        } else {
            CalcRoute(legs);
            if (legs.empty()) throw ErrorList(2005011724u, "Unable to calculte route...");
            AddLegs(legs, accept);
        }
        if (accept) AcceptLegs(1);
        return 0;
    });
}

bool FlightSheduleCore::CheckIfLegs(std::vector<MissionLeg>& legs) {
    return RethrowStyle(2005022326u, "CheckIfLegs(...)", [&]() -> bool {
        const int account = InAccount();
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(2), DataCont(account)});
        mission_queries::HighestMissionTypeInStatus(db, &p);
        maxType_ = db.HasRow(0) ? db.GetValue(0u, 0).GetUInt() : 0u;

        struct Airport {
            XString icao;
            double lat;
            double lon;
        };
        std::vector<Airport> airports;
        mission_queries::RoundTripOriginsInStatus(db, &p);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            airports.push_back(
                {db.GetValue(0u, row).GetString(), db.GetValue(1u, row).AsDouble(), db.GetValue(2u, row).AsDouble()});
        }

        for (const Airport& ap : airports) {
            // Each airport's leg holds only its own contracts' requirements.
            MissionLeg leg;
            leg.icao_from = leg.icao_to = ap.icao;
            leg.lat_from = leg.lat_to = ap.lat;
            leg.lon_from = leg.lon_to = ap.lon;

            DataContList q = MakeParamList({DataCont(2), DataCont(ap.icao), DataCont(account)});
            mission_queries::RoundTripMissionsFromInStatus(db, &q);
            std::vector<uint32_t> missions;
            for (uint32_t r = 0; db.HasRow(r); ++r) missions.push_back(db.GetValue(0u, static_cast<int32_t>(r)).GetUInt());

            for (const uint32_t missionId : missions) AppendLegRequirements(db, DataCont(missionId), leg);
            legs.push_back(leg);
        }
        return !legs.empty();
    });
}

uint32_t FlightSheduleCore::AddNoLegs(std::vector<MissionLeg>& legs, bool accept) {
    return RethrowStyle(2005161351u, "AddNoLegs(...)", [&]() -> uint32_t {
        const AircraftData aircraft = InAircraft();
        const G_WRAPPER::AircraftPosition here = InPosition();
        SetLights(legs);
        if (legs.empty()) return 0u;
        const bool single = SingleVariant();
        if (single) variantCount_ = 1;
        variants_.clear();

        uint32_t counter = 0;
        std::vector<uint32_t> hoursUsed;
        for (uint32_t variant = 1; variant <= variantCount_; ++variant) {
            XDateTime c = FirstDeparture(legs.front(), aircraft, single, hoursUsed, variant);
            for (const MissionLeg& leg : legs) {
                ++counter;
                MissionLeg trip;
                trip.icao_from = trip.icao_to = leg.icao_from;
                trip.lat_from = trip.lat_to = leg.lat_from;
                trip.lon_from = trip.lon_to = leg.lon_from;
                trip.is_ferry = leg.is_ferry;
                double e = 0.0;
                for (const LegRequirement& req : leg.requirements) {
                    switch (req.req_type_id) {
                    case kReqOverflight:
                        e += global_round(
                            EstimateMinutes(aircraft, kWaypointFactor * global_get_distance(here.latitude,
                                                                                            here.longitude,
                                                                                            req.wayp_lat, req.wayp_lon)),
                            2);
                        break;
                    case kReqMinTime: e += req.min_time; break;
                    case kReqMaxTime: e += req.max_time; break;
                    case kReqAltitude: e += kAltitudeMinutes; break;
                    default: break;
                    }
                    if (req.min_time > 0.0) {
                        if (req.min_time > e) e = req.min_time + kClampMargin;
                    } else if (req.max_time > 0.0) {
                        if (e > req.max_time - kClampMargin) e = req.max_time;
                    }
                }
                if (maxType_ == mission_type::MISS_SEARCH_RESCUE_MAX) e = kRescueMinutes;
                const int n = RoundTripMinutes(e);
                const XDateTime arrival = Advance(c, n);
                AddLeg(counter, variant, c, arrival, FlightTimeOf(n), trip, false, "");
                if (accept) break;
                c = StopAfter(leg, aircraft, arrival, counter, variant, leg.icao_from);
            }
        }
        if (!single) OrderVariants();
        return counter;
    });
}

void FlightSheduleCore::AcceptLegs(uint32_t legPosId) {
    RethrowStyle(2004201308u, "AcceptLegs(...)", [&] {
        // All or nothing: the kept variant and the contracts change together.
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList keep = MakeParamList({DataCont(legPosId), DataCont(20)});
        mission_queries::DeleteLegsOutsidePosition(db, &keep);
        DataContList pos = MakeParamList({DataCont(legPosId)});
        mission_queries::DeleteLegParkingOutsidePosition(db, &pos);
        mission_queries::LegsAtPosition(db, &pos);
        struct Kept {
            uint32_t legId;
            XString from;
            XString to;
            DataCont timeFrom;
            DataCont timeTo;
        };
        std::vector<Kept> kept;
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            kept.push_back({db.GetValue(0u, row).GetUInt(), db.GetValue(1u, row).GetString(),
                            db.GetValue(2u, row).GetString(), db.GetValue(3u, row), db.GetValue(4u, row)});
        }
        const int account = InAccount();
        uint32_t i = 0;
        for (const Kept& k : kept) {
            ++i;
            DataContList dep = MakeParamList({k.timeFrom, DataCont(k.legId), DataCont(k.from), DataCont(k.to),
                                              DataCont(2), DataCont(account)});
            mission_queries::SetDepartureTimeAndLeg(db, &dep);
            DataContList arr = MakeParamList({k.timeTo, DataCont(k.legId), DataCont(k.from), DataCont(k.to),
                                              DataCont(2), DataCont(account)});
            mission_queries::SetArrivalTimeAndLeg(db, &arr);
            DataContList seq = MakeParamList({DataCont(i), DataCont(k.legId)});
            mission_queries::SetLegPosition(db, &seq);
        }
        unit.Commit();
    });
    G_WRAPPER::SetLegsChanged(true, 0);
    accepted_ = true;
}
