// Least bodies until the set-piece code is built.
#include "match/setpiece/nearest.h"

#include "match/core/ball.h"

// Until the defensive sort is built: the side's outfield pair nearest the ball.
void spSortSideForDefence(int side, int, int) { spSortSideByDistTo(side, mtBall->pos[0], mtBall->pos[2], 0); }

uint8_t FreeKickFlipFlag;
