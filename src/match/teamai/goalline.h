// The ball against the goal lines: whether it went into the goal mouth, where
// its path crossed the line, who scored and who assisted, the restarts after
// it left over a goal line, the keeper-handled hand-over and the rebound off
// the goal frame.
#pragma once
#include <cstdint>

extern uint8_t SetPieceSecond;    // the last toucher remembered when the ball reached the line
extern uint8_t KeeperHandled;     // set while a keeper's handling decides the restart
extern uint8_t KeeperHandledBy;   // the keeper who handled it
extern uint8_t OwnGoalFlag;
extern uint8_t GoalAssist;        // 255 none
extern uint16_t ReboundPlayKind;  // the play kind at the last rebound off the frame
extern uint8_t GoalReasonByte;    // 17: scored while a person controls the ball

int taiIsKeeperHandled();
int taiSwapKeeperHandling();
// Enters the restart situation, or holds it behind a pending card.
void taiEnterRestart(uint8_t situation);
void taiSetupGoalLineRestart();    // goal kick of the side whose line the ball crossed
void taiSetupSituation4Restart();  // corner
// The point where the previous-to-current ball path first reaches |x| 13465.
void taiFindGoalLinePoint(float* out);
int taiIsBallInGoalMouth();
uint8_t taiGoalScorer();  // 255 none
void taiBallRebound();
// Reflects direction d and speed v off a surface at angle s; f pushes the
// reflected ball across the surface.
void taiReflectOffSurface(uint16_t& d, float f, uint16_t& s, int32_t& v);

// 1 when x lies more than 25 units behind a goal line (|x| > 13490).
int taiIsBeyondLine(float x);

void taiGoalLineReset();  // the globals above to a fresh start (tests, match start)

// 1 when the person's goal is his alone (no assist): he had the ball to
// himself for a while before it went in.
int plGoalCreditTest(int person);
