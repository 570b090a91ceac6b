// The tactics values of a team's match set-up the plan choice reads, until
// team set-up builds its tactics record.
#pragma once
#include <cstdint>

struct SideTacticsRecord {
    uint8_t runBias;      // base of the direct-play chance
    uint8_t runBiasMode;  // 0 +50, 1 as is, 2 -50
    uint8_t styleA, styleB, styleC, styleD;  // 0..100
    // The individual player instructions: squad slot (0xFFFF none), kind and
    // percentage of each entry.
    uint16_t instrSlot[3] = {0xFFFF, 0xFFFF, 0xFFFF};
    uint8_t instrKind[3] = {};
    uint8_t instrValue[3] = {};
};
extern SideTacticsRecord SideTactics[2];  // per team
