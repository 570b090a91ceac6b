// Least bodies: no credit is forced and the event log is empty.
#include "match/teamai/pending_trestart.h"

int plGoalCreditTest(int) { return 0; }
uint32_t recGetWriteIndex() { return 0; }
// The restart kind and byte are kept where tests can see them.
int taiInterimPostedRestartKind = -1;
void mtPostRestartKind(int kind) { taiInterimPostedRestartKind = kind; }
int taiInterimRestartByte;
void mtSetRestartByte(int value) { taiInterimRestartByte = value; }
// The set-piece kick counts as taken until the free kick's modes exist.
