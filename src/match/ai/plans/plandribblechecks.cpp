/*
 * Weighs what a player on a dribble should do next, from his position, heading, abilities and his
 * side's shared state such as aiTurnedFlag, aiTakeOnFlag and aiPlanAge. The cut-inside and retreat
 * tests only answer, the hold-up test moves the plan on when it agrees, and aiAttackOptions starts
 * the shot, pass or move itself. aiPlan1RunAngle has to be set before aiAttackOptions runs, since
 * that measures it against the goal and the free direction. Within a test the first rule that fits
 * decides, so the order of the rules is part of the behaviour.
 */
#include "match/ai/plans/plandribblechecks.h"
#include "match/core/reads.h"

#include "match/ai/attackcode.h"
#include "match/ai/dribbledir.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/passopt.h"    // aiPickPassReceiverWith
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plandribblekit.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/holdersit.h"
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/plansetters.h"

using namespace plan1kit;

uint16_t aiPlan1RunAngle;

namespace {

constexpr int kOpponents = 1, kMates = 2;  // mtCountPlayersInCone side selectors

uint32_t fps() { return mtFramesPerSecond; }

bool shoot(int person) {
    aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 0);
    return true;
}

}  // namespace

bool aiCutInsideCheck(int person, int nearMiddle) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const float z = p->pos[2], az = absZ(p);
    const uint32_t age = aiPlanAge[s];
    if (plGetFieldZone(person) != 4 && aiTakeOnFlag[s]) return false;
    if (plFocusOwnBeyond8729(person)) return false;
    if (firstOpen(acrossList(p), 3, 75) == kNone) return false;
    if (nearMiddle && az < 2048.0f) return false;
    // Early case: during the plan's first two seconds' worth of frames, a wide player with neither
    // open space nor a countdown running cuts in at once.
    if (!plFocusBeyond6016(person) && aiOpenSpace == 0 && aiCaseCountdown == 0 && az > 7705.0f && age < 2 * fps())
        return true;
    if (az > 8217.0f && aiTurnedFlag[s]) return true;
    // Rechecks in short windows: at 60 frames a second the ages 241, then 360 and 361, then 480
    // and 481 pass. The zero test must stay ahead of the modulo, which would otherwise divide by
    // zero.
    if (!playCase(p) && fps() != 0 && age % (2 * fps()) < 2 && az > 2344.0f && age > 4 * fps() &&
        freeWithin(person, z > 0.0f ? 16384u : 49152u, 32, 1536))
        return true;
    if (aiOpenSpace || az <= 4136.0f) return false;

    // Team-mates further forward on the same half, inside or outside him.
    bool inside = false, outside = false;
    const int first = mtGroupFirstPerson(s);
    for (int j = first + 1; j <= first + 10; j++) {
        const PersonRecord* m = mtPersonAt(j);
        if (j == person || !mtPersonIsActive(m)) continue;
        if (!(advance(m) > advance(p)) || (m->pos[2] >= 0.0f) != (z >= 0.0f)) continue;
        (std::fabs(m->pos[2]) < az ? inside : outside) = true;
    }
    // With a mate ahead outside him, only the last test of this function can still say yes.
    if (inside && !outside) return true;
    if (!inside && !outside && aiCaseCountdown == 0) {
        const int n = mtCountPlayersInCone(person, p->refDir, 40, sq(3072), kOpponents);
        if (n >= 2 || (n == 1 && aiTurnedFlag[s])) return true;
    }
    if (p->facing == p->refDir || flag(p, ABIL_F28_FLAG) || flag(p, ABIL_F29_FLAG) || flag(p, ABIL_E28_FLAG)) {
        if (!mtPersonOpponentWithin(person, 768) && !inside && !outside) return true;
    }
    return az > 6681.0f && age > 4 * fps() && within(p->facing, acrossDir(p), 8192);
}

bool aiHoldUpCheck(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (BallHolder == 0 || p->runSpeed < 4096) return false;
    const int32_t c = rescaled(p, ABIL_C14, 40);
    const bool runStyle = flag(p, ABIL_A8_FLAG) && flag(p, ABIL_A9_FLAG);
    // Integer shares of c: at c = 80 the base is 4, and the single flag and the style pair add 20
    // each, 44 at most.
    const int32_t chance = c / 20 + (flag(p, ABIL_E29_FLAG) ? c / 4 : 0) + (runStyle ? c / 4 : 0);
    if (!mtChance(int16_t(chance))) return false;
    if (mtCountOppNearPerson(person, 1024) != 0 || aiTakeOnFlag[s] || !plFocusInAttackHalf(person) || playCase(p) ||
        aiOpenSpace || aiTurnedFlag[s])
        return false;
    // State changes only after every test has passed, so a no leaves step and timer as they were.
    aiSetPlanStep(person, 10);
    p->aiPlanTimer = uint32_t(taiFramesToSteps(256));
    return true;
}

bool aiRetreatCheck(int person, uint32_t dir) {
    const PersonRecord* p = mtPersonAt(person);
    if (aiTurnedFlag[mtSideOf(p)] && dir == kNone) return true;
    // off gives 32768 for a missing dir, so with nowhere free both limits on dir are met and only
    // the held ball, zone, width and facing decide.
    return BallHolder != 0 && plGetFieldZone(person) == 5 && absZ(p) >= 2344.0f && off(dir, p->oppGoalDir) >= 12288 &&
           within(p->facing, p->refDir, 8192) && off(dir, p->refDir) >= 16384;
}

bool aiLongRunCheck(int person, int force) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (!playCase(p) && aiTurnedFlag[s]) return false;
    if (plFocusOwnBeyond3008(person)) return false;
    if (std::fabs(p->pos[0] - TeamLines[s ^ 1].rearLine2) < 1024.0f) return false;
    // Unless he is past that line, at least two team-mates must stand in the cone toward his own
    // goal, which reaches as far as the goal itself.
    if (!plFocusBeyond3008(person) &&
        mtCountPlayersInCone(person, p->ownGoalDir, 32, p->ownGoalDist2, kMates) < 2)
        return false;
    if (!(AiWarmupCount > taiFramesToSteps(10))) return false;
    bool clearAhead = false;
    if (plGetFieldZone(person) == 4) {
        if (absX(p) <= 6681.0f) return false;
        // The sectors widen as they shorten: 32 out to 768, 64 out to 512, 96 out to 256, so
        // opponents to his sides matter only when near.
        if (!(freeWithin(person, p->oppGoalDir, 32, 768) && freeWithin(person, p->oppGoalDir, 64, 512) &&
              freeWithin(person, p->oppGoalDir, 96, 256)))
            return false;
        clearAhead = true;
    }
    // Zero is the success answer here. The dash flag is cleared after the call and before the
    // return, so it ends up 0 whether or not a direction was found.
    const bool found = aiChooseDribbleDir(person) == 0;
    aiDashFlag[s] = 0;
    if (!found) return false;
    int16_t chance = 5;
    if (flag(p, ABIL_E28_FLAG) || aiTakeOnFlag[s]) chance = 25;
    if (aiSideCode[s] == 3 || aiSideCode[s] == 13 || clearAhead || force) chance = 100;
    return mtChance(chance) && absX(p) < 9241.0f && std::fabs(mtBall->pos[0]) < 9241.0f;
}

bool aiAttackOptions(int person, uint32_t dir) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint32_t run = aiPlan1RunAngle, goal = p->oppGoalDir;
    // A missing dir makes a and c 32768, so it passes the tests below that ask for a wide gap
    // without a case of its own.
    const uint32_t a = off(run, dir), b = mtAngleDiff(run, goal), c = off(goal, dir);
    const float az = absZ(p), ax = advance(p);

    if (playCase(p)) {
        const int32_t g = rescaled(p, ABIL_RUN_TIMING, 40);
        if (az < 4392.0f && ax > 9241.0f) {
            // The division comes first, so the width moves in steps of 12: g = 85 gives 12 * 8 =
            // 96, and so does 89.
            if (b < 6144 && !freeWithin(person, goal, 12 * (g / 10), 768)) return shoot(person);
            if (b < 10240 && c >= 24576) return shoot(person);
        }
        const int32_t e = rescaled(p, ABIL_SHOOTING, 30);
        // Higher ratings bring the shot on from further out: g = 80 and e = 70 give 8217 - 900 =
        // 7317.
        if (az < 2344.0f && ax > float(8217 - 6 * (g + e)) && b < 8192 && c >= 24576) return shoot(person);
        if (within(p->facing, goal, 4096) && off(dir, p->facing) > 7168 &&
            mtCountPlayersInCone(person, goal, 16, p->oppGoalDist2, kOpponents) <= 1 &&
            // The further count is the same cone 16 frames on, every player moved by his
            // velocity: opponents closing the way to goal, not yet in it.
            mtCountPlayersInConeAhead(person, goal, 16, p->oppGoalDist2, kOpponents, 16) >= 2) {
            aiForcedMove(person, 13);
            return true;
        }
    }
    // Each holder level lets him shoot from 256 further out: 10265 at level 0, 9241 at level 4.
    if (az < 3880.0f && ax > float(10265 - 256 * int32_t(aiHolderLevel))) {
        if (b < 8192 && a > 6144) return shoot(person);
        if (dir == kNone && BallHolder == 0 && p->oppGoalDist2 < sq(2560) && within(p->refDir, goal, 8192))
            return shoot(person);
    }
    const bool ownHalf = plFocusInOwnHalf(person) != 0;
    // A try that finds no pass falls through to the next, so the second call is reached only in
    // the own half after the first has failed.
    if (!aiTurnedFlag[s] && (dir == kNone || c >= 24576)) {
        if (aiTryReleasePass(person, 0)) return true;
        if (ownHalf && aiTryReleasePass(person, 1)) return true;
    }
    if (ownHalf) {
        const uint8_t code = aiSideCode[s];
        bool tryIt;
        if (code == 2 || code == 10 || code == 11)
            tryIt = (a > 16384 && !freeWithin(person, goal, 32, 1536)) ||
                    (within(run, goal, 4096) && off(dir, goal) > 4096);
        else
            tryIt = a > 16384 && !freeWithin(person, goal, 32, 1536);
        if (tryIt && aiTryReleasePass(person, 0)) return true;
    }
    const int keeper = keeperOf(s);
    const bool backPlay = dir == kNone || std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 2048.0f ||
                          (p->formationPos != 0 &&
                           mtCountPlayersInCone(person, p->angleTo[keeper], 32, p->distTo[keeper], kMates) == 0);
    if ((a >= 8192 && ownHalf && mtPersonOpponentWithin(person, 1536)) || backPlay) {
        if (aiTryReleasePass(person, 0)) return true;
        // The pass direction turns at most 45 degrees toward goal, the short way round: run 60000
        // and goal 4000 give 60000 + 8192, which wraps to 2656.
        if (aiTryPassInRunDirection(person, turnToward(run, goal, 8192), plFocusOwnBeyond3008(person) ? 80 : 50, 12288))
            return true;
        if (within(run, p->refDir, 10240) && off(dir, p->refDir) > 10240 &&
            aiTryPassInRunDirection(person, run, 20, 12288))
            return true;
    }
    if (a >= 16384 && aiTryPassMenu(person, 1)) return true;
    if (aiTurnChanceCheck(person) && aiTurnedFlag[s] && !mtPersonOpponentWithin(person, 1024) &&
        freeWithin(person, goal, 32, 1536)) {
        aiForcedMove(person, 11);
        return true;
    }
    // dir needs its own test here: a missing one reads as half a turn off and would pass the last
    // comparison.
    if (aiPlanAge[s] > 2 * fps() && dir != kNone && aiBackPassToKeeperCheck(person) && off(dir, p->refDir) > 16384) {
        aiSetPassPlan(person, uint32_t(keeper), 1, 1);
        return true;
    }
    if (plGetFieldZone(person) == 4 && within(p->facing, acrossDir(p), 18432) &&
        (dir == kNone || off(dir, acrossDir(p)) >= 24576)) {
        aiSetPlan(person, PLAN_3_WING_PLAY);
        return true;
    }
    return false;
}
