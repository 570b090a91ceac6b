// Least body of the team AI's touch tests: the feint mark of a skilled player.
#include "match/teamai/touchcalls.h"

#include "match/control/abilities.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
// Reads a packed field: lo 14 with width 7 gives 0 to 127. Width must stay below 32 for the shift,
// and a person without a squad record yields 0.
uint32_t bitsOf(const PersonRecord* p, int word, int lo, int width) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? (sq->ability[word] >> lo) & ((1u << width) - 1u) : 0;
}
}  // namespace

void taiCheckFeintInput(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId == 85 || p->motion->motionId == 86) return;
    if (plRescalePercent(bitsOf(p, 2, 14, 7), 40) < 80 || ForcedDirCode == 0) return;
    // The cast wraps the angle: 4096 - 8192 becomes 61440. The comparison after it is exact, so a
    // neighbouring stick direction does not count.
    const uint16_t quarter = uint16_t(p->motion->mirror ? p->lookDir + 8192u : p->lookDir - 8192u);
    if (plGetDir8(person) == quarter) p->moveDelay = 1;
}

