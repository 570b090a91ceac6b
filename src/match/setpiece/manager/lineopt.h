// Line-up optimisation: assigns a squad to the eleven shape positions, the
// most constrained positions first, improves it by pairwise swaps, tries
// two-sided players on the mirrored flank, applies the side's must-start and
// hold-out rules and hands the bench to the automatic line-up.
#pragma once
#include <cstdint>

#include "match/setpiece/manager/lineup.h"

struct LineupArrangement {
    uint8_t entry[32];     // roster position -> squad slot, 255 none
    uint8_t assigned[32];  // per squad slot
    uint8_t free[32];
    uint8_t fixedPos[11];
};

struct LineupOptContext {
    LineupWork* work;
    uint8_t style[16];
    TmMasks masks[11];
    uint8_t heldOut[32];
    uint8_t need[13];
    uint8_t mustSlot, mustPos;  // 255 none
    const uint8_t* open;
};

void tmLineupOptimise(LineupWork* work, const uint8_t open[32], int side, int benchOnly);
void tmLineupReserveSide();

void tmLineupCopyWork(LineupOptContext* c, LineupArrangement* a);
void tmLineupBestPosition(LineupOptContext* c, LineupArrangement* a, int side);
void tmLineupHoldOut(LineupOptContext* c, LineupArrangement* a, int side);
void tmLineupArrange(LineupOptContext* c, LineupArrangement* a);
void tmLineupAssign(LineupOptContext* c, LineupArrangement* a, int withFloor);
int tmLineupScarcity(const LineupOptContext* c, const LineupArrangement* a, int position, int floor, int alsoFree);
int tmLineupTotal(const LineupOptContext* c, const LineupArrangement* a);
void tmLineupFlankTrial(LineupOptContext* c, LineupArrangement* a);
