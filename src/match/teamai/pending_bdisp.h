// Team AI chase tests the behaviour dispatch asks, not on main yet.
#pragma once

// 1 when the person went on a support run of the ball (action state 67).
int taiTrySupportRun(int person);
// 1 when the person, the side's second active person, presses the ball.
int taiTrySecondManPress(int person);

#include <cstdint>

#include "match/ai/pending_hrel.h"  // SideAttackRecord
extern uint8_t SideSupportLock[2];  // per side: set while a support run is locked
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
