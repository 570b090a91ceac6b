#include "match/teamai/holdertries.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/ai/passopt.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/core/ballowner.h"
#include "match/core/proximity.h"
#include "match/teamai/forced.h"
#include "match/teamai/plansetters.h"

using namespace plankit;

namespace {

constexpr float kOffLine = 1536.0f;   // beyond his goal area
constexpr uint32_t kLobLane = 24;     // half width of the lane over him, 256ths
constexpr uint32_t kLiftRoom = 768;   // nearer than this he takes the ball off the foot
constexpr uint32_t kHeadingGoalward = 8192;
constexpr uint32_t kNoDir = 65535;

}  // namespace

int taiLobChance(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int k = keeperOf(p);
    if (std::fabs(mtPersonAt(k)->pos[0] - goalLineX(p)) < kOffLine) return 0;
    const uint32_t kd2 = p->distTo[k];
    if (kd2 < sq(kLiftRoom) || kd2 >= p->oppGoalDist2) return 0;
    if (mtAngleDiffAbs(p->angleTo[k], p->oppGoalDir) > kLobLane) return 0;
    // He is the only opponent in the lane: the ball drops behind him into an empty goal.
    return mtCountPlayersInCone(person, p->oppGoalDir, kLobLane, p->oppGoalDist2, 1) == 1 ? 1 : 0;
}

int taiTurnStep(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (BallHolder != person) return 0;
    const uint32_t off = mtAngleDiff(p->facing, p->oppGoalDir);
    if (off <= kHeadingGoalward) return 0;
    const uint32_t q = aiQuarterTurnDir(person);
    if (q == kNoDir || mtAngleDiff(q, p->oppGoalDir) >= off) return 0;
    if (!laneFree(person, q, 32, sq(1024))) return 0;  // not into a defender
    aiForcedMove(person, 5);
    return 1;
}

int aiFinalThirdReceiver(int person) {
    const PersonRecord* p = mtPersonAt(person);
    int r = aiPickPassReceiverWith(person, p->oppGoalDir, 50, 20480, 1, 1);
    if (r < 0) r = aiPickPassReceiverWith(person, p->oppGoalDir, 20, 20480, 1, 1);
    return r;
}

void aiPassIntoFinalThird(int person, int receiver) {
    aiSetPassPlan(person, uint32_t(receiver), 1, 0);
    if (mtPersonAt(receiver)->oppGoalDist2 < sq(6144))
        WallPassRecord[mtSideOf(mtPersonAt(person))][0] = WallPassEntry{uint8_t(receiver), 4, 0};
}

int taiAttackThirdPass(int person) {
    const int r = aiFinalThirdReceiver(person);
    // The pick may fall back on a team-mate outside the third; only one
    // better placed toward goal is worth giving the chance up for.
    if (r <= 0 || mtPersonAt(r)->oppGoalDist2 >= mtPersonAt(person)->oppGoalDist2) return 0;
    aiPassIntoFinalThird(person, r);
    return 1;
}
