// Least bodies until the match core is built.
#include "match/core/match.h"
#include "runtime/drawlist.h"

void mtRequestDisplaySetting() { sysFrameStepRequest = 1; }
