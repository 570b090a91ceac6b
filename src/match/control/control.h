// Player motion and actions: the calls the match core makes each step.
#pragma once
#include <cstdint>

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/areas.h"
#include "match/control/switching.h"
#include "match/control/motionpoints.h"
#include "match/control/motionsets.h"

void plCaseMarkSameFrame();    // marks a play case that happened in this step
// Evaluates the latest play case at the end of each live ball frame.
int plRefCaseCommit();
// The ball hit the goal frame or net (value: the part code): case code 11,
// or 16 when it repeats or the reception guard is set.
void plRefCaseNoteCode11(uint8_t value);
// The person's squared distance to his own goal centre, as a signed word:
// the side's hold decision reads it.
int32_t plGetDword348(int person);

// The shoot-out stopping rule at the shoot-out's kick count: 1 when goals A
// (team 0) and B (team 1) decide it.
int mtScoreMarginTest(int goalsA, int goalsB);
void mtSetupPenaltyKicks();    // the ball on the spot and the players reset before a shoot-out kick
void mtLineUpAtTouchline();    // the usable players lined up for the shoot-out
void plRunStepGuarded(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist);
// The guarded run of a person taking up a position while facing a point.
void plPositionStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist);
void mtAddLossTime(int weight);
void plRefCaseClear();
