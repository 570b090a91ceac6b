// Least body of the turn specified with the other action states: no chase
// turn starts.
#include "match/actions/actions.h"

int actTryChaseTurn(int, uint32_t, uint32_t) { return 0; }
