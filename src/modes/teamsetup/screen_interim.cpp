// Least bodies of the team set-up screen until it is built: the screen shows
// nothing and is left on its second step (or the step after a close request); leaving it (but for the same-team
// kind 4, whose squads its caller prepared) sets both match sides up
// from their teams (the team's tables, and the line-up the computer manager
// picks); a match's team records give roster 0..10 on the default formation.
#include "modes/teamsetup/screen.h"

#include "match/core/match.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "modes/teamsetup/matchside.h"

namespace {
constexpr uint32_t kKindMask = 15, kKindSameTeam = 4;
uint32_t gSteps;
int gRuns;
bool gPending;
uint32_t gLastKind;
int32_t gLastCover;
const void* gLastArea;
}  // namespace

void tsLoadScreenResources(const void* area, int) { gLastArea = area; }
void tsScreenPrepare() { gPending = false; }
void tsScreenStart(uint32_t kind, int32_t cover) {
    gLastKind = kind;
    gLastCover = cover;
    gSteps = 0;
    gRuns++;
    gPending = true;
}
int tsScreenStep() { return ++gSteps >= 2 ? 1 : 0; }
void tsRequestClose() { gSteps = 1; }

void tsCommitScreen() {
    if (!gPending) return;
    gPending = false;
    // The same-team screen shows the two squads its caller prepared from
    // one team: they stay as they are.
    if ((gLastKind & kKindMask) == kKindSameTeam) return;
    for (int side = 0; side < 2; side++) {
        tsSetupMatchSide(side, mtMatchSetup.teamId[side]);
        tmLineupForSide(side);
    }
}

// The team blocks in roster order (the first eleven on the pitch) on the
// formation each team's own tables name.
void tsBuildMatchTeamRecords() { mtTeamBlockReset(); }
void tsApplySideTactics(int side, const uint8_t*, int) { tsSetupMatchSide(side, mtMatchSetup.teamId[side & 1]); }

int tsScreenInterimRuns() { return gRuns; }
uint32_t tsScreenInterimLastKind() { return gLastKind; }
int32_t tsScreenInterimLastCover() { return gLastCover; }
const void* tsScreenInterimLastArea() { return gLastArea; }
void tsScreenInterimReset() {
    gSteps = 0;
    gRuns = 0;
    gPending = false;
    gLastKind = 0;
    gLastCover = 0;
    gLastArea = nullptr;
}
