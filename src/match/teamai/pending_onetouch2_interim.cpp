// Least body: no veto.
#include "match/teamai/pending_onetouch2.h"

int taiRunVeto(int) { return 0; }
