// Least body until the move-to-position state is built: its middle wait.
#include "match/actions/stopping.h"
#include "match/core/ballowner.h"

uint8_t actMoveWaitFrames(int) { return FrameStepTable[8]; }
