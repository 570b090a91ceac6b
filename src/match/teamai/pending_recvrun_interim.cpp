#include "match/teamai/pending_recvrun.h"

#include <cmath>

#include "match/actions/shared.h"
#include "match/core/ball.h"
#include "match/control/motion/opponents.h"
#include "match/teamai/reach.h"

// No contest is asked for until the team AI decides.
int taiReceiveContest(int, uint32_t) { return 0; }



