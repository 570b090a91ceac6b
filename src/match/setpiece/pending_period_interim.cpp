// Least bodies: no substitutions left, the goal and the captaincy unchanged;
// the calls are counted for tests.
#include "match/setpiece/pending_period.h"

int tmInterimSubsAvailable;
int tmInterimKeeperReplaced[2];
int tmInterimCaptainUpdates[2];

int tmSubsAvailable(int) { return tmInterimSubsAvailable; }
void tmReplaceGoalkeeper(int team) {
    if (team == 0 || team == 1) tmInterimKeeperReplaced[team]++;
}
void tmCaptainUpdate(int side) {
    if (side == 0 || side == 1) tmInterimCaptainUpdates[side]++;
}
void tmPeriodInterimReset() {
    tmInterimSubsAvailable = 0;
    tmInterimKeeperReplaced[0] = tmInterimKeeperReplaced[1] = 0;
    tmInterimCaptainUpdates[0] = tmInterimCaptainUpdates[1] = 0;
}
