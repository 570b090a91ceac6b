// Plan 1: the computer ball holder's ordinary dribble. Each frame the step
// (a running mode) first looks for a hand-over (shot, pass, another plan, an
// on-ball move); when nothing takes over the movement block picks a run
// direction and gives it as a run command, with or without dash.
#include <cstdint>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/ai/attackcode.h"
#include "match/ai/dribbledir.h"
#include "match/ai/passtries.h"
#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/passopt.h"    // aiPickPassReceiverWith
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plancarry.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plandribblechecks.h"
#include "match/ai/plans/plandribblekit.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/planhandlers.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/camera/aireads/boxcount.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/control/queries/turnlimit.h"
#include "match/core/ball.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/runangle.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/plansetters.h"
#include "match/teamai/holdertries.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/holdersit.h"

using namespace plan1kit;

namespace {

// Runs the holder's dribble as a set of numbered steps. Each frame a run angle is computed, a
// fresh step 0 is turned into a starting step, and the decision for the current step either hands
// over, changes step, or lets the movement block pick a direction. Most moves end in a common tail
// that gives the run command or switches to the escape plan. The run angle, the threat map and the
// cleared dash flag must be in place before a move reads or sets them, and the step is read afresh
// after the decision.
constexpr uint32_t kNoRun = 65534u;  // a run command with no direction
constexpr int kOpponents = 1;

// A step change with the plan timer loaded (frames at 60 a second).
void stepFor(int person, uint32_t step, int frames) {
    // The timer is written after the step, so the value loaded here is the one that remains.
    aiSetPlanStep(person, step);
    mtPersonAt(person)->aiPlanTimer = uint32_t(taiFramesToSteps(frames));
}
void loadTimer(int person, int frames) { mtPersonAt(person)->aiPlanTimer = uint32_t(taiFramesToSteps(frames)); }

void move(int person, int code) { aiForcedMove(person, code); }
// Already squared, so it must be compared with sq() values.
uint32_t oppKeeperDist2(const PersonRecord* p) { return p->distTo[keeperOf(mtSideOf(p) ^ 1)]; }
// Half a turn is added and the cast wraps it: 40000 becomes 72768 and then 7232.
uint16_t backDir(const PersonRecord* p) { return uint16_t(p->refDir + 32768); }

// --- decision block: true goes on to the movement block -------------------

bool step3Block(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const uint8_t zone = plGetFieldZone(person);
    if (zone == 5 && aiTryShotChain(person)) return false;
    if (aiTryPassMenu(person, 0) || aiTryForcedMove(person)) return false;
    // The run is tested again every frame, and as soon as it no longer holds he falls back to the
    // open dribble.
    if (!aiLongRunCheck(person, 1)) {
        aiSetPlanStep(person, 1);
        return false;
    }
    if (absX(p) > 12057.0f && absZ(p) > 5160.0f) {
        stepFor(person, 6, 48);
        return false;
    }
    // Step 8 shares this block and is kept out, so backing off does not turn into a take-on here.
    if (p->aiPlanStep != 8 && aiDribbleSteer(person)) {
        stepFor(person, 7, 16);
        return false;
    }
    // Second chance for a shot outside zone 5, when the goal is within 4608 or the opposing keeper
    // within 2048.
    if ((p->oppGoalDist2 < sq(4608) || oppKeeperDist2(p) < sq(2048)) && aiTryShotChain(person)) return false;
    const float az = absZ(p);
    // Backing off needs him in a band between 2344 and 3368 from the long axis, turned at least
    // 67.5 degrees from goal, with room both straight back and on the slant behind him.
    if (!playCase(p) && aiOpenSpace == 0 && !aiTurnedFlag[s] && az < 4392.0f && advance(p) > 8217.0f &&
        mtAngleDiff(p->facing, p->oppGoalDir) >= 12289 && freeWithin(person, backDir(p), 48, 1536) &&
        freeWithin(person, turnToward(p->oppGoalDir, backDir(p), 12288), 32, 1792) && az > 2344.0f && az < 3368.0f) {
        stepFor(person, 8, 96);
        return false;
    }
    return true;
}

bool openDribble(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    // The tries stop at the first one that takes the ball, so their order is the priority: the
    // three pass kinds, then the shot.
    if (aiTryPassByKind(person, 0) || aiTryPassByKind(person, 1) || aiTryPassByKind(person, 3) ||
        aiTryShotChain(person))
        return false;
    // An early ball while the pass still travels.
    int early = 0;
    if (BallHolder == 0 && mtBall->possessionCountdown >= taiFramesToSteps(16)) {
        // A reading of 60 gives 30; with the flag and level 3 or more it is 90. Only a failed draw
        // leads to the instruction's own draw.
        const int32_t t = rescaled(p, ABIL_D0, 30) / 2 + (flag(p, ABIL_SHOT_RANGE_FLAG) ? 30 : 0) + (aiHolderLevel >= 3 ? 30 : 0);
        if (mtRandom(100) < t)
            early = 1;
        else
            early = mtRandom(100) < aiInstructionValue(person, 14) ? 1 : 0;
    }
    if (aiTryPassMenu(person, early) || aiTryWingRun(person) || aiTryLeadPass(person)) return false;
    // From here on the first check that holds decides, so an earlier plan or step shuts out the
    // later ones. Each step gets its own time, from 16 frames for the take-on to 128 for the long
    // run.
    if (aiCarryKeepGoing(person)) {
        aiSetPlan(person, PLAN_2_CARRY);
        return false;
    }
    if (aiHoldUpCheck(person) || aiTryForwardPass(person) || aiTryGiveAndGo(person) || aiTryForcedMove(person))
        return false;
    if (taiHoldBallCheck(person)) return stepFor(person, 4, 48), false;
    if (aiDribbleSteer(person)) return stepFor(person, 7, 16), false;
    if (aiLongRunCheck(person, 0)) return stepFor(person, 3, 128), false;
    if (aiCutInsideCheck(person, 0)) return stepFor(person, 2, 48), false;
    if (plFocusBeyond8729(person)) {
        const uint8_t zone = plGetFieldZone(person);
        // In zone 4 the wing plan takes over once he faces within 45 degrees of the across
        // direction, or has simply gone far enough up the pitch.
        if (zone == 4 && (within(p->facing, acrossDir(p), 8192) || absX(p) > 9241.0f)) {
            aiSetPlan(person, PLAN_3_WING_PLAY);
            return false;
        }
        // In zone 5 it takes over only out wide, and only if he is turned away or the way to goal
        // is shut.
        if (zone == 5 && !playCase(p) && absZ(p) > 4221.33f &&
            (aiTurnedFlag[s] || !freeWithin(person, mtBall->goalwardAngle, 32, 1024))) {
            aiSetPlan(person, PLAN_3_WING_PLAY);
            return false;
        }
    }
    return true;
}

bool cuttingIn(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    // Reloaded on each pass through this step, so the time starts again while he keeps cutting in.
    loadTimer(person, 16);
    if (plGetFieldZone(person) == 4 &&
        (!freeWithin(person, aiRunOctantDir[s], 48, 1536) || absX(p) > 11289.0f)) {
        aiSetPlan(person, PLAN_3_WING_PLAY);
        return false;
    }
    // 80 up to the side's middle line and 50 beyond it; the value also serves below as the mark
    // for being behind that line.
    const int w = advance(p) <= mtSideBitSign(p) * TeamLines[s].midLine ? 80 : 50;
    if (aiTryPassInRunDirection(person, p->facing, w, 8192)) return false;
    // A failed check alone does not end the cut. He must also be near the middle, under the case
    // countdown, or turned with an opponent within 1024.
    if (!aiCutInsideCheck(person, 1) &&
        (absZ(p) < 4136.0f || aiCaseCountdown != 0 || (aiTurnedFlag[s] && mtPersonOpponentWithin(person, 1024)))) {
        stepFor(person, 1, 48);
        return false;
    }
    // The pass back toward the own goal is offered only from behind the middle line.
    if (w == 80 && aiTryPassInRunDirection(person, p->ownGoalDir, 80, 8192)) return false;
    return true;
}

bool holding(int person, PersonRecord* p) {
    // Both ways out return false, so the movement block never runs while he holds the ball up in
    // this step.
    if (!taiHoldBallCheck(person)) {
        stepFor(person, 1, 48);
        return false;
    }
    if (p->runSpeed != 0 && BallHolder != 0) move(person, 7);
    return false;
}

bool wideRetreat(int person, PersonRecord* p) {
    if (oppKeeperDist2(p) < sq(2048) && aiTryShotChain(person)) return false;
    if (aiCheckCross(person, 0)) {
        aiSetPlan(person, PLAN_3_WING_PLAY);
        return false;
    }
    // All three must hold to keep going: wide enough, the keeper not close, and zone 4 or higher.
    // Otherwise he returns to the open dribble.
    if (absZ(p) >= 2344.0f && oppKeeperDist2(p) >= sq(1792) && plGetFieldZone(person) >= 4) return true;
    stepFor(person, 1, 48);
    return false;
}

bool takeOn(int person, PersonRecord* p) {
    const uint8_t zone = plGetFieldZone(person);
    if (aiCanOutrunPressure(person)) return move(person, 11), false;
    // While the steering goes on, the step stays and its timer is reloaded; this branch returns
    // false throughout, so no second run command comes from the movement block.
    if (aiDribbleSteer(person)) {
        loadTimer(person, 16);
        if (aiTryShotChain(person)) return false;
        if (zone == 4 && absX(p) > 9241.0f && freeWithin(person, p->oppGoalDir, 32, 1536)) {
            // A crossing reading of 70 gives 7, raised to 27 by the first instruction or 57 by the
            // second. The second is drawn only if the first fails.
            int32_t c = rescaled(p, ABIL_CROSSING, 40) / 10;
            if (mtRandom(100) < aiInstructionValue(person, 1))
                c += 20;
            else if (mtRandom(100) < aiInstructionValue(person, 13))
                c += 50;
            // The chance alone is not enough; there must also be an open lane.
            if (mtChance(int16_t(c)) && recOpenLaneCount(person, 0, nullptr)) {
                aiSetPlanStep(person, 6);
                return false;
            }
        }
        aiTryPassMenu(person, 1);
        return false;
    }
    if (zone == 5 && aiTryShotChain(person)) return false;
    if (aiTryPassMenu(person, 0)) return false;
    // Steering has ended. With the way to goal shut and room behind, he backs off instead of
    // running on.
    if (zone >= 4 && !playCase(p) && aiOpenSpace == 0 && absZ(p) > 2344.0f &&
        !freeWithin(person, p->oppGoalDir, 48, 1536) && freeWithin(person, backDir(p), 48, 1536) &&
        freeWithin(person, turnToward(p->oppGoalDir, backDir(p), 16384), 32, 1792)) {
        stepFor(person, 8, 96);
        return false;
    }
    // Loaded once for whichever of steps 6, 3 or 1 is chosen below.
    loadTimer(person, 48);
    // Both lanes must be free, the narrower one out to 1792 and the wider one out to 1280; one
    // blocked lane sends him to step 6.
    if (zone == 4 && !(freeWithin(person, p->oppGoalDir, 64, 1792) && freeWithin(person, p->oppGoalDir, 80, 1280))) {
        aiSetPlanStep(person, 6);
        return false;
    }
    aiSetPlanStep(person, aiLongRunCheck(person, 0) ? 3 : 1);
    if (zone == 5) aiTryShotChain(person);
    return false;
}

bool backingOff(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const uint8_t zone = plGetFieldZone(person);
    // Zone 5 counts like zone 4 here only when he is turned, wide and close to the goal line.
    if (zone == 4 || (zone == 5 && aiTurnedFlag[s] && absZ(p) >= 2344.0f && absX(p) >= 10649.0f)) {
        if (aiCheckCross(person, 0)) {
            aiSetPlan(person, PLAN_3_WING_PLAY);
            return false;
        }
    }
    if (!playCase(p) && aiTurnedFlag[s]) {
        const int r = aiFinalThirdReceiver(person);
        // Zero or more is a receiver, a negative value means none.
        if (r >= 0) {
            aiPassIntoFinalThird(person, r);
            return false;
        }
    }
    // With no cross or final pass he is judged like a direct run, which can end the retreat by
    // moving to step 1 or 6.
    return step3Block(person, p);
}

bool holdingUp(int person, PersonRecord* p) {
    // Step 0 makes the next call pick a starting step afresh.
    if (actIsTurnMotion(p) && p->runSpeed < 4096 && mtCountOppNearPerson(person, 1536) != 0) {
        aiSetPlanStep(person, 0);
        return false;
    }
    if (mtPersonOpponentWithin(person, 512) && aiTryPassMenu(person, 1)) return false;
    // The tolerated distance grows with the level: level 0 leaves at 1024, level 4 already at
    // 2048.
    if (mtPersonOpponentWithin(person, (int32_t(aiHolderLevel) + 4) * 256)) {
        aiSetPlanStep(person, 0);
        return false;
    }
    // Standing still is fine unless it faces out over a line close by.
    const float x = p->pos[0], z = p->pos[2];
    // Each line is paired with the direction that points out over it: 0 and 32768 along the
    // length, 49152 and 16384 across. Within 67.5 degrees of it counts as facing out.
    const bool facingOut = (x > 11929.0f && within(p->facing, 0, 12288)) ||
                           (x < -11929.0f && within(p->facing, 32768, 12288)) ||
                           (z > 7193.0f && within(p->facing, 49152, 12288)) ||
                           (z < -7193.0f && within(p->facing, 16384, 12288));
    if (!facingOut) {
        // The command carries no direction, and false keeps the movement block from replacing it.
        aiSetStickCommand(person, kNoRun, 0);
        return false;
    }
    // Step 0 with a true result sends this same frame into the open-dribble move, which turns him
    // back into play.
    aiSetPlanStep(person, 0);
    return true;
}

bool settling(int person, PersonRecord* p) {
    if (aiCheckCross(person, 0)) {
        aiSetPlan(person, PLAN_3_WING_PLAY);
        return false;
    }
    if (aiTryShotChain(person) || aiTryPassMenu(person, 0) || aiTryForwardPass(person)) return false;
    // The speed limit falls with tiredness: 6144 when fresh, 4944 at a tiredness of 100. A player
    // still in a turn motion is left alone unless he is turned away.
    if (p->runSpeed > (512 - int32_t(p->tiredness)) * 12 && (aiTurnedFlag[mtSideOf(p)] || !actIsTurnMotion(p))) {
        aiSetPlanStep(person, 0);
        return false;
    }
    return true;
}

bool decide(int person, PersonRecord* p) {
    switch (p->aiPlanStep) {
    case 1: return openDribble(person, p);
    case 2: return cuttingIn(person, p);
    case 3: return step3Block(person, p);
    case 4: return holding(person, p);
    case 6: return wideRetreat(person, p);
    case 7: return takeOn(person, p);
    case 8: return backingOff(person, p);
    case 10: return holdingUp(person, p);
    case 11: return settling(person, p);
    default: return true;  // 5, 9 and any other step
    }
}

// --- movement block --------------------------------------------------------

void runToward(int person, uint32_t dir, int dash) { aiSetStickCommand(person, dir, dash); }

// The common tail: last hand-overs along the chosen direction, the stand
// still rule, the dash and the run command.
void commonTail(int person, PersonRecord* p, uint32_t dir) {
    const int s = mtSideOf(p);
    const uint32_t run = aiPlan1RunAngle;
    // Everything below compares angles, so a missing direction is replaced first by the least
    // threatened one.
    if (dir == kNone) dir = plLeastThreatDir();
    // He faces forward but would have to turn 90 degrees or more off that line, so the ball is
    // offered to others before he gives up the ground.
    if (within(p->facing, p->refDir, 8192) && off(dir, p->refDir) >= 16384) {
        const uint16_t toGoal = mtBall->goalwardAngle;
        if (aiTryPassMenu(person, 1) || aiTryPassInRunDirection(person, toGoal, 80, 14336) ||
            aiTryPassInRunDirection(person, toGoal, 50, 12288))
            return;
    }
    if (plFocusInOwnHalf(person) && off(dir, p->facing) > 16384 && aiTryForwardPass(person)) return;
    if (aiTryCutInShot(person, dir)) return;
    // These checks need a held ball. Below level 3 only turning back is tested; from level 3 a
    // risky run first looks for a back pass and then goes to the escape plan.
    if (BallHolder != 0) {
        if (aiHolderLevel < 3) {
            if (aiTurnBackCheck(person, dir)) return aiSetPlan(person, PLAN_12_ESCAPE);
        } else if (taiRunIsRisky(person, dir)) {
            if (aiTryPassInRunDirection(person, p->ownGoalDir, 80, 16384)) return;
            return aiSetPlan(person, PLAN_12_ESCAPE);
        }
    }
    // Standing still: a loose ball rolling on behind him with chasers at his back.
    uint8_t behind[22];
    const int nBehind = mtListPlayersInArc(person, s ^ 1, uint16_t(p->facing + 32768), 4096, 256, behind);
    const int nFront = mtListPlayersInArc(person, s ^ 1, p->facing, 28672, 256, nullptr);
    // Starts true, so an empty space behind him also passes; only an opponent who is not really
    // chasing spoils it.
    bool allChase = true;
    for (int i = 0; i < nBehind; i++) {
        const PersonRecord* o = mtPersonAt(behind[i]);
        // Chasing means running within 22.5 degrees of his facing and faster than 4352.
        if (mtAngleDiff(taiVectorAngle(o->vel), p->facing) >= 4096 || o->runSpeed <= 4352) allChase = false;
    }
    // Both the run angle and the chosen direction must point at least 135 degrees away from
    // forward, with nobody in front, before he stops and lets the ball come.
    if (aiHolderLevel >= 3 && plGetFieldZone(person) != 4 && off(run, p->refDir) >= 24576 &&
        off(dir, p->refDir) >= 24576 && BallHolder != person && nFront == 0 && allChase &&
        mtAngleDiff(p->angleToBall, mtBall->dir) > 28672 && mtBall->speed > 4352) {
        runToward(person, kNoRun, aiDashFlag[s]);
        return;
    }
    if (aiDashCheck(person, dir)) {
        aiDashFlag[s] = 1;
        // Before dashing he looks up to 45 degrees nearer to goal. If that way has a crowding
        // below 50 he takes it without the dash, so the dash remains for when the goalward way is
        // busier.
        const uint16_t d = turnToward(dir, p->oppGoalDir, 8192);
        if (crowd(d) < 50) {
            dir = d;
            aiDashFlag[s] = 0;
        }
    }
    // Tested on the final direction, since the dash step may just have changed it and a loose ball
    // skipped the earlier test.
    if (!taiRunIsRisky(person, dir)) {
        runToward(person, dir, aiDashFlag[s]);
        return;
    }
    aiSetPlan(person, PLAN_12_ESCAPE);
}

uint32_t chosenDir(int person, const PersonRecord* p) {
    // A zero result means a direction was stored for the side; it is corrected near the lines
    // before use.
    return aiChooseDribbleDir(person) == 0 ? plAdjustDirAtLines(person, aiRunOctantDir[mtSideOf(p)]) : kNone;
}

void moveCuttingIn(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const uint32_t run = aiPlan1RunAngle;
    if (aiSideCode[s] == 13) aiTakeOnFlag[s] = 1;
    uint32_t dir = kNone;
    // Close to the goal line the ordinary search is not the first choice: an across direction
    // competes with one turned 45 degrees back, and the less crowded wins, ties going to the
    // across one.
    if (absX(p) > 10777.0f) {
        const uint32_t d1 = firstOpen(acrossList(p), 3, 30);
        const uint32_t d2 = turnToward(p->refDir, p->ownGoalDir, 8192);
        dir = crowd(d2) < crowd(d1) ? d2 : d1;
    }
    if (dir == kNone) {
        // The limit loosens to 50 only after the stricter searches fail, and the first direction
        // found ends the loop.
        static constexpr int kLimits[3] = {30, 30, 50};
        for (int limit : kLimits)
            if ((dir = firstOpen(centreList(p), 5, limit)) != kNone) break;
        // A turn of 112.5 degrees or more is cut to 90 when that way is not too crowded, so he
        // does not swing right round in one go.
        if (dir != kNone && within(p->facing, p->refDir, 4096) && off(dir, p->facing) >= 20480) {
            const uint16_t d3 = turnToward(p->facing, dir, 16384);
            if (crowd(d3) <= 90) dir = d3;
        }
    }
    if (aiHolderLevel >= 4 && dir != kNone && off(dir, run) >= 14336) {
        const uint32_t a = firstOpen(acrossList(p), 5, 30);
        if (a != kNone) dir = a;
        // Room is judged on the direction and on both neighbours 45 degrees away, so one open gap
        // between two crowded ways is not enough.
        const bool roomy = crowd(dir) <= 50 && crowd(uint16_t(dir - 8192)) <= 50 && crowd(uint16_t(dir + 8192)) <= 50;
        // For a loose ball without room, the run angle is tried, then 45 degrees to either side.
        // If all are crowded the direction stays as it was.
        if (BallHolder == 0 && !roomy) {
            if (crowd(run) < 50)
                dir = run;
            else if (crowd(uint16_t(run - 8192)) < 50)
                dir = uint16_t(run - 8192);
            else if (crowd(uint16_t(run + 8192)) < 50)
                dir = uint16_t(run + 8192);
        }
    }
    if (aiTurnChanceCheck(person) && within(dir, p->oppGoalDir, 8192) && off(p->facing, p->oppGoalDir) > 16384)
        return move(person, 11);
    if (aiHolderLevel >= 4 && p->actionState == ACT_14_RECEIVE && within(p->facing, p->refDir, 8192) &&
        freeWithin(person, p->refDir, 48, 1792))
        dir = p->facing;
    // Turns sharper than 90 degrees are limited before the attack options and the run command use
    // them.
    if (dir != kNone && off(dir, p->facing) > 16384) dir = plLimitTurnDir(person, uint16_t(dir));
    if (aiAttackOptions(person, dir)) return;
    // The direction straight out over the nearer touchline; heading roughly that way, he first
    // tries a pass slanted back from goal.
    const uint32_t outward = p->pos[2] >= 0.0f ? 49152u : 16384u;
    if (within(dir, outward, 12288) &&
        aiTryPassInRunDirection(person, turnToward(p->oppGoalDir, p->ownGoalDir, 8192), 50, 8192))
        return;
    if (dir != kNone) return commonTail(person, p, dir);
    // Reached only without a direction; zone 4 hands over to the wing plan, elsewhere the open
    // dribble starts again.
    if (plGetFieldZone(person) == 4)
        aiSetPlan(person, PLAN_3_WING_PLAY);
    else
        stepFor(person, 1, 48);
}

void moveDirectRun(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const uint32_t run = aiPlan1RunAngle;
    const uint8_t zone = plGetFieldZone(person);
    aiTakeOnFlag[s] = 1;
    uint32_t dir = chosenDir(person, p);
    if (dir == kNone) {
        if (within(p->facing, p->oppGoalDir, 8192) && within(p->facing, p->refDir, 12288)) {
            if (zone == 4 && within(p->facing, p->refDir, 8192)) return move(person, 9);
            if (p->runSpeed > 4096) move(person, 5);
        } else if (aiTurnChanceCheck(person) && aiTurnedFlag[s] && !mtPersonOpponentWithin(person, 768) &&
                   freeWithin(person, p->oppGoalDir, 48, 1280)) {
            return move(person, 11);
        }
        // With the ball held and no direction this move ends here. Only a loose ball goes on with
        // the direction still missing, which the tail end fills in.
        if (BallHolder != 0) {
            if (aiTurnChanceCheck(person) && aiTurnedFlag[s])
                move(person, 11);
            else
                aiSetPlanStep(person, 0);
            return;
        }
    }
    if ((zone == 5 || off(dir, p->refDir) >= 16384) && aiAttackOptions(person, dir)) return;
    const int o = firstOpponent(p);
    const PersonRecord* op = mtPersonAt(o);
    if (!mtPersonOpponentWithin(person, 512) && aiHolderLevel >= 2 && mtChance(int16_t(rescaled(p, ABIL_C14, 40)))) {
        if (op->controlByte == 0 && zone >= 3 && off(p->facing, p->oppGoalDir) >= 8192 && off(dir, p->refDir) >= 16384) {
            // Turned 45 degrees back from the goal line of sight, or 67.5 if that lane is blocked
            // within 512.
            dir = turnToward(p->oppGoalDir, p->ownGoalDir, 8192);
            if (!freeWithin(person, dir, 32, 512)) dir = turnToward(p->oppGoalDir, p->ownGoalDir, 12288);
        }
        const uint32_t d2 = p->distTo[o];
        // Looks 16 frames ahead: about to be wide, running beside his marker within 22.5 degrees,
        // with the marker between 768 and 1152 away.
        if (std::fabs(p->pos[2] + 16.0f * p->vel[1]) > 4648.0f && within(p->facing, op->facing, 4096) &&
            dir != kNone && off(dir, p->oppGoalDir) > 10240 && d2 >= sq(768) && d2 <= sq(1152)) {
            // The target keeps his own length position, so the angle points straight across to the
            // long axis.
            const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], p->pos[0], 0.0f) & 0xFFFFu;
            if (off(a, run) >= 24576 && crowd(dir) <= 75) dir = a;
        }
    }
    if (aiRetreatCheck(person, dir)) return stepFor(person, 8, 96);
    if (!taiIsPersonLocked(o) && absZ(p) < 5160.0f && zone >= 2 && playCase(p) && within(p->facing, p->refDir, 8192)) {
        // The cone widens the more the chosen way leaves forward: 40, then 56, then 64. Exactly
        // one opponent in it, or a way 90 degrees or more off goal, starts the diagonal.
        const uint32_t extra = within(dir, p->refDir, 8192) ? 0 : within(dir, p->refDir, 16384) ? 16 : 24;
        const int n = mtCountPlayersInCone(person, p->refDir, 40 + extra, sq(2560), kOpponents);
        if (n == 1 || off(dir, p->oppGoalDir) >= 16384) return stepFor(person, 9, 24);
    }
    if (!playCase(p) && aiTurnedFlag[s]) return stepFor(person, 1, 48);
    if (aiCanOutrunPressure(person)) return move(person, 11);
    if (dir == kNone) return commonTail(person, p, plLeastThreatDir());
    // Dashes only into a way with no crowding at all and within 45 degrees of his facing. In zone
    // 5 he also leans toward goal if that stays under 60.
    if (aiHolderLevel >= 2 && BallHolder != 0 && crowd(dir) == 0 && within(dir, p->facing, 8192)) {
        aiDashFlag[s] = 1;
        if (zone == 5) {
            const uint16_t d = turnToward(dir, p->oppGoalDir, 8192);
            if (crowd(d) < 60) dir = d;
        }
    }
    commonTail(person, p, dir);
}

void moveWideRetreat(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const uint32_t run = aiPlan1RunAngle;
    // A turned holder skips the central search, so he goes to the attack options and the across
    // list.
    uint32_t d = aiTurnedFlag[s] ? kNone : firstOpen(centreList(p), 4, 30);
    if (d == kNone) {
        if (aiAttackOptions(person, kNone)) return;
        d = firstOpen(acrossList(p), 7, 30);
        if (d == kNone) d = firstOpen(acrossList(p), 7, 50);
        // Nothing open even at the looser limit, so he backs off rather than forcing a way.
        if (d == kNone) return stepFor(person, 8, 96);
    }
    if (within(run, p->refDir, 4096) && !freeWithin(person, p->oppGoalDir, 24, 768)) return stepFor(person, 8, 96);
    if (within(run, p->oppGoalDir, 12288) && off(d, p->oppGoalDir) > 12288 && aiCheckCross(person, 1))
        return aiSetPlan(person, PLAN_3_WING_PLAY);
    if (absZ(p) < 4392.0f && advance(p) > 9241.0f && aiTryCutInShot(person, d)) return;
    // Gives the command directly: the risk, dash and escape tests of the common tail are not
    // applied here.
    runToward(person, d, 0);
}

void moveBackingOff(int person, PersonRecord* p) {
    if (plGetFieldZone(person) == 4 && p->actionState == ACT_3_DRIBBLE) {
        if (mtPersonAt(firstOpponent(p))->actionState == ACT_13_STRIKE && freeWithin(person, p->refDir, 48, 1536))
            return stepFor(person, 6, 48);
    }
    static constexpr int kLimits[2] = {0, 30};
    // Zone 4 starts at the limit of 30; elsewhere a completely free way is looked for first.
    for (int k = plGetFieldZone(person) == 4 ? 1 : 0; k < 2; k++) {
        const uint32_t d = firstOpen(backCentreList(p), 3, kLimits[k]);
        if (d != kNone) return runToward(person, d, 0);
    }
    // With nothing open he goes straight back, so this move ends with a command whenever it does
    // not change step.
    runToward(person, backDir(p), 0);
}

void moveDiagonal(int person, PersonRecord* p) {
    uint32_t dir = kNone;
    if (p->runSpeed > 4096) {
        // Three searches in turn; the last one's answer counts.
        static constexpr int kLimits[3] = {0, 30, 50};
        for (int limit : kLimits) dir = firstOpen(centreList(p), 3, limit);
    }
    if (dir == kNone) {
        if (aiChooseDribbleDir(person) != 0) return void(aiSetPlanStep(person, 0));
        dir = plAdjustDirAtLines(person, aiRunOctantDir[mtSideOf(p)]);
    }
    // Once within 22.5 degrees of the wanted way he is lined up: the direct run begins next frame,
    // while this frame's command is still given below.
    if (within(dir, p->facing, 4096)) aiSetPlanStep(person, 3);
    commonTail(person, p, dir);
}

void moveHoldingUp(int person, PersonRecord* p) {
    if (aiChooseDribbleDir(person) != 0) return void(aiSetPlanStep(person, 0));
    commonTail(person, p, aiRunOctantDir[mtSideOf(p)]);
}

void moveOpen(int person, PersonRecord* p) {
    const uint32_t dir = chosenDir(person, p);
    // Deep in the own third with the chosen way shut: escape instead.
    if (dir != kNone && advance(p) < -9241.0f && !freeWithin(person, dir, 32, 2048)) return aiSetPlan(person, PLAN_12_ESCAPE);
    if (aiAttackOptions(person, dir)) return;
    commonTail(person, p, dir);
}

void movement(int person, PersonRecord* p) {
    plThreatMapFor(person);  // every move reads his own crowding
    // Cleared each frame, so a dash lasts only as long as a move or the tail asks for it again.
    aiDashFlag[mtSideOf(p)] = 0;
    // The step is read again here because the decision may just have set it to 0, which falls to
    // the open dribble.
    switch (p->aiPlanStep) {
    case 2: return moveCuttingIn(person, p);
    case 3: return moveDirectRun(person, p);
    case 6: return moveWideRetreat(person, p);
    case 8: return moveBackingOff(person, p);
    case 9: return moveDiagonal(person, p);
    case 10: case 11: return moveHoldingUp(person, p);
    default: return moveOpen(person, p);
    }
}

}  // namespace

void aiPlanDribble(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    // A fast ball running away from him: keep the held command and follow it.
    if (mtBall->speed > 4096 && p->aiHeldCmd != 0 && aiBallRelativeDirSign(person) > 0) {
        aiReapplyCommand(person);
        aiPlanChanged[s] = 1;
        return;
    }
    // Must precede the decision and the movement, as the moves compare their directions with this
    // frame's angle.
    aiPlan1RunAngle = taiChooseRunAngle(person, 0);
    // Step 0 is a request for a new start, made by the steps above when they give up; it becomes 3
    // for 128 frames or 1 for 16.
    if (p->aiPlanStep == 0) {
        if (aiLongRunCheck(person, 0))
            stepFor(person, 3, 128);
        else
            stepFor(person, 1, 16);
    }
    if (decide(person, p)) movement(person, p);
}
