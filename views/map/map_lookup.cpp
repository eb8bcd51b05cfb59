#include "views/map/map_lookup.h"

#include <cmath>
#include <string>

#include "database/cppsqlite3.h"

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "core/worker_thread.h"
#include "game/aircraft_classes.h"
#include "game/airport_fees.h"
#include "game/airport_lookups.h"
#include "game/payload_fuel.h"

namespace {

XString Num(double v, int decimals) { return DataCont(v).GetText(decimals); }

XString Replaced(XString text, const std::string& what, const std::string& with) {
    std::string s = text;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return XString(s);
}

info_line Line(XString label, XString value = XString()) { return {std::move(label), std::move(value)}; }

double Money(double eur, int32_t currency) {
    if (currency == 2) return global_round(global_eur_to_usd(eur), 2);
    if (currency == 3) return global_round(global_eur_to_gbp(eur), 2);
    return eur;
}

}  // namespace

InfoAnswer BuildAirportInfoText(const InfoRequest& req) {
    const map_location& e = req.entry;
    InfoAnswer a;
    a.icao = e.icao;
    const double d = global_get_distance(req.aircraft_lat, req.aircraft_lon, e.lat, e.lon);
    std::vector<FeeRow> fees;
    double sum = 0.0;
    G_WRAPPER::CalcFees(fees, e.icao, &sum, req.aircraft, &a.runway_count, a.runways, &a.helipad_count,
                        a.helipad_names);
    const std::string sign = req.currency == 1   ? global_add_euro_sign()
                             : req.currency == 3 ? global_add_pound_sign()
                                                 : global_add_dollar_sign();
    a.avga_vol = e.avga_vol;
    a.jeta_vol = e.jeta_vol;
    a.avga_cost = e.avga_cost;
    a.jeta_cost = e.jeta_cost;
    a.max_avga_vol = e.max_avga_vol;
    a.max_jeta_vol = e.max_jeta_vol;
    if (a.avga_vol == 0.0 && a.jeta_vol == 0.0)
        G_WRAPPER::GetIcaoFuelData(e.icao, &a.avga_cost, &a.jeta_cost, &a.avga_vol, &a.jeta_vol, &a.max_avga_vol,
                                   &a.max_jeta_vol);
    a.name = e.name;
    if (a.name.empty()) G_WRAPPER::GetIcaoName(e.icao, a.name);

    info_section name;
    name.title = e.icao + " - " + a.name;

    info_section strips;
    strips.title = Replaced(global_get_text(694), "#?", std::to_string(a.runway_count));
    if (a.runway_count > 0) {
        const std::size_t n = std::min<std::size_t>(a.runway_count, a.runways.size());
        for (std::size_t i = 1; i <= n; ++i) {
            const RunwayData& w = a.runways[i - 1];
            strips.lines.push_back(Line(w.has_lights ? XString(w.rwy_bez + " (" + global_get_text(883) + ")") : w.rwy_bez));
            if (w.rwy_lat_a != 0.0 && w.rwy_lon_a != 0.0 && w.rwy_lat_b != 0.0 && w.rwy_lon_b != 0.0) {
                const double ft =
                    global_m_to_ft(global_get_distance(w.rwy_lat_a, w.rwy_lon_a, w.rwy_lat_b, w.rwy_lon_b) * 1000.0);
                strips.lines.push_back(
                    Line(global_get_text(968) + ": ", std::to_string(static_cast<int64_t>(ft)) + "  ft"));
                if (i < a.runway_count) strips.lines.push_back(Line(""));
            }
        }
        strips.lines.push_back(Line(""));
    }
    if (a.helipad_count > 0) {
        strips.lines.push_back(Line(Replaced(global_get_text(695), "#?", ""), std::to_string(a.helipad_count)));
        for (std::size_t i = 0; i < a.helipad_names.size(); i += 2) {
            XString pair = a.helipad_names[i];
            if (i + 1 < a.helipad_names.size()) pair += ", " + a.helipad_names[i + 1];
            strips.lines.push_back(Line(pair));
        }
        strips.lines.push_back(Line(""));
    }

    info_section charges;
    charges.title = global_get_text(299);
    for (const FeeRow& f : fees) {
        int text = 0;
        switch (f.cost_type) {
            case 1:
            case 2: text = 61; break;
            case 3: text = 63; break;
            case 4: text = 64; break;
            case 5: text = 65; break;
            default: continue;
        }
        XString value = Num(Money(f.fee, req.currency), 2) + " " + sign;
        if (f.cost_type == 5) value += " per PAX";
        charges.lines.push_back(Line(global_get_text(text), value));
    }

    info_section distance;
    distance.title = global_get_text(36);
    XString span = req.distance_units == 1 ? Num(global_round(global_km_to_mi(d), 2), 2) + " MI" : Num(d, 2) + " KM";
    span += " - " + Num(G_WRAPPER::CalcFlightTime(req.flight_aircraft, d), 0) + " min";
    distance.lines.push_back(Line(span));

    info_section fuel;
    fuel.title = global_get_text(975);
    const char* code = req.currency == 2 ? " USD" : req.currency == 3 ? " GBP" : " EUR";
    const bool lbs = req.weight_units == 1;
    const char* unit = lbs ? "LBS" : "KG";
    auto stock = [&](double vol, double cost) {
        return Num(lbs ? global_kg_to_lbs(vol) : vol, 0) + " " + unit + " / " + Num(Money(cost, req.currency), 2) +
               code;
    };
    fuel.lines.push_back(Line("AVGAS: ", stock(a.avga_vol, a.avga_cost)));
    fuel.lines.push_back(Line("JETA: ", stock(a.jeta_vol, a.jeta_cost)));

    a.sections = {std::move(name), std::move(strips), std::move(charges), std::move(distance), std::move(fuel)};
    return a;
}

MapLookupThread::~MapLookupThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        stopping_.store(true);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool MapLookupThread::PostInfo(const InfoRequest& request) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    if (asking_ && asked_ == request.entry.icao) return true;
    request_ = request;
    asked_ = request.entry.icao;
    asking_ = true;
    has_request_ = true;
    if (!thread_.joinable()) thread_ = StartWorkerThread(&MapLookupThread::Run, this);
    lock.unlock();
    wake_.notify_all();
    return true;
}

bool MapLookupThread::TakeInfo(const XString& icao, InfoAnswer& out) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !has_answer_) return false;
    if (answer_.icao != icao) {
        // An answer nobody waits for any more.
        if (!asking_ || answer_.icao != asked_) has_answer_ = false;
        return false;
    }
    out = std::move(answer_);
    has_answer_ = false;
    if (asked_ == icao && !has_request_) asking_ = false;
    return true;
}

bool MapLookupThread::PostFuel(const XString& icao) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    for (const XString& a : fuel_asked_)
        if (a == icao) return true;
    for (const auto& a : fuel_answers_)
        if (a.first == icao) return true;
    fuel_asked_.push_back(icao);
    if (!thread_.joinable()) thread_ = StartWorkerThread(&MapLookupThread::Run, this);
    lock.unlock();
    wake_.notify_all();
    return true;
}

bool MapLookupThread::TakeFuel(const XString& icao, FuelValues& out) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    for (auto it = fuel_answers_.begin(); it != fuel_answers_.end(); ++it) {
        if (it->first != icao) continue;
        out = it->second;
        fuel_answers_.erase(it);
        return true;
    }
    return false;
}

void MapLookupThread::Run() {
    const ThreadDbStop dbStop(&stopping_);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || has_request_ || !fuel_asked_.empty(); });
        if (stop_) return;
        if (!has_request_) {
            const XString icao = fuel_asked_.front();
            lock.unlock();
            FuelValues v;
            SwallowStyle(error_code::kMapLookupFuel, "XMap::GetIcaoFuelData(...)", false, [&] {
                G_WRAPPER::GetIcaoFuelData(icao, &v.avga_cost, &v.jeta_cost, &v.avga_vol, &v.jeta_vol,
                                           &v.max_avga_vol, &v.max_jeta_vol);
                return true;
            });
            lock.lock();
            fuel_asked_.erase(fuel_asked_.begin());
            // Answers nobody took any more are dropped, oldest first.
            if (fuel_answers_.size() >= 64) fuel_answers_.erase(fuel_answers_.begin());
            fuel_answers_.emplace_back(icao, v);
            continue;
        }
        const InfoRequest request = request_;
        has_request_ = false;
        lock.unlock();
        InfoAnswer answer;
        const bool ok = SwallowStyle(error_code::kMapLookup, "XMap::BuildAirportInfo(...)", false, [&] {
            answer = BuildAirportInfoText(request);
            return true;
        });
        if (!ok) {
            // The box shows what is known without the reads.
            answer = InfoAnswer();
            answer.icao = request.entry.icao;
            answer.name = request.entry.name;
            info_section name;
            name.title = request.entry.icao + " - " + request.entry.name;
            answer.sections.push_back(std::move(name));
        }
        lock.lock();
        answer_ = std::move(answer);
        has_answer_ = true;
    }
}
