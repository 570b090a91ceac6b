// Least body until the motions' own body angles are known: the facing.
#include "match/teamai/runlook.h"

#include "match/core/person.h"

uint32_t taiGetBodyAngle(int person) { return mtPerson(uint32_t(person))->facing; }
