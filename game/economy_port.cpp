#include "game/economy_port.h"

void EconomyPort::GetCompanyName(XString& out) { out.clear(); }
