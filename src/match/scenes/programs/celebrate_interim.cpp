// Least bodies of the celebration's conceding start and of the steps not
// built yet: the conceding side walks back, and a person at a step without
// its handler goes to the walk back.
#include "match/scenes/programs/celebrate.h"

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"

namespace {
constexpr int kWalkBack = 131;
}  // namespace

void scrConcedeStart(SceneContext* c) {
    scrHomePlace(c, &c->person->targetX, &c->person->targetZ);
    c->person->actionStep = kWalkBack;
}

void scrCelebStepInterim(SceneContext* c) { c->person->actionStep = kWalkBack; }
