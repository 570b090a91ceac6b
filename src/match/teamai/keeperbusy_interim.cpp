// Least bodies until the team AI's keeper tests are built: the keeper's
// state read as the tests describe it.
#include "match/teamai/keeperbusy.h"

#include "match/core/person.h"

namespace {
int busy(int group) {
    const uint8_t s = mtPersons[mtGroupFirstPerson(group & 1)].actionState;
    return (s == 48 || s == 131 || s == 132 || s == 158) ? 1 : 0;
}
}  // namespace

int taiIsOwnKeeperHolding(int person) { return busy(mtPerson(uint32_t(person))->side); }
int taiIsOppKeeperHolding(int person) { return busy(1 - mtPerson(uint32_t(person))->side); }
