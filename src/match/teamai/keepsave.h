// The goalkeeper's save choice against the ball's predicted path: whether
// and how he saves (a catch, punch or parry with a save motion in state 135,
// a dive in 138, 141, 142, 143 or 150, a block in 159), the choosers that
// finish the low, middle and high cases and the routines that pick and time
// the save motions. Results go into the keeper's record: the save motion
// (kickRunSpeed), the save direction (wantDir), the dive side and target
// (gkDiveSide, gkTargetX/gkTargetHeight/gkTargetZ) and the wait (stateTimer).
#pragma once
#include <cstdint>

// 1 when it put the keeper into a save state.
int gkTrySave(int keeper);

// The choosers gkTrySave hands on to, with its angles (aP, aQ to the save and
// next points; angQ, angR, angP their differences to the ball's direction),
// the squared distance to the save point, the squared near reach, |Qx| and
// the save point. 1 when a save or dive was started.
int gkTryLowSave(int keeper, uint32_t aP, uint32_t aQ, uint32_t angQ, uint32_t angR, uint32_t angP, uint32_t dP0,
                 uint32_t rr2sq, float absQx, float Px, float Py, float Pz);
int gkTryDiveMid(int keeper, uint32_t aP, uint32_t aQ, uint32_t angQ, uint32_t angR, uint32_t angP, uint32_t dP0,
                 uint32_t rr2sq, float absQx, float Px, float Py, float Pz);
int gkTryDiveHigh(int keeper, uint32_t aP, uint32_t aQ, uint32_t angQ, uint32_t angR, uint32_t angP, uint32_t dP0,
                  uint32_t rr2sq, float absQx, float Px, float Py, float Pz);

// 1 when the keeper runs straight at the save fast enough to catch on the run.
int gkCanRunCatch(int keeper, uint32_t d);
// The save motion nearest the ball's height at the frame from the near or far
// half of the table (wide: the reaching half); always 1.
int gkPickSaveMotion(int keeper, int frame, int wide);
// 1 when the ball has been played long enough ago for the chosen motion.
int gkSaveTimingOk(int keeper);
// A catch on the run nearest the height; 1 when its contact point can be carried to the ball.
int gkPickRunCatchMotion(int keeper, int32_t height, int frame);
// 0 a plain save, 1 a catch, 2 a punch.
int gkCatchKind(int keeper, uint32_t d);
// The run, direction, start frame and turn that bring the chosen motion's
// contact point onto the ball.
void gkSetupSaveMove(int keeper);
// Dive motions nearest a height (A near, B far); both set turnRate.
int gkPickDiveMotionA(int keeper, int32_t height);
int gkPickDiveMotionB(int keeper, int32_t height);
