// The per-team tactics the player AI reads. The side set-up record team
// set-up keeps per side gives the active strategy slot's defence kind and its
// designated defender, strategy 7's defender and the individual player
// instructions; the plan choice's direct-play bias and styles, the pressing
// bytes and the run chance are kept in SideTactics until the record's bytes
// for them are placed.
#pragma once
#include <cstdint>

struct SideTacticsRecord {
    // The plan choice's bytes first: tests build records of these six.
    uint8_t runBias;              // base of the direct-play chance
    uint8_t runBiasMode;          // 0 +50, 1 as is, 2 -50
    uint8_t styleA, styleB, styleC, styleD;  // 0..100
    uint8_t pressLevel = 0, pressShift = 0;
    uint8_t runPercent = 0;       // chance of a run behind the line in the middle zones
};
extern SideTacticsRecord SideTactics[2];  // by team
void spTacticsInterimReset();              // both teams back to the default tactics

// Of the team's active strategy slot: the defence mode (1: the free place is
// kept free of marking; 2: no man-marking) and the free place 0..10.
uint8_t spDefenceMode(int team);
uint8_t spFreePlace(int team);
// The line-up place 0..10 of the player strategy 7 sends forward; a place
// naming nobody of the side leaves the choice to ability.
uint8_t spStayUpPlace(int team);

// Entry 0..2 of the team's individual player instructions: the squad slot it
// names (255 none), its kind and its value in per cent.
struct SideInstruction {
    uint16_t slot;
    uint8_t kind, value;
};
SideInstruction spInstruction(int team, int entry);
