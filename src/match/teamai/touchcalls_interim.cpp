// Least bodies of the team AI's touch tests: the feint mark of a skilled
// player and the touch error from the nearest opponent's pressure.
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
uint32_t bitsOf(const PersonRecord* p, int word, int lo, int width) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? (sq->ability[word] >> lo) & ((1u << width) - 1u) : 0;
}
}  // namespace

void taiCheckFeintInput(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId == 85 || p->motion->motionId == 86) return;
    if (plRescalePercent(bitsOf(p, 2, 14, 7), 40) < 80 || ForcedDirCode == 0) return;
    const uint16_t quarter = uint16_t(p->motion->mirror ? p->lookDir + 8192u : p->lookDir - 8192u);
    if (plGetDir8(person) == quarter) p->moveDelay = 1;
}

int32_t taiReactionDelay(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t a = int32_t(plRescalePercent(bitsOf(p, 6, 0, 7), 40));
    uint8_t n = taiSideActivePair[(p->side ^ 1u) & 1u][0];
    n = (n == 255 || n == 0) ? 1 : uint8_t(n % 23);
    const PersonRecord* o = mtPerson(n);
    const bool ahead = mtAngleDiffAbs(p->facing, p->angleTo[n]) < 80;
    if ((ahead && p->distTo[n] < 384u * 384u) || o->actionState == 12) return 768 + mtRandom((99 - a) * 8);
    return mtRandom((99 - a) * 2);
}
