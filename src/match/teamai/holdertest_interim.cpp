// Least body until the team AI's holder tests are built: somebody holds the ball.
#include "match/teamai/holdertest.h"

#include "match/core/ballowner.h"

int taiHolderOnBall(int) { return BallHolder != 0 ? 1 : 0; }
