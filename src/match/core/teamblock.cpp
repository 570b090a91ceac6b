// The match's team blocks: roster in slot order, no takers, free substitution
// lists, three substitutions allowed.
#include "match/core/teamblock.h"

#include <cstring>

MatchTeamBlock mtTeamBlock[2];
uint8_t mtSubsPending[2], mtSubsDone[2];
uint8_t mtSubsLimit = 3;
uint8_t mtTeamChanged;
uint8_t mtKickOrder[2][32];

void mtTeamBlockReset() {
    std::memset(mtTeamBlock, 0, sizeof mtTeamBlock);
    for (MatchTeamBlock& b : mtTeamBlock) {
        for (int i = 0; i < 32; i++) b.roster[i] = uint8_t(i);
        std::memset(b.subs, 255, sizeof b.subs);
    }
    mtSubsPending[0] = mtSubsPending[1] = 0;
    mtSubsDone[0] = mtSubsDone[1] = 0;
    mtSubsLimit = 3;
    mtTeamChanged = 0;
}
namespace { const bool kTeamBlockInit = (mtTeamBlockReset(), true); }
