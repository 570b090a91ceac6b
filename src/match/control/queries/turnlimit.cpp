// The run-direction limit of the dribbling plans: a carrier does not turn
// back on himself at once; the run swings at most a quarter turn off his
// facing, toward the wanted direction.
#include "match/control/queries/turnlimit.h"
#include <cstdint>

#include "match/core/angles.h"
#include "match/core/person.h"

namespace {
constexpr uint32_t kMostTurn = 16384;  // a quarter turn
}  // namespace

uint16_t plLimitTurnDir(int person, uint16_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return uint16_t(mtAngleApproach(dir, p->facing, kMostTurn));
}
