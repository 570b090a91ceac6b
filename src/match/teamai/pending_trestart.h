// Services the goal-line and restart code calls whose owners have not built
// them yet.
#pragma once
#include <cstdint>

#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/placement.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
// 1 when the person's goal is his alone (no assist): he had the ball to
// himself for a while before it went in.
int plGoalCreditTest(int person);
// Posts the restart kind to the match core: 0 throw-in, 1 corner, 2 goal kick.
void mtPostRestartKind(int kind);
extern int8_t mtPostedRestartKind;  // the kind posted last, -1 none since the reset
// 1 once the set-piece kick has been taken and play runs on.
int spSetPieceOver();
