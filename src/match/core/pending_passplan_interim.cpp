/*
 * Stores the pad aiming option, which is off at start.
 */
#include "match/core/pending_passplan.h"

uint8_t padAimOption = 0;
