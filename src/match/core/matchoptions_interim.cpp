// Least body until the match options are set up: extra time, the shoot-out and
// the half-time decision of extra time off, and the
// run-in motions blend over the longer 4 frames.
#include "match/core/matchoptions.h"

uint8_t ExtraPeriodOption;
uint8_t ShootoutOption;
uint8_t ExtraHalfDecideOption;
uint8_t motionBlendOption;
