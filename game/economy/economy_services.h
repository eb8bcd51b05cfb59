// The economy behind the game driver's port: each call builds the ledger or
// account object it needs for that call alone.
#pragma once

#include "game/economy_port.h"

class EconomyServices : public EconomyPort {
public:
    // Settling, booking and erasing.
    void AbrechOpenEKs(const airport_location& airport) override;
    void AbrechOpenVKs() override;
    double BuchOpenEKs(const airport_location& airport) override;
    double BuchOpenVKs() override;
    void ErasePendingEKs(const airport_location& airport) override;
    void ErasePendingVKs() override;
};
