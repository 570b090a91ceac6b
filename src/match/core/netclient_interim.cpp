// Least bodies until the online state correction is built: the handler alone.
#include "match/core/netclient.h"

void mtSnapClientSituation(int, void (*handler)()) {
    if (handler) handler();
}
void mtSnapClearApplied() {}
