// Player AI: the calls the match core makes.
#pragma once
#include <cstdint>

void aiSetPieceChoice(int person);  // the computer taker's set-piece choice
// 1 when a pass target lies along the ball's direction within the range and cone.
int aiFindPassTarget(int person, int range, int cone);
// 0..9: the person's fitness for his position, lowered for a poor condition.
uint8_t aiConditionLevel(int person);
