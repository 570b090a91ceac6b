// The match options: extra time, the shoot-out and the half-time decision of
// extra time off (all off at the start), and the run-in motions' blend.
#include "match/core/matchoptions.h"

uint8_t ExtraPeriodOption;
uint8_t ShootoutOption;
uint8_t ExtraHalfDecideOption;
uint8_t motionBlendOption;
