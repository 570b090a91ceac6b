// Least bodies of team line tasks and a set-piece person test that no rule
// describes beyond their callers' one line: the tasks do nothing and nobody
// is a set-piece person.
#include "match/camera/aireads/teamlines.h"

#include "match/core/person.h"

void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsSetPiecePerson(int) { return false; }
