// Least bodies until the match records keep the team line tasks and tests.
#include "match/camera/aireads/teamlines.h"

#include "match/core/person.h"

void recTeamTaskB() {}
void recTeamTaskC() {}

int recPadControl(int person) { return mtPerson(uint32_t(person))->controllerSlot < 8 ? 1 : 0; }

bool recIsSetPiecePerson(int) { return false; }
