// Plan 9: the holder switches play. Each frame the general starters may act,
// then the lane step looks for a receiver on its side (or behind), a long
// ball or a back pass to the keeper; failing those the holder carries the
// ball along a free octant of the lane's list.
#include "match/ai/plans/planswitch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/dribbledir.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plansafety.h"
#include "match/ai/plans/plancarrykit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/runangle.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/clearcheck.h"     // aiCheckCross
#include "match/teamai/holdersit.h"      // aiBallUnderThreat
#include "match/teamai/teamwords.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/holdertries.h"     // taiLobChance, taiTurnStep, taiAttackThirdPass
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease
#include "match/teamai/plansetters.h"

using namespace plancarry;

uint8_t aiWingLane[2];

namespace {

constexpr uint32_t kNone = 255;
constexpr float kWide = 5160.0f;      // the lane edge: about the width of the penalty area
constexpr float kFarWide = 6184.0f;   // past it the lane flips at once
constexpr uint16_t kNoDir = ESCAPE_NONE;
constexpr uint32_t kNoAngle = 65535;  // the release test asked for no direction

uint32_t pick(int person, uint32_t dir, int rating, uint32_t cone) {
    const int u = aiPickPassReceiver(person, dir & 0xFFFFu, rating, cone);
    return u < 0 ? kNone : uint32_t(u);
}

void run(int person, uint16_t dir) { aiSetStickCommand(person, dir, 0); }

// The walk over the ten outfield team-mates when no lane receiver was found:
// any well rated team-mate (the current target only on a 1-in-3 draw), and
// for the short-passing codes a free one near the run aim. True when the
// holder turns to play backward (step 4).
bool walkMates(int person, PersonRecord* p, uint16_t aim, uint32_t* u) {
    const int s = mtSideOf(p);
    const int32_t g7 = rescaled(p, ABIL_RUN_TIMING, 40);
    if (!(aiPlanAge[s] > uint32_t(taiFramesToSteps(g7 + 96)) || oppWithin(person, 1024))) return false;
    bool tight = false;
    const uint8_t code = aiSideCode[s];
    const bool shortCode = code == 1 || code == 2 || code == 3 || code == 10 || code == 11;
    const int first = plSideFirstPerson(person);
    for (int i = first + 1; i <= first + 10; i++) {
        const PersonRecord* m = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(m)) continue;
        if (m->passRating > 1) tight = true;
        if (shortCode && p->distTo[i] < sq(9216) && near(p->angleTo[i], aim, 16384) && recChanceByLevel(i)) *u = uint32_t(i);
        if (m->passRating > 79 && (uint32_t(i) != p->aiTargetPerson || mtRandom(3) == 0)) *u = uint32_t(i);
    }
    if (tight) return false;
    const uint16_t back = uint16_t(p->refDir + 32768);
    if (!laneFree(person, back, 48, sq(2560))) return false;
    if (!laneFree(person, p->refDir, 32, sq(2560)) || !laneFree(person, p->refDir, 48, sq(1792)) ||
        oppWithin(person, 1024)) {
        aiSetPlanStep(person, 4);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(64));
        return true;
    }
    return false;
}

// Step 4: play backward, else carry back along a free octant while the timer
// runs; then plan 1 high up the pitch or near the side's front, else plan 12.
void playBackward(int person, PersonRecord* p, uint16_t aim) {
    const int s = mtSideOf(p);
    uint16_t q = turnToward(p->refDir + 32768u, aim, 16384);
    uint32_t u = pick(person, q, 80, 12288);
    if (u == kNone) u = pick(person, q, 80, 32768);
    if (u != kNone) return aiSetPassPlan(person, u, 1, 1);
    if (aiPlanAge[s] > uint32_t(taiFramesToSteps(128))) {
        q = turnToward(p->refDir + 32768u, aim, 12288);
        u = pick(person, q, 50, 12288);
        if (u != kNone) return aiSetPassPlan(person, u, 1, 1);
    }
    uint16_t c = plFreeDirFromList(person, 2, 5, 0);
    if (c == kNoDir) c = plFreeDirFromList(person, 2, 5, 30);
    if (c != kNoDir && int32_t(p->aiPlanTimer) > 0) return run(person, c);
    const float reach = float((int32_t(taiTeamStrategy[p->team & 1]) + 4) * 768);
    const float dx = p->pos[0] - TeamLines[s].foreLine;
    if (!plFocusOwnBeyond3008(person) || (dx < 0.0f ? -dx : dx) < reach)
        aiSetPlan(person, PLAN_1_DRIBBLE);
    else
        aiSetPlan(person, PLAN_12_ESCAPE);
}

// Steps 2 and 3: the lane on the left (-1) or right (+1) of the heading.
uint32_t laneReceiver(int person, PersonRecord* p, uint16_t aim, int hand) {
    const int s = mtSideOf(p);
    uint32_t u = kNone;
    if (absZ(p) > kWide) u = pick(person, p->refDir, 80, 12288);
    if (u != kNone) return u;
    const uint16_t lane = uint16_t(p->refDir + hand * 16384);
    const uint16_t q = uint16_t(p->refDir - hand * 12288);
    if ((someoneHolds() || !near(aim, lane, 12288)) && !plFocusOwnBeyond8729(person)) {
        u = pick(person, q, 80, 12288);
        if (u == kNone) u = pick(person, q, 50, 8192);
    } else if (aiPlanAge[s] > uint32_t(taiFramesToSteps(rescaled(p, ABIL_RUN_TIMING, 40) * 2 + 128))) {
        u = pick(person, turnToward(p->refDir + 32768u, q, 12288), 50, 12288);
    }
    return u;
}

// Item 7's replacement of an octant toward a blocked lane far off the aim,
// with nobody in the cone beyond it, by the close-opponents list.
uint16_t maybeWiden(int person, uint16_t c, uint16_t aim) {
    if (!laneFree(person, c, 128, sq(1024)) && !someoneHolds() && !near(c, aim, 16385) &&
        mtCountPlayersInCone(person, c, 32, sq(13465), 1) < 1) {
        const uint16_t d = plFreeDirFromList(person, 1, 5, 50);
        if (d != kNoDir) return d;
    }
    return c;
}

// Items 7 to 9: carry along a free octant of the lane's list.
void carry(int person, PersonRecord* p, uint16_t aim) {
    const int s = mtSideOf(p);
    const int f = (flagBit(p, ABIL_E28_FLAG) || flagBit(p, ABIL_F28_FLAG)) ? 1 : 0;
    const int k = p->aiPlanStep == 2 ? 3 : p->aiPlanStep == 3 ? 4 : 1;
    uint16_t c = plFreeDirFromList(person, k, 3 + f, 30);
    if (c == kNoDir) {
        c = plFreeDirFromList(person, k, 5, 30);
        if (c != kNoDir) c = maybeWiden(person, c, aim);
        static constexpr int kTries[3][2] = {{5, 50}, {8, 30}, {8, 50}};
        for (const auto& t : kTries)
            if (c == kNoDir) c = plFreeDirFromList(person, 1, t[0], t[1]);
        if (c == kNoDir) {
            if (oppWithin(person, 1792))
                aiSetPlan(person, (p->runSpeed <= speedCap(p) || aiTurnedFlag[s]) ? 2 : 1);
            else if (taiRunIsRisky(person, kNoAngle))
                aiSetPlan(person, PLAN_12_ESCAPE);
            return;
        }
    } else {
        c = maybeWiden(person, c, aim);
        if (oppWithin(person, 2048)) {
            const uint16_t t = turnToward(c, aim, 16384);
            if (laneFree(person, t, 48, sq(2048))) c = t;
        }
    }
    if (near(c, aim, 6144)) return run(person, c);
    if (near(aim, p->refDir, 8192) && !near(c, p->refDir, 12289)) {
        const uint32_t u = pick(person, aim, 50, 8192);
        if (u != kNone) return aiSetPassPlan(person, u, 1, 2);
    }
    const uint32_t r2 = (someoneHolds() && p->actionState != ACT_14_RECEIVE) ? sq(1536) : sq(2048);
    if (!laneFree(person, c, 32, r2)) {
        const uint16_t d = mainListDir(p, 6 + f, 0);
        if (d != kNoDir) c = d;
    }
    run(person, c);
    if (taiNearGoalTest(person) && aiTurnedFlag[s] && !oppWithin(person, 1024) &&
        laneFree(person, p->oppGoalDir, 32, sq(1536)))
        aiForcedMove(person, 11);
}

}  // namespace

void aiPickWingLane(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const float zs = p->pos[2] * mtSideSign(p);
    uint8_t& lane = aiWingLane[s];
    switch (lane) {
    case 1:
        if (zs < -kFarWide) {
            lane = 0;
            aiSetPlanStep(person, 3);
        } else {
            if (zs < -kWide) lane = 0;
            aiSetPlanStep(person, 2);
        }
        return;
    case 2:
        if (zs > kFarWide) {
            lane = 0;
            aiSetPlanStep(person, 2);
        } else {
            if (zs > kWide) lane = 0;
            aiSetPlanStep(person, 3);
        }
        return;
    case 3: case 4:
        lane = 0;
        aiSetPlanStep(person, 1);
        return;
    default: break;
    }
    if (zs < -kWide) {
        lane = 2;
        aiSetPlanStep(person, 3);
    } else if (zs > kWide) {
        lane = 1;
        aiSetPlanStep(person, 2);
    } else if (near(mtBall->dir, 16384, 8192)) {
        lane = s ? 2 : 1;
        aiSetPlanStep(person, s ? 3 : 2);
    } else if (near(mtBall->dir, 49152, 8192)) {
        lane = s ? 1 : 2;
        aiSetPlanStep(person, s ? 2 : 3);
    }
}

void aiPlan9(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    if (p->aiPlanStep == 0) {
        aiWingLane[s] = 0;
        aiSetPlanStep(person, 1);
        aiPickWingLane(person);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(48));
    }
    // 1-3: the dribble run, a quick stop on a loose ball at his feet, the starters.
    if (absZ(p) < kWide && (aiOpenSpace || aiMoveMemory[s]) && aiDribbleSteer(person)) return;
    if (someoneHolds() && aiPlanAge[s] < mtRateByte && near(aim, p->refDir, 8192) && !oppWithin(person, 3584) &&
        p->ballDist < 256) {
        if (p->actionState == ACT_1_RUN) aiForcedMove(person, 7);
        return;
    }
    if (aiTryPassMenu(person, 0) || aiTryWingRun(person) || aiTryShotChain(person)) return;
    // 4: hand-overs by the state and the zone.
    const uint8_t zone = plGetFieldZone(person);
    if (p->actionState == ACT_3_DRIBBLE && (playCaseSet(p) || aiCaseCountdown)) return aiSetPlan(person, PLAN_1_DRIBBLE);
    if (zone == 4 && (taiCrossRelease(person) || absX(p) > 12057.0f)) return aiSetPlan(person, PLAN_3_WING_PLAY);
    if (zone == 5 && playCaseSet(p)) return aiSetPlan(person, PLAN_1_DRIBBLE);

    // 5: the receiver search.
    const uint8_t code = aiSideCode[s];
    const bool quiet = code >= 4 && code <= 6 && BallHolder != person && !oppWithin(person, 1024);
    if (!quiet) {
        uint32_t u = kNone;
        uint32_t step = p->aiPlanStep;
        if ((step == 1 || step == 5) && p->aiPlanTimer == 0) {
            aiPickWingLane(person);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(48));
            step = p->aiPlanStep;
        }
        if (step == 2) u = laneReceiver(person, p, aim, -1);
        if (step == 3) u = laneReceiver(person, p, aim, +1);
        if (step == 4) return playBackward(person, p, aim);
        if (step == 1 || step == 2 || step == 3 || step == 5) {
            if (oppWithin(person, 1536) && u == kNone) u = pick(person, p->refDir, 50, 12288);
            if (u == kNone) {
                if (!plFocusInOwnHalf(person) || !oppWithin(person, 3072)) {
                    if (walkMates(person, p, aim, &u)) return;
                } else {
                    u = pick(person, turnToward(p->refDir, aim, 8192), 80, 8192);
                    if (u == kNone) u = pick(person, turnToward(p->refDir, aim, 12288), 50, 8192);
                    if (u == kNone && walkMates(person, p, aim, &u)) return;
                }
            }
        }
        if (someoneHolds() && u == kNone) {
            int32_t t2 = flagBit(p, ABIL_F28_FLAG) ? 768 : 512;
            if (flagBit(p, ABIL_F29_FLAG)) t2 += 128;
            if (99 - rescaled(p, ABIL_D0, 30) < 31) t2 += 128;
            if (aiPlanAge[s] > uint32_t(taiFramesToSteps(t2)) && oppWithin(person, 3072))
                u = pick(person, turnToward(p->refDir, aim, 8192), 80, 8192);
        }
        if ((PassLockTimer[s] == 0 || PassLockWord[s] == 255) && u != kNone) return aiSetPassPlan(person, u, 1, 2);
        // A long ball forward when the carry has gone on and a team-mate is up.
        int32_t chance = SideTactics[p->team & 1].styleA;
        if (mtRandom(60) < aiInstructionValue(person, 1)) chance += 50;
        if (aiFindForwardReceiver(person) && aiPlanAge[s] > 2u * mtRateByte && !plFocusBeyond6016(person) &&
            mtRandom(120) < chance)
            return aiSetPlan(person, PLAN_14_FORWARD_BALL);
    }
    // 6: back to the keeper under pressure or after a long carry.
    if ((aiPlanAge[s] > 2u * mtRateByte || oppWithin(person, 768)) && aiBackPassToKeeperCheck(person))
        return aiSetPassPlan(person, uint32_t(plSideFirstPerson(person)), 1, 1);
    carry(person, p, aim);
}
