// Team words of the team AI that the behaviours, the roles, the pass choice
// and the escape choice read; each starts clear at match start.
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/release.h"  // aiSetKickToward
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/teamai/secondactive.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot

uint8_t aiBoxRunFlag;
uint8_t PreferredReceiver[2];
uint8_t TeamAttackWeights[2][3];

// Words their readers name but that nothing in play sets: each holds its
// start value for the whole match.
uint8_t SideSupportLock[2];  // read as: no side's support runs are locked
uint8_t TeamShootFlag[2];    // read as: no team is told to shoot on sight
uint8_t ShapeAlertFlag;      // read as: the team lines raise no alert
uint8_t TeamHoldSetting[2];  // read as: the shortest hold, 16 frames
uint8_t taiTeamStrategy[2];  // read as: strategy 0, the switch plan's shortest reach

void taiSideWordsReset() {
    for (int s = 0; s < 2; s++) SideSupportLock[s] = TeamShootFlag[s] = TeamHoldSetting[s] = taiTeamStrategy[s] = 0;
    ShapeAlertFlag = 0;
}
