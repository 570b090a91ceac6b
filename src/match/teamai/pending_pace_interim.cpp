// Least bodies until the team set-up lands: the attacking level and the hold
// setting of both teams.
#include "match/teamai/pending_pace.h"

uint8_t SideTacticLevel[2] = {2, 2};
uint8_t TeamHoldSetting[2];

void taiPaceInterimReset() {
    taiBonusSlotReset();
    SideTacticLevel[0] = SideTacticLevel[1] = 2;
    TeamHoldSetting[0] = TeamHoldSetting[1] = 0;
}
