// The side without the ball: who covers the loose ball, guards the goal,
// blocks the middle and runs back to the goal mouth, and which pair of the
// side nearer the ball closes the cone to its goal.
#include "match/core/reads.h"
#include "match/ai/defpick.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/marking.h"
#include "match/ai/choosers.h"
#include "match/ai/support.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/runchecks.h"
#include "match/ai/runners.h"
#include "match/ai/schedule.h"
#include "match/ai/teamtasks.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/kickflags.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

// Chooses which defenders get behaviours 45, 48, 51 and 52 by storing a person number in the
// matching PickForBehaviour slot, where 0 means nobody. The pick for 45 is copied from the side's
// active pair; the other three scan the ten persons from aiSideFirst(1) and keep the lowest cost
// or depth. Slots outlive a call: some early returns clear the slot and others leave the last pick
// standing, so the kind of return matters. The counters and cone flags are shared state too, and
// aiTeamPicksReset puts everything back to zero.
uint8_t HolderPressureCount;
uint8_t GoalConeSide[2];

namespace {

constexpr float kCoverLane = 8729.0f;
constexpr uint32_t kBlockRange2 = 181306224u;  // 13465 squared

bool hasBall(int i) { return SideOutOfPossession[mtPersonRef(i).team & 1] == 0; }
bool kickFlag(int i) { return mtTeamKickFlag[mtPersonRef(i).team & 1] != 0; }
bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
// A new goal-mouth pick may be taken from these behaviours; a person in any other is passed over.
bool interruptible(int i) { return oneOf(mtPersonRef(i).behaviour, {BEH_8_ATTACK_SHAPE, BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_46_OFFSIDE_RECOVER}); }
bool countsStep() {
    // A zero step length becomes 1, which avoids a modulo by zero. With a step of 3 this is true
    // on every third frame.
    const uint32_t n = mtSteps(1) ? mtSteps(1) : 1;
    return mtFrameCounter % n == 0;
}
// Saturates at 255, so 254 plus 2 gives 255 instead of wrapping to 0 and losing the count.
void grow(uint8_t& c, int by) { c = uint8_t(c + by > 255 ? 255 : c + by); }
uint32_t dirTo(int from, int to) { return mtAngleTo(mtPersonRef(from).pos[0], mtPersonRef(from).pos[2], mtPersonRef(to).pos[0], mtPersonRef(to).pos[2]); }
bool anyInBehaviour(int first, int b) {
    for (int i = first; i < first + 10; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).behaviour == b) return true;
    return false;
}

}  // namespace

void aiTeamPicksReset() {
    for (uint8_t* b : {&PickForBehaviour21, &PickForBehaviour22, &PickForBehaviour23, &PickForBehaviour28,
                       &PickForBehaviour45, &PickForBehaviour48, &PickForBehaviour51, &PickForBehaviour52})
        *b = 0;
    HolderPressureCount = ForwardRunCooldown = 0;
    GoalConeSide[0] = GoalConeSide[1] = 0;
}

void aiPickLooseBallCover() {
    if (!aiTeamGate()) {
        // The closed gate drops the pressure count with the pick but leaves ForwardRunCooldown as
        // it was.
        PickForBehaviour45 = HolderPressureCount = 0;
        return;
    }
    const int a0 = aiSideFirst(0), d0 = aiSideFirst(1);
    if (mtBall->state == 2 || mtBall->state == 7) {
        const uint8_t second = taiSideActivePair[mtSideAt(d0)][1];
        // If the second of the pair fails this test, the earlier pick stays, because only the
        // other ball states clear it.
        if (second >= 1 && second <= 22 && mtPersonRef(second).formationPos < 29) PickForBehaviour45 = second;
    } else {
        PickForBehaviour45 = 0;
    }
    const bool deepAttack = plFocusBeyond3008(a0) != 0;
    if (!deepAttack) {
        if (BallHolder) {
            const PersonRecord& h = mtPersonRef(BallHolder);
            // Angles run 65536 to the turn, so 16384 is a quarter turn: a holder facing sideways
            // or backwards adds 2 on each call, without waiting for a counted step.
            if (mtAngleDiffAbs(h.facing, h.refDir) >= 16384) grow(HolderPressureCount, 2);
        }
        if (countsStep() && (!BallHolder || mtPersonOpponentWithin(BallHolder, 2560))) grow(HolderPressureCount, 1);
    }
    if (!plFocusOwnBeyond6016(a0)) grow(ForwardRunCooldown, mtSteps(10));
    // Comes on top of the additions above. On a counted step, a holder turned away with an
    // opponent within 2560 adds 2 + 1 + 1 = 4.
    if (!deepAttack && countsStep()) grow(HolderPressureCount, 1);
}

bool aiGoalGuardTest(int person, int strict) {
    const PersonRecord& p = mtPersonRef(person);
    if (hasBall(person)) return false;
    const int side = mtSideAt(person);
    const float s = aiSignOf(person);
    // Both conditions must hold to refuse. With s = 1, the ball at 0 and the line at -5000, a
    // person at 3000 is refused, while one at 2000 is not yet far enough ahead of the ball.
    if (!strict && std::fabs(p.pos[0] - TeamLines[side].rearLine2) > 2048.0f && s * p.pos[0] - s * mtBall->pos[0] > 2048.0f)
        return false;
    const uint8_t* pair = taiSideActivePair[side];
    // With both of the active pair drawn from positions below 8, a person from positions 8 to 16
    // qualifies wherever the ball is.
    if (mtPersonRef(pair[0]).formationPos < 8 && mtPersonRef(pair[1]).formationPos < 8 && p.formationPos >= 8 && p.formationPos <= 16)
        return true;
    if (mtTeamKickFlag[(p.team & 1) ^ 1] && aiOpenSpace) return true;
    if (!BallHolder || p.fieldZone != 5) return false;
    const PersonRecord& h = mtPersonRef(BallHolder);
    // True when either of the pair lies more than 12288 (67.5 degrees) off the holder's line to
    // goal. An empty slot is measured as person 1.
    for (int k = 0; k < 2; k++)
        if (mtAngleDiffAbs(h.oppGoalDir, dirTo(BallHolder, pair[k] ? pair[k] : 1)) > 12288) return true;
    return false;
}

bool aiCoverTest(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (p.formationPos > 7 || taiSideActivePair[mtSideAt(person)][0] == person || p.actionState != ACT_7_MOVE_TO_POSITION) return false;
    if (recBehaviourClass(person) != 0) return false;
    // A marker stays with an opponent whose threat level is above 1.
    if (p.behaviour == BEH_39_MARK && p.markTarget && mtPersonRef(p.markTarget).threatLevel > 1) return false;
    if (std::fabs(p.pos[2] - mtBall->pos[2]) >= kCoverLane) return false;
    return p.behaviour != BEH_45_LONG_BALL_COVER && p.behaviour != BEH_48_GOAL_GUARD;
}

void aiPickDefenderFor48() {
    // The strict test skips the distance rule, so a standing pick is held in places where a new
    // one would be refused. It runs before the gate, which therefore does not drop a pick that
    // still passes.
    if (PickForBehaviour48 && aiGoalGuardTest(PickForBehaviour48, 1)) return;
    PickForBehaviour48 = 0;
    if (!aiTeamGate()) return;
    const int d1 = aiSideFirst(1), a1 = aiSideFirst(0);
    const int side = mtSideAt(d1);
    const uint8_t* pair = taiSideActivePair[side];
    const uint8_t attacker = taiSideActivePair[mtSideAt(a1)][0];
    bool trigger = false;
    if (plFocusInOwnHalf(d1)) {
        if (kickFlag(a1) && aiOpenSpace) trigger = true;
        // Tiredness lowers the speed needed: 0 asks for 6144, 112 for 4800.
        if (BallHolder && mtPersonRef(BallHolder).runSpeed >= (512 - int32_t(mtPersonRef(d1).tiredness)) * 12) trigger = true;
    }
    if (mtPersonRef(pair[0]).formationPos < 8 && mtPersonRef(pair[1]).formationPos < 8) trigger = true;
    if (!trigger || !attacker || attacker > 22) return;
    const PersonRecord& at = mtPersonRef(attacker);
    if (mtAngleDiffAbs(at.facing, at.oppGoalDir) >= 7168) return;
    if (anyInBehaviour(d1, 48)) return;
    int best = 0;
    float bestCost = 8729.0f;
    for (int i = d1; i < d1 + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i) || recPadControlOf(i)) continue;
        // One of the active pair qualifies only while moving to position; the next line lets
        // others through in a stoppage stand or when not busy.
        if ((i == pair[0] || i == pair[1]) && p.actionState != ACT_7_MOVE_TO_POSITION) continue;
        if (p.actionState != ACT_7_MOVE_TO_POSITION && p.actionState != ACT_253_STOPPAGE_STAND && taiIsPersonBusy(i)) continue;
        const int roleA = actRoleClass(i, 0);
        // Positions 24 and up need role class 0, and 17 to 23 need a class below 2.
        if ((p.formationPos >= 24 && roleA != 0) || (p.formationPos >= 17 && roleA >= 2)) continue;
        if (!aiGoalGuardTest(i, 0)) continue;
        if (p.fieldZone < 3 && p.markTarget && mtPersonRef(p.markTarget).threatLevel == 3) continue;
        // Half a turn is added to compare the line from ball to person with the ball's travel. The
        // angle weighs heavily: 500 away and 256 units off costs 500 + 4096 = 4596, against a
        // limit of 8729.
        float cost = float(p.ballDist) +
                     16.0f * float(mtAngleDiffAbs(uint32_t(p.angleToBall + 32768) & 0xffffu, mtBall->dir));
        if (p.markTarget) cost += 1024.0f;
        if (std::fabs(p.pos[2]) > std::fabs(mtBall->pos[2])) cost += std::fabs(p.pos[2] - mtBall->pos[2]);
        if (cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    PickForBehaviour48 = uint8_t(best);
}

void aiPickDefenderFor51() {
    if (!aiTeamGate()) {
        PickForBehaviour51 = 0;
        return;
    }
    const int d1 = aiSideFirst(1), a1 = aiSideFirst(0);
    // The pick survives on a kick flag, open space or a countdown of 5; any other non-zero
    // countdown needs defence mode 1.
    if (!kickFlag(a1) && aiCaseCountdown != 5 && !aiOpenSpace &&
        (aiCaseCountdown == 0 || spDefenceMode(mtPersonRef(d1).team & 1) != 1)) {
        PickForBehaviour51 = 0;
        return;
    }
    // Leaves the present pick in place, unlike the returns around it that clear it.
    if (plFocusBeyond3008(d1)) return;
    if (MarkPressure == 0) {
        PickForBehaviour51 = 0;
        return;
    }
    if (!BallHolder) return;
    const PersonRecord& h = mtPersonRef(BallHolder);
    const float bz = std::fabs(mtBall->pos[2]);
    if (!mtTeamKickFlag[(h.team & 1) ^ 1]) {
        if (spDefenceMode(h.team & 1) == 1) {
            if (bz > 3880.0f) return;
        } else {
            // The cone widens with the holder's distance from the halfway line: at 5120 it is 10 +
            // 6 = 16.
            const uint32_t half = uint32_t(std::fabs(h.pos[0]) / 512.0f) + 6;
            if (mtCountPlayersInCone(BallHolder, h.oppGoalDir, half, h.oppGoalDist2, 1) >= 3) return;
            if (bz > 2344.0f) return;
        }
    } else if (bz > 2344.0f) {
        return;
    }
    if (mtPersonRef(d1).fieldZone == 4) return;
    const float s = aiSignOf(d1);
    int best = 0;
    int64_t bestCost = kBlockRange2;
    for (int i = d1; i < d1 + 10; i++) {
        if (mtPersonRef(i).behaviour == BEH_51_MID_BLOCK && mtPersonActiveAt(i)) return;
        if (!aiCoverTest(i)) continue;
        // Signed and wide: the squared distance less d|d| goes below zero
        // and passes 32 bits, and a float would round near 13465 squared.
        const int64_t d = int64_t(s * (mtBall->pos[0] - mtPersonRef(i).pos[0]));
        // With the ball ahead, the lengthwise part cancels and the sideways gap remains: 3000
        // ahead and 1000 aside costs 1,000,000. With the ball 3000 behind, it is added instead,
        // giving 19,000,000.
        const int64_t cost = int64_t(mtPersonRef(i).distSqToBall) - d * (d < 0 ? -d : d);
        if (cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    // A candidate whose behaviour would end at once is not stored, and the former pick remains.
    if (best && !aiBehaviourShouldEnd(best, BEH_51_MID_BLOCK)) PickForBehaviour51 = uint8_t(best);
}

void aiPickGoalCover() {
    const int d0 = aiSideFirst(1);
    const int keeper = d0 - 1;
    const float s = aiSignOf(keeper);
    // Cover is sought only once the keeper has crossed the halfway line.
    if (s * mtPersonRef(keeper).pos[0] <= 0.0f) return;
    int best = 0;
    float bestDepth = 26930.0f;
    for (int i = d0; i < d0 + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i)) continue;
        // Distance from the own goal line, from 0 up to 26930 at the far end. With s = 1, x =
        // -10000 gives 3465 and beats x = -4000 at 9465.
        const float depth = s * p.pos[0] + 13465.0f;
        // A runner already on the job in the own half keeps it, even if a deeper candidate was
        // found earlier in the loop.
        if (p.behaviour == BEH_52_GOAL_MOUTH && s * p.pos[0] < 0.0f) {
            PickForBehaviour52 = uint8_t(i);
            return;
        }
        if (!interruptible(i)) continue;
        if (depth < bestDepth) {
            best = i;
            bestDepth = depth;
        }
    }
    if (best) PickForBehaviour52 = uint8_t(best);
}

void aiMarkBallSideCone() {
    GoalConeSide[0] = GoalConeSide[1] = 0;
    const float bx = mtBall->pos[0];
    int side;
    // Beyond 7193 the ball's end decides the side; between the limits, both included, it is the
    // side out of possession.
    if (bx > 7193.0f) side = 1;
    else if (bx < -7193.0f) side = 0;
    else side = mtPersonRef(aiSideFirst(1)).side & 1;
    const int first = side ? 12 : 1;
    const float goalX = side ? 13465.0f : -13465.0f;
    const uint32_t dir = mtAngleTo(bx, mtBall->pos[2], goalX, 0.0f);
    const uint8_t got = spPickNearestPairInCone(side, bx, mtBall->pos[2], dir, 32, kBlockRange2);
    // At most one flag is raised, and only when the search returns person 1 for side 0 or 12 for
    // side 1.
    if (got == first) GoalConeSide[side] = 1;
}
