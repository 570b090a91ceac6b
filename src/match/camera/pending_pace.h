// The records' lane figures the player AI's pace and shape
// rules read, until the records step that keeps them lands.
#pragma once
#include <cstdint>

#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/pending_aiplan.h"  // aiHoldTime
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown

extern int16_t SideHoldLineX[2];  // per group: the deepest x the defending block may take
void recHoldLineReset();           // both lines back on the goal lines, as a match starts
extern uint8_t SideHoldWeight[2]; // per team 0..99: the pull back to that line
