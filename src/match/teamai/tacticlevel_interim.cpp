// Least body until the team AI sets the level: 0 for both teams.
#include "match/teamai/tacticlevel.h"

uint8_t teamTacticLevel[2];

void taiTacticLevelReset() { teamTacticLevel[0] = teamTacticLevel[1] = 0; }
