// Least bodies: no leg contact after a kick, no loose-ball action.
#include "match/actions/pending_clear.h"

uint32_t actInterimFollowThroughCalls, actInterimLooseBallCalls;

int actKickFollowThroughContact(int) {
    ++actInterimFollowThroughCalls;
    return 0;
}
int actTryLooseBallAction(int) {
    ++actInterimLooseBallCalls;
    return 0;
}
