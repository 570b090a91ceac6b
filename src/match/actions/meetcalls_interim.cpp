// Least bodies until the motion-driven action routines are built: the event
// time from the frame table of the playing motion, and a playback step that
// only keeps its floor.
#include "match/actions/meetcalls.h"

#include "match/actions/shared.h"
#include "match/control/abilities.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

int actAbilityClass24(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    const uint32_t r = plRescalePercent(sq ? (sq->ability[6] >> 21) & 127u : 0u, 20);
    return r < 51 ? 5 : r <= 80 ? 2 : r <= 90 ? 1 : r <= 95 ? 0 : -1;
}

void actSetRunFrameStep(int person, float minStep) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (c && c->speed < minStep) c->speed = minStep;
}
