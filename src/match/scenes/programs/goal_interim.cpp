// Least bodies of the injury scene's test, the placement routines' flag and
// the prop pool's release, until their scenes are built.
#include "match/scenes/programs/goal_interim.h"

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/goal.h"

int scrIsTreatedInjured(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->actionState == 70 && p->actionStep == 12;
}

int scrPersonFlag21(const SceneContext* c) { return int((scrSquadAbilityWord(c->person) >> 21) & 1u); }

// No props exist until the prop pool is built.
void scrPropsFreeAll() {}
