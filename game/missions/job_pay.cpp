// Job pay: CalcMissionAmount for passenger, cargo, special and waypoint
// jobs, CalcFlightTimePay for ferry legs and airline routes. The constants
// are single-precision values, as the stored amounts were always made.
#include <algorithm>

#include "core/random.h"
#include "game/aircraft_classes.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_builders.h"
#include "game/missions/mission_generator.h"

namespace {

constexpr double F(float v) { return static_cast<double>(v); }

// Markup of the passenger price by the destination's size class.
double SizeMarkup(uint32_t size)
{
    switch (size) {
    case 1:
    case 2:
    case 3:
        return F(0.03f);
    case 4:
        return F(0.05f);
    case 5:
        return F(0.10f);
    case 6:
        return F(0.15f);
    case 7:
        return F(0.18f);
    case 8:
        return F(0.20f);
    case 9:
        return F(0.25f);
    default:
        return 0.0;
    }
}

}  // namespace

double MissionGenerator::CalcMissionAmount(const MissionData& job, const AircraftData& cls)
{
    double p = G_WRAPPER::GetRandomCruiseSpeed(cls, true);
    p += p * SizeMarkup(job.dest_size);
    double q = G_WRAPPER::GetClassCostFactor(cls, true);
    const double fees = Builders().GetAirportFees(*this, job, cls);

    const double minutes = G_WRAPPER::CalcFlightTimeBetween(cls, job.lat_from, job.lon_from, job.lat_to, job.lon_to);
    const double t = minutes != 0.0 ? std::max(1.0, (minutes + minutes * F(0.1f)) / 60.0) : 0.0;

    // The fee share; left out where the class's seats or payload give no
    // finite share (no seats, or nothing left after 65 kg a seat).
    const double seats = static_cast<double>(aircraftclass::MaxSeats(cls));
    const double payload = static_cast<double>(aircraftclass::MaxPayload(cls));
    const bool pax = job.passangers > 0;
    const bool cargo = job.cargo_weight > 0;
    if (pax && cargo) {
        const double freight = std::max(0.0, payload - 65.0 * seats);
        if (seats > 0.0 && freight > 0.0) {
            p += (fees * F(0.5f) / seats) * F(0.5f);
            q += (fees * F(0.5f)) / freight * F(0.5f);
        }
    } else if (pax) {
        if (seats > 0.0) p += fees / seats * F(0.5f);
    } else if (cargo) {
        if (payload > 0.0) q += fees / payload * F(0.5f);
    }

    const double P = job.passangers * p;
    const double C = job.cargo_weight * q;
    const double E = job.extra_weight * F(1.25f);

    if (job.miss_gen_type == 3) return ((pax ? E + P : 0.0) + (cargo ? C : 0.0)) * t;

    switch (job.kind) {
    case mission_type::CHARTER_AD_HOC:
        return (E + P) * t;
    case mission_type::CHARTER_CARGO:
        return C * t;
    case mission_type::SKYDIVE:
        return job.passangers * static_cast<double>(global_get_random(115, 150));
    case mission_type::PARACHUTE_HIGHJUMP:
        return job.passangers * static_cast<double>(global_get_random(150, 190));
    case mission_type::ROUNDTRIP:
        return job.passangers * static_cast<double>(global_get_random(85, 130));
    case mission_type::CHARTER_AD_HOC_VIP:
        vip_done = true;
        return (P * F(2.4f) + P + E) * t;
    case mission_type::CHARTER_CARGO_PHARMA: {
        pharma_done = true;
        const double plain = C * t;
        return plain + plain * F(5.4f);
    }
    case mission_type::CHARTER_CARGO_PRIME: {
        prime_done = true;
        const double plain = C * t;
        return plain + plain * F(1.5f);
    }
    case mission_type::CROP_DUSTING:
        return static_cast<double>(global_get_random(250, 350));
    case mission_type::MISS_SEARCH_RESCUE_MAX:
        return global_get_random_double(250.0, 300.0);
    default:
        return 0.0;
    }
}

double MissionGenerator::CalcFlightTimePay(const AircraftData& plane, double minutes) const
{
    double hours = (minutes + 45.0) / 60.0;
    if (hours <= 0.0) hours = 1.0;

    double rate = 0.0;
    switch (plane.engine_type) {
    case 10:
        rate = global_get_random_double(100000.0, 120000.0);
        break;
    case 11:
        rate = global_get_random_double(130000.0, 175000.0);
        break;
    case 12:
        rate = global_get_random_double(150000.0, 195000.0);
        break;
    default:
        break;
    }
    if (rate > 0.0 && plane.engine_cnt > 1) rate += rate * F(0.15f);
    if (rate <= 0.0) rate = global_get_random_double(150000.0, 195000.0);

    const double hourly = rate / 22.0 * F(0.125f);
    const double weight = plane.max_weight;
    double markup = F(0.15f);
    if (weight >= 40000.0 && weight <= 100000.0)
        markup = F(0.05f);
    else if (weight > 100000.0 && weight <= 140000.0)
        markup = F(0.08f);
    else if (weight > 140000.0 && weight <= 200000.0)
        markup = F(0.10f);
    return (hourly + hourly * markup) * hours;
}
