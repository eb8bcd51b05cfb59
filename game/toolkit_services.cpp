#include "game/toolkit_services.h"

#include "core/datacont.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/pilot_levels.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/sim_services.h"

namespace {

// Currencies of the settings: 1 EUR, 2 USD, 3 GBP; amounts are stored in euros.
constexpr int kUsd = 2;
constexpr int kGbp = 3;

}  // namespace

bool GameToolkitServices::ShowVrKeyboard() { return G_WRAPPER::GetShowVrKeyboard(); }

double GameToolkitServices::ExchangeRate() {
    int c = G_WRAPPER::GetCurrency();
    return c == kUsd ? 1.14 : c == kGbp ? 0.87 : 1.0;
}

XString GameToolkitServices::CurrencyCode() {
    int c = G_WRAPPER::GetCurrency();
    return c == kUsd ? "USD" : c == kGbp ? "GBP" : "EUR";
}

XString GameToolkitServices::CurrencySign() {
    int c = G_WRAPPER::GetCurrency();
    return c == kUsd ? "$" : c == kGbp ? "\xA3" : "\x80";
}

// The balance as it is, with the code: 1 EUR, 3 GBP, any other USD.
XString GameToolkitServices::AccountValueText(double balance) {
    int c = G_WRAPPER::GetCurrency();
    XString text = DataCont(balance).GetText(2);
    text += c == 1 ? " EUR" : c == kGbp ? " GBP" : " USD";
    return text;
}

XString GameToolkitServices::CompanyName() { return G_WRAPPER::GetCompanyName(); }

bool GameToolkitServices::WeightInPounds() { return G_WRAPPER::GetWeightUnitSystem() == 1; }

bool GameToolkitServices::DistanceInMiles() { return G_WRAPPER::GetDistanceUnitSystem() == 1; }

uint32_t GameToolkitServices::ColorScheme() { return G_WRAPPER::GetColorScheme(); }

bool GameToolkitServices::NotifyEK() { return G_WRAPPER::GetNotifyEK(); }

bool GameToolkitServices::NotifyRE() { return G_WRAPPER::GetNotifyRE(); }

void GameToolkitServices::SetNotifyEK(bool on) { G_WRAPPER::SetNotifyEK(on); }

void GameToolkitServices::SetNotifyRE(bool on) { G_WRAPPER::SetNotifyRE(on); }

std::vector<ui::PilotLevel> GameToolkitServices::PilotLevels(bool heli) {
    std::vector<ui::PilotLevel> out;
    for (const PilotLevelRow& row : ::PilotLevels(heli)) {
        ui::PilotLevel level;
        level.minHours = row.minHours;
        level.weightFrom = row.weightFrom;
        level.weightTo = row.weightTo;
        level.capability = row.capability;
        level.engineCount = row.engineCount;
        level.engineType = row.engineType;
        out.push_back(level);
    }
    return out;
}

bool GameToolkitServices::CurrentAircraftIsHeli() { return pilotlevels::CurrentAircraftIsHeli(); }

XString GameToolkitServices::ActIcao() { return G_WRAPPER::GetActIcao(); }

double GameToolkitServices::FlightHours(bool heli, bool cached) { return G_WRAPPER::GetFlighthours(heli, cached); }

int32_t GameToolkitServices::OwnUserId() { return G_WRAPPER::GetOwnUserId(); }

void GameToolkitServices::PlaySoundFile(const char* file) {
    if (!file) return;
    G_WRAPPER::PlaySound(Int_3FPOINT(0.0f, 0.0f, 0.0f), true, file, false, 0.0, 0.0, false, 0.0, 0, false, false,
                         false, false);
}
