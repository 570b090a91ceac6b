#include "match/teamai/pending_recvrun.h"

#include <cmath>

#include "match/actions/shared.h"
#include "match/core/ball.h"
#include "match/control/motion/opponents.h"
#include "match/teamai/reach.h"

// No receivers are marked and no contest is asked for until the team AI decides.
int taiIsMarkedReceiver(int) { return 0; }
int taiReceiveContest(int, uint32_t) { return 0; }


int taiIsBallHighOrFast(int person) {
    return (-mtBall->pos[1] > float(actScaleByAbility36(person, 420)) || std::fabs(mtBall->vertSpeed) >= 4512.0f) ? 1 : 0;
}

int taiIsBallComingHigh(int person) {
    if (plDistToOppActive(person) < 512u * 512u) return 0;
    return -mtBall->pos[1] < 160.0f ? 1 : 0;
}
