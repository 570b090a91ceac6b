// Sector tests about one person: is a wedge in front of it free of opponents.
#pragma once
#include <cstdint>

// 1 when no active opponent lies in the wedge along dir (half width in 256ths
// of a half turn, widened near the person) closer than sqrt(range2).
int plSectorClear(int person, uint16_t dir, uint16_t halfWidth, uint32_t range2);
void plSectorCacheReset();  // tests and match start
