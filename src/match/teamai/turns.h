// Turning a person: the standing turns, the turn on the spot, the turns out
// of a run, the shield turn and the touchline steer. They change the facing,
// the movement direction, the turn fields and the person's motion.
#pragma once
#include <cstdint>

#include "match/teamai/runlook.h"  // taiTurnTowards, taiTurnInRun, taiTryStepTurn

// Stepped each frame while standing: 1 while a standing turn (897, 898, 899)
// runs or starts, 0 when none is needed.
// (declared in runlook.h) int taiTurnTowards(int person, uint32_t target, int stopFlag);
// Standing still in 447; a large turn plays the turn on the spot, 900.
void taiTurnOnSpot(int person, uint32_t target, uint32_t step);
// The angle, turned by at most maxStep away from a touchline the person is near.
uint32_t taiSteerFromTouchline(int person, uint32_t dir, uint32_t maxStep);
// 1 when a quick side turn (193) out of a run starts.
int taiTryQuickTurn(int person, uint32_t to, uint32_t face);
// 1 when a turn on the run (3) starts toward to.
int taiTryTurnStart(int person, uint32_t from, uint32_t to, int32_t speedLimit);
// 1 when the person turns to shield the ball from the other side's keeper-end man.
int taiStartShieldTurn(int person);
// The bent run direction (steeraround.h) and the feint mark (touchcalls.h)
// live here too.
// Follows the current motion to its next one when it has ended (a few
// motions have their own follow-up); 1 when it acted.
int taiChainMotionStep(int person);
// 1 when the person takes the scene's loose-ball state 251.
int taiClaimBallForScene(int person);
// The turn rate a turn motion spreads the angle over: the angle over the
// motion's frames less two at the playback speed; 0 (no turn) for a motion
// too short to turn in.
uint16_t taiTurnRateOver(uint32_t angle, int motion, float playSpeed);
