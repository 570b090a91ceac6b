// Least bodies until the match records keep the team line tasks and tests.
#include "match/camera/aireads/teamlines.h"

#include "match/core/person.h"

void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsSetPiecePerson(int) { return false; }
