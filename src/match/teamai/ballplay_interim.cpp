// Least bodies until the team AI's ball decisions are built: the loose ball
// goes to whoever is not farther from it than the opposing active person,
// the computer does not shoot of its own accord, and an ended motion chains
// its follow-on motion.
#include "match/teamai/ballplay.h"

#include "match/control/motion/opponents.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int taiInterimWantsShot = 0;

int taiCanPlayBall(int person) {
    if (BallHolder == person) return 1;
    if (BallHolder != 0) return 0;
    const uint8_t o = plOppActivePerson(person);
    if (o == 255 || o == 0) return 1;
    return mtPerson(uint32_t(person))->distSqToBall <= mtPerson(o)->distSqToBall ? 1 : 0;
}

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
