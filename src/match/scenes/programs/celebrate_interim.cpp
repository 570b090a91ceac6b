// Least body of the celebration steps not built yet: a person at a step
// without its handler goes to the walk back.
#include "match/scenes/programs/celebrate.h"

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"

namespace {
constexpr int kWalkBack = 131;
}  // namespace

void scrCelebStepInterim(SceneContext* c) { c->person->actionStep = kWalkBack; }
