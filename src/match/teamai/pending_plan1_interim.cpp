// Least body: the team's tactic bytes are not read from its tactics record yet.
#include "match/teamai/pending_plan1.h"

uint8_t teamTacticA[2];
