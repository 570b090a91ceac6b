// Least bodies of the celebration's conceding start, of the pair
// celebrations' tests and of the steps not built yet: the conceding side
// walks back, a place counts as ready once its member is all but there, the
// scorer's zone class marks nothing, and a person at a step without its
// handler goes to the walk back.
#include "match/scenes/programs/celebrate.h"

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs/celeb_group.h"

namespace {
constexpr int kWalkBack = 131;
}  // namespace

void scrConcedeStart(SceneContext* c) {
    scrHomePlace(c, &c->person->targetX, &c->person->targetZ);
    c->person->actionStep = kWalkBack;
}

int scrCelebPlaceReady(SceneContext* c) { return c->actor->work104 < 8 ? 1 : 0; }

uint8_t scrCelebScorerZoneClass(const SceneContext*) { return 0; }

void scrCelebStepInterim(SceneContext* c) { c->person->actionStep = kWalkBack; }
