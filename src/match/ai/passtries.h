// Pass and instruction services of the player AI the plan choice calls:
// each pass try answers 1 when it set a plan or a command.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"  // aiInstructionValue
#include "match/ai/passopt.h"   // PassLockTimer, aiTryWallPass, aiTryPassInRunDirection
#include "match/ai/passsearch.h"  // aiTryLeadPass, aiTryPassMenu
#include "match/ai/shotrun.h"     // aiStartWingRun, aiLongBallWait

