// Least bodies until the team AI's ball decisions are built: the computer
// does not shoot of its own accord, and an ended motion chains its follow-on
// motion.
#include "match/teamai/ballplay.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int taiInterimWantsShot = 0;

int taiWantsShot(int person) {
    if (!taiInterimWantsShot) return 0;
    mtPerson(uint32_t(person))->kickAlter = 0;
    return 1;
}

int taiFinishMotion(int person) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c || !sysMotionEnded(c)) return 0;
    sysMotionChainNext(c);
    return 1;
}
