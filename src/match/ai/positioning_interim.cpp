// Least bodies of the stoppage target and walking direction until the
// restart placements land: the target stays where the restart code put it
// and the person walks straight at it.
#include "match/ai/positioning.h"

#include "match/core/person.h"

void aiStoppageTarget(int, int) {}

uint16_t aiStoppageWalkAngle(int person) { return mtPerson(uint32_t(person))->wantDir; }
