// Least body until the team set-up copies a team's style and the mentality
// tick moves the level: both teams play at a default style's level.
#include "match/teamai/tacticlevel.h"

uint8_t SideTacticLevel[2] = {kDefaultTacticLevel, kDefaultTacticLevel};

void taiTacticLevelReset() { SideTacticLevel[0] = SideTacticLevel[1] = kDefaultTacticLevel; }
