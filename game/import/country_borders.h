// The border points of the location database: rebuilt from the install
// database with the points of the allowed countries only.
#pragma once

#include <cstdint>
#include <vector>

// Replaces the location database's ts_borders with the points of each
// allowed country, copied unchanged inside SQLite; a point with a coordinate
// of exactly 0 is passed over. All in one transaction: a failure (logged,
// never raised) leaves the former points as they were. A copy that already
// holds every point of exactly the allowed countries is left as it is.
void SetBorders(const std::vector<uint32_t>& allowedCountryIds);
