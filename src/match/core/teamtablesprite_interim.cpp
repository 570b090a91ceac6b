// Least bodies until the match core loads the teams' table-sprite files: a
// team with a table sprite hands its entry to the 2D layer at once (nothing
// is read, so nothing is still loading), and each load is counted until it
// is released.
#include "match/core/teamtablesprite.h"

#include "match/core/kitpreview.h"

namespace {
constexpr uint32_t kTeams = 202;  ///< the teams that can have a table sprite
uint8_t gHeld[kTeams];
bool hasSprite(uint32_t team) { return team < kTeams && mtTeamLogoSprite(team, nullptr); }
}  // namespace

int mtLoadTeamTableSprite(uint32_t team, uint32_t) {
    if (!hasSprite(team) || !mtSetTeamTableSprite(team)) return 0;
    if (gHeld[team] < UINT8_MAX) gHeld[team]++;
    return 1;
}

int mtTeamTableSpriteLoading(uint32_t) { return 0; }

void mtReleaseTeamTableSprite(uint32_t team) {
    if (team < kTeams && gHeld[team]) gHeld[team]--;
}

int mtTeamTableSpriteHeld(uint32_t team) { return team < kTeams ? gHeld[team] : 0; }

void mtTeamTableSpriteReset() {
    for (uint8_t& h : gHeld) h = 0;
}
