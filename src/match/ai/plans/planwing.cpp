// Plan 3: a computer ball holder on a wing in the attacked third carries the
// ball toward the goal line or the goal, looks for the cross or the cut-back,
// shields the ball with his back to goal and lays it back, and turns away
// from pressure along the touchline.
#include "match/ai/plans/planwing.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/passsearch.h"     // aiTryForwardPass
#include "match/ai/plans/plancarry.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/boxcount.h"
#include "match/control/queries/areas.h"
#include "match/core/cornertest.h"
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

using namespace plankit;

// Steps 14 and 15 share this array: step 14 stores the direction it chose and step 15 replays it.
// That direction is a multiple of 16384, so the high byte loses nothing: 32768 is kept as 128, and
// 128 * 256 gives 32768 again.
uint8_t aiWingTurnDir[2];

namespace {

constexpr uint32_t kDashBit = 0x800;
// Goes to aiSetStickCommand in place of an angle when step 16 has arrived and the holder already
// stands still.
constexpr uint32_t kNoRun = 65534;
// distTo holds squared distances, so the reach is squared as well.
constexpr uint32_t kLayOffReach2 = 4096u * 4096u;

void run(int person, uint32_t dir, int dash = 0) { aiSetStickCommand(person, dir, dash); }
// The touchline direction of the holder's half.
uint16_t touchlineDir(const PersonRecord* p) { return p->pos[2] < 0.0f ? 16384 : 49152; }
// Bits 0-2 of the byte after ability word H.
uint32_t h2(const PersonRecord* p) {
    // Without a squad record the value is 0, the lowest of the range 0 to 7; chooseHold then leans
    // toward step 11.
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, ABIL_I0_W3) : 0u;
}
// Step 3 asks for more room above this speed, and step 6 waits until the holder has dropped below
// it.
int32_t capSpeedOf(const PersonRecord* p) { return mtTiredSpeed(p, 6400); }

void queueWingPlay(int s, int u) { WallPassRecord[s][0] = {uint8_t(u), 5, 0}; }

// The lay-off backward: only to a team-mate nearer than 4096, who goes on in
// the wing plan. True when it set the pass plan.
bool layOff(int person, PersonRecord* p) {
    // Both searches look straight behind the holder; the 16-bit sum wraps, so facing 40000 gives
    // 7232.
    const int s = mtSideOf(p);
    const uint16_t back = uint16_t(p->facing + 32768);
    int u = aiPickPassReceiver(person, back, 80, 8192);
    if (u > 0 && p->distTo[u] >= kLayOffReach2) {
        // The first pick was too far away. It goes into the side's PassLockWord before the same
        // search runs again; that write is all that changes between the two calls.
        PassLockWord[s] = uint8_t(u);
        u = aiPickPassReceiver(person, back, 80, 8192);
    }
    // The second pick gets the same test, and a distance of exactly 4096 already counts as too
    // far.
    if (u <= 0 || p->distTo[u] >= kLayOffReach2) return false;
    aiSetPassPlan(person, uint32_t(u), 16, 2);
    queueWingPlay(s, u);
    return true;
}

void defaultRun(int person, PersonRecord* p);

// Serves steps 12 and 13, and chooseHold on the call that enters them. With fromTwo the run goes
// directly opposite refDir; otherwise it starts from the goal direction and turns toward that by
// up to 8192, an eighth of a circle.
void shieldRun(int person, PersonRecord* p, bool fromTwo) {
    const uint16_t back = uint16_t(p->refDir + 32768);
    const uint16_t d = fromTwo ? back : turnToward(p->oppGoalDir, back, 8192);
    run(person, d);
    bool blocked = false;
    // The cross is tried only once the timer is out and the way ahead is closed. The blocked
    // result is not used here.
    if (p->aiPlanTimer == 0 && !laneFree(person, d, 32, sq(1536)) && aiWingCrossTry(person, &blocked)) return;
    if (p->actionState == ACT_2_FIRST_TOUCH) return;
    const uint32_t off = mtAngleDiff(p->facing, p->refDir);
    // Facing 5000 off refDir tries the lay-off, 12000 just keeps the run set above, and 20000 goes
    // on to defaultRun. A failed lay-off also leaves the run standing.
    if (off < 16383) {
        if (off <= 8191) layOff(person, p);
        return;
    }
    defaultRun(person, p);
}

void chooseHold(int person, PersonRecord* p, bool fromTwo) {
    // Step 9 needs all three tests to fail. With draws of 0 to 29, a c14 of 80 or more keeps the
    // holder out of step 9, while one of 50 or less gives no help; for g7 those bounds are 100 and
    // 70.
    if (aiHolderLevel >= 3 && !(e28(p) || c14(p) > mtRandom(30) + 50 || g7(p) > mtRandom(30) + 70)) {
        aiSetPlanStep(person, 9);
        return;
    }
    if (aiHolderLevel >= 2 && p->actionState != ACT_2_FIRST_TOUCH &&
        (int32_t(h2(p)) < mtRandom(8) || g7(p) < mtRandom(100))) {
        aiSetPlanStep(person, 11);
        return;
    }
    // The step number remembers fromTwo for later calls. The shield run starts at once, so this
    // call already gives a command.
    aiSetPlanStep(person, fromTwo ? 12 : 13);
    shieldRun(person, p, fromTwo);
}

// The attempts run in order of preference and the first that succeeds ends the call. Only when all
// of them decline does defaultRun choose a direction.
void step1(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    bool blocked = false;
    if (aiTryShotChain(person) || aiTryPassMenu(person, 0)) return;
    if (absZ(p) < 5160.0f && aiTryForwardPass(person)) return;
    // aiWingCrossTry fills blocked before its own early exits, so the value is valid further down
    // even when no cross was made.
    if (aiWingCrossTry(person, &blocked) || aiWingCutBack(person) || aiTryPassByKind(person, 3) ||
        aiDribbleSteer(person))
        return;
    if (someoneHolds() && mtAngleDiff(p->facing, touchlineDir(p)) < 4095) {
        aiSetPlanStep(person, 4);
        return;
    }
    if (aiWingFinishTest(person)) {
        aiSetPlanStep(person, 3);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
        return;
    }
    // A pass toward refDir is looked for only while the goal side is open; its receiver is queued
    // in the same way as in layOff.
    if (!blocked) {
        const int u = aiPickPassReceiver(person, p->refDir, 50, 12288);
        if (u > 0) {
            aiSetPassPlan(person, uint32_t(u), 16, 2);
            queueWingPlay(s, u);
            return;
        }
    }
    defaultRun(person, p);
}

// Returns the first acceptable direction: straight at goal, then that line turned toward
// ownGoalDir by up to 10240 and 18432, then the wing and box lists. A threat of 50 still passes,
// 51 does not. The result can be ESCAPE_NONE, which step 3 handles.
uint16_t finishDir(const PersonRecord* p) {
    if (plDirThreat(p->oppGoalDir) <= 50) return p->oppGoalDir;
    for (const uint32_t most : {10240u, 18432u}) {
        const uint16_t t = turnToward(p->oppGoalDir, p->ownGoalDir, most);
        if (plDirThreat(t) <= 50) return t;
    }
    const uint16_t w = firstFree(wingList(p), aiHolderLevel < 4 ? 4 : 3, {0, 30, 50});
    if (w != ESCAPE_NONE) return w;
    return firstFree(boxList(p), 3, {0, 30, 50});
}

void step3(int person, PersonRecord* p) {
    if (aiTryShotChain(person)) return;
    // The map has to be built before finishDir, which reads its threat values through plDirThreat.
    plThreatMapFor(person);
    const uint16_t dir = finishDir(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    if (BallHolder == person && mtAngleDiff(aim, p->facing) < 8192 && recBoxOccupancyCode(person) != 0 &&
        mtAngleDiff(p->facing, p->oppGoalDir) < 8191) {
        // Better holders accept a closer opponent. At level 3 the distance is 2048, or 3072 when
        // running faster than capSpeedOf.
        int32_t t = aiHolderLevel < 2 ? 3072 : aiHolderLevel == 2 ? 2560 : 2048;
        if (p->runSpeed > capSpeedOf(p)) t += 1024;
        if (!oppWithin(person, t)) {
            if (mtRandom(2) == 0 && absX(p) < 11545.0f) {
                // A holder who is already standing needs no forced move and goes straight to step
                // 6.
                if (p->runSpeed != 0 || p->actionState != ACT_0_STAND) aiForcedMove(person, 7);
                aiSetPlanStep(person, 6);
            } else {
                aiSetPlanStep(person, 4);
            }
            return;
        }
        if (!laneFree(person, p->oppGoalDir, 16, sq(1024)) && p->runSpeed > 4096) aiForcedMove(person, 5);
        aiSetPlanStep(person, 4);
        return;
    }
    if (absZ(p) < 2344.0f) {
        aiSetPlan(person, PLAN_1_DRIBBLE);
        return;
    }
    if (dir != ESCAPE_NONE) {
        if (taiNearGoalTest(person) && mtAngleDiff(dir, p->oppGoalDir) < 8192) aiForcedMove(person, 11);
        else run(person, dir);
    } else if (p->aiPlanTimer == 0) {
        // With no free direction the step waits for the timer. Then a turned side goes directly to
        // the shield run of step 12, while step 5 lets chooseHold decide.
        aiSetPlanWithStep(person, PLAN_3_WING_PLAY, aiTurnedFlag[mtSideOf(p)] ? 12 : 5);
    }
}

void step9(int person, PersonRecord* p) {
    const int other = mtSideOf(p) ^ 1;
    const uint8_t mb = taiSideActivePair[other][0];
    // The value indexes a person, so anything above 23, including 255, is turned away before
    // personOf and the record lookup.
    if (mb == 255 || mb > 23) {
        aiSetPlanStep(person, 3);
        return;
    }
    const int m = personOf(mb);
    const PersonRecord* q = mtPersonAt(m);
    // touchlineDir looks only at the sign of z; for side 1 the result is turned by half a circle,
    // so z below 0 gives 49152 instead of 16384.
    const uint16_t td = uint16_t(touchlineDir(p) + (p->side ? 32768 : 0));
    if (p->distTo[m] > sq(1280) && mtAngleDiff(taiChooseRunAngle(person, 0), td) < 20479 && laneFree(person, td, 32, sq(1792))) {
        aiSetPlanStep(person, 3);
        return;
    }
    if (aiTurnChanceCheck(person)) {
        aiForcedMove(person, 11);
        return;
    }
    // The duel below is only for a marker less than 256 away along x; otherwise the normal run
    // goes on.
    if (std::fabs(p->pos[0] - q->pos[0]) >= 256.0f) return defaultRun(person, p);
    if (mtAngleDiff(p->oppGoalDir, p->angleTo[m]) > 16384) {
        aiSetPlanStep(person, 3);
        return;
    }
    // A standing marker counts as facing the holder, since his moveDir tells nothing then.
    const bool faces = mtAngleDiff(q->moveDir, q->angleTo[person]) < 16384 || q->runSpeed == 0;
    if (faces) {
        if (mtAngleDiff(p->facing, p->oppGoalDir) > 16384) return run(person, p->oppGoalDir);
        // With an opponent between 384 and 1280 away, about 10 calls in 100 go to step 14, 45 to
        // step 4 and 45 set the dash bit. At other distances the split is even between the last
        // two.
        if (mtRandom(10) == 0 && !oppWithin(person, 384) && oppWithin(person, 1280)) {
            aiSetPlanStep(person, 14);
        } else if (mtRandom(2) == 0) {
            aiSetPlanStep(person, 4);
        } else {
            p->kickRequest |= kDashBit;
        }
        return;
    }
    // The marker went past: along the goal line, away from where he stands.
    const uint16_t line = p->side ? 32768 : 0;
    // The sum wraps to 16 bits: for side 1 with the marker ahead, 32768 + 32768 becomes 0.
    run(person, forwardX(q) > forwardX(p) ? uint16_t(line + 32768) : line);
}

void step14(int person, PersonRecord* p) {
    if (p->actionState == ACT_64_DRIBBLE_MOVE) {
        aiSetPlanStep(person, 9);
        return;
    }
    if (mtAngleDiff(taiChooseRunAngle(person, 0), p->oppGoalDir) >= 8192) {
        aiForcedMove(person, 11);
        return;
    }
    // The turn waits until the ball is slower than 769, keeping the dash bit held meanwhile.
    if (mtBall->speed >= 769) {
        p->heldWord = p->aiHeldCmd = kDashBit;
        return;
    }
    // Facing is cut down to a whole quarter and then turned a quarter either way: 20000 becomes
    // 16384, then 32768 or 0. Close to the goal line a choice toward refDir is reversed, which
    // keeps the turn from leading over it.
    uint16_t q = uint16_t((p->facing & 0xC000u) + (mtRandom(2) ? 16384 : 49152));
    if (mtAngleDiff(q, p->refDir) < 16384 && forwardX(p) > 12697.0f) q = uint16_t(q + 32768);
    aiWingTurnDir[mtSideOf(p)] = uint8_t(q >> 8);
    // Three intervals of the length step 15 uses in its modulus, so the turn command can be given
    // up to three times.
    p->aiPlanTimer = uint32_t(3 * taiFramesToSteps(2));
    aiSetPlanStep(person, 15);
    run(person, q);
    p->kickRequest = p->heldWord;
}

// Repeats step 14's turn as separate presses. With an interval of 2 and a timer of 6, the command
// is given at 6, 4 and 2, and both words are cleared at 5, 3 and 1. The signed test treats a timer
// that ran below zero as finished.
void step15(int person, PersonRecord* p) {
    const int every = taiFramesToSteps(2);
    if (int32_t(p->aiPlanTimer) > 0 && !oppWithin(person, 384) &&
        mtCountPlayersInCone(person, p->facing, 16, sq(1280), 2) > 0 && mtBall->speed < 769) {
        // The first test also guards the modulus against a zero interval.
        if (every <= 0 || p->aiPlanTimer % uint32_t(every) == 0) {
            run(person, uint32_t(aiWingTurnDir[mtSideOf(p)]) * 256u);
            p->kickRequest = p->heldWord;
        } else {
            p->heldWord = 0;
            p->kickRequest = 0;
        }
        return;
    }
    aiSetPlanStep(person, 9);
}

void step16(int person, PersonRecord* p) {
    p->aiReactTimer = 0;
    float tx = 13337.0f * mtSideSign(p);
    const float tz = p->pos[2] >= 0.0f ? 8601.0f : -8601.0f;
    // Within 1024 of the target's x the aim moves to halfway: from 12800 toward 13337 it becomes
    // 13068.5, so the approach flattens out.
    if (std::fabs(tx - p->pos[0]) < 1024.0f) tx = (tx + p->pos[0]) / 2.0f;
    const uint16_t pd = uint16_t(mtAngleTo(p->pos[0], p->pos[2], tx, tz));
    const uint16_t aim = taiChooseRunAngle(person, 0);
    // All three lanes must be open, two toward the corner and one along the present run angle;
    // otherwise the ordinary wing play of step 1 takes over.
    if (!laneFree(person, pd, 48, sq(1536)) || !laneFree(person, pd, 64, sq(512)) || !laneFree(person, aim, 32, sq(768))) {
        aiSetPlanStep(person, 1);
        return;
    }
    const double dx = tx - p->pos[0], dz = tz - p->pos[2];
    const bool there = dx * dx + dz * dz < 384.0 * 384.0;
    // Ends the run early when the holder is close to a boundary line and his run angle differs
    // from the corner direction by 3072 or more.
    const bool offLine = someoneHolds() && mtAngleDiff(pd, aim) >= 3072 &&
                         ((absX(p) > 12441.0f && mtAngleDiff(pd, p->refDir) < 12287) ||
                          (absZ(p) > 7705.0f && mtAngleDiff(pd, p->refDir) >= 4096));
    if (offLine || there) {
        if (p->runSpeed == 0) run(person, kNoRun);
        else aiForcedMove(person, 7);
        return;
    }
    run(person, pd);
}

// The common fallback of the steps. It settles on a direction, lets aiWingTurnBlocked trade the
// turn for a cross, and only then gives the run command.
void defaultRun(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    uint16_t dir = ESCAPE_NONE;
    // aiWingRun and the escape choosers below depend on the threat map, so it is built first.
    plThreatMapFor(person);
    switch (aiWingRun(person, &dir)) {
    case 0:
        dir = aiRunOctantDir[s];
        if (dir != ESCAPE_NONE && p->actionState != ACT_2_FIRST_TOUCH && absZ(p) < 7705.0f && absX(p) < 12441.0f) {
            const uint32_t off = mtAngleDiff(p->facing, dir);
            // A turn of between about 113 and 157 degrees is taken in two parts: facing 0 with
            // octant 24576 gives 8192 first. An almost complete reversal is left as it is.
            if (off >= 20481 && off <= 28671) dir = turnToward(dir, p->facing, 16384);
        }
        break;
    case 1: return;
    default:
        if (dir == ESCAPE_NONE) {
            bool blocked = false;
            if (aiWingCrossTry(person, &blocked) || aiWingCutBack(person)) return;
            dir = plChooseEscapeDir(person);
        }
        break;
    }
    // Nothing free was found: try a pass back, then a line between the centre and refDir, the
    // wider one first. plLeastThreatDir is the last resort.
    if (dir == ESCAPE_NONE) {
        if (aiTryPassInRunDirection(person, p->ownGoalDir, 80, 14336)) return;
        const uint16_t centre = uint16_t(mtAngleTo(p->pos[0], p->pos[2], 0.0f, 0.0f));
        const uint16_t wide = turnToward(centre, p->refDir, 16384);
        if (laneFree(person, wide, 28, sq(1536))) {
            dir = wide;
        } else {
            const uint16_t near = turnToward(centre, p->refDir, 8192);
            if (absX(p) < 12441.0f && laneFree(person, near, 28, sq(1536))) dir = near;
        }
        if (dir == ESCAPE_NONE) dir = plLeastThreatDir();
    }
    if (aiWingTurnBlocked(person, dir) || aiWingChooser(person)) return;
    const uint8_t mb = taiSideActivePair[s ^ 1][0];
    if (p->actionState == ACT_3_DRIBBLE && !aiDashFlag[s] && absX(p) < 7705.0f && dir == p->facing && oppWithin(person, 768) &&
        mb != 255)
        dir = turnToward(dir, p->angleTo[personOf(mb)], 8192);
    // aiPlan3 clears the dash flag at its start, so a set flag here comes from a helper that ran
    // during the same call.
    run(person, dir, aiDashFlag[s]);
}

}  // namespace

// Draws at random, so two calls in the same situation can differ. With e28 1, g7 80 and c14 70 the
// score is 30 + 40 + 35 = 105. More people in the box make the test stricter: first a free lane is
// needed, then the score is halved too.
int aiWingFinishTest(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t chance = 30 * int32_t(e28(p)) + g7(p) / 2 + c14(p) / 2;
    if (absZ(p) > 5160.0f && absZ(p) < 12441.0f && absX(p) > 9241.0f) {
        const bool lane = !oppWithin(person, 768) && laneFree(person, p->oppGoalDir, 32, sq(1536));
        switch (recBoxOccupancyCode(person)) {
        case 0: return mtChance(int16_t(chance));
        case 1: return mtChance(int16_t(chance)) && lane;
        default: return laneFree(person, p->oppGoalDir, 32, sq(1536)) && mtChance(int16_t(chance / 2));
        }
    }
    // Here two draws must succeed, the second on c14 and e28 alone.
    if (plInAttackedPenaltyArea(person))
        return mtChance(int16_t(chance)) && mtChance(int16_t(c14(p) + 30 * int32_t(e28(p))));
    return mtRandom(100) < aiInstructionValue(person, 18);
}

int aiWingEnd(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // A running timer keeps the holder in the plan whatever his zone, so the steps that set
    // aiPlanTimer also postpone this exit.
    if (p->aiPlanTimer != 0) return 0;
    const uint8_t role = plGetFieldZone(person);
    if (role == 3 && (absZ(p) <= 5160.0f || (aiTurnedFlag[mtSideOf(p)] && absX(p) < 7193.0f))) {
        aiSetPlanWithStep(person, PLAN_1_DRIBBLE, 2);
        mtPersonAt(person)->aiPlanTimer = uint32_t(taiFramesToSteps(48));
        return 1;
    }
    if ((role == 5 && absZ(p) < 2344.0f) || role < 3 || role > 5) {
        aiSetPlan(person, PLAN_1_DRIBBLE);
        return 1;
    }
    return 0;
}

int aiWingCutBack(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (absZ(p) < 5160.0f || playCaseOpen(p)) return 0;
    // True for a left-footed holder at positive z or a right-footed one at the other side; the
    // turned flag swaps the two.
    bool footHalf = leftFooted(p) == (p->pos[2] > 0.0f);
    if (aiTurnedFlag[mtSideOf(p)]) footHalf = !footHalf;
    const bool set = h2(p) < 7 && mtAngleDiff(p->facing, p->refDir) < 8191 && footHalf;
    // Outside the favoured situation one call in ten still goes on.
    if (!set && mtRandom(10) != 0) return 0;
    if (absX(p) <= 8729.0f || p->ballDist >= 256) return 0;
    // With an open way to goal or a chance to turn there is no reason to go back. The second lane
    // argument grows with c14: 80 gives 37.
    if (laneFree(person, p->oppGoalDir, uint32_t(c14(p) / 16 + 32), sq(1792)) || aiTurnChanceCheck(person) != 0) return 0;
    // A back-heel on the run, else a turn back with the ball.
    if (p->runSpeed > 4096) {
        aiForcedMove(person, 11);
    } else {
        run(person, uint16_t(p->facing + 32768));
        // Step 2 lets chooseHold pick the follow-up after the turn.
        aiSetPlanWithStep(person, PLAN_3_WING_PLAY, 2);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
    }
    return 1;
}

int aiWingCrossTry(int person, bool* goalSideBlocked) {
    const PersonRecord* p = mtPersonAt(person);
    *goalSideBlocked = !laneFree(person, p->oppGoalDir, 32, sq(1536));
    // No cross until the plan has lasted taiFramesToSteps(128); the blocked flag has already been
    // reported by then.
    if (aiPlanAge[mtSideOf(p)] < uint32_t(taiFramesToSteps(128))) return 0;
    switch (p->actionState) {
    case ACT_0_STAND: case ACT_1_RUN: case ACT_2_FIRST_TOUCH: case ACT_5_KICK: case ACT_8_PASS: return 0;
    default: break;
    }
    if (recBoxOccupancyCode(person) == 0 || plGetFieldZone(person) < 4) return 0;
    return taiCrossRelease(person) ? 1 : 0;
}

int aiWingRun(int person, uint16_t* dir) {
    const PersonRecord* p = mtPersonAt(person);
    // In this case dir is left untouched and the caller reads aiRunOctantDir instead.
    if (aiChaseRunAngle(person, 1)) return 0;
    *dir = firstFree(wingList(p), 3, {0, 30, 50});
    return 2;
}

int aiWingTurnBlocked(int person, uint16_t a) {
    const PersonRecord* p = mtPersonAt(person);
    const uint16_t td = touchlineDir(p);
    if (recBoxOccupancyCode(person) == 0 || mtAngleDiff(p->facing, td) >= 18432) return 0;
    // taiCrossRelease comes last because it acts. With the touchline at 16384, a turn to 45000 is
    // 28616 away and tries the cross; one to 30000 does not.
    return mtAngleDiff(a, td) > 24575 && taiCrossRelease(person) ? 1 : 0;
}

// Runs one step per call. aiWingEnd goes first because it may hand the holder to another plan, and
// the step must not act after that. Step changes usually take effect on the next call, and numbers
// without a case fall to defaultRun.
void aiPlan3(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (aiWingEnd(person)) return;
    aiDashFlag[mtSideOf(p)] = 0;
    switch (p->aiPlanStep) {
    case 0: {
        uint32_t step = aiWingFinishTest(person) ? 3 : 1;
        // The corner test overrides the choice made just above.
        if (mtRestartCornerTest(person)) step = 16;
        aiSetPlanStep(person, step);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
        break;
    }
    case 1: step1(person, p); break;
    case 2: chooseHold(person, p, true); break;
    case 5: chooseHold(person, p, false); break;
    case 3: step3(person, p); break;
    case 4:
        if (aiTryPassByKind(person, 4)) break;
        taiTurnStep(person);
        run(person, p->facing);
        break;
    case 6:
        // Nothing happens until the holder is slower than his cap; then the forced move leads into
        // step 7.
        if (p->runSpeed >= capSpeedOf(p)) break;
        aiForcedMove(person, 12);
        aiSetPlanStep(person, 7);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(80));
        break;
    case 7:
        if (aiBallUnderThreat(person)) defaultRun(person, p);
        break;
    case 9: step9(person, p); break;
    case 11:
        if (mtAngleDiff(taiChooseRunAngle(person, 0), p->oppGoalDir) < 8192) {
            if (!layOff(person, p)) aiSetPlanStep(person, 9);
        } else {
            aiForcedMove(person, 11);
        }
        break;
    case 12: shieldRun(person, p, true); break;
    case 13: shieldRun(person, p, false); break;
    case 14: step14(person, p); break;
    case 15: step15(person, p); break;
    case 16: step16(person, p); break;
    default: defaultRun(person, p); break;
    }
}

// The wing chooser of the default wing run never takes over: the run goes on.
int aiWingChooser(int) { return 0; }
