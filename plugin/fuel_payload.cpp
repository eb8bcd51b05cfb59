#include "plugin/fuel_payload.h"

#include <algorithm>
#include <array>
#include <exception>
#include <numeric>

#include "XPLMDataAccess.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/records.h"
#include "core/units.h"
#include "game/driver_links.h"
#include "game/flight_state.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "plugin/datarefs.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_jump.h"

namespace {

constexpr int kTanks = 9;
constexpr int kEngines = 8;

uint32_t g_last_fuel_plane_id = 0;

std::array<float, kTanks> read_tanks() {
    std::array<float, kTanks> tanks{};
    if (XPLMDataRef ref = sim_refs().m_fuel) XPLMGetDatavf(ref, tanks.data(), 0, kTanks);
    return tanks;
}

float read_total_fuel() {
    XPLMDataRef ref = sim_refs().m_fuel_total;
    return ref ? XPLMGetDataf(ref) : 0.0f;
}

void write_tanks(std::vector<float> values) {
    if (XPLMDataRef ref = sim_refs().m_fuel; ref && !values.empty())
        XPLMSetDatavf(ref, values.data(), 0, static_cast<int>(values.size()));
}

// Each tank's capacity (kg): its share of the aircraft's total capacity.
std::array<float, kTanks> tank_capacities() {
    std::array<float, kTanks> ratio{};
    // Looked up at each (rare) use: it is not part of the start-up table.
    if (XPLMDataRef tank_rat = XPLMFindDataRef("sim/aircraft/overflow/acf_tank_rat"))
        XPLMGetDatavf(tank_rat, ratio.data(), 0, kTanks);
    const SimDataRefs& r = sim_refs();
    const float total = r.acf_m_fuel_tot ? XPLMGetDataf(r.acf_m_fuel_tot) : 0.0f;
    for (float& v : ratio) v = std::max(0.0f, v) * total;
    return ratio;
}

void record_fuel(float now) {
    AircraftData& rec = global_sim_aircraft();
    rec.act_fuel = static_cast<float>(global_round(now, 2));
    global_flight_session().fuel_total = rec.act_fuel;
    g_last_fuel_plane_id = static_cast<uint32_t>(rec.plane_id);
}

void take_tanks_as_they_are(AircraftData& rec) {
    float total = 0.0f;
    CheckFuelData(total, rec.tank_fuel);
    rec.act_fuel = static_cast<float>(global_round(total, 2));
}

}  // namespace

uint32_t& LastFuelPlaneId() { return g_last_fuel_plane_id; }

float CheckFuelData(float& total, std::vector<float>& tanks) {
    total = read_total_fuel();
    tanks.clear();
    const std::array<float, kTanks> values = read_tanks();
    double sum = 0.0;
    for (float v : values) {
        tanks.push_back(v);
        sum += v;
    }
    if (!global_is_equal(sum, total, 0.01)) {
        event_log_write("Fuel Discrepancy: Total - " + DataCont(static_cast<double>(total)).GetText(2) +
                        " vs. single tank value - " + DataCont(sum).GetText(2));
    }
    return total;
}

void RefeshFuelData(bool force, float elapsedSeconds) {
    try {
        AircraftData& rec = global_sim_aircraft();
        if (rec.max_fuel <= 0.0f) return;
        const float now = static_cast<float>(global_round(read_total_fuel(), 2));
        const float stored = static_cast<float>(global_round(rec.act_fuel, 2));
        const bool newAircraft = g_last_fuel_plane_id != static_cast<uint32_t>(rec.plane_id);
        if (global_is_equal(stored, now, 0.01) || newAircraft || !IsFuelJump(elapsedSeconds, now, stored)) {
            record_fuel(now);
            return;
        }
        const SimDataRefs& r = sim_refs();
        const bool onGround = r.onground_any && XPLMGetDatai(r.onground_any) == 1;
        const bool running = GetTotalFuelFlow() * 100.0 >= 0.1;
        const bool refuelling = onGround && (!running || force);
        // From empty tanks a change is only recorded, except a refuelling of an
        // owned aircraft: the fill after emptying the tanks is billed as well.
        if (stored <= 0.0f && !(refuelling && rec.owner_id != 0)) {
            record_fuel(now);
            return;
        }
        if (!refuelling) {
            // Fuel does not appear or vanish in flight: undo the change.
            if (rec.tank_fuel.empty()) {
                take_tanks_as_they_are(rec);
                return;
            }
            write_tanks(rec.tank_fuel);
            const double sum = std::accumulate(rec.tank_fuel.begin(), rec.tank_fuel.end(), 0.0);
            rec.act_fuel = static_cast<float>(global_round(sum, 2));
            Seam<ShellWindows>::Get().ShowTabletTab(tablet_message::kFuelRestored, true);
            return;
        }
        // A refuelling on the ground.
        if (rec.owner_id == 0) {
            take_tanks_as_they_are(rec);
            return;
        }
        const bool billed = G_WRAPPER::Driver().SetRefuelInvoice(static_cast<uint32_t>(rec.plane_id), rec.owner_id,
                                                                  now, rec.engine_type, rec.tank_fuel);
        if (!billed) Seam<ShellWindows>::Get().ShowTabletTab(tablet_message::kFuelWarning, true);
        record_fuel(now);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2003052040, global_get_text(1) + "RefeshFuelData(...)");
    }
}

void AddFuelLoad(double kilograms) {
    float total = 0.0f;
    std::vector<float> tanks;
    CheckFuelData(total, tanks);
    if (kilograms < 0.0) {
        G_WRAPPER::TakeFuelFromTanks(tanks, -kilograms);
        write_tanks(tanks);
        return;
    }
    const std::array<float, kTanks> capacity = tank_capacities();
    // Fill the tanks in proportion to their capacity; what one cannot take
    // goes to the others while they have room. An even ninth per tank would
    // put bought fuel into tanks the aircraft does not have.
    double left = kilograms;
    for (int round = 0; round < kTanks && left > 1e-6; ++round) {
        double share_base = 0.0;
        for (int i = 0; i < kTanks; ++i)
            if (capacity[i] - tanks[i] > 1e-6f) share_base += capacity[i];
        if (share_base <= 0.0) break;
        double given = 0.0;
        for (int i = 0; i < kTanks; ++i) {
            const double room = capacity[i] - tanks[i];
            if (room <= 1e-6) continue;
            const double add = std::min(room, left * capacity[i] / share_base);
            tanks[i] = static_cast<float>(tanks[i] + add);
            given += add;
        }
        left -= given;
    }
    if (left > 0.01) {
        event_log_write("Fuel beyond tank capacity not loaded: " + DataCont(left).GetText(2));
    }
    write_tanks(tanks);
}

double GetTotalFuelFlow() {
    std::array<float, kEngines> flow{};
    if (XPLMDataRef ref = sim_refs().engine_ff) XPLMGetDatavf(ref, flow.data(), 0, kEngines);
    float sum = 0.0f;
    for (float f : flow) sum += f;
    return sum;
}

bool IsEngineRunning() { return GetTotalFuelFlow() * 100.0 >= 0.1; }

void ExchangePayloadWeight(double kilograms, double& previous) {
    XPLMDataRef ref = sim_refs().m_fixed;
    previous = ref ? XPLMGetDataf(ref) : 0.0;
    if (ref) XPLMSetDataf(ref, static_cast<float>(kilograms));
}

double GetPayloadWeight() {
    XPLMDataRef ref = sim_refs().m_fixed;
    return ref ? XPLMGetDataf(ref) : 0.0;
}
