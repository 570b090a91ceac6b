// Until the reaction programs are built, the test lives here alone.
#include "match/scenes/programs/pending_facing.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"

int scrFacingNearWant(const SceneContext* c) {
    const PersonRecord* p = c->person;
    return (mtAngleDiff(p->facing, p->wantDir) & 0xffff) <= 18204 ? 1 : 0;  // 100 degrees
}
