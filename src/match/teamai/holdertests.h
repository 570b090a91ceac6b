// The team AI's tests of a computer ball holder that the carry and switch
// plans ask, and the team's strategy byte, until the team AI builds them.
#pragma once
#include <cstdint>

int taiTryDribbleRun(int person);                  // may set a dribble run; 1 when it did
int aiCheckCross(int person, int force);           // 1: cross from the wing
int aiBackPassToKeeperCheck(int person);           // 1: a back pass to the own keeper is allowed
int taiRunIsRisky(int person, uint32_t angle);     // 1: give the ball up (65535: no angle)
int aiTryForcedMove(int person);                   // may start an on-ball move under pressure; 1 when it did
int taiNearGoalTest(int person);                   // 1: near enough the goal for a turn (move 11)
int taiQuickRelease(int person);                   // may release the ball at once; 1 when it did
int taiOwnBoxTest(int person, uint32_t angle);     // 1: the run toward angle stays in danger near the own box
extern uint8_t taiTeamStrategy[2];                 // per team, 0..3

// Test hooks: what each least test answers.
struct HolderTestAnswers {
    int dribbleRun, cross, backPass, risky, forcedMove, nearGoal, quickRelease, ownBox;
};
extern HolderTestAnswers taiInterimHolderTests;
