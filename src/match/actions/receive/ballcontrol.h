// Routines of the ball-control state and its neighbours: turn rates that end
// with a motion, control and trap motions by the ball's height, where the
// ball comes from and whether its lane is blocked, the first touch that
// knocks it on, the start and end of a control motion, and the side-step of
// an opponent a runner is about to hit.
#pragma once
#include <cstdint>

extern uint32_t& TouchChoiceMirror;  // mirror flag of the chosen control motion
extern int32_t& TouchChoiceGap;      // contact-point distance gap of the two mirror sides

void actSetTurnRate(int person, uint32_t dir);  // reaches dir by the motion's end, never over fewer than 2 frames
int32_t motTurnRateForDegrees(int motion, int n, int degrees);
int32_t motTurnRateToEvent(int motion, int degrees);
int32_t motTurnRateForFrames(int frames, int n, int degrees);
int actRunningStraight(int person);
int actOppCloseBehind(int person);
uint32_t actSteerOffTouchLine(uint32_t dir, uint32_t maxStep);
uint32_t actSteerTurnOffTouchLine(int person, uint32_t dir);
int actBallHighOrFar(int person);
int actBallFromBehindTest(int person, uint32_t a, uint32_t b, int32_t v, int i);
int actBallPathBlocked(int person, int mode);
int actCanRedirectBall(int person, uint32_t dir, uint32_t a);
int actTurnNeededTest(int person, uint32_t dir);
int actSlowOrStopped(int person);
int actPointInGoalMouth(int person, uint32_t dir, float x, float z, int32_t distance);
int motPickHeaderByHeight(int person, int i);
int motPickTrapByHeight(int person, int i);
int motPickVolleyByHeight(int person, int i);
int motPickOfTwoByHeight(int person, float height, int motionA, int motionB);
int actContactSideNearer(int person, int motion, int frame, uint32_t dir, int i);
int actContactSideNearerMoving(int person, int motion, int frame, uint32_t dir, int i);
uint32_t actControlAimDir(int person);
int actTryReceive802(int person);
void actEndControlMotion(int person);
// The control motion for the ball at prediction entry i (0 none); leaves
// TouchChoiceMirror and ContactDir.
int actChooseControlMotion(int person, uint32_t d, uint32_t b, uint32_t a, uint32_t x, uint32_t c, int i, int32_t v,
                           int flag);
void actFirstTouchKick(int person, uint32_t dir, int32_t speed, int32_t lift, int32_t liftLimit);
int actStartControlMotion(int person, uint32_t dir, int motion, uint32_t aux, int startOffset, int ballTime, int mirror,
                          int32_t targetSpeed);
int actOpponentSidestep(int runner, int other);
