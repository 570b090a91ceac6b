// Motion routines the pass state and the ball approach call, until their own
// modules land: the run to the meet point and its front end, the guarding
// step, and the support operations of the kicking states.
#pragma once
#include <cstdint>

// The direction from the contact point to the ball the ball touch keeps;
// the pass state also keeps the direction of the pass it prepares here.
extern uint16_t ContactDir;

void plRunToBallMeet(int person, int32_t speed, int packed, int kind);
void plBallMeetPointEnsure(int person);
void plGuardStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist);
int32_t plCarrySpeed(int person);
void plClearApproachTimers(int person);
void plPickTeammateState69(int person, int far);
uint32_t plLimitKickDir(int person, uint32_t dir);
int32_t plApproachSpeedForAngle(int person, uint32_t t);
int plPreferAimPoint(int person);
void plSetTargetClamped(int person, float x, float z);
int32_t plSpeedUnderHighBall(int person);
