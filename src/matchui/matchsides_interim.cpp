// Least body until the match set-up records the controlled sides: none.
#include "matchui/matchsides.h"

uint8_t MatchControlledSides;
