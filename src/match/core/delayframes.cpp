// The match core's delay count. Nothing in the match changes it: the
// kick-off camera pauses half a second before it zooms out.
#include "match/core/delayframes.h"

uint8_t MatchDelayFrames = 30;
