// Least body: no dribble trick yet; the calls are counted for the tests.
#include "match/actions/pending_downpen.h"

int actInterimDribbleTricks = 0;

int plTryDribbleTrick(int, unsigned, int) {
    ++actInterimDribbleTricks;
    return 0;
}
