// The second active person's handlers the behaviour dispatch asks first.
#pragma once
#include <cstdint>

// 1 when the person went on (or keeps on) a support run of the ball, action
// state 67.
int taiTrySupportRun(int person);
// 1 when the person, the side's second active person, presses the opposing
// active person (state 27 with the kick held), or is locked in his action.
int taiTrySecondManPress(int person);
// Match-core bytes the support run reads: the steps it waits before a
// computer-run second man may go, and the overlap setting (non-zero lets a
// wide run go along the holder's line).
extern uint8_t SupportRunDelay;
extern uint8_t SupportOverlapSetting;

extern uint8_t SideSupportLock[2];  // per side: set while a support run is locked (never in play)
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
