// Least body: the event counts as started; the peer learns of it from the
// snapshots.
#include "net/transport/pending_victim.h"

int netSendMatchEvent(int) { return 0; }
