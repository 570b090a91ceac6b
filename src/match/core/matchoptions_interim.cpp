// Least body until the match options are set up: extra time off.
#include "match/core/matchoptions.h"

uint8_t ExtraPeriodOption;
