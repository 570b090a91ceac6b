// Least bodies of the restart services not built yet.
#include "match/teamai/pending_trestart.h"

// The restart byte is kept where tests can see it.
int taiInterimRestartByte;
void mtSetRestartByte(int value) { taiInterimRestartByte = value; }
// The set-piece kick counts as taken until the free kick's modes exist.
