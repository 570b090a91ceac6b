// Pass and instruction services of the player AI the plan choice calls:
// each pass try answers 1 when it set a plan or a command.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"  // aiInstructionValue
#include "match/ai/passopt.h"   // PassLockTimer, aiTryWallPass, aiTryPassInRunDirection

int aiTryLeadPass(int person);            // to an unmarked team-mate ahead, plan 10 step 1
int aiTryPassMenu(int person, int kind);  // the team-mates' pass options, plan 10 step 64
void aiStartWingRun(int person);          // plan 14 step 16 and the side's long-ball wait
extern uint8_t aiLongBallWait[2];
