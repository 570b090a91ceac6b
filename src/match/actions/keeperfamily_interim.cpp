// Least bodies of the keeper family's seams until their owners are built: no
// early leave.
#include "match/actions/keeperfamily.h"

#include "match/actions/actions.h"

int kpInterimMayReturn;  // tests set the answer of both early-leave tests
int kpMayReturnA(int) { return kpInterimMayReturn; }
int kpMayReturnB(int) { return kpInterimMayReturn; }
