// Least bodies of the keeper family's seams until its states are built: no
// early leave, the state machine ends the action, no hand-over, the parry
// direction unchanged.
#include "match/actions/keeperfamily.h"

#include "match/actions/actions.h"

int kpInterimMayReturn;  // tests set the answer of both early-leave tests
int kpMayReturnA(int) { return kpInterimMayReturn; }
int kpMayReturnB(int) { return kpInterimMayReturn; }
void gkDispatchState(int person) { gkReturnToReady(person); }
void gkMakeWayForKeeper(int, int, int) {}
uint16_t gkParryAroundPost(int, uint16_t direction) { return direction; }
