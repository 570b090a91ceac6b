// Team words of the team AI that the behaviours, the roles, the pass choice
// and the escape choice read; each starts clear at match start.
#pragma once
#include <cstdint>

extern uint8_t SideSupportLock[2];  // per side: set while a support run is locked (never in play)

extern uint8_t aiBoxRunFlag;             // the box run of behaviour 32 lasts while set

extern uint8_t PreferredReceiver[2];  // per team: the player the side likes to find, 0 none

extern uint8_t TeamAttackWeights[2][3];  // per team: weights of the attack sides

extern uint8_t TeamHoldSetting[2];   // per team: the hold setting, 0..2 (stays 0)

extern uint8_t taiTeamStrategy[2];  // per team, 0..3 (stays 0)

// Per team and per frame, named with the records' team-line step, which
// gives no rule for either: both stay clear.
extern uint8_t TeamShootFlag[2];
extern uint8_t ShapeAlertFlag;

// These, the support lock, the hold setting and the strategy byte back to
// their start values (tests set them to reach their readers).
void taiSideWordsReset();
