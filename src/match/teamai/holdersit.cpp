/*
 * Answers yes-or-no questions about one player by a chain of early exits over his record, the ball
 * and the side tables; the cheap refusals mostly come first, and some verdicts end in a random
 * draw. The ball chase test passes its last decision to a rule for each action state, and the
 * pressure test asks the outrun test about each opponent nearby. Full turns are 65536 angle units,
 * and the stored distances between persons are squared.
 */
#include "match/teamai/holdersit.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"  // aiTurnedFlag
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/ai/plans/planchoice.h"  // WallPassRecord
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runrisk.h"
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

// Each entry gives a word of the packed ability array, a first bit and a width. The word must stay
// below 10, or ability() reads the field as 0.
const AbilityField HolderTrickFlag{6, 31, 1};
const AbilityField HolderAbilityG{6, 0, 7};
const AbilityField HolderAbilAerial{9, 14, 6};

namespace {

// These limits are squared because distSqToBall and distTo are, so they must not be compared with
// ballDist, which is a plain distance.
constexpr uint32_t kNear1536Sq = 2359296;  // 1536 squared
constexpr uint32_t kNear1024Sq = 1048576;
constexpr uint32_t kNear256Sq = 65536;
constexpr uint32_t kNear512Sq = 262144;
constexpr uint32_t kNear384Sq = 147456;
constexpr uint8_t kGoodReceiver = 50;  // a pass rating that counts as a good receiver
constexpr float kTouchLineBand = 6169.0f, kEndLineBand = 10905.0f, kBallNearGoalLine = 13209.0f;


// A person without a squad record reads as 0, which the callers treat as no flag or the lowest
// ability.
uint32_t ability(const PersonRecord* p, const AbilityField& f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    if (!s || f.word >= 10) return 0;
    return mtAbilityBits(s->ability, f);
}

// The other side's person nearest the ball reaches it much later: this
// person is nearer than half that one's distance.
bool reachesClearlyFirst(const PersonRecord* p) {
    const PersonRecord* o = mtPersonAt(mtPersonIndexOf(SideBallOrder[mtSideOf(p) ^ 1][0]));
    // The factor 4 on squares is a factor 2 on distances: at 400 against 900, 640000 is below
    // 810000 and he passes. The product is taken in 64 bits so that a far ball cannot wrap it.
    return uint64_t(p->distSqToBall) * 4u < uint64_t(o->distSqToBall);
}

// Last word on a free ball, by what the player is doing; a state not listed here refuses.
// ballPlans lifts the 256 limit for a standing, running or dribbling player.
bool byActionState(int person, const PersonRecord* p, bool ballPlans) {
    const uint32_t d = p->distSqToBall;
    switch (p->actionState) {
    case ACT_0_STAND: case ACT_1_RUN: case ACT_64_DRIBBLE_MOVE: return ballPlans || d < kNear256Sq;
    case ACT_2_FIRST_TOUCH: return true;
    // He holds back only while the ball is both more than 32 frames off and faster than 8192;
    // either one failing lets him go.
    case ACT_11_PASS_RECEIVER: return !(int32_t(mtBall->meetFrames) > taiFramesToSteps(32) && mtBall->speed > 8192);
    case ACT_14_RECEIVE:
        if (BallHolder == p->index) return true;
        // Refuses a ball that travels away from him, within a quarter turn of his line to it, once
        // it is more than 384 off.
        return !(mtAngleDiff(p->angleToBall, mtBall->dir) < 16384 && d > kNear384Sq);
    case ACT_27_RECEIVE_RUN:
        if (taiTeamLacksBall(person)) {
            const int o = mtPersonIndexOf(p->nearest[mtSideOf(p) ^ 1][0]);
            // With his nearest opponent over 1536 away he may go from up to 1536; otherwise the
            // limit drops to 1024.
            if (d < kNear1536Sq && p->distTo[o] > kNear1536Sq) return true;
            return d < kNear1024Sq;
        }
        return d < kNear1536Sq;
    default: return false;
    }
}

// Within n of the direction of a pitch line.
bool towardLine(uint32_t a, uint32_t lineDir) { return mtAngleDiff(a, lineDir) <= 12288; }

}  // namespace

int aiMayGoForBall(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->controlByte == 0) return 0;
    // A held ball settles the question here, so everything below deals with a loose ball.
    if (BallHolder != 0) return BallHolder == p->index;
    if (taiSideActivePair[mtSideOf(p)][0] != p->index || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 0;
    const bool ballPlans = p->behaviour == BEH_12_BALL_PLANS && p->actionState != ACT_7_MOVE_TO_POSITION;
    if (ballPlans) {
        const WallPassEntry& a = WallPassRecord[mtSideOf(p)][0];
        const bool attacking = a.person == p->index && a.kind == 4;  // his shooting approach
        // Under ball plans a ball that is not playable high is left alone, unless he is on a
        // shooting approach or already in the dribble move.
        if (!attacking && p->plan != PLAN_13_SHOOTING_APPROACH && p->actionState != ACT_64_DRIBBLE_MOVE && !aiBallIsPlayableHigh()) return 0;
        if (!taiTeamLacksBall(person) && p->distSqToBall < kNear1536Sq && reachesClearlyFirst(p)) return 1;
    } else if (!aiBallIsPlayable()) {
        return 0;
    }
    return byActionState(person, p, ballPlans) ? 1 : 0;
}

int aiBackPassToKeeperCheck(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (!aiTurnedFlag[s] || !plFocusOwnBeyond3008(person)) return 0;
    const int k = mtGroupFirstPerson(s);
    if (k == p->index || mtPersonAt(k)->passRating < kGoodReceiver) return 0;
    const uint32_t a = p->angleTo[k], d2 = p->distTo[k];
    if (mtCountPlayersInCone(person, a, 12, d2, 2) != 0) return 0;  // a team-mate stands in the way
    // A sixth beyond the keeper free of opponents.
    const uint64_t r2 = uint64_t(d2) * 6u / 5u;
    // d2 is squared, so 6/5 of it lengthens the reach by about a tenth: 1000 becomes about 1095.
    // The cap keeps a long distance from wrapping into a short sector.
    return plSectorClear(person, uint16_t(a), 12, r2 > UINT32_MAX ? UINT32_MAX : uint32_t(r2)) ? 1 : 0;
}

int aiSideTurnCheck(int person, uint32_t a) {
    const PersonRecord* p = mtPersonAt(person);
    if (aiHolderLevel == 0) return 0;
    int32_t chance = ability(p, HolderTrickFlag) ? 40 : 10;
    const int32_t g = int32_t(plRescalePercent(ability(p, HolderAbilityG), 40));
    // A value above 70 lowers the chance point for point: with the flag, 85 gives 40 - 15 = 25.
    // Without it the chance drops below zero past 80, hence the signed types.
    if (g > 70) chance += 70 - g;
    if (mtAngleDiff(p->facing, p->oppGoalDir) > 16384) return 0;
    const uint32_t d = mtAngleDiff(p->facing, a);
    // Only turns between 22.5 and 67.5 degrees qualify, both ends excluded.
    if (d <= 4096 || d >= 12288) return 0;
    // Near a touch line, angles pointing out over it are refused: at pos[2] = -6500 the line lies
    // at 16384, so 20000 is only 3616 off and fails.
    if (std::fabs(p->pos[2]) > kTouchLineBand && towardLine(a, p->pos[2] < 0.0f ? 16384u : 49152u)) return 0;
    if (std::fabs(p->pos[0]) > kEndLineBand && towardLine(a, p->pos[0] < 0.0f ? 32768u : 0u)) return 0;
    if (!plSectorClear(person, uint16_t(a), 32, 16777216u)) return 0;
    // The chance counts only with an opponent within 3072; with nobody there the turn is granted
    // outright.
    if (!mtPersonOpponentWithin(person, 3072)) return 1;
    return mtChance(int16_t(chance)) ? 1 : 0;
}

int taiBallLowAtReach(int person) {
    if (!taiRestoreReachPrediction(person, person)) return 0;
    const int32_t f = mtBall->meetSteps;
    // Keeps f inside predY as well as inside the time limit; a negative step means no index to
    // read.
    if (f < 0 || f >= taiFramesToSteps(224) || f >= BALL_PREDICT_STEPS) return 0;
    const int32_t h = 148 + int32_t(ability(mtPersonAt(person), HolderAbilAerial));
    // Reach height grows with the ability: 0 gives 116, 35 gives 144 and 63 gives 166, in whole
    // numbers. Height is negative upward, so the ball is low enough while predY stays above -q.
    const int32_t q = 144 * h / 183;
    return mtBall->predY[f] > float(-q) ? 1 : 0;
}

int aiBallUnderThreat(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (mtPersonOpponentWithin(person, 1024)) return 1;
    if (p->aiPlanTimer == 0) return 1;
    if (std::fabs(mtBall->pos[0]) > kBallNearGoalLine) return 1;
    // The margin makes an opponent a threat even when he is farther from the ball: with the holder
    // at 500, anyone under 2548 counts.
    const int64_t mine = int64_t(p->ballDist) + 2048;
    for (uint8_t b : taiSideActivePair[mtSideOf(p) ^ 1]) {
        // 255 marks an empty place in the pair and must be skipped before it is used as a person.
        if (b == 255) continue;
        if (int64_t(mtPersonAt(mtPersonIndexOf(b))->ballDist) < mine) return 1;
    }
    return 0;
}

// All conditions must hold for this one opponent. The answer contains a random draw, so asking
// twice in the same situation can give different results.
int aiOutrunCheck(int person, int opponent) {
    const PersonRecord* p = mtPersonAt(person);
    const int oi = mtPersonIndexOf(uint8_t(opponent));
    const PersonRecord* o = mtPersonAt(oi);
    const uint32_t a = taiChooseRunAngle(person, 0);
    if (plGetFieldZone(person) != 4 || aiHolderLevel < 3) return 0;
    if (!mtChance(ability(p, HolderTrickFlag) ? 75 : 50)) return 0;
    if (mtAngleDiff(a, p->oppGoalDir) < 4096) return 0;
    // The opponent comes from behind the ball's direction.
    if (mtAngleDiff(p->refDir, p->angleTo[oi]) <= 16384) return 0;
    if (p->distTo[oi] <= kNear256Sq || p->distTo[oi] >= kNear512Sq) return 0;
    // The opponent must already be moving at more than half a top speed that falls with this
    // player's tiredness: at tiredness 100 the bar is 5200 / 2 = 2600.
    if (o->runSpeed <= (6400 - 12 * int32_t(p->tiredness)) / 2) return 0;
    if (mtAngleDiff(a, o->moveDir) >= 8192) return 0;
    if (mtAngleDiff(p->oppGoalDir, p->angleTo[oi]) > 20480 && SideSupportLock[mtSideOf(p) ^ 1]) return 0;
    if (o->actionState == ACT_15_CHASE_BALL || o->actionState == ACT_67_PRESS_CHASE) return 0;
    // Refuses an opponent running almost straight at him, within 4096 of the reverse of the line
    // between them.
    return mtAngleDiff(p->angleTo[oi], o->moveDir) <= 28672 ? 1 : 0;
}

int aiCanOutrunPressure(int person) {
    const PersonRecord* p = mtPersonAt(person);
    uint8_t list[11];
    const int n = mtListPlayersInArc(person, mtSideOf(p) ^ 1, p->facing, 0, 1024, list);
    // Nobody close answers 0, not 1: without pressure there is nothing to outrun.
    if (n == 0) return 0;
    // Each listed opponent makes his own draw in aiOutrunCheck, so a second one lowers the odds
    // even when both are beatable.
    for (int i = 0; i < n; i++)
        if (!aiOutrunCheck(person, list[i])) return 0;
    return 1;
}
