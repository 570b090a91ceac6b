// Least bodies of the keeper family's seams until its states are built: no
// early leave, the state machine ends the action, no hand-over, the parry
// direction unchanged.
#include "match/actions/keeperfamily.h"

#include "match/actions/actions.h"

int kpMayReturnA(int) { return 0; }
int kpMayReturnB(int) { return 0; }
void gkDispatchState(int person) { gkReturnToReady(person); }
void gkMakeWayForKeeper(int, int, int) {}
uint16_t gkParryAroundPost(int, uint16_t direction) { return direction; }
