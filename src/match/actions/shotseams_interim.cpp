// Least bodies: the pad's gauge is the one the charge left in the person, and
// no opponent reacts late.
#include "match/actions/shotseams.h"

#include "match/core/person.h"

int32_t actPadKickPower(int person) { return mtPerson(uint32_t(person))->kickPower; }

int actLateChallengeCheck(int, int) { return 0; }
