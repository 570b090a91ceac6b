// Least bodies of the match core and team AI services the play flags read,
// until those subsystems keep them: nothing holds the lanes, the lane test
// finds no lane either way (so no side's lane opens and no play case nears),
// a key person's timer is how far he is from the ball, and the team AI has
// nothing to recompute when an attack level changes.
#include "match/camera/aiflags.h"

#include "match/core/person.h"

uint8_t mtLaneHold;

int mtLineCrossTest(int, float, float) { return 3; }

uint32_t mtPersonTimer(int person) { return mtPerson(uint32_t(person))->distSqToBall; }

void taiOnAttackLevelChange() {}
