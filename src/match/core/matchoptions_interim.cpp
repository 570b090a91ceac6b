// Least body until the match options are set up: extra time off, and the
// run-in motions blend over the longer 4 frames.
#include "match/core/matchoptions.h"

uint8_t ExtraPeriodOption;
uint8_t motionBlendOption;
