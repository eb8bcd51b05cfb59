#include "game/airport_flight_data.h"

#include <algorithm>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "database/local_db_data.h"

namespace {

struct RampStart {
    int score = 0;
    double lat = 0.0;
    double lon = 0.0;
    double heading = 0.0;
};

double Num(const DataCont& v)
{
    return v.GetType() == DC_DOUBLE ? v.GetDouble() : v.ConvertTo(DC_DOUBLE).GetDouble();
}

bool Has(const XString& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

int Score(int engine, int cls, const XString& apType, const XString& type, const XString& sizeType)
{
    int score = 0;
    if ((engine == 10 && Has(apType, "props")) || (engine == 11 && Has(apType, "turboprops")) ||
        (engine == 12 && Has(apType, "jets"))) {
        ++score;
    }
    if (engine >= 10 && engine <= 12 && Has(type, "tie_down")) {
        ++score;
    }
    if (cls >= 7) {
        score += Has(apType, "heavy") ? 1 : 0;
        score += Has(type, "gate") ? 1 : 0;
    }
    std::vector<const char*> letters;
    if (cls >= 1 && cls <= 5) {
        letters = {"A", "B", "C"};
    } else if (cls == 6) {
        letters = {"B", "C", "D"};
    } else if (cls == 7 || cls == 8) {
        letters = {"D", "E", "F"};
    } else if (cls == 9) {
        letters = {"E", "F"};
    }
    for (const char* letter : letters) {
        score += Has(sizeType, letter) ? 1 : 0;
    }
    return score;
}

}  // namespace

namespace G_WRAPPER {

void GetMatchingRampstart(XString icao, uint32_t engineType, double* lat, double* lon, double* heading,
                          uint32_t aircraftClass)
{
    try {
        int engine = static_cast<int>(engineType);
        if (engine == 0) {
            engine = 10;
        }
        int cls = static_cast<int>(aircraftClass);
        if (cls <= 0) {
            cls = 7;
        }
        LocalDBData db(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        db.DoSQL("SELECT icao_id, icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = ? ", &params, false);
        if (!db.HasRow(0)) {
            return;
        }
        const uint32_t icaoId = db.GetValue(0, 0).GetUInt();
        if (lat) *lat = Num(db.GetValue(1, 0));
        if (lon) *lon = Num(db.GetValue(2, 0));
        if (heading) *heading = 0.0;
        params.Clear();
        params.Add(DataCont(icaoId));
        db.DoSQL("SELECT rst_lat, rst_lon, rst_heading, rst_ap_type, rst_type, rst_size_type FROM ts_icao_rampstarts "
                 "WHERE icao_id = ? ",
                 &params, false);
        std::vector<RampStart> starts;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            const int32_t r = static_cast<int32_t>(row);
            RampStart s;
            s.lat = Num(db.GetValue(0, r));
            s.lon = Num(db.GetValue(1, r));
            s.heading = Num(db.GetValue(2, r));
            s.score = Score(engine, cls, db.GetValue(3, r).GetString(), db.GetValue(4, r).GetString(),
                            db.GetValue(5, r).GetString());
            if (s.lat != 0.0 && s.lon != 0.0) {
                starts.push_back(s);
            }
        }
        if (starts.empty()) {
            return;
        }
        std::stable_sort(starts.begin(), starts.end(),
                         [](const RampStart& a, const RampStart& b) { return a.score > b.score; });
        int best = 0;
        while (best < static_cast<int>(starts.size()) && starts[best].score == starts[0].score) {
            ++best;
        }
        const RampStart& pick = starts[global_get_random(0, best - 1)];
        if (lat) *lat = pick.lat;
        if (lon) *lon = pick.lon;
        if (heading) *heading = pick.heading;
    } catch (const ErrorList&) {
        // Logged where raised; the outs keep what was written.
    } catch (...) {
        error_log_write(2007050111u, global_get_text(1) + "GetMatchingRampstart(...)");
    }
}

bool CheckIfAllIcaoLoaded() { return true; }

}  // namespace G_WRAPPER
