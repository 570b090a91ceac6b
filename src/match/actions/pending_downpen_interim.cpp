// Least bodies: no dribble trick and no tackle or shield yet; the tricks
// are counted for the tests.
#include "match/actions/pending_downpen.h"

int actInterimDribbleTricks = 0;

int plTryDribbleTrick(int, unsigned, int) {
    ++actInterimDribbleTricks;
    return 0;
}

int actTryTackleOrShield(int) { return 0; }
