// Unit and currency conversion, rounding and small numeric helpers.
#pragma once

#include <string>

// Fixed factors; the long decimals are single-precision values held as doubles.
double global_kg_to_lbs(double v);
double global_lbs_to_kg(double v);
double global_km_to_mi(double v);
double global_mi_to_km(double v);
double global_nm_to_km(double v);
double global_kmh_to_ms(double v);
double global_ms_to_kt(double v);
double global_kt_to_ms(double v);
double global_mph_to_kt(double v);
double global_m_to_ft(double v);
double global_ft_to_m(double v);
double global_hpa_to_inhg(double v);
double global_inhg_to_hpa(double v);
double global_celsius_to_fahrenheit(double v);
double global_jet_kg_to_ltr(double v);
double global_avgas_kg_to_ltr(double v);

// Money: stored amounts are euros.
double global_eur_to_usd(double v);
double global_usd_to_eur(double v);
double global_eur_to_gbp(double v);
double global_gbp_to_eur(double v);

// A blank and the currency sign (Windows-1252 bytes).
std::string global_add_euro_sign();
std::string global_add_pound_sign();
std::string global_add_dollar_sign();

// decimals 0 rounds half away from zero to a whole number; other values round
// to that many decimals (negative: tens, hundreds, ...), halves away from zero.
double global_round(double x, int decimals);

// The first two decimals of x as written with six decimals (12.3456 gives 34).
int global_get_two_decimals(double x);

bool global_is_equal(double a, double b, double epsilon);
int global_abs_diff(int a, int b);
double global_abs_diff(double a, double b);
// value lies between a and b, both included, whichever is smaller.
bool global_in_range(int value, int a, int b);
std::string global_copy_text(const std::string& text);

// The running simulator's version number (below 12000 means version 11).
int global_get_xp_version();
void global_set_xp_version(int version);
