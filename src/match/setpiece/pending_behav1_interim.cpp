// Least bodies: the free-kick placement keeps the person's current target (nobody moves);
// nobody holds a corner role.
#include "match/setpiece/pending_behav1.h"

#include "match/core/person.h"

uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
uint8_t ShootoutPlaceStep = 4;  // a step that places nobody
bool spInterimPlaceHere;

namespace {
void keepTarget(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    MarkPointX = spInterimPlaceHere ? p->pos[0] : p->targetX;
    MarkPointZ = spInterimPlaceHere ? p->pos[2] : p->targetZ;
}
}  // namespace

void spPlaceForFreeKick(int person, int) { keepTarget(person); }
