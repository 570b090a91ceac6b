// The goalkeeper's ready state (130): he stands on his guard point between
// the ball and his goal, shuffles and runs to stay on it, sweeps when his side
// is far up the pitch and takes a ball over from a team-mate near his goal.
#pragma once
#include <cstdint>

// Sub-modes of the ready state (gkReadyMode).
enum : uint8_t {
    GK_READY_ENTER = 0,
    GK_READY_APPROACH = 1,
    GK_READY_SETTLE = 2,
    GK_READY_HOLD = 3,
    GK_READY_TO_REFERENCE = 0x80,
    GK_READY_RUN_REFERENCE = 0x81,
    GK_READY_SWEEP = 0x90,
    GK_READY_SWEEP_STOP = 0x91,
};

void gkState130Ready(int keeper);
// 1 when the keeper may step out as a sweeper (wide: the looser distance).
uint8_t gkMaySweep(int keeper, int wide, int32_t guardDist);
// 1 when a shot on target calls him to the ball at once (never while fresh).
int gkShouldRushShot(int keeper, int fresh);
// 1 when the keeper's pad steers him.
int gkPadSteers(int keeper);
