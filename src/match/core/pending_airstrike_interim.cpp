/*
 * Stores the shared wait byte, which starts at 60 like the header's restart constant.
 */
#include "match/core/pending_airstrike.h"

uint8_t ReactWaitFrames = 60;
