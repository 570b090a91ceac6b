// Least bodies of the celebration's set-ups, choices and steps until their
// routines are built: team-mates jog to the scorer, the conceding side and
// the walk-backs make for their kick-off places, the scorer makes for the
// meeting point, and nobody joins a formation.
#include "match/scenes/programs/celebrate.h"

#include "match/core/angles.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"

namespace {
constexpr int kJog = 9, kWalkBack = 131;

void targetHome(SceneContext* c) { scrHomePlace(c, &c->person->targetX, &c->person->targetZ); }
}  // namespace

int scrCelebrationJoinChoice(SceneContext* c) {
    const PersonRecord* s = scrGetContext(SetPieceKicker)->person;
    PersonRecord* p = c->person;
    const uint32_t a = mtAngleTo(s->pos[0], s->pos[2], p->pos[0], p->pos[2]);
    p->targetX = s->pos[0] + float(mtCosMul(a, 512));
    p->targetZ = s->pos[2] + float(mtNegSinMul(a, 512));
    return kJog;
}

void scrCelebrationJoinSetup(SceneContext* c) { scrCelebrationJoinChoice(c); }
void scrCelebrationRouteStart(SceneContext*) {}
void scrCelebrationRouteSteer(SceneContext*) {}
void scrFormationPlaceA(SceneContext*, int) {}
void scrFormationPlaceB(SceneContext*, int) {}
void scrFormationOwnPlace(SceneContext*) {}
void scrCelebrationWalkBackSetup(SceneContext* c) { targetHome(c); }
void scrCelebrationReturnSetup(SceneContext* c) { targetHome(c); }

void scrCelebStepInterim(SceneContext* c) {
    if (c->actor->moveResult == 0 && c->actor->gait == 0) scrActorMoveReset(c, 2);
    if (c == scrGetContext(SetPieceKicker)) scrActorMoveTo(c, CelebrationState.meetX, CelebrationState.meetZ);
    else scrActorMoveTo(c, c->person->targetX, c->person->targetZ);
}
