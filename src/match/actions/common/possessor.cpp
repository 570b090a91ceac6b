// The action states' possession test: whether the newest last toucher is
// another person of the same pitch group (the referee and nobody are not).
#include "match/actions/common/possessor.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"

int actLastPossessorIsMate(int person) {
    const uint8_t t = LastToucherHistory[0];
    if (t == 255 || t == 0) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* q = mtPerson(t);
    return q != p && q->side == p->side ? 1 : 0;
}
