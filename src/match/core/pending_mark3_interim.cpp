// Least stand-in: nothing records the ball's way out yet.
#include "match/core/pending_mark3.h"

float BallOutX, BallOutZ;
