// Codes of the current play case that the action states set, and the queries
// of the play case history.
#pragma once
#include <cstdint>

void plCaseSet6();   // the ball was lost
void plCaseSet12();
void plCaseSet16();
uint8_t plCaseSameFrame();
// 2 in the attacked penalty area, 1 beyond 7680, 3 beyond 3840 (side-signed),
// when the latest case is by that side; else 0.
int plCaseZone(int side, float x, float z);
// 1 when the person made more than three of the latest cases in a row.
int plCaseStreak(int person);
void plCaseBumpCounter();
int plCaseHasMarkedTouch(int person);
int plCaseLongRun(int person);
int plCaseRecentKind(int person);
int plCaseAgainstSide(int person);
int plCaseLastToucherMatch(int person);
int plCaseDuelWon(int person);
// The side's first active player tackling (state 12) within 512 / striking
// (state 13) within 1024 of the ball; 0 none.
int plSideTacklerNearBall(int side);
int plSideStrikerNearBall(int side);
int plHolderInState3();
int plHolderMoveKind();  // the holder's dribble move kind in state 64, else 255
// 1 (a pass came in just before) or 2 when the latest run with the ball
// turned away from the direction of the play before it; else 0.
int plCaseTurnedAway();
// 1 when one of the person's recent runs in the attacked penalty area began
// short of it (side-signed x below 8217).
int plCaseAttackBroken(int person);
// Whether the person's runs with the ball went past the other: 1 beaten, 2
// beaten after a run at someone else, 0 not.
int plCaseDribbleChallenge(int person, int other);
// 1 when the person, deep in his half and pressed, has stopped an attack.
int plCaseAttackStopped(int person);
// 1 when the person's latest ball came from his own keeper's pass of kind 15.
int plCaseKeeperPassReceived(int person);
// 1 when the other side's latest pass, kind 4, went to a man in a free lane.
int plCaseTackleLoss(int person);
// After the person's side won a challenge: 2 (a long pass came in), 1, 0 no
// room to run, 255 no such challenge. flag is set when both nearest opponents
// tackle the holder.
int plCaseChallengeKind(int person, uint8_t* flag);
