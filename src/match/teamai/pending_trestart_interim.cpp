// Least bodies: the event log is empty.
#include "match/teamai/pending_trestart.h"

uint32_t recGetWriteIndex() { return 0; }
// The restart byte is kept where tests can see it.
int taiInterimRestartByte;
void mtSetRestartByte(int value) { taiInterimRestartByte = value; }
// The set-piece kick counts as taken until the free kick's modes exist.
