// The pad's power gauge: the charge the held kick button has built up in the
// person (the charge step keeps it at 0..128).
#include "match/actions/shot/shotseams.h"

#include "match/core/person.h"

int32_t actPadKickPower(int person) { return mtPerson(uint32_t(person))->kickPower; }
