// The game's side of the toolkit's game seam (ui/window_services.h): the
// settings, the currency rules, the account value text and the pilot levels
// the windows show. The plug-in installs it at start.
#pragma once

#include "ui/window_services.h"

class GameToolkitServices : public ui::GamePort {
public:
    bool ShowVrKeyboard() override;
    double ExchangeRate() override;
    XString CurrencyCode() override;
    XString CurrencySign() override;
    XString AccountValueText(double balance) override;
    XString CompanyName() override;
    bool WeightInPounds() override;
    bool DistanceInMiles() override;
    uint32_t ColorScheme() override;
    XString ActIcao() override;
    bool NotifyEK() override;
    bool NotifyRE() override;
    void SetNotifyEK(bool on) override;
    void SetNotifyRE(bool on) override;
    std::vector<ui::PilotLevel> PilotLevels(bool heli) override;
    bool CurrentAircraftIsHeli() override;
    double FlightHours(bool heli, bool cached) override;
    int32_t OwnUserId() override;
    void PlaySoundFile(const char* file) override;
};
