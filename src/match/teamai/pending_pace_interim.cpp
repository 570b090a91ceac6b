// Least bodies until the team set-up lands: the hold setting of both teams.
#include "match/teamai/pending_pace.h"

uint8_t TeamHoldSetting[2];

void taiPaceInterimReset() {
    taiBonusSlotReset();
    taiTacticLevelReset();
    TeamHoldSetting[0] = TeamHoldSetting[1] = 0;
}
