// Least bodies until the set-piece placements land: the placement point is
// the target the person already walks to, so nobody is moved.
#include "match/setpiece/pending_mark3.h"

#include "match/ai/markpos.h"
#include "match/core/person.h"

namespace {
void keepTarget(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    MarkPointX = p->targetX;
    MarkPointZ = p->targetZ;
}
}  // namespace

void spPlaceForFreeKick(int person, int) { keepTarget(person); }
void spPlaceForCorner(int person) { keepTarget(person); }
void spPlaceForThrowIn(int person) { keepTarget(person); }
void spPlaceForRestart(int person) { keepTarget(person); }
uint8_t ShootoutPlaceStep = 4;  // a step that places nobody
