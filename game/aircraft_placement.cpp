#include "game/aircraft_placement.h"

#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/invoice_entry_points.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace {

int32_t Int(const DataCont& v) { return v.ConvertTo(DC_INT).GetInt(); }

// The first row of a query on the game database; empty without a row. The
// connection is closed before the caller drives the simulator.
std::vector<DataCont> FirstRow(const char* sql, std::initializer_list<DataCont> values) {
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params);
    std::vector<DataCont> row;
    if (!db.HasRow(0)) return row;
    for (int32_t col = 0; col < db.GetColCount(); ++col)
        row.push_back(db.GetValue(static_cast<uint32_t>(col), 0));
    return row;
}

void Exec(const char* sql, std::initializer_list<DataCont> values) {
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params);
}

// The value rounded to single precision.
double SinglePrecision(double value) { return static_cast<float>(value); }

// The model's file relative to the simulator's folder, as the shell loads it.
XString AircraftFile(const DataCont& folderName) {
    return XString("Aircraft") + G_WRAPPER::GetDirSeparator() + folderName.GetString();
}

bool IsCurrentModel(uint32_t planeId) {
    return static_cast<uint32_t>(G_WRAPPER::ActPlaneId()) == planeId;
}

// How far behind the ramp start a model stands, by its maximum weight (km).
double SetBackKm(double maxWeight) {
    if (maxWeight > 70000.0) return static_cast<double>(0.017f);
    if (maxWeight > 50000.0) return static_cast<double>(0.015f);
    return static_cast<double>(0.005f);
}

void DeleteCharterRow(uint32_t charterId, uint32_t planeId) {
    Exec("DELETE FROM tt_charter WHERE plane_id = ? AND account_id = ? AND charter_id = ? ",
         {DataCont(planeId), DataCont(G_WRAPPER::GetActAccount()), DataCont(charterId)});
}

}  // namespace

namespace G_WRAPPER {

void LoadAirplane(uint32_t planeId) {
    SwallowStyle(2008121403u, "LoadAirplane(...)", 0, [&] {
        const std::vector<DataCont> row = FirstRow(
            "SELECT folder_name, engine_type, max_weight FROM ts_planes WHERE ts_planes.plane_id = ? ",
            {DataCont(planeId)});
        if (row.empty()) return 0;
        const XString path = AircraftFile(row[0]);
        Seam<ShellAircraft>::Get().ApplyAirplaneState(0, 0, true);
        if (!IsCurrentModel(planeId)) Seam<ShellAircraft>::Get().LoadUserAircraft(path);
        return 0;
    });
}

void LoadAirplaneAtLocation(uint32_t planeId, uint32_t ownerId) {
    LoadAirplaneAtLocation(planeId, ownerId, ownerId != 0 ? StoredAt::Ownership : StoredAt::Charter);
}

void RefreshAirplane(uint32_t ownerId) { Seam<ShellAircraft>::Get().ApplyAirplaneState(ownerId, 0, true); }

void LoadAirplaneAtLocation(uint32_t planeId, uint32_t ownerId, StoredAt source, uint32_t missionId) {
    RethrowStyle(2006112104u, "GetSceneLocationData(...)", [&] {
        const DataCont account(GetActAccount());
        std::vector<DataCont> row;
        switch (source) {
        case StoredAt::Ownership:
            row = FirstRow(
                "SELECT act_lat, act_lon, act_bearing, folder_name FROM ts_planes INNER JOIN "
                "ts_planes_ownership ON ts_planes.plane_id = ts_planes_ownership.plane_id WHERE "
                "ts_planes.plane_id = ? AND owner_id = ? AND account_id = ? ",
                {DataCont(planeId), DataCont(ownerId), account});
            break;
        case StoredAt::Charter:
            row = FirstRow(
                "SELECT tt_charter.act_lat, tt_charter.act_lon, act_bearing, folder_name FROM "
                "ts_planes INNER JOIN tt_charter ON ts_planes.plane_id = tt_charter.plane_id WHERE "
                "ts_planes.plane_id = ? AND account_id = ? ",
                {DataCont(planeId), account});
            break;
        case StoredAt::Ferry:
            row = FirstRow(
                "SELECT tt_ferry.act_lat, tt_ferry.act_lon, act_bearing, folder_name FROM "
                "ts_planes INNER JOIN tt_ferry ON ts_planes.plane_id = tt_ferry.plane_id WHERE "
                "ts_planes.plane_id = ? AND account_id = ? AND tt_ferry.mission_id = ? ",
                {DataCont(planeId), account, DataCont(missionId)});
            break;
        }
        if (row.empty()) return;
        XString path = AircraftFile(row[3]);
        const double stored = (row[2]).AsDouble();
        double heading = stored;
        if (source == StoredAt::Ownership && stored < 0.0) {
            heading = 0.0;
            global_add_heading(heading, stored);
        }
        if (IsCurrentModel(planeId)) path.clear();
        Seam<ShellAircraft>::Get().LoadUserAircraftAt(path, (row[0]).AsDouble(), (row[1]).AsDouble(), heading,
                                                      ownerId);
    });
}

bool RelocatePlayer(XString icao, uint32_t planeId) {
    return SwallowStyle(2007050110u, "RelocatePlayer(...)", false, [&] {
        const std::vector<DataCont> row = FirstRow(
            "SELECT folder_name, engine_type, max_weight, ts_planes.ap_type FROM ts_planes WHERE "
            "ts_planes.plane_id = ?",
            {DataCont(planeId)});
        if (row.empty()) return false;
        // Without its airport the aircraft would be put near 0 N 0 E and an
        // empty airport made current.
        if (!IcaoLoaded(icao)) {
            error_log_write(error_code::kRelocateUnknownAirport,
                            global_get_text(1) + "RelocatePlayer(...): unknown airport " + icao);
            return false;
        }
        XString path = AircraftFile(row[0]);
        double lat = 0.0;
        double lon = 0.0;
        double heading = 0.0;
        GetMatchingRampstart(icao, static_cast<uint32_t>(Int(row[1])), &lat, &lon, &heading,
                             static_cast<uint32_t>(Int(row[3])));
        double back = heading;
        global_add_heading(back, 180.0);
        const double setBack = SetBackKm((row[2]).AsDouble());
        if (IsCurrentModel(planeId)) path.clear();
        double newLat = 0.0;
        double newLon = 0.0;
        global_get_destination(lat, lon, setBack, back, newLat, newLon);

        Seam<ShellAircraft>::Get().ApplyAirplaneState(0, 0, false);
        Seam<ShellAircraft>::Get().LoadUserAircraftAt(path, newLat, newLon, heading, 0);

        airport_location airport;
        airport.icao_nr = icao;
        SetIcaoData(airport, true, true);
        SetCurrentAirport(airport);

        SetAircraftPosition({SinglePrecision(newLat), SinglePrecision(newLon), heading});

        Seam<ShellSimData>::Get().CheckNearbyAirports(true);
        return true;
    });
}

void PickUpCharterAircraft(uint32_t charterId, uint32_t planeId) {
    RethrowStyle(2011040127u, "PickUpCharterAircraft(...)", [&] {
        // The booking and the delete stand or fall together, so a retry
        // never books twice.
        UnitOfWork unit(GAME_DATA);
        const DataCont account(GetActAccount());
        const std::vector<DataCont> row =
            charterId == 0
                ? FirstRow(
                      "SELECT charter_id, act_icao, home_icao FROM tt_charter WHERE plane_id = ? AND "
                      "account_id = ? ",
                      {DataCont(planeId), account})
                : FirstRow(
                      "SELECT charter_id, act_icao, home_icao FROM tt_charter WHERE plane_id = ? AND "
                      "account_id = ? AND charter_id = ? ",
                      {DataCont(planeId), account, DataCont(charterId)});
        if (row.empty()) return;
        const uint32_t rowCharterId = static_cast<uint32_t>(Int(row[0]));
        AircraftData aircraft;
        // Locked models too: the retrieval is booked for the model actually
        // chartered; without a model nothing is booked or deleted.
        GetAirplaneData(planeId, aircraft, true);
        if (aircraft.plane_id == 0)
            throw ErrorList(
                error_code::kCharterModelMissing,
                global_get_text(1) + "PickUpCharterAircraft(...): no model for the chartered aircraft");
        SetCharterRetrievalInvoice(aircraft, row[1].GetString(), row[2].GetString());
        DeleteCharterRow(rowCharterId, planeId);
        unit.Commit();
    });
}

XString GetLastAirplanelocaton(uint32_t planeId, uint32_t ownerId, double* lat, double* lon,
                               double* bearing) {
    XString icao;
    if (lat) *lat = 0.0;
    if (lon) *lon = 0.0;
    SwallowStyle(2005262307u, "GetLastAirplanelocaton(...)", 0, [&] {
        Seam<ShellAircraft>::Get().ApplyAirplaneState(ownerId, 0, true);
        const DataCont account(GetActAccount());
        const std::vector<DataCont> row =
            ownerId != 0
                ? FirstRow(
                      "SELECT act_lat, act_lon, act_bearing, act_icao FROM ts_planes_ownership WHERE "
                      "plane_id = ? AND account_id = ? AND owner_id = ? ",
                      {DataCont(planeId), account, DataCont(ownerId)})
                : FirstRow(
                      "SELECT act_lat, act_lon, act_bearing, act_icao FROM tt_charter WHERE plane_id = ? "
                      "AND account_id = ? ",
                      {DataCont(planeId), account});
        const bool found = !row.empty();
        if (lat) *lat = found ? (row[0]).AsDouble() : 0.0;
        if (lon) *lon = found ? (row[1]).AsDouble() : 0.0;
        if (bearing) *bearing = found ? (row[2]).AsDouble() : 0.0;
        icao = found ? row[3].GetString() : XString();
        return 0;
    });
    return icao;
}

void ClearAirplanelocaton(uint32_t charterId, uint32_t planeId) {
    SwallowStyle(2005262307u, "ClearAirplanelocaton(...)", 0, [&] {
        DeleteCharterRow(charterId, planeId);
        return 0;
    });
}

void UpdateAirplaneData(uint32_t ownerId) {
    RethrowStyle(2005102256u, "UpdateAirplaneData(...)", [&] {
        const uint32_t planeId = static_cast<uint32_t>(ActPlaneId());
        Seam<ShellAircraft>::Get().ApplyAirplaneState(ownerId, 0, true);
        if (ownerId == 0) return;
        SwallowStyle(2005141832u, "UpdateAirplaneData(...)", 0, [&] {
            Exec(
                "UPDATE ts_planes_ownership SET owner_status = ? WHERE plane_id = ? AND owner_id = ? AND "
                "account_id = ? ",
                {DataCont(2), DataCont(planeId), DataCont(ownerId), DataCont(GetActAccount())});
            return 0;
        });
    });
}

void SetAirportLocation(const airport_location& airport) { SetCurrentAirport(airport); }

}  // namespace G_WRAPPER
