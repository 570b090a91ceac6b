// Team AI words that the restart and line-run behaviours use, until the
// team AI's own land.
#pragma once
#include <cstdint>

#include "match/teamai/movetargets.h"  // aiRunToTarget
extern uint8_t aiBoxRunFlag;             // the box run of behaviour 32 lasts while set
