// Least body: the AI runs the way the person faces.
#include "match/teamai/casecalls.h"

#include "match/core/person.h"

uint16_t taiChooseRunAngle(int person, int) { return mtPerson(uint32_t(person))->facing; }
