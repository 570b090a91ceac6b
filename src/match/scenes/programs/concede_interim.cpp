// Least bodies of what the conceding side reads from routines not built
// yet: the late-minute test of the reactions, the squad's trait word and the
// shared celebration routines.
#include <cmath>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/concede.h"

// No minute counts as late.
int scrIsLatePeriodMinute(int) { return 0; }
// No player carries the leader trait.
uint32_t scrSquadTraitWord(const PersonRecord*) { return 0; }
// Nobody steps aside and no target is moved off the scorer's way.
void scrCelebStepAside(SceneContext*) {}
int scrCelebKeepOffScorerPath(const SceneContext*, float*, float*) { return 0; }
// Every target is free and no opponent is near.
int scrCelebTargetFree(const SceneContext*) { return 1; }
int scrOpponentWithin(const SceneContext*, uint32_t, int) { return 0; }
