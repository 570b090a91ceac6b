// Team words of the team AI that the behaviours, the roles, the pass choice
// and the escape choice read; each starts clear at match start.
#include "match/teamai/pending_behav1.h"
#include "match/teamai/pending_lanes.h"
#include "match/teamai/pending_notes.h"
#include "match/teamai/pending_bdisp.h"
#include "match/teamai/pending_chase14.h"
#include "match/teamai/pending_pace.h"
#include "match/teamai/pending_plan9.h"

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
