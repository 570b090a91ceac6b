// Least bodies: no loose-ball action.
#include "match/actions/pending_clear.h"

uint32_t actInterimLooseBallCalls;

int actTryLooseBallAction(int) {
    ++actInterimLooseBallCalls;
    return 0;
}
