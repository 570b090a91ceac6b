// Least bodies until the set-piece code is built: no target, no kick mode,
// and the side's pair nearest the ball.
#include "match/setpiece/switchcalls.h"

#include "match/core/ball.h"
#include "match/setpiece/nearest.h"

uint8_t SetPieceTarget;


void spPickNearestPairForSide(int side, int) { spSortSideByDistTo(side, mtBall->pos[0], mtBall->pos[2], 1); }
