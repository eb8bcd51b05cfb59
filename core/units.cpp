#include "core/units.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kKgToLbs = static_cast<double>(2.205f);
constexpr double kKmPerMi = static_cast<double>(1.609f);
constexpr double kKmPerNm = static_cast<double>(1.852f);
constexpr double kKmhPerMs = static_cast<double>(3.6f);
constexpr double kKtPerMs = static_cast<double>(1.943844f);
constexpr double kMphPerKt = static_cast<double>(1.151f);
constexpr double kFtPerM = static_cast<double>(3.281f);
constexpr double kInhgPerHpa = 0.029529983177781105;
constexpr double kAvgasLtrPerKg = static_cast<double>(1.39082f);

std::atomic<int> g_xp_version{0};

}  // namespace

double global_kg_to_lbs(double v) { return v * kKgToLbs; }
double global_lbs_to_kg(double v) { return v / kKgToLbs; }
double global_km_to_mi(double v) { return v / kKmPerMi; }
double global_mi_to_km(double v) { return v * kKmPerMi; }
double global_nm_to_km(double v) { return v * kKmPerNm; }
double global_kmh_to_ms(double v) { return v / kKmhPerMs; }
double global_ms_to_kt(double v) { return v * kKtPerMs; }
double global_kt_to_ms(double v) { return v / kKtPerMs; }
double global_mph_to_kt(double v) { return v / kMphPerKt; }
double global_m_to_ft(double v) { return v == 0.0 ? 0.0 : v * kFtPerM; }
double global_ft_to_m(double v) { return v == 0.0 ? 0.0 : v / kFtPerM; }
double global_hpa_to_inhg(double v) { return v * kInhgPerHpa; }
double global_inhg_to_hpa(double v) { return v / kInhgPerHpa; }
double global_celsius_to_fahrenheit(double v) { return v * 1.8 + 32.0; }
double global_jet_kg_to_ltr(double v) { return v * 1.25; }
double global_avgas_kg_to_ltr(double v) { return v * kAvgasLtrPerKg; }

double global_eur_to_usd(double v) { return v * 1.14; }
double global_usd_to_eur(double v) { return v / 1.14; }
double global_eur_to_gbp(double v) { return v * 0.87; }
double global_gbp_to_eur(double v) { return v / 0.87; }

std::string global_add_euro_sign() { return std::string(" \x80"); }
std::string global_add_pound_sign() { return std::string(" \xA3"); }
std::string global_add_dollar_sign() { return " $"; }

double global_round(double x, int decimals)
{
    if (decimals == 0)
        return std::round(x);
    if (decimals == 2)
        return std::round(x * 100.0) / 100.0;
    if (decimals < 0) {
        // Tens, hundreds, ...: divide by the exact power so results stay whole.
        double p = std::pow(10.0, -decimals);
        return std::round(x / p) * p;
    }
    double f = std::pow(10.0, decimals);
    return std::round(x * f) / f;
}

int global_get_two_decimals(double x)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    const char* dot = std::strchr(buf, '.');
    if (dot == nullptr)
        return 0;
    char two[3] = {0, 0, 0};
    std::strncpy(two, dot + 1, 2);
    return std::atoi(two);
}

bool global_is_equal(double a, double b, double epsilon) { return std::fabs(a - b) < epsilon; }
int global_abs_diff(int a, int b) { return a > b ? a - b : b - a; }
double global_abs_diff(double a, double b) { return std::fabs(a - b); }

bool global_in_range(int value, int a, int b)
{
    int lo = a < b ? a : b;
    int hi = a < b ? b : a;
    return value >= lo && value <= hi;
}

std::string global_copy_text(const std::string& text) { return text; }

int global_get_xp_version() { return g_xp_version.load(std::memory_order_relaxed); }
void global_set_xp_version(int version) { g_xp_version.store(version, std::memory_order_relaxed); }
