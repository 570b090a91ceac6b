// Least body of the injury scene's question until that scene is built.
#include "match/scenes/programs/injury.h"

#include "match/core/person.h"

int scrIsTreatedInjured(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p && p->actionState == 70 && p->actionStep == 12 ? 1 : 0;
}
