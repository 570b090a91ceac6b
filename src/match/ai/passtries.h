// Pass and instruction services of the player AI the plan choice calls:
// each pass try answers 1 when it set a plan or a command.
#pragma once
#include <cstdint>

extern uint8_t PassLockTimer[2];  // the pass picker's lock countdown per side

int aiTryWallPass(int person);
int aiTryPassInRunDirection(int holder, uint32_t dir, int minRating, uint32_t cone);
int aiTryLeadPass(int person);            // to an unmarked team-mate ahead, plan 10 step 1
int aiTryPassMenu(int person, int kind);  // the team-mates' pass options, plan 10 step 64
void aiStartWingRun(int person);          // plan 14 step 16 and the side's long-ball wait
extern uint8_t aiLongBallWait[2];
// The team's individual instruction of a kind for the player; 0 when none.
int aiInstructionValue(int person, int kind);
// Behaviour 12: the ball holder runs the plan dispatcher while he may play the ball.
void aiBehBallPlans(int person);
