// Plan 14: the computer's ball holder plays the ball forward to a team-mate
// ahead: a long pass along the run, a pass into space for a runner through
// the middle, or a one-two through a nearer team-mate; until then he carries
// the ball toward the receiver's meeting point or along a free octant.
#include "match/ai/plans/planforward.h"
#include "match/core/reads.h"

#include "match/ai/attackcode.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/passsearch.h"     // aiTryForwardPass
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/teamai/runangle.h"
#include "match/teamai/clearcheck.h"     // aiCheckCross
#include "match/teamai/holdersit.h"      // aiBallUnderThreat
#include "match/teamai/teamwords.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/holdertries.h"     // taiLobChance, taiTurnStep, taiAttackThirdPass
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"

using namespace plankit;

uint8_t aiPassChain;

namespace {

constexpr uint32_t kLongPass = 8192;
// Fills whichever of aiSetKickToward's two target slots is not in use: the second for a pass to a
// person, the first for a ball into space.
constexpr int kNoTarget = 255;
constexpr int kIntoSpace = 254;
// Far enough for a long ball: plain and, with the play in the own half, the
// longer bound (6732.5 and its half, squared).
constexpr uint32_t kFar1 = 3072u * 3072u, kFar2 = 2048u * 2048u;
// Even the shorter own-half bound, 11331639, lies above the longer plain one, 3072 * 3072 =
// 9437184.
constexpr uint32_t kFar1Own = 45326556u, kFar2Own = 11331639u;

void pass(int person, int t) { aiSetKickToward(person, t, kNoTarget, kLongPass); }

void chooseTarget(int person, PersonRecord* p, int t, uint32_t step) {
    aiSetPlanStep(person, step);
    p->aiPlanTimer = uint32_t(taiFramesToSteps(100));
    p->aiTargetPerson = uint32_t(t);
}

// One walk of step 0 over the ten outfield team-mates from the highest index
// down; 0 when nobody qualified.
int walkAhead(int person, const PersonRecord* p, float lead, uint32_t minDist2) {
    int choice = 0;
    const int first = plSideFirstPerson(person);
    for (int i = first + 10; i > first; i--) {
        const PersonRecord* q = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(q)) continue;
        if (forwardX(q) - forwardX(p) < lead || p->distTo[i] < minDist2) continue;
        uint32_t a = mtAngleDiff(p->refDir, p->angleTo[i]);
        // A draw against the team-mate's own instruction can halve his angle: at 20000 he is
        // outside the window, at 10000 he is in it.
        if (mtRandom(60) < aiInstructionValue(i, 6)) a /= 2;
        if (choice == 0) {
            // The first fit below 14336 is taken outright. Later ones replace him one time in
            // three from 6144 up to 10240 and one in five from there to 14336; closer to the
            // heading they replace him only when unmarked.
            if (a < 14336) choice = i;
        } else if (a >= 6144 && a < 10240) {
            if (mtRandom(3) == 0) choice = i;
        } else if (a >= 10240 && a < 14336) {
            if (mtRandom(5) == 0) choice = i;
        }
        // Nobody near him: take him whatever the angle.
        if (!oppWithin(i, 1792)) return i;
    }
    return choice;
}

void step0(int person, PersonRecord* p, uint16_t dir) {
    // The wing run comes up once in chance draws: a rescaled rating of 49 gives 20, the style draw
    // can halve that to 10, and a low holder level then adds 100, making the run rare.
    int32_t chance = (99 - rescaled(p, ABIL_D0, 30)) / 5 + 10;
    if (mtRandom(150) < int32_t(SideTactics[p->team & 1].styleC)) chance /= 2;
    if (aiHolderLevel < 2) chance += 100;
    if (mtAngleDiff(dir, p->refDir) > 2048 && mtRandom(chance) == 0 && absZ(p) > 5819.3335f) {
        aiStartWingRun(person);
        return;
    }
    const uint8_t zone = plGetFieldZone(person);
    // Zones 0 and 1 ask for a lead of 2048, zone 2 for 1536 and zone 3 for 1024; any other asks
    // for 0, where a level team-mate will do.
    const float lead = 256.0f * float(zone <= 1 ? 8 : zone == 2 ? 6 : zone == 3 ? 4 : 0);
    const uint16_t octant = firstFree(mainList(p), 3, {0, 30, 50});
    if (someoneHolds()) {
        if (const int r = aiFindForwardReceiver(person)) {
            chooseTarget(person, p, r, 3);
            return;
        }
        const bool deep = plFocusOwnBeyond3008(person) != 0;
        const bool wide = laneFree(person, p->oppGoalDir, 32, deep ? sq(2304) : sq(1792));
        const bool close = laneFree(person, p->oppGoalDir, 48, deep ? sq(1536) : sq(1024));
        // A blocked way to goal widens the run's allowed turn off the reference direction to 90
        // degrees. A way clear in both sectors narrows it to about 56, and one clear only in the
        // narrower sector gives 67.5.
        const uint32_t cone = !wide ? 16384 : close ? 10240 : 12288;
        if (mtAngleDiff(dir, p->refDir) < cone) {
            const bool own = plFocusInOwnHalf(person) != 0;
            int choice = walkAhead(person, p, lead, own ? kFar1Own : kFar1);
            if (choice == 0) choice = walkAhead(person, p, lead, own ? kFar2Own : kFar2);
            if (choice == 0) {
                aiSetPlan(person, PLAN_0_NONE);
                return;
            }
            chooseTarget(person, p, choice, 3);
            aiSetStickCommand(person, plAdjustDirAtLines(person, p->angleTo[choice]), 0);
            return;
        }
    }
    // No receiver to look for along the run: carry along the free octant.
    if (octant == ESCAPE_NONE) aiSetPlan(person, PLAN_0_NONE);
    else aiSetStickCommand(person, plAdjustDirAtLines(person, octant), 0);
}

void step2(int person, PersonRecord* p) {
    const int first = plSideFirstPerson(person);
    int choice = 0;
    // The first walk ends at its first hit: the highest index that is not behind him, far enough
    // off, within 8729 across and within 67.5 degrees of the heading.
    for (int i = first + 10; i > first && !choice; i--) {
        const PersonRecord* q = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(q) || forwardX(q) < forwardX(p) || p->distTo[i] < kFar1) continue;
        if (std::fabs(q->pos[2] - p->pos[2]) < 8729.0f && mtAngleDiff(p->angleTo[i], p->refDir) < 12288) choice = i;
    }
    // Kept apart from choice because the second loop tests it: a test on choice would stop that
    // loop at its first hit and leave no room for the draws.
    const int firstWalk = choice;
    // The second walk grades as step 0 does, over the whole walk: the first
    // team-mate within the window is taken, a later one off the heading may
    // replace him on a draw, one near the heading never does.
    for (int i = first + 10; i > first && firstWalk == 0; i--) {
        const PersonRecord* q = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(q) || forwardX(q) < forwardX(p) || p->distTo[i] < kFar1) continue;
        const uint32_t a = mtAngleDiff(p->angleTo[i], p->refDir);
        if (a >= 12288) continue;
        if (choice == 0) choice = i;
        else if (a >= 6144 && a < 10240) {
            if (mtRandom(3) == 0) choice = i;
        } else if (a >= 10240) {
            if (mtRandom(5) == 0) choice = i;
        }
    }
    if (choice == 0) {
        aiSetPlan(person, PLAN_0_NONE);
        return;
    }
    aiSetPlanWithStep(person, PLAN_14_FORWARD_BALL, 3);
    p->aiPlanTimer = uint32_t(taiFramesToSteps(100));
    p->aiTargetPerson = uint32_t(choice);
}

// Tries in order the run at goal, the pass to the target, the ball into space and, once time is
// up, the one-two; otherwise he carries on toward the meeting point. Each branch returns early,
// since later ones would set another plan or stick command over it.
void step3(int person, PersonRecord* p, uint16_t dir) {
    const int s = mtSideOf(p);
    const int t = personOf(p->aiTargetPerson);
    const PersonRecord* q = mtPersonAt(t);
    const uint16_t tdir = p->angleTo[t];
    const uint32_t a = mtAngleDiff(dir, tdir);
    // With room toward goal he puts off the pass: the target stays stored while step4 repeats the
    // forced move, and step5 can then play it.
    if (BallHolder == person && mtAngleDiff(tdir, p->oppGoalDir) < 8191 && laneFree(person, p->oppGoalDir, 48, sq(3136)) &&
        !oppWithin(person, 2048) && mtAngleDiff(dir, p->oppGoalDir) < 8191) {
        p->aiPlanTimer = uint32_t(taiFramesToSteps(20));
        aiForcedMove(person, 7);
        aiSetPlanStep(person, 4);
        return;
    }
    // A blocked lane raises the allowed turn from 67.5 to 90 degrees, so he kicks sooner when
    // carrying the ball that way is closed off.
    if (a < 12288 || (!laneFree(person, tdir, 32, sq(2560)) && a < 16384)) {
        pass(person, t);
        return;
    }
    // The draw comes last, so chance decides only once the runner is past 6169, at least 4096
    // ahead and within 3624 of the long axis. A rescaled rating of 60 gives 80.
    if (forwardX(q) > 6169.0f && forwardX(q) > forwardX(p) && absZ(q) < 3624.0f &&
        std::fabs(q->pos[0] - p->pos[0]) >= 4096.0f && mtChance(int16_t(rescaled(p, ABIL_CROSSING, 40) + 20))) {
        aiSetKickToward(person, kNoTarget, kIntoSpace, kLongPass);
        return;
    }
    // Where the two meet: both carried on for the frames the ball needs, in 256ths.
    const uint8_t k = uint8_t(((int32_t(std::fabs(q->pos[0] - p->pos[0])) + int32_t(std::fabs(q->pos[2] - p->pos[2]))) >> 8) + 2);
    uint16_t md = uint16_t(mtAngleTo(p->pos[0] + float(k) * p->vel[0], p->pos[2] + float(k) * p->vel[1],
                                     q->pos[0] + float(k) * q->vel[0], q->pos[2] + float(k) * q->vel[1]));
    md = plAdjustDirAtLines(person, md);
    const bool beyondMid = forwardX(p) > TeamLines[s].midLine * mtSideSign(p);
    plThreatMapFor(person);
    if (md != ESCAPE_NONE) md = plFreeDirNear(md, 8, beyondMid ? 75 : 50);
    // A callLevel of 2 or more keeps him carrying even after the timer has run out; below it, a
    // failed one-two ends the plan.
    if (p->callLevel < 2 && p->aiPlanTimer == 0) {
        PassLockWord[s] = uint8_t(t);
        const int u = aiPickPassReceiverWith(person, dir, 50, 16384, 0, 2);
        // The one-two is played only if the helper himself has a free lane on to the target.
        // Asking for u above 0 rules out both 0 and negative answers.
        if (u > 0 && laneFree(u, mtPersonAt(u)->angleTo[t], 32, sq(2560))) {
            aiSetPassPlan(person, uint32_t(u), 1, 0);
            WallPassRecord[s][0] = {uint8_t(u), 3, uint8_t(t)};
            return;
        }
        aiSetPlan(person, PLAN_0_NONE);
        return;
    }
    if (md == ESCAPE_NONE) aiSetPlan(person, PLAN_0_NONE);
    else aiSetStickCommand(person, md, 0);
}

void step5(int person, PersonRecord* p) {
    if (aiBallUnderThreat(person)) pass(person, personOf(p->aiTargetPerson));
}

void step4(int person, PersonRecord* p) {
    if (p->runSpeed == 0) {
        if (oppWithin(person, 2048)) aiForcedMove(person, 12);
        aiSetPlanStep(person, 5);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(80));
        // Runs step5 in the same call, so a threat already there as he stops is answered without
        // losing a frame.
        step5(person, p);
    } else if (p->aiPlanTimer == 0) {
        aiForcedMove(person, 7);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(20));
    }
}

bool lastCasePerson(int u) {
    return mtPlayCase->history[0].person == u || mtPlayCase->history[1].person == u;
}

void step17(int person, PersonRecord* p, uint16_t dir) {
    const int s = mtSideOf(p);
    const int t = personOf(p->aiTargetPerson);
    const uint16_t tdir = p->angleTo[t];
    if (aiHoldPassCheck(person, tdir, p->distTo[t]) == 0 && mtAngleDiff(dir, tdir) < 10240) {
        pass(person, t);
        // Starts the 16-frame lock, during which the receiver check below refuses the persons in
        // the first two history entries.
        PassLockTimer[s] = uint8_t(taiFramesToSteps(16));
        return;
    }
    plThreatMapFor(person);
    if (plDirThreat(tdir) < 50) {
        aiSetStickCommand(person, tdir, 0);
        return;
    }
    uint8_t blocked = 0;
    uint16_t cand = plFreeDirAround(person, tdir, &blocked);
    if (aiHolderLevel > 2 && (blocked || taiMarkingTest(person) != 0)) {
        int u;
        // The searches go from narrow to wide and stop at the first non-negative answer; with the
        // turned flag set they start wider, at 12288, and reach 16384.
        if (!aiTurnedFlag[s]) {
            u = aiPickPassReceiver(person, dir, 80, 8192);
            if (u < 0) u = aiPickPassReceiver(person, dir, 80, 12288);
            if (u < 0) u = aiPickPassReceiver(person, p->refDir, 80, 12288);
        } else {
            u = aiPickPassReceiver(person, dir, 80, 12288);
            if (u < 0) u = aiPickPassReceiver(person, dir, 80, 16384);
        }
        if (u >= 0 && !(PassLockTimer[s] && lastCasePerson(u))) {
            aiSetPlanWithStep(person, PLAN_10_TARGET_PASS, 1);
            p->aiTargetPerson = uint32_t(u);
            aiPassChain++;
            return;
        }
    }
    // A missing direction is ruled out first, because turning 65535 would yield an angle that
    // looks real.
    if (aiHolderLevel > 3 && blocked && cand != ESCAPE_NONE) cand = turnToward(cand, dir, 10240);
    aiSetStickCommand(person, cand, 0);
}

void step16(int person, PersonRecord* p, uint16_t dir) {
    if (const int u = aiFindSwitchReceiver(person)) {
        p->aiTargetPerson = uint32_t(u);
        aiSetPlanStep(person, 17);
        step17(person, p, dir);
        // Step 17 runs at once with the fresh target, so the pass can leave in this call.
        return;
    }
    if (aiTryPassInRunDirection(person, dir, 80, 8192)) return;
    if (aiTryPassInRunDirection(person, mtBall->goalwardAngle, 50, 16384)) return;
    aiSetPlan(person, PLAN_1_DRIBBLE);
}

}  // namespace

// Runs the current step once per call. Steps 0 and 2 pick a target and lead to 3, which can go on
// through 4 to 5; 16 leads to 17. The run angle is fetched before the switch, also for the steps
// that do not use it.
void aiPlan14(int person) {
    PersonRecord* p = mtPersonAt(person);
    const uint16_t dir = taiChooseRunAngle(person, 0);
    switch (p->aiPlanStep) {
    case 0: step0(person, p, dir); break;
    case 2: step2(person, p); break;
    case 3: step3(person, p, dir); break;
    case 4: step4(person, p); break;
    case 5: step5(person, p); break;
    case 16: step16(person, p, dir); break;
    case 17: step17(person, p, dir); break;
    default: break;
    }
}
