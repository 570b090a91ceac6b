// Least bodies until the set-piece code is built: no target.
#include "match/setpiece/switchcalls.h"


uint8_t SetPieceTarget;

