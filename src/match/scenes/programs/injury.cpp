/*
 * Reports whether a person lies treated, and holds the injury scene's work record.
 */
#include "match/scenes/programs/injury.h"

#include "match/core/person.h"

InjurySceneWorkRecord InjurySceneWork;

int scrIsTreatedInjured(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p && p->actionState == 70 && p->actionStep == 12 ? 1 : 0;
}
