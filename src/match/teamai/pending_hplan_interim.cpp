// Least values until their keepers are built: no second tactic byte, and no
// short delay lets a fast ball in the box be cleared at once.
#include "match/teamai/pending_hplan.h"

uint8_t teamTacticB[2];
float aiResumeDelay[MT_PERSONS] = {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                                   40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
