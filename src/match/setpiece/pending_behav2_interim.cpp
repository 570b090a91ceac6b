// Least target point: the middle of the pitch until the team step writes it.
#include "match/setpiece/pending_behav2.h"

float BallTargetX, BallTargetZ;

void spBallTargetInterimReset() { BallTargetX = BallTargetZ = 0.0f; }
