// Least body until the inactive state's handler is built: the person stays
// where he was parked and only his motion runs, as before the state had a
// handler of its own.
#include "match/teamai/pending_road.h"

#include "match/actions/keeper/family.h"

void taiState255(int person) { gkDispatchState(person); }
