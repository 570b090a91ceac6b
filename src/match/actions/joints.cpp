/*
 * Tests distance first, then predicted height, then possession, and last a closer limit for three
 * touch kinds.
 */
#include "match/actions/joints.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"

int actLowBallReachable(int person, uint32_t distSq) {
    if (distSq > 4194304u) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t((sq->ability[9] >> 14) & 63u) : 0;
    const int last = ballPathLength() - 1;
    const int i = FrameStepTable[16] > last ? last : FrameStepTable[16];
    // Up is negative: with a = 35 the limit is -183 x 144 / 183 = -144, so a ball at -100 passes.
    if (!(mtBall->predY[i] > float((-148 - a) * 144 / 183))) return 0;
    if (BallHolder && taiTeamLacksBall(person) != 1) return 0;
    const uint16_t k = mtBall->touchKind;
    if (k < 10 || (k > 11 && k != 15)) return 1;
    return distSq <= 1048576u ? 1 : 0;
}
