// Team words of the team AI that the behaviours, the roles, the pass choice
// and the escape choice read; each starts clear at match start.
#include "match/teamai/pending_behav1.h"
#include "match/teamai/pending_lanes.h"
#include "match/teamai/pending_notes.h"

uint8_t aiBoxRunFlag;
uint8_t teamStrategySlots[2][4];
uint8_t PreferredReceiver[2];
uint8_t TeamAttackWeights[2][3];
