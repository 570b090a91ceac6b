/*
 * Stores the touch flags of both teams, clear at start.
 */
#include "match/core/pending_recvrun.h"

uint8_t TeamTouchFlag[2] = {0, 0};
