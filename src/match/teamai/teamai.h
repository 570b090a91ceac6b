// Team AI calls the database makes.
#pragma once
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/framesteps.h"  // the restart clock and the hidden restart's steps
#include "match/teamai/turnqueries.h"  // taiIsFirstToBallPoint, taiHasSkillFlagA
#include <cstdint>

#include "match/teamai/padsettings.h"  // taiPadSettingsDefault

int taiSituationKickOff();     // situation 0 (kickoffsit.cpp)
void taiThrowInSituation();    // situation 3
void taiSituationPlaceBall();  // situation 13
void taiStepAllPersons();
int taiKickoffReady();
void fxPitchSplashStep();       // splashes and turf of the ball and the feet, then keeps the positions
#include "match/teamai/periodend.h"  // taiSetStoppageTime
int aiBallIsPlayable();         // the watch test of the attention rule
void taiRequestRedressAll();
extern uint8_t RedressStepPending;  // set by a re-dress request, cleared by the re-dressing step
void taiSetupPitchSurface();    // the ball's rolling friction from the grass
// Each pitch side's ball pair from the team step: [0] the chaser, [1] the
// second man; after a team step always persons of that side.
extern uint8_t taiSideActivePair[2][2];
#include "match/teamai/environment.h"  // the match environment block and its accessors
// Frames at 60 per second as logic steps at the motion bank's frame step.
int taiFramesToSteps(int frames);
int taiStepsToFrames(int steps);  // steps of the present rate as frames at 60 per second
// Each pitch group's two designated ball chasers: person indexes, 255 none.
extern uint8_t taiSidePairB[2][2];
// 1 when the person is one of its group's two designated chasers.
int taiIsInSidePairB(int person);
// Team-AI steps of the restarts and of open play without names of their own,
// under the restart handlers' names; the team AI gives them no work, so they
// do nothing (restarthooks.cpp).
void taiRestartReset();         // the team AI's reset for a restart
#include "match/setpiece/teamstep.h"  // taiTeamStep
void taiPlayDecisionStep();     // open play's decision step after the knock step
void taiSetPieceAiReset();      // the set-piece AI's reset as a kick is placed
void taiRestartAiStep();        // the restart AI's step once the goal kick is placed
// 1 when the ball at that distance is within the reach of the person's motion.
int taiIsBallInReach(int person, int32_t distance, int baseReach);
// In motion 275 the facing turns by 14336 against the motion's mirror.
void taiApplyTurnJump(int person);
// Runs the handler of the person's action state, then lowers its countdowns.
void taiStepPerson(int person);
// 0 for motions of header kind 2; 1 for the fast-run motions 17, 20-23 and
// 190; else 1 when the run is faster than 6656 - 12 x tiredness.
int taiIsOutOfReach(int person);
#include "match/teamai/dribbleturn.h"  // taiStartDribbleTurn
// 1 in open play when the motion is idle or past its end.
int taiIsMotionFinished(int person);
#include "match/teamai/controllers.h"  // the pad control records' upkeep

// Questions the turns with the ball ask of the team AI (the ball-winning
// gate, taiCanWinBallNow, is contact.h's).
int32_t taiMin(int32_t a, int32_t b);
int32_t taiMax(int32_t a, int32_t b);
int taiGetStaminaPercent(int person);
