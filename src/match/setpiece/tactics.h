// The per-team tactics the player AI's marking and threat rating read: the
// active strategy slot's defence mode and free place, and the pressing bytes.
#pragma once
#include <cstdint>

struct SideTacticsRecord {
    uint8_t activeSlot;           // 0..2
    struct {
        uint8_t defenceMode;      // 1: freePlace is kept free of marking; 2: no man-marking
        uint8_t freePlace;        // 0..10
    } slot[3];
    uint8_t pressLevel, pressShift;
};
extern SideTacticsRecord SideTactics[2];  // by team

uint8_t spDefenceMode(int team);  // of the active slot
uint8_t spFreePlace(int team);
