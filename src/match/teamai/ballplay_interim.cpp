// Least bodies until the team AI's ball decisions are built: the computer
// does not shoot of its own accord.
#include "match/teamai/ballplay.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int taiInterimWantsShot = 0;

int taiWantsShot(int person) {
    if (!taiInterimWantsShot) return 0;
    mtPerson(uint32_t(person))->kickAlter = 0;
    return 1;
}
