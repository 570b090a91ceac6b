// No attack move and no support lock until the plans keep them.
#include "match/teamai/pending_bdisp.h"

uint8_t SideSupportLock[2];
