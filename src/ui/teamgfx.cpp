/*
 * Resets in place the descriptor mtGetTeamGfxDesc returns, and does nothing when it returns null.
 */
#include "ui/teamgfx.h"

#include <cstring>

#include "match/core/matchassets.h"

namespace {
constexpr uint16_t kNoTeam = 0xFFFF;
}

void mtResetTeamGfxDesc() {
    TeamGfxDesc* d = mtGetTeamGfxDesc();
    if (!d) return;
    std::memset(d, 0, sizeof *d);
    d->flags = 0;
    d->teamId = kNoTeam;
}
