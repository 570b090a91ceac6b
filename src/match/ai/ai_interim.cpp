// Least bodies until the player AI is built: no choice, no target.
#include "match/ai/ai.h"

#include "match/core/person.h"
#include "match/core/squad.h"

void aiSetPieceChoice(int) {}
int aiFindPassTarget(int, int, int) { return 0; }

// No position rating yet: the top level, lowered by the condition ability.
uint8_t aiConditionLevel(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    const int32_t c = sq ? int32_t(sq->ability[7] & 127u) / 10 : 0;
    static constexpr int32_t kLoss[6] = {4, 3, 2, 2, 1, 1};
    const int32_t v = 9 - (c < 6 ? kLoss[c] : 0);
    return uint8_t(v < 0 ? 0 : v > 9 ? 9 : v);
}
