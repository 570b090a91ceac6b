// Least bodies until the match flow keeps these bytes: no loading icon is
// asked for and no celebration holds the commentary.
#include "match/core/match.h"

uint8_t mtLoadingIconRequested() { return 0; }
uint8_t mtCelebrationFlag() { return 0; }
