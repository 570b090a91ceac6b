// Least bodies until the match records keep the team line tasks and tests:
// the tasks do nothing and nobody is a set-piece person.
#include "match/camera/aireads/teamlines.h"

#include "match/core/person.h"

void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsSetPiecePerson(int) { return false; }
