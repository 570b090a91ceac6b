// Least bodies until the team AI owns them: never the last man, never a knock-down.
#include "match/teamai/pending_keepout.h"

int taiMayKnockDown(int, int, int) { return 0; }
