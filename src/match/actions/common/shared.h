// Short routines the action states share: the kick gauge, the return to a
// saved state, facing turns, motion frames as logic steps, the body-size
// scaling, the role classes and the stick gate of the user commands.
#pragma once
#include <cstdint>

void actChargeKickPower(int person);
// Posts the kick gauge (power 0..128) for a pad-driven person in a gauged kick kind.
void actNotifyKickRequest(int person, int power);
void actRestoreSavedState(int person);
void actTurnFacingToward(int person, uint32_t maxStep);
void actTurnFacing4096(int person);
void actStepFacingByMirror(int person, uint32_t step, int reverse);
// Logic steps a motion needs for frames (half motion frames) at a frame step.
int motFramesAtSpeed(float frames, float step);
int actFramesToEvent(int motion, float step);
int actFramesToEventFrom(int motion, float start, float step);
int actStepsForFrames(int person, float frames);
int actStepsToFrame(int person, float frame);
int32_t actScaleByAbility36(int person, int32_t value);
int32_t actUnscaleByAbility36(int person, int32_t value);
int actRoleClass(int person, int which);  // which 0: the first role byte
int actRoleClass0(int person);
int actGetRole(int person);
uint32_t actUserCmdGate320(int person, int which);
// 1 while the person is still reacting to the ball's arrival (BallTouchTimer
// below a limit from the control ability, the motion and the ball's flight).
int actInReactionTime(int person);
