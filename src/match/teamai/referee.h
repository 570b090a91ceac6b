// The referee (person 0): his set-up for each phase of play, where he stands
// for each restart and in open play, and his action state 224.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

constexpr float REF_MAX_X = 6681.0f;  // open play keeps him inside the two penalty areas' corners
constexpr float REF_MAX_Z = 5160.0f;

extern uint8_t refereePresent;     // 0: the match is played without a referee on the pitch
extern uint8_t restartInProgress;  // 9 holds him at the restart spot
extern float restartFocus[2];      // the point a foul whistle turns him to (x, z)
extern uint8_t smoothRunBlock;     // the ball is near a corner: he keeps to the centre
extern float refereeHandPoint[3];  // where his hand holds a dropped ball
// Set while his dropped ball falls (20 frames in steps, and the flag 1); a
// non-holder in his own box clears a fast ball at once while the delay is
// below 40.
extern float resumeDelay;
extern uint8_t resumeFlag;

void taiRefereeSetup(int flag);
// Sets the referee's targetX/Z and, for restarts, the facing he wants (wantDir).
void taiRefereeChooseSpot(int referee, int force);
void taiState224(int person);
