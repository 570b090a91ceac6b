// Least bodies: no box run and no strategy codes.
#include "match/teamai/pending_behav1.h"

uint8_t aiBoxRunFlag;
uint8_t teamStrategySlots[2][4];

