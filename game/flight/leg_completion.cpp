// The end of a leg: success test, ratings, location, invoices, money, loan
// rates and the flight and mission rows, all in one unit of work, then the
// flight's time on the billing clock; and the flight's start and end times.
#include <atomic>
#include <cmath>
#include <thread>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "core/units.h"
#include "core/worker_thread.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/flight_state.h"
#include "game/invoice_entry_points.h"
#include "game/kept_events.h"
#include "game/mission_queries.h"
#include "game/payload_fuel.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kStockNotWritten = 2612156205u;

// Completions whose thread is still booking.
std::atomic<int> g_settling{0};

// The tablet message naming why a completion wrote nothing.
uint32_t SettleFailureMessage(int sqliteCode) {
    switch (sqliteCode) {
        case SQLITE_FULL: return tablet_message::kSettleDiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return tablet_message::kSettleNotWritable;
        default: return tablet_message::kSettleFailed;
    }
}

// The time moved on by n steps of one local field (minutes or days), each
// step normalised as a calendar would.
XDateTime add_local(XDateTime t, int n, bool days) {
    for (int i = 0; i < n; ++i) {
        const std::tm tm = t.ToLocal();
        t = XDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + (days ? 1 : 0), tm.tm_hour,
                      tm.tm_min + (days ? 0 : 1), tm.tm_sec);
    }
    return t;
}

}  // namespace

void GameLogic::SetMissionDoneData() {
    Seam<ShellTime>::Get().SetGameClockHold(true);
    const bool completed = SettleLeg();
    if (completed && G_WRAPPER::GetAllowAutosync()) {
        G_WRAPPER::StartDataSync(true, 15.0f);
        G_WRAPPER::StartImageSync(30.0f);
    }
    Seam<ShellTime>::Get().SetGameClockHold(false);
}

bool GameLogic::SettleLeg() {
    G_WRAPPER::SetInvoiceUpdateRunning(true);
    ClearLastSqliteFailure();
    settle_failure = 0;
    // A completion that wrote nothing puts the leg's record back as it was,
    // so that the next try reroutes and books as this one would have.
    const ActiveLeg heldLeg = leg;
    bool settled = false;
    bool completed = false;
    bool booked = false;
    try {
        // Steps 2 to 18 stand or fall together: a failure leaves no
        // booking behind and the leg open for another try. The airport
        // stock's unit is outside the game's: the game commits first and
        // the fuel withdrawn for the leg only once it has.
        UnitOfWork location(LOC_DATA);
        {
            UnitOfWork game(GAME_DATA);
            completed = CompleteLegInUnit();
            game.Commit();
        }
        settled = true;
        location.Commit();
        booked = true;
    } catch (const ErrorList&) {
        if (settled) {
            error_log_write(kStockNotWritten, global_get_text(1) + "SetMissionDoneData(...) - the leg is settled, "
                                                                   "the airport's fuel stock was left unchanged");
        } else {
            LogMajorFailure();
        }
    } catch (...) {
        LogMajorFailure();
        ErrorList logged(2005101908u, global_get_text(1) + "SetMissionDoneData(...)");
    }
    if (!settled) {
        leg = heldLeg;
        settle_failure = SettleFailureMessage(LastSqliteFailure());
    }
    G_WRAPPER::SetInvoiceUpdateRunning(false);
    // The flight's time reaches the billing clock once the leg has
    // committed, outside its unit: a billing that fails at a period's end
    // never undoes the leg, and the seconds are kept until booked.
    if (settled) G_WRAPPER::BookFlightTime(session.block_time);
    return completed && booked;
}

void GameLogic::StartSettle() {
    if (settle_running) return;
    Seam<ShellTime>::Get().SetGameClockHold(true);
    // What the completion reads of the simulator, read here.
    Seam<ShellAircraft>::Get().UpdatePlanePosition();
    taken_fuel_total = 0.0f;
    taken_fuel_tanks.clear();
    if (G_WRAPPER::GetActAirplane().owner_id != 0)
        Seam<ShellAircraftSystems>::Get().CheckFuelData(taken_fuel_total, taken_fuel_tanks);
    sim_reads_taken = true;
    settled_condition.reset();
    settle_done = false;
    settle_completed = false;
    settle_running = true;
    ++g_settling;
    settle_thread = StartWorkerThread([this] {
        settle_completed = SettleLeg();
        settle_done = true;
        --g_settling;
    });
}

bool GameLogic::IsSettlePending() { return g_settling.load() > 0; }

bool GameLogic::TakeSettle() {
    if (!settle_running || !settle_done) return false;
    JoinSettle();
    return true;
}

void GameLogic::JoinSettle() {
    if (!settle_running) return;
    if (settle_thread.joinable()) settle_thread.join();
    settle_running = false;
    sim_reads_taken = false;
    // The simulator thread's share: the aircraft's condition state, the sync.
    if (settled_condition) G_WRAPPER::TakeAirplaneCondition(*settled_condition);
    settled_condition.reset();
    if (settle_completed && G_WRAPPER::GetAllowAutosync()) {
        G_WRAPPER::StartDataSync(true, 15.0f);
        G_WRAPPER::StartImageSync(30.0f);
    }
    Seam<ShellTime>::Get().SetGameClockHold(false);
}

bool GameLogic::CompleteLegInUnit() {
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    const double lat = here.latitude;
    const double lon = here.longitude;
    const double minutes = session.block_time / 60.0;

    UpdateDBRequirements();
    if (session.owner_id != aircraft.owner_id || static_cast<int32_t>(session.plane_id) != aircraft.plane_id) {
        aircraft = G_WRAPPER::GetActAirplane();
        error_log_write(2201061157u, "Aircraft has changed in flight? -> Reset");
    }
    G_WRAPPER::UpdateFlighthours(minutes);
    if (!sim_reads_taken) {
        std::vector<float> scratch;
        G_WRAPPER::UpdateAirplaneFuel(scratch);
    } else if (G_WRAPPER::GetActAirplane().owner_id != 0) {
        const AircraftData current = G_WRAPPER::GetActAirplane();
        G_WRAPPER::SetFuelDelta(taken_fuel_total, taken_fuel_tanks, static_cast<uint32_t>(current.plane_id),
                                current.owner_id);
    }
    G_WRAPPER::UpdateGroundspeed(session.max_groundspeed, static_cast<uint32_t>(aircraft.plane_id));
    G_WRAPPER::SetPeriode();

    bool success = true;
    for (const MissionRequirement& r : requirements) {
        if ((r.mission_kind == mission_type::SKYDIVE || r.mission_kind == mission_type::PARACHUTE_HIGHJUMP) &&
            !r.jumped) {
            ReroutePendingMissions(lat, lon);
            break;
        }
    }
    for (const MissionRequirement& r : requirements) {
        if (r.mission_kind == mission_type::CROP_DUSTING && r.req_type_id == 6 && !r.dusted) {
            ReroutePendingMissions(lat, lon);
            break;
        }
    }
    bool searchMode = false;
    for (const MissionRequirement& r : requirements) {
        if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && !r.rescued) {
            SetFlightStatusOnly(20);
            return false;
        }
        if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && !r.heli_rescue) searchMode = true;
    }
    if (!searchMode && !IsNearAirport(lat, lon)) {
        success = false;
        ReroutePendingMissions(lat, lon);
    }

    Wear wear{};
    const double rating = SetRatings(wear, minutes);
    XString homeIcao;
    if (miss_gen_type != 4 && mission_type != mission_type::MISS_SEARCH_RESCUE_MAX)
        homeIcao = SetAirplaneLocation(wear, minutes, true);

    std::vector<FeeRow> feesA, feesB;
    double discount = 0.0, parking = 0.0, paxFee = 0.0;
    double charter = 0.0, fuelCost = 0.0, fuelDiscount = 0.0;
    if (miss_gen_type != 4 && mission_type != mission_type::MISS_SEARCH_RESCUE_MAX &&
        mission_type != mission_type::MISS_FERRY_JOB) {
        double discountA = 0.0, parkingA = 0.0, paxA = 0.0;
        double discountB = 0.0, parkingB = 0.0, paxB = 0.0;
        const uint32_t pax = static_cast<uint32_t>(passenger_count);
        G_WRAPPER::SetAPFeesInvoice(aircraft, flight_id, leg.icao_from, pax, feesA, 1, &discountA, &parkingA, &paxA);
        if (leg.icao_to != leg.icao_from) {
            G_WRAPPER::SetAPFeesInvoice(aircraft, flight_id, leg.icao_to, pax, feesB, 0, &discountB, &parkingB,
                                        &paxB);
        }
        if (aircraft.owner_id == 0) {
            charter = G_WRAPPER::SetCharterCost(homeIcao, minutes, session.fuel_used, &fuelCost, &fuelDiscount,
                                                XString());
        }
        discount = discountA + discountB;
        parking = parkingA + parkingB;
        paxFee = paxA + paxB;
    }
    double contract = 0.0, bonus = 0.0;
    if (!no_ground_phases && success) {
        contract = G_WRAPPER::SetContractInvoice(mission_ids, &bonus, miss_gen_type);
    }
    const double altitudeFines = CalcAltitudeFines();
    double serviceFine = 0.0;
    if (G_WRAPPER::IsMaintenanceEnabled(false) && (!G_WRAPPER::IsRepActive() || G_WRAPPER::IsRepAnnualEnabled()) &&
        G_WRAPPER::InspectionNeedet(aircraft) && global_get_random(0, 12) == 5) {
        serviceFine = G_WRAPPER::BuchEKFineService(aircraft.plane_id, aircraft.owner_id);
    }
    double income = 0.0, costs = 0.0, gross = 0.0;
    CalcIncomeAndBonus(contract, charter, minutes, bonus, altitudeFines, serviceFine, feesA, feesB, discount,
                       parking, paxFee, session.fuel_used, fuelCost, fuelDiscount, income, costs, gross);
    RedeemLoan(income);
    SetFuelDataToPlane();
    SetContractRating(minutes);
    SetLegDone();
    SetFlightStatus(success ? 20 : 2, income, costs, gross, rating);
    G_WRAPPER::AbrechOpenVKs();
    G_WRAPPER::AbrechOpenEKs();
    G_WRAPPER::BuchOpenVKs();
    G_WRAPPER::BuchOpenEKs();
    G_WRAPPER::ClearOrgAPPayload();
    // On a worker the condition state takes the values in JoinSettle.
    if (!sim_reads_taken) G_WRAPPER::SetAirplaneCondition(minutes / 60.0);
    else settled_condition = G_WRAPPER::ReadAirplaneCondition(minutes / 60.0);
    return true;
}

void GameLogic::ReroutePendingMissions(double latitude, double longitude) {
    RethrowStyle(2004211735u, "ReroutePendingMissions(...)", [&] {
        airport_location loc;
        G_WRAPPER::GetActLocation(loc);
        if (leg.icao_to == loc.icao_nr) return 0;
        leg.icao_to = loc.icao_nr;
        LocalDBData db(GAME_DATA, true);
        for (uint32_t m : mission_ids) {
            DataContList key = MakeParamList({DataCont(m), DataCont(active_leg_id)});
            mission_queries::MissionDestinationOnLeg(db, &key);
            if (!db.HasRow(0)) continue;
            const double distance = global_get_distance(loc.latitude, loc.longitude, db.GetValue(0u, 0).AsDouble(),
                                                         db.GetValue(1u, 0).AsDouble());
            const XDateTime deadline = add_local(XDateTime(), 5, true);
            DataContList p = MakeParamList({DataCont(loc.icao_nr), DataCont(latitude), DataCont(longitude),
                                            DataCont(distance), DataCont(deadline), DataCont(m),
                                            DataCont(active_leg_id)});
            mission_queries::MoveMissionStart(db, &p);
        }
        return 0;
    });
}

void GameLogic::SetLegDone() {
    RethrowStyle(2005032151u, "SetLegDone(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(active_leg_id)});
        mission_queries::DeleteLeg(db, &p);
        G_WRAPPER::SetLegsChanged(true, 0);
        return 0;
    });
}

void GameLogic::SetStartTime(const XDateTime& when, const XString& icao) {
    flight_start = when;
    // Without a known airport at take-off the leg's departure is written.
    const XString from = icao.empty() || icao[0] == '\0' ? leg.icao_from : icao;
    const uint32_t flight = flight_id;
    const int account = G_WRAPPER::GetActAccount();
    // The logbook's values of the take-off, kept while the database is busy.
    G_WRAPPER::KeptRecord record;
    record.what = "take-off of flight " + std::to_string(flight);
    record.account = account;
    record.lasting = true;
    record.store = [when, from, flight, account] {
        RethrowStyle(2002282256u, "SetStartTime(...)", [&] {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            DataContList p = MakeParamList({DataCont(when), DataCont(from), DataCont(flight), DataCont(account)});
            db.DoSQL("UPDATE tb_flight SET flight_start = ?, icao_from = ? WHERE flight_id = ? AND account_id = ? ",
                     &p);
            db.CommitTrans();
            return 0;
        });
    };
    G_WRAPPER::StoreOrKeep(std::move(record));
}

void GameLogic::SetEndTime(const XString& icao, double distance) {
    // The values at touchdown: the block timer runs on through the rollout.
    Seam<ShellFlightRecord>::Get().GetFlightSessionData(session);
    const int n = static_cast<int>(session.block_time) / 60;
    // Stepped on the local clock: the row holds local wall-clock text, so
    // across a clock change its two times still read n minutes apart.
    const XDateTime end = add_local(flight_start, n, false);
    const uint32_t flight = flight_id;
    const int account = G_WRAPPER::GetActAccount();
    G_WRAPPER::KeptRecord record;
    record.what = "touchdown of flight " + std::to_string(flight) + " at " + icao;
    record.account = account;
    record.lasting = true;
    record.store = [end, icao, distance, flight, account] {
        RethrowStyle(2002282256u, "SetEndTime(...)", [&] {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            DataContList p = MakeParamList(
                {DataCont(end), DataCont(icao), DataCont(distance), DataCont(flight), DataCont(account)});
            db.DoSQL("UPDATE tb_flight SET flight_end = ?, icao_to = ?, distance = ? WHERE flight_id = ? AND "
                     "account_id = ? ",
                     &p);
            db.CommitTrans();
            return 0;
        });
    };
    G_WRAPPER::StoreOrKeep(std::move(record));
}

void GameLogic::SetFuelDataToPlane() {
    SwallowStyle(2005242238u, "SetFuelDataToPlane(...)", 0, [&] {
        if (session.fuel_flow_log.empty()) return 0;
        double sum = 0.0;
        for (double v : session.fuel_flow_log) sum += v;
        const double mean = global_round(sum / static_cast<double>(session.fuel_flow_log.size()), 4);
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(mean), DataCont(aircraft.plane_id)});
        db.DoSQL("UPDATE ts_planes SET fuel_per_second = ? WHERE plane_id = ? ", &p);
        return 0;
    });
}

void GameLogic::LogMajorFailure() {
    ErrorList logged(2112152022u, global_get_text(1) + "- Major failure: Jobs failed because of failure.");
}
