// Every player of both sides fit, then side 1 put in the state that makes the substitution check answer `need`:
// 0 all eleven can play; 1 five are dismissed (six left, nobody to replace);
// 2 four are dismissed and one is out unavailable, with a fit bench.
#pragma once
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"

inline void c9SetSubstitutionNeed(int need) {
    mtTeamBlockReset();
    if (mtCfgGetByte3() < 12) mtCfgSetByte3(23);
    for (uint32_t side = 0; side < 2; side++)
        for (uint32_t slot = 0; slot < 32; slot++) {
            SquadParamRecord* r = mtSquadRecord(side, slot);
            r->usable = 1;
            r->redCard = 0;
            r->unavailable = 0;
        }
    if (need == 0) return;
    for (uint32_t slot = 6; slot <= 10; slot++) {
        SquadParamRecord* r = mtSquadRecord(1, slot);
        r->usable = 0;
        if (need == 2 && slot == 10) r->unavailable = 1;
        else r->redCard = 1;
    }
}
