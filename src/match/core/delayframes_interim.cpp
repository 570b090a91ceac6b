// Least body until the match core keeps its delay count: the kick-off
// camera's pause of half a second before it zooms out.
#include "match/core/delayframes.h"

uint8_t MatchDelayFrames = 30;
