// Least bodies of the match core services the play flags read, until the
// core keeps them: the lane test finds no lane either way (so no side's lane
// opens and no play case nears), and a key person's timer is how far he is
// from the ball.
#include "match/camera/aireads/aiflags.h"

#include "match/core/person.h"

int mtLineCrossTest(int, float, float) { return 3; }

uint32_t mtPersonTimer(int person) { return mtPerson(uint32_t(person))->distSqToBall; }
