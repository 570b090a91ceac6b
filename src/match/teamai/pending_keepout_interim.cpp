// Least bodies until the team AI owns them: never the last man, never a knock-down.
#include "match/teamai/pending_keepout.h"

uint8_t KeeperLastMan[2] = {0, 0};
int taiMayKnockDown(int, int, int) { return 0; }
