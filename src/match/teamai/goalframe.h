// The goal frame against the ball, the goal-line notes, the ball-out
// classification and the restart set-ups that follow a ball out of play.
#pragma once
#include <cstdint>

extern uint8_t GoalLineFlag;        // set when a goal is detected
extern uint32_t GoalLineFrameFlag;  // 1 only in the step the ball first crosses a goal line
extern uint8_t NoGoalFlag;          // a ball in the net that does not count
extern uint8_t GoalOverrideFlag;    // the goal is given as a goal-line restart instead
extern uint8_t SpecialRestartFlag;  // mode five's own restarts after a goal
extern uint8_t PrevSetPieceSecond;
extern int32_t RestartSide;         // team index of the kick-off
extern uint8_t KickOffMode;

// The ball's step against the posts, the crossbar, the corner flags and the
// back stanchions: the first of them its path touches turns it away.
void taiBallFrameCollisions();
// 1 when the point touches a post or the crossbar, or the ball's way to it
// crosses a post line beyond |x| 13425.
int taiIsPointInGoalFrame(float x, float y, float z);
void taiCheckGoalLine();
void taiNoteGoalLineCrossing();
// 0 in play, 1-2 over a touch line, 3-6 over a goal line without a goal, 7-8 a goal.
int taiClassifyBallOut();
void taiSetupThrowIn();           // codes 1, 2
void taiSetupCornerOrGoalKick();  // codes 3..6
void taiSetupKickOff();           // codes 7, 8

void taiGoalFrameReset();  // the globals and the cache to a fresh start

// Posts the restart kind to the match core: 0 throw-in, 1 corner, 2 goal kick.
void mtPostRestartKind(int kind);
extern int8_t mtPostedRestartKind;  // the kind posted last, -1 none since the reset
