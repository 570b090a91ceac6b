// Least bodies until the set-piece code is built: no target, no kick mode.
#include "match/setpiece/switchcalls.h"


uint8_t SetPieceTarget;

int spKickModeActive() { return 0; }
