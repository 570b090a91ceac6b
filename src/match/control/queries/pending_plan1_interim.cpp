/*
 * Hands the wanted direction back unchanged, whatever the person's facing is.
 */
#include "match/control/queries/pending_plan1.h"

uint16_t plLimitTurnDir(int, uint16_t dir) { return dir; }
