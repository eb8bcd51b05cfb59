// The airport import's records in the location database: ids, size class,
// the replacement of stored airports, the scenery table and the FBO names.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/encoding.h"
#include "core/datacontlist.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/startup/db_corrections.h"
#include "game/import/airport_loader.h"
#include "game/location_queries.h"
#include "game/scenery_pack.h"
#include "game/settings.h"
#include "ui/layouts/airport_import_tables.h"

namespace {

void Run(LocalDBData& db, const char* sql, std::initializer_list<DataCont> values)
{
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params);
}

void DeleteAirport(LocalDBData& db, uint32_t oldId)
{
    static const char* const kDeletes[] = {
        "DELETE FROM ts_icao_loc WHERE icao_id = ? ",
        "DELETE FROM ts_icao_rampstarts WHERE icao_id = ? ",
        "DELETE FROM ts_icao_taxiway WHERE icao_id = ? ",
        "DELETE FROM ts_icao_taxi_nodes WHERE icao_id = ? ",
        "DELETE FROM ts_icao_runways WHERE icao_id = ? ",
        "DELETE FROM ts_icao_taxi_nodes_zuord WHERE icao_id = ? ",
        "DELETE FROM ts_icao_fuel WHERE icao_id = ? ",
    };
    for (const char* sql : kDeletes) {
        Run(db, sql, {DataCont(oldId)});
    }
}

// The values of a statement run row after row: the list is made once, and
// each row sets its values in place.
class RowValues {
public:
    explicit RowValues(int count)
    {
        list_.Reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) list_.Add(DataCont());
    }
    template <typename... Values>
    DataContList* Row(Values&&... values)
    {
        int i = 0;
        (list_.SetValue(i++, DataCont(std::forward<Values>(values))), ...);
        return &list_;
    }

private:
    DataContList list_;
};

}  // namespace

struct AirportLoader::Inserts {
    RowValues airport{13};
    RowValues rampStart{10};
    RowValues taxiNode{8};
    RowValues runway{13};
    RowValues taxiLink{4};
};

bool AirportLoader::IsPavedSurface(int32_t surface)
{
    // Asphalt and concrete, water (0 and 13) and transparent; the 1200
    // format's asphalt (20 to 38) and concrete (50 to 57) kinds.
    return surface < 3 || surface == 13 || surface == 15 || (surface >= 20 && surface <= 38) ||
           (surface >= 50 && surface <= 57);
}

int32_t AirportLoader::CalcAirportSize(AptAirport& airport)
{
    bool heavy = false;
    bool turbo = false;
    for (const RampStartData& rs : airport.ramp_starts) {
        heavy = heavy || rs.aircraft_types.find("heavy") != XString::npos;
        turbo = turbo || rs.aircraft_types.find("turboprops") != XString::npos;
    }
    bool unpaved = true;
    bool helipad = false;
    double longest = 0.0;
    std::vector<std::pair<double, double>> runways;
    for (const RunwayData& rwy : airport.runways) {
        if (rwy.rwy_type == 3) {
            helipad = true;
            continue;
        }
        if (IsPavedSurface(rwy.surface_type)) {
            unpaved = false;
        }
        const double length = global_get_distance(rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b);
        longest = std::max(longest, length);
        runways.emplace_back(length, rwy.rwy_width);
    }
    int32_t size = AirportSizeFromRunways(runways, static_cast<int>(airport.runways.size()), heavy, turbo);
    if (unpaved) {
        size = 1;
    }
    if (airport.global && airport.ramp_starts.empty() && airport.taxi_nodes.empty() &&
        !airport.has_linear_features && !helipad) {
        if (unpaved) {
            size = 8;
        } else if (longest < static_cast<double>(0.8f)) {
            size = 9;
        }
    }
    airport.size = size;
    return size;
}

LocalDBData& AirportLoader::Writer()
{
    if (!writer) {
        writer = std::make_unique<LocalDBData>(LOC_DATA, true);
    }
    return *writer;
}

void AirportLoader::SetApToDB(std::vector<AptAirport>& list, uint32_t sceneId, const XString& pack)
{
    WriteBatch(list, sceneId, pack, true);
}

void AirportLoader::SetApToDBCountry(std::vector<AptAirport>& list, uint32_t sceneId, const XString& pack)
{
    if (StopRequested()) {
        return;
    }
    WriteBatch(list, sceneId, pack, false);
}

void AirportLoader::WriteBatch(std::vector<AptAirport>& list, uint32_t sceneId, const XString& pack,
                               bool byCountryText)
{
    if (list.empty() || packFailed) {
        return;
    }
    LocalDBData* db = nullptr;
    const bool standardPack = layouts::IsGlobalAirportFolder(pack);
    Inserts inserts;
    uint32_t written = 0;
    try {
        db = &Writer();
        if (!db->InTransaction()) {
            db->BeginTrans();
        }
        if (byCountryText) {
            // Each distinct country text is resolved once per batch.
            std::vector<XString> countries;
            for (const AptAirport& ap : list) {
                if (std::find(countries.begin(), countries.end(), ap.country) == countries.end()) {
                    countries.push_back(ap.country);
                }
            }
            for (const XString& country : countries) {
                if (StopRequested()) {
                    // Abandoned: the pack stays unfinished.
                    db->Rollback();
                    return;
                }
                uint32_t countryId = 0;
                uint32_t continentId = 0;
                uint32_t subregionId = 0;
                if (!GetSetGeoData(country, countryId, continentId, subregionId)) {
                    error_log_write(1912031436u, XString("Country: \"") + country + "\" wurde nicht gefunden.");
                    countryId = 0;
                }
                for (AptAirport& ap : list) {
                    if (ap.country == country && WriteAirport(*db, inserts, ap, sceneId, standardPack, countryId)) {
                        ++written;
                    }
                }
            }
        } else {
            for (AptAirport& ap : list) {
                if (ap.country_id != 0 && WriteAirport(*db, inserts, ap, sceneId, standardPack, ap.country_id)) {
                    ++written;
                }
            }
        }
        importedAirfields += written;
    } catch (const ErrorList&) {
        // Logged when it was made; the batch is undone and its pack read again.
        if (db) {
            db->Rollback();
        }
        packFailed = true;
    } catch (...) {
        if (db) {
            db->Rollback();
        }
        error_log_write(byCountryText ? 191110021u : 2005190109u,
                        global_get_text(1) + (byCountryText ? "SetApToDB(...)" : "SetApToDBCountry(...)"));
        packFailed = true;
    }
}

void AirportLoader::CommitWrites()
{
    if (writer && writer->InTransaction()) {
        writer->CommitTrans();
    }
}

void AirportLoader::RollbackWrites()
{
    if (writer && writer->InTransaction()) {
        writer->Rollback();
    }
}

bool AirportLoader::WriteAirport(LocalDBData& db, Inserts& inserts, AptAirport& ap, uint32_t sceneId, bool standardPack,
                                 uint32_t countryId)
{
    CalcAirportSize(ap);
    ap.icao_id = ++icaoIdCounter;
    // A code never stored needs no look-up.
    const bool maybeStored = storedCodes.count(ap.icao) != 0;
    if (maybeStored) {
        Run(db, "SELECT icao_id, standard, scene_id FROM ts_icao_loc WHERE icao_nr = ? ", {DataCont(ap.icao)});
    }
    if (maybeStored && db.HasRow(0)) {
        const uint32_t oldId = db.GetValue(0, 0).GetUInt();
        if (standardPack) {
            Run(db, "SELECT COUNT(*) FROM ts_icao_taxi_nodes WHERE icao_id = ? ", {DataCont(oldId)});
            const int32_t oldNodes = db.GetValue(0, 0).GetInt();
            if (!ap.global) {
                Run(db, "UPDATE ts_icao_loc SET standard = ?, scene_id = ? WHERE icao_id = ? ",
                    {DataCont(false), DataCont(sceneId), DataCont(oldId)});
            }
            if (static_cast<int64_t>(ap.taxi_nodes.size()) < oldNodes || oldNodes < 1) {
                ++packCounts.keptStored;
                return false;
            }
        }
        DeleteAirport(db, oldId);
    }
    if (ap.name.empty() && !ap.city.empty()) {
        ap.name = ap.city;
    }
    // The longest measurable runway in whole metres (helipads have no second end).
    int32_t longest = 0;
    for (const RunwayData& rwy : ap.runways) {
        if (rwy.rwy_lat_a != 0.0 && rwy.rwy_lat_b != 0.0 && rwy.rwy_lon_a != 0.0 && rwy.rwy_lon_b != 0.0) {
            const auto metres = static_cast<int32_t>(
                global_get_distance(rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b) * 1000.0);
            longest = std::max(longest, metres);
        }
    }
    db.DoSQL("INSERT INTO ts_icao_loc (icao_id, scene_id, standard, icao_nr, icao_name, apsz_size, country_id, "
             "icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
             inserts.airport.Row(ap.icao_id, sceneId, ap.global, ap.icao, ap.name, ap.size, countryId, ap.lat, ap.lon,
                                 ap.city, ap.state, static_cast<double>(ap.elevation), longest + 5));
    storedCodes.insert(ap.icao);
    for (RampStartData& rs : ap.ramp_starts) {
        rs.rst_id = ++rstIdCounter;
        db.DoSQL("INSERT INTO ts_icao_rampstarts (rst_id, icao_id, scene_id, rst_lat, rst_lon, rst_heading, rst_type, "
                 "rst_ap_type, rst_size_type, rst_bez)VALUES(?,?,?,?,?,?,?,?,?,?)",
                 inserts.rampStart.Row(rs.rst_id, ap.icao_id, sceneId, rs.lat, rs.lon, rs.heading, rs.type,
                                       rs.aircraft_types, rs.size_code, rs.name));
    }
    for (const TaxiNode& node : ap.taxi_nodes) {
        db.DoSQL("INSERT INTO ts_icao_taxi_nodes (tr_id, icao_id, scene_id, tr_lat, tr_lon, tr_idx, tr_size, "
                 "tr_bez)VALUES(?,?,?,?,?,?,?,?)",
                 inserts.taxiNode.Row(++trIdCounter, ap.icao_id, sceneId, node.tr_lat, node.tr_lon, node.node_index,
                                      node.tr_size, node.tr_bez));
    }
    for (const RunwayData& rwy : ap.runways) {
        db.DoSQL("INSERT INTO ts_icao_runways (rwy_id, icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                 "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, "
                 "surface_type)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 inserts.runway.Row(++rwyIdCounter, ap.icao_id, rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b,
                                    rwy.rwy_lon_b, rwy.rwy_bearing_a_b, rwy.rwy_bearing_b_a, rwy.rwy_type, rwy.rwy_bez,
                                    rwy.rwy_width, rwy.has_lights, rwy.surface_type));
    }
    for (const TaxiNode& link : ap.taxi_links) {
        db.DoSQL("INSERT INTO ts_icao_taxi_nodes_zuord (tr_zuord_id, icao_id, tr_idx1, tr_idx2)VALUES(?,?,?,?)",
                 inserts.taxiLink.Row(++trZuordIdCounter, ap.icao_id, link.first_index, link.second_index));
    }
    ++packCounts.airports;
    packCounts.runways += static_cast<uint32_t>(ap.runways.size());
    packCounts.rampStarts += static_cast<uint32_t>(ap.ramp_starts.size());
    packCounts.taxiNodes += static_cast<uint32_t>(ap.taxi_nodes.size());
    packCounts.taxiLinks += static_cast<uint32_t>(ap.taxi_links.size());
    return true;
}

uint32_t AirportLoader::SetCheckScenery(const XString& path, XString& pack, bool insert)
{
    try {
        StringCutter cutter;
        const int n = static_cast<int>(cutter.Cut(path, G_WRAPPER::GetDirSeparator()));
        if (n < 1) {
            throw ErrorList(2002052320u, global_get_text(1) + "SetCheckScenery(...)");
        }
        pack = ScenePackNameOfPath(path, G_WRAPPER::GetDirSeparator());
        LocalDBData loc(LOC_DATA, true);
        Run(loc, "SELECT scene_id FROM ts_icao_scenery WHERE scenery_bez = ? ", {DataCont(pack)});
        uint32_t sceneId = loc.HasRow(0) ? loc.GetValue(0, 0).GetUInt() : 0;
        if (insert && sceneId == 0) {
            location_queries::HighestSceneryId(loc);
            sceneId = loc.GetValue(0, 0).GetUInt() + 1;
            Run(loc, "INSERT INTO ts_icao_scenery (scene_id, scenery_bez, fully_loaded)VALUES(?,?,?)",
                {DataCont(sceneId), DataCont(pack), DataCont(0)});
        }
        return sceneId;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(271112139u, global_get_text(1) + "SetCheckScenery(...)");
    }
}

void AirportLoader::SceneryDone(uint32_t sceneId)
{
    try {
        // On the writer: inside the pack's transaction when one is open.
        LocalDBData& loc = Writer();
        Run(loc, "UPDATE ts_icao_scenery SET fully_loaded = 1 WHERE scene_id = ? ", {DataCont(sceneId)});
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002102306u, global_get_text(1) + "SceneryDone(...)");
    }
}

AirportLoader::Counts& AirportLoader::Counts::operator+=(const Counts& o)
{
    airports += o.airports;
    runways += o.runways;
    rampStarts += o.rampStarts;
    taxiNodes += o.taxiNodes;
    taxiLinks += o.taxiLinks;
    outside += o.outside;
    noCode += o.noCode;
    noPosition += o.noPosition;
    noCountry += o.noCountry;
    keptStored += o.keptStored;
    controlBytes += o.controlBytes;
    if (skipped == 0 && o.skipped != 0) {
        firstSkipFile = o.firstSkipFile;
        firstSkipLine = o.firstSkipLine;
        firstSkipReason = o.firstSkipReason;
    }
    skipped += o.skipped;
    filesRefused += o.filesRefused;
    return *this;
}

XString AirportLoader::Summary(const Counts& c)
{
    const auto n = [](uint32_t v) { return std::to_string(v); };
    return "Airport import: stored " + n(c.airports) + " airports, " + n(c.runways) + " runways and helipads, " +
           n(c.rampStarts) + " ramp starts, " + n(c.taxiNodes) + " taxi nodes, " + n(c.taxiLinks) +
           " taxi links; not stored: " + n(c.outside) + " airports off the marked continents, " + n(c.keptStored) +
           " kept as stored, " + n(c.noCode) + " without a code, " + n(c.noPosition) + " without a position, " +
           n(c.noCountry) + " without a country, " + n(c.skipped) + " skipped for a row that cannot be read" +
           (c.skipped == 0 ? XString()
                           : " (the first: File: \"" + c.firstSkipFile + "\" line " + n(c.firstSkipLine) + ": " +
                                 c.firstSkipReason + ")") +
           "; " + n(c.controlBytes) + " control bytes read as blanks; " + n(c.filesRefused) + " files refused.";
}

void AirportLoader::SetIndexes()
{
    try {
        LocalDBData loc(LOC_DATA, true);
        const auto max = [&loc](const char* sql) {
            loc.DoSQL(sql);
            return loc.HasRow(0) ? loc.GetValue(0, 0).GetUInt() : 0u;
        };
        icaoIdCounter = max("SELECT MAX(icao_id) FROM ts_icao_loc");
        rstIdCounter = max("SELECT MAX(rst_id) FROM ts_icao_rampstarts");
        twIdCounter = max("SELECT MAX(tw_id) FROM ts_icao_taxiway");
        trIdCounter = max("SELECT MAX(tr_id) FROM ts_icao_taxi_nodes");
        trZuordIdCounter = max("SELECT MAX(tr_zuord_id) FROM ts_icao_taxi_nodes_zuord");
        rwyIdCounter = max("SELECT MAX(rwy_id) FROM ts_icao_runways");
        storedCodes.clear();
        loc.DoSQL("SELECT DISTINCT icao_nr FROM ts_icao_loc");
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            storedCodes.insert(loc.GetValue(0, static_cast<int32_t>(r)).GetString());
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(200520224u, global_get_text(1) + "SetIndexes(...)");
    }
}

void AirportLoader::SetFBONames()
{
    try {
        LocalDBData game(GAME_DATA, true);
        LocalDBData update(GAME_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        game.DoSQL("SELECT icao, fbo_id FROM ts_fbo WHERE icao_name = '' ");
        for (uint32_t r = 0; game.HasRow(r); ++r) {
            const XString icao = game.GetValue(0, static_cast<int32_t>(r)).GetString();
            const uint32_t fboId = game.GetValue(1, static_cast<int32_t>(r)).GetUInt();
            Run(loc, "SELECT icao_name FROM ts_icao_loc WHERE icao_nr = ? ", {DataCont(icao)});
            const XString name = loc.HasRow(0) ? loc.GetValue(0, 0).GetString() : XString();
            Run(update, "UPDATE ts_fbo SET icao_name = ? WHERE fbo_id = ? ", {DataCont(name), DataCont(fboId)});
        }
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        error_log_write(2010231316u, global_get_text(1) + "SetFBONames(...)");
    }
}
