#include "views/tablet/mission_press.h"

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "database/local_db_data.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_records.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/pilot_levels.h"
#include "views/tablet/flight_shedule.h"
#include "views/tablet/mission_tablet.h"

namespace mission_press {

bool ReadMission(int32_t account, PressMission& out) {
    return SwallowStyle(2001232319u, "CheckIfMissionFromActICAO(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(account), DataCont(2), DataCont(20)});
        mission_queries::AccountMissionsInStatusRange(db, &p);
        if (!db.HasRow(0)) return false;
        out.genType = db.GetValue(0u, 0).GetInt();
        out.aircraft = db.GetValue(1u, 0).GetUInt();
        out.type = db.GetValue(2u, 0).GetInt();
        out.fromIcao = db.GetValue(3u, 0).GetString();
        out.fromLat = db.GetValue(4u, 0).AsDouble();
        out.fromLon = db.GetValue(5u, 0).AsDouble();
        out.toIcao = db.GetValue(6u, 0).GetString();
        out.toLat = db.GetValue(7u, 0).AsDouble();
        out.toLon = db.GetValue(8u, 0).AsDouble();
        return true;
    });
}

bool ReadActiveLegs() {
    return SwallowStyle(2005052122u, "CheckIfActiveLegs(...)", false, [] {
        LocalDBData db(GAME_DATA, true);
        mission_queries::LegIds(db);
        return db.HasRow(0);
    });
}

airport_location DepartureOf(const airport_location& tablet, const PressMission& m) {
    airport_location d = tablet;
    d.icao_nr = m.fromIcao;
    d.latitude = m.fromLat;
    d.longitude = m.fromLon;
    return d;
}

namespace {

void ReadFacts(const PressInputs& in, PressFacts& f) {
    f.hasMission = ReadMission(in.account, f.mission);
    if (f.hasMission) {
        f.atDeparture = XMissionTablet::AtDeparture(in.here, DepartureOf(in.departure, f.mission), in.near);
        f.pilotLevel = G_WRAPPER::GetPilotLevel(in.aircraft.is_heli, true);
        f.pilotHeli = in.aircraft.is_heli;
        f.pilotApType = in.aircraft.ap_type;
        if (f.pilotLevel < in.aircraft.ap_type) {
            f.pilotMissing = G_WRAPPER::GetPilotLevelProgress(in.aircraft);
            f.aircraftList = G_WRAPPER::GetListOfAircrafts(f.pilotLevel);
        }
        if (f.mission.genType == 4 || f.mission.type == mission_type::MISS_FERRY_JOB)
            f.missionPlaneRead = G_WRAPPER::GetAirplaneData(f.mission.aircraft, f.missionPlane, true);
    }
    f.maintenance = in.maintenance;
    if (in.maintenance) {
        f.storedFailures =
            G_WRAPPER::CheckStoredFailures(static_cast<uint32_t>(in.aircraft.plane_id), in.aircraft.owner_id);
        if (in.inspections) f.inspectionDue = G_WRAPPER::InspectionNeedet(in.aircraft, f.inspectionDays);
    }
    f.activeLegs = ReadActiveLegs();
}

}  // namespace

void Run(PressJob& job) {
    if (job.kind == PressJob::kChecks) {
        ReadFacts(job.in, job.facts);
    } else if (job.kind == PressJob::kNextLeg) {
        FlightSheduleCore shedule;
        shedule.UseInputs(job.sheduleIn);
        shedule.BuildShedule(true);
    } else {
        job.shedule = std::make_unique<FlightSheduleCore>();
        job.shedule->UseInputs(job.sheduleIn);
        job.shedule->BuildShedule(false);
        job.fbo = flight_shedule::ReadFboHere(job.sheduleIn.here.icao_nr, job.mainFbo);
    }
}

}  // namespace mission_press
