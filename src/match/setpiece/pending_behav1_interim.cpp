// Least bodies: every placement keeps the person where he stands; nobody
// holds a corner role.
#include "match/setpiece/pending_behav1.h"

#include "match/core/person.h"

float PlaceOut[2];
uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;

namespace {
void here(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlaceOut[0] = p->pos[0];
    PlaceOut[1] = p->pos[2];
}
}  // namespace

void spPlaceForCorner(int person) { here(person); }
void spPlaceForFreeKick(int person, int) { here(person); }
void spPlaceForThrowIn(int person) { here(person); }
void spPlaceForRestart(int person) { here(person); }
void spPlaceForPenalty(int person) { here(person); }
