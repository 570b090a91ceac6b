// Team-AI tests the keeper's ball handling asks.
#pragma once

// 1 when the keeper fails to hold a hard ball and must parry it.
int gkShouldParry(int keeper);
#include "match/teamai/goalline.h"  // taiIsBeyondLine
// 1 when an active person of the opposing side (either of its pair) is
// within 256 of the person and running above 1024 or off the ground.
int gkActiveNear(int person);
