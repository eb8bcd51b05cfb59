#include "game/driver_links.h"

#include <utility>

namespace {
DriverLinks g_links;
}  // namespace

namespace G_WRAPPER {

void SetDriverLinks(DriverLinks links) { g_links = std::move(links); }
const DriverLinks& GetDriverLinks() { return g_links; }

}  // namespace G_WRAPPER
