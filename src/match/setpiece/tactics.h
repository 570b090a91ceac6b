// The per-team tactics the player AI reads: the plan choice's direct-play
// bias and styles, the active strategy slot's defence mode and free place,
// and the pressing bytes.
#pragma once
#include <cstdint>

struct SideTacticsRecord {
    // The plan choice's bytes first: tests build records of these six.
    uint8_t runBias;              // base of the direct-play chance
    uint8_t runBiasMode;          // 0 +50, 1 as is, 2 -50
    uint8_t styleA, styleB, styleC, styleD;  // 0..100
    uint8_t activeSlot = 0;       // 0..2
    struct {
        uint8_t defenceMode;      // 1: freePlace is kept free of marking; 2: no man-marking
        uint8_t freePlace;        // 0..10
    } slot[3] = {};
    uint8_t pressLevel = 0, pressShift = 0;
    // The individual player instructions: squad slot (0xFFFF none), kind and
    // percentage of each entry.
    uint16_t instrSlot[3] = {0xFFFF, 0xFFFF, 0xFFFF};
    uint8_t instrKind[3] = {};
    uint8_t instrValue[3] = {};
    uint8_t runPercent = 0;       // chance of a run behind the line in the middle zones
    uint8_t stayUpPlace = 255;    // place 0..10 of the stay-up forward, 255 chosen by ability
};
extern SideTacticsRecord SideTactics[2];  // by team
void spTacticsInterimReset();              // both teams back to the default tactics

uint8_t spDefenceMode(int team);  // of the active slot
uint8_t spFreePlace(int team);
