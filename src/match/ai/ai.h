// Player AI: the calls the match core makes.
#pragma once
#include <cstdint>

void aiSetPieceChoice(int person);  // the computer taker's set-piece choice
// 1 when a pass target lies along the ball's direction within the range and cone.
int aiFindPassTarget(int person, int range, int cone);
