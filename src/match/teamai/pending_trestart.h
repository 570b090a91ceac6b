// Services the goal-line and restart code calls whose owners have not built
// them yet.
#pragma once
#include <cstdint>

#include "match/setpiece/placement.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
// 1 when the person's goal is credited to him whatever the play before it.
int plGoalCreditTest(int person);
// Entries written to the match's event log so far.
uint32_t recGetWriteIndex();
// Posts the restart kind to the match core: 0 throw-in, 1 corner, 2 goal kick.
void mtPostRestartKind(int kind);
// Stores the restart byte (1 after a ball out of play).
void mtSetRestartByte(int value);
extern int taiInterimPostedRestartKind;  // tests: the kind posted last, -1 none
extern int taiInterimRestartByte;        // tests: the restart byte stored last
// 1 once the set-piece kick has been taken and play runs on.
int spSetPieceOver();
