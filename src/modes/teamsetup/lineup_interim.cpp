// Least body until team set-up keeps side data: the line-up for a formation is
// rebuilt from the side's match records over its active strategy slot, every
// roster position taking part, option a as the work's replace mode and option
// b as the bench-only choice; the takers and the captain are then re-picked.
#include <algorithm>
#include <cstring>

#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineopt.h"
#include "match/setpiece/manager/lineup.h"
#include "match/teamai/absence.h"
#include "modes/teamsetup/teamsetup.h"

void tsRebuildLineupForFormation(int side, int optionA, int optionB) {
    side &= 1;
    LineupWork w = {};
    MatchTeamBlock& block = mtTeamBlock[side];
    w.replaceMode = optionA ? 1 : 0;
    w.useStamina = 0;
    w.squadSize = 23;
    w.restrictedLimitXI = w.restrictedLimitBench = 255;
    std::memcpy(w.roster, block.roster, 32);
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
        w.available[s] = r.usable ? 1 : 0;
        w.weak[s] = taiGetInjuryClassFull(&r) == 1;
        w.late[s] = r.benchLocked ? 1 : 0;
        w.restricted[s] = r.restricted ? 1 : 0;
        w.abilities[s] = r.ability;
        w.stamina[s] = 100;
    }
    const uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(w.code, slot + TM_SLOT_CODE, 11);
    std::memcpy(w.x, slot + TM_SLOT_X + 1, 10);
    std::memcpy(w.y, slot + TM_SLOT_Y + 1, 10);
    uint8_t open[32];
    std::memset(open, 1, sizeof open);
    tmLineupOptimise(&w, open, side, optionB);
    std::memcpy(block.roster, w.roster, 32);
    TakerWork t;
    tmTakersLoad(&t, side);
    tmTakersChoose(&t);
    tmTakersStore(&t, side);
    tmCaptainUpdate(side);
}
