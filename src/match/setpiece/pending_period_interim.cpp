// Least body: the goal stays as it is; the calls are counted for tests.
#include "match/setpiece/pending_period.h"

int tmInterimKeeperReplaced[2];

void tmReplaceGoalkeeper(int team) {
    if (team == 0 || team == 1) tmInterimKeeperReplaced[team]++;
}
void tmPeriodInterimReset() { tmInterimKeeperReplaced[0] = tmInterimKeeperReplaced[1] = 0; }
