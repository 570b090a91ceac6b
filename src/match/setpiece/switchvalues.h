// Set-piece values the controlled-player switching reads.
#pragma once
#include <cstdint>

extern uint8_t SetPieceTarget;  // the restart's chosen target person, 0 none
int spKickModeActive();         // 1 while a set-piece kick mode (1 or 2) is on
#include "match/setpiece/nearest.h"  // spPickNearestPairForSide
