/*
 * Decides when the man on the ball shoots and hands him the matching plan. aiTryShotChain asks the
 * shot tests in turn, the first yes sets the shooting plan, and if they all decline it tries a
 * pass to a team-mate facing the goal. aiTryCutInShot and aiTryWingRun are separate ways in, with
 * their own conditions. Most answers rest on lanes of a given half width and length being clear,
 * weighed against ratings and random draws. Because the tests draw random numbers as they go,
 * changing their order changes the later draws too.
 */
#include "match/ai/shotrun.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/shot/shotaim.h"
#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/runangle.h"
#include "match/camera/records/playerevents.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/teamai/holderchecks.h"

using namespace plankit;

// Per side, in steps: aiStartWingRun loads it, and while it is not zero aiTryWingRun declines for
// that side.
uint8_t aiLongBallWait[2];

namespace {

// An opponent this near counts as close to the holder.
constexpr int32_t kCloseOpp = 1024;
// Angles run 65536 to the full turn, so 16384 is a quarter turn and these two point in opposite
// directions.
constexpr uint32_t kTouchMinus = 16384, kTouchPlus = 49152;  // toward -z, toward +z
// With the other side's support run locked, a clear band shoots from within
// two thirds of the half's length: a plain length, squared like the goal distance.
constexpr uint32_t kLockedShotRange2 = 80580551u;  // 8976.667 squared, rounded up

// The band toward the attacked goal of half width w, clear to range r.
bool goalBand(int person, int32_t w, int64_t r) {
    const PersonRecord* p = mtPersonAt(person);
    const uint64_t r2 = uint64_t(r * r);  // ranges past 65535 square past 32 bits
    // The width is held at 0 before the cast, since a negative one would turn into a huge unsigned
    // width. The squared range stops at the 32-bit maximum instead of wrapping to a short one.
    return laneFree(person, p->oppGoalDir, uint32_t(w < 0 ? 0 : w), r2 > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(r2));
}
// Like goalBand, but along any direction and with the range already squared by the caller.
bool band2(int person, uint32_t dir, int32_t w, uint64_t r2) {
    return laneFree(person, dir, uint32_t(w < 0 ? 0 : w), r2 > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(r2));
}
int oppActive(const PersonRecord* p) {
    const uint8_t b = taiSideActivePair[mtSideOf(p) ^ 1][0];
    return personOf(b);
}
int otherKeeper(const PersonRecord* p) { return keeperOf(p); }
// The squad's role code of the person's place in the formation.
int roleCode(const PersonRecord* p) { return p->formationPos; }
bool beyondRearLine(const PersonRecord* p) {
    // The line is a plain x, so it takes the side's sign before it is compared with the forward
    // distance. A man exactly level with the line is not beyond it.
    return forwardX(p) > TeamLines[mtSideOf(p) ^ 1].rearLine2 * mtSideSign(p);
}
int32_t wordBits(const PersonRecord* p, AbilityField f) {
    // Without a squad record the ability reads as 0, so callers need no check of their own.
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? int32_t(mtAbilityBits(s->ability, f)) : 0;
}
uint32_t runAngle(int person) { return taiChooseRunAngle(person, 0); }

}  // namespace

// Builds a percentage from ratings, instructions and how crowded the way is, then spends it in two
// distance windows. Each window makes its own mtChance draw, so between 4096 and 6144 from goal a
// holder refused by the first can still pass the second.
int aiShotNow(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const uint32_t a = runAngle(person);
    const int32_t A24 = g7(p), A16m = e7(p);
    int32_t chance = (A24 + A16m) / 2;
    if (mtRandom(60) < aiInstructionValue(person, 1)) chance += 50;
    // The threshold grows with the period: fewer than 3 events at period 0, fewer than 6 at period
    // 1.
    if (recCountTeamEvents(p->team & 1, 0, 10) < 3 * (int(mtPeriod) + 1)) chance += 30;
    // A holder out wide on his stronger foot's touch line shoots by his kick ratings.
    if (wordBits(p, ABIL_OUTSIDE_FOOT) != 7) {
        const bool minusHalf = p->pos[2] < 0.0f;
        // For side 0 a right-footed man suits the minus z half and a left-footed man the plus
        // half; for side 1 it is the other way round.
        const bool suits = (minusHalf == (mtSideOf(p) == 0)) == !leftFooted(p);
        const uint32_t touch = minusHalf ? kTouchMinus : kTouchPlus;
        // Whole-number division from left to right: a chance of 60 with ratings 5 and 3 becomes
        // 300 / 7 = 42, then 126 / 7 = 18.
        if (suits && mtAngleDiff(a, touch) < 12288) chance = chance * wordBits(p, ABIL_OUTSIDE_FOOT) / 7 * wordBits(p, ABIL_WEAK_FOOT) / 7;
    }
    const bool close = oppWithin(person, kCloseOpp);
    // The chance stays whole only with the play case closed, nobody close and both lanes clear,
    // one long and narrow, one short and wide. Otherwise the cuts below stack: 80 falls to 8, then
    // to 0, and the floor lifts it back to 1.
    if (playCaseOpen(p) || close || !(goalBand(person, 32, 3072) && goalBand(person, 64, 1536))) {
        if (playCaseOpen(p) || aiTakeOnFlag[mtSideOf(p)]) chance /= 10;
        const int32_t w = 24 + A16m / 10 - A24 / 10;
        // With A24 at 80 and A16m at 60 the half width is 24 + 6 - 8 = 22 and the range 1700 - 960
        // = 740. The second test reaches 20 * (184 - 80) = 2080. Both cuts are avoided only when
        // the lane is clear to the first range but not to the second.
        const int64_t r = 1700 - 12 * A24;
        if (!band2(person, mtBall->dir, w, uint64_t(r * r))) chance /= 10;
        if (band2(person, mtBall->dir, w, uint64_t(400) * uint64_t((184 - A24) * (184 - A24)))) chance /= 10;
        if (mtAngleDiff(a, p->oppGoalDir) > 12288 && close) chance /= 10;
        if (chance < 1) chance = 1;
    }
    const uint32_t g2 = p->oppGoalDist2;
    if (g2 > sq(4096) && g2 < sq(6144) && mtAngleDiffAbs(p->facing, p->oppGoalDir) < 32 && mtChance(int16_t(chance))) {
        if (TeamShootFlag[p->team & 1] && goalBand(person, 32, 3072) && p->distTo[oppActive(p)] < 147456u) return 1;
        if (beyondRearLine(p) && mtAngleDiff(a, p->refDir) < 16384) {
            if (sidePlanCount[mtSideOf(p)] > 10) return 1;
            // Bounds below 1 are the match core's draw (a strong shooter's 25 - A/4).
            if (mtRandom((A24 + 2) / 3 - 10 * (roleCode(p) < 9) + 53) == 0 && roleCode(p) < 24) return 1;
            // An A24 of 60 gives a bound of 10. The draw stands before the role and age tests, so
            // it is made even when those fail.
            if (mtRandom(25 - A24 / 4) == 0 && roleCode(p) < 24 && aiPlanAge[mtSideOf(p)] < uint32_t(taiFramesToSteps(192)))
                return 1;
        }
    }
    if (g2 > sq(4096) && g2 < sq(8192) && mtAngleDiffAbs(p->facing, p->oppGoalDir) < 24 && mtChance(int16_t(chance))) {
        static const int32_t kWidth[4] = {0, 8, 16, 32};
        // The further he faces away from goal, the wider the lane he needs. A difference of 12000
        // gives step 2 and w = 16: half width 26 must be clear to 64 * 32 = 2048, and half width
        // 42 to 48 * 32 = 1536.
        const uint32_t steps = mtAngleDiff(p->facing, p->oppGoalDir) / 5632;
        const int32_t w = kWidth[steps < 3 ? steps : 3];
        if (band2(person, p->oppGoalDir, w + 10, uint64_t((w + 48) * (w + 48)) * 1024) &&
            band2(person, p->oppGoalDir, 2 * w + 10, uint64_t((w + 32) * (w + 32)) * 1024))
            return 1;
    }
    return 0;
}

int aiShotOnTarget(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (!plFocusBeyond3008(person)) return 0;
    if (p->oppGoalDist2 > sq(6144) && !someoneHolds()) return 0;
    // Beyond about 6668 from goal the shot also needs aiOppKeeperOffLine to agree.
    if (p->oppGoalDist2 > 44467776u && !aiOppKeeperOffLine(person)) return 0;
    int32_t k = (g7(p) + e14(p)) / 2;
    if (flagBit(p, ABIL_F30_FLAG)) k += 30;
    if (aiHolderLevel >= 4) k += 30;
    // The cap keeps w at 9 or less, so the lane's half width, 16 - w, never falls below 7. A k of
    // 75 gives w = 7 and a half width of 9.
    if (k > 99) k = 99;
    const int32_t w = k / 10;
    // With the near lane clear the answer is settled in this block: straight at goal, then at each
    // post, else no.
    if (goalBand(person, 24, 1024)) {
        if (band2(person, p->oppGoalDir, 16 - w, p->oppGoalDist2)) return 1;
        // Toward either post: the post's z offset seen from the holder.
        const float gx = goalLineX(p);
        const int32_t post = actShotPostOffset(person);
        for (int sgn : {1, -1}) {
            const uint16_t d = uint16_t(mtAngleTo(p->pos[0], p->pos[2], gx, float(sgn * post)));
            if (band2(person, d, 16 - w, p->oppGoalDist2)) return 1;
        }
        return 0;
    }
    if (absZ(p) < 1832.0f && forwardX(p) > 8473.0f && !oppWithin(person, 512) && goalBand(person, 16, 2048) &&
        goalBand(person, 32, 1024))
        return 1;
    // Within 1963 of goal, facing it to within 12288 is enough, even with the near lane blocked.
    return p->oppGoalDist2 < 3853369u && mtAngleDiff(p->facing, p->oppGoalDir) < 12288 ? 1 : 0;
}

int aiShotWhenClose(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int kp = otherKeeper(p);
    const PersonRecord* k = mtPersonAt(kp);
    if (k->actionState == GK_145_FEET_DIVE) return 1;  // down at the feet and committed: shoot past him
    const uint32_t a = runAngle(person);
    const int32_t A24 = g7(p);
    // A keeper with the smaller absolute x is nearer the halfway line than the holder, so the
    // holder has already gone past him.
    if ((mtAngleDiff(p->refDir, p->oppGoalDir) < 12288 || mtAngleDiff(a, p->oppGoalDir) < 16384) && std::fabs(k->pos[0]) < absX(p) &&
        plFocusBeyond6016(person) && absZ(p) < 5160.0f)
        return 1;
    const bool close = oppWithin(person, kCloseOpp);
    const uint32_t keeper2 = p->distTo[kp];
    if (!close && goalBand(person, 64 - A24 / 10, 2048)) {
        // A better A24 lets him shoot from further out: at 80 the limit is 7705 - 512 = 7193. The
        // keeper must be within 1792.
        if (absZ(p) < 2856.0f && forwardX(p) > 7705.0f - float(64 * A24 / 10) && keeper2 < 3211264u) return 1;
        if (mtRandom(50 - A24 / 4) == 0 && keeper2 < sq(3072)) {
            const int32_t d = int32_t(mtAngleDiff(p->refDir, p->oppGoalDir));
            // The allowed distance shrinks as his direction turns from goal: 4096 when straight
            // on, 3072 at 8192 off, and 0 at a half turn, so it cannot go negative before
            // squaring.
            const int32_t r = 4096 - d / 8;
            if (p->oppGoalDist2 < uint32_t(r * r)) return 1;
        }
    }
    if (absZ(p) < 4392.0f && forwardX(p) > 8217.0f) {
        if (close && (mtAngleDiff(a, mtBall->dir) < 8192 || !someoneHolds()) && keeper2 < sq(1536)) {
            // A bound below 1 (a top finisher's 10 - A/10) is the match core's draw.
            if (mtRandom(10 - A24 / 10) == 0) return 1;
        }
        if (mtAngleDiff(a, p->oppGoalDir) < 7168) {
            // A narrow lane clear for longer while a wider, shorter one is blocked: there is a gap
            // to shoot through, but it is tight.
            if (goalBand(person, 16, 2048) && !goalBand(person, 48, 1024)) return 1;
            if (goalBand(person, 24, 3072) && !goalBand(person, 64, 1536)) return 1;
            if (mtAngleDiff(p->oppGoalDir, p->refDir) < 6144) return 1;
            if (aiHolderLevel > 2 && close) return 1;
        }
    }
    return SideSupportLock[mtSideOf(p) ^ 1] && goalBand(person, 32, 2048) && p->oppGoalDist2 < kLockedShotRange2 ? 1 : 0;
}

int aiShotInBox(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (mtBall->touchKind != 5) return 0;
    // The ball must be more than 384 away from him. An A24 of 40 passes on draws below 10 out of
    // 18, and from 72 up every draw passes.
    if (absZ(p) < 4392.0f && forwardX(p) > 9241.0f && p->distSqToBall > 147456u &&
        mtAngleDiff(runAngle(person), mtBall->dir) < 8192 && mtRandom(18) < g7(p) / 4)
        return 1;
    return 0;
}

int aiShotByStyle(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (flagBit(p, ABIL_I19_FLAG) && aiCutInCheck(person)) return 1;
    const int other = mtSideOf(p) ^ 1;
    // Unlike the draws in aiShotNow, which need him beyond the rear line, this goes on only while
    // he is short of it.
    if (playCaseOpen(p) || !(forwardX(p) < TeamLines[other].rearLine2 * mtSideSign(p))) return 0;
    const uint32_t a = runAngle(person);
    if (mtAngleDiff(a, p->refDir) >= 16384) return 0;
    const int32_t A24 = g7(p);
    const int32_t b = TeamShootFlag[p->team & 1] || mtRandom(60) < aiInstructionValue(person, 1) ? 10 : 0;
    if (absZ(p) < 1832.0f && forwardX(p) > 8473.0f && p->actionState != ACT_2_FIRST_TOUCH) {
        const int32_t f = flagBit(p, ABIL_F30_FLAG) ? 1 : 0;
        // With the flag set, A24 at 60 and b at 10, the bound is 40 - 20 - 10 = 10.
        if (mtRandom((5 - f) * 10 - A24 / 3 - b) == 0) return 1;
        // 35 - A/4 - b falls below 1 for a strong shooter: the match core's draw.
        if (mtAngleDiff(p->facing, aiRunOctantDir[mtSideOf(p)]) > 16384 && mtRandom(35 - A24 / 4 - b) == 0) return 1;
    }
    return 0;
}

int aiLastPassToAttacker(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (!aiTurnedFlag[s] || WallPassRecord[s][0].person != 255) return 0;
    // The crowding toward goal is the holder's own, of this frame.
    plThreatMapFor(person);
    if (plDirThreat(p->oppGoalDir) <= 74) return 0;
    const int r = aiPickPassReceiverWith(person, p->oppGoalDir, 50, 20480, 1, 1);
    // Index 0 counts as no receiver, just like a negative result.
    if (r <= 0) return 0;
    const PersonRecord* m = mtPersonAt(r);
    // The receiver must be within 6400 of goal and face it to within an eighth of a turn.
    if (m->oppGoalDist2 >= 40960000u || mtAngleDiff(m->facing, m->oppGoalDir) >= 8192) return 0;
    aiSetPassPlan(person, uint32_t(r), 1, 0);
    // Filling the slot also shuts this function for the side, since it starts only while the
    // slot's person is 255.
    WallPassRecord[s][0] = {uint8_t(r), 4, 255};
    return 1;
}

int aiTryShotChain(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const uint32_t a = runAngle(person);
    if (p->actionState == ACT_14_RECEIVE && mtAngleDiff(a, mtBall->dir) > 12288) return 0;
    if (aiTurnedFlag[mtSideOf(p)] && playCaseOpen(p)) return 0;
    if (aiShotNow(person)) {
        // aiShotNow starts the shooting plan at step 5, while the other tests start it at step 0.
        aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 5);
        return 1;
    }
    if (aiShotOnTarget(person) || aiShotWhenClose(person) || aiShotInBox(person) || aiShotByStyle(person)) {
        aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 0);
        return 1;
    }
    return aiLastPassToAttacker(person);
}

int aiTryCutInShot(int person, uint32_t angle) {
    const PersonRecord* p = mtPersonAt(person);
    // 65535 stands for no angle given, so a true direction of that value is also replaced by the
    // way to his own goal.
    if (angle == 65535) angle = p->ownGoalDir;
    const uint32_t f = mtAngleDiff(p->facing, p->oppGoalDir), g = mtAngleDiff(p->oppGoalDir, angle);
    if (!playCaseOpen(p) && goalBand(person, 16, 2048)) return 0;
    const uint32_t g2 = p->oppGoalDist2;
    // Within 5376 of goal, a man facing further off it needs the angle to lie further away too: f
    // = 10000 needs g of at least 8192, f = 15000 at least 24576.
    if (g2 < 28901376u && ((f < 12288 && g >= 8192) || (f < 18432 && g >= 24576))) {
        aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 0);
        return 1;
    }
    if (!aiTakeOnFlag[mtSideOf(p)] && g2 > sq(4096) && g2 < 44302336u && f < 6144 && mtAngleDiff(p->facing, angle) >= 8192 &&
        mtAngleDiffAbs(p->facing, p->refDir) < 24) {
        aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 5);
        return 1;
    }
    return 0;
}

int aiTryWingRun(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint8_t style = aiSideCode[s];
    if (style == 2 || style == 3 || style == 6 || style == 13) return 0;
    if (PassLockTimer[s] || aiLongBallWait[s] || !someoneHolds() || aiHolderLevel <= 1) return 0;
    const uint32_t a = runAngle(person);
    if (!aiRunLaneFree(person) || playCaseOpen(p) || ShapeAlertFlag) return 0;
    // the team's wide-play byte
    const int32_t want = aiInstructionValue(person, 13) / 2 + aiInstructionValue(person, 1) / 2 +
                         SideTactics[p->team & 1].styleC;
    // Instruction values of 60 and 50 with a styleC of 20 make want 30 + 25 + 20 = 75, so draws of
    // 0 to 74 out of 130 go on.
    if (mtRandom(130) >= want || plFocusBeyond8729(person)) return 0;
    const float z = p->pos[2];
    const bool upper = z > 4364.5f, lower = z < -4364.5f;
    // This points across the field, away from his nearer touch line. A man in the middle also gets
    // a value, but the upper or lower test keeps it from being used.
    const uint32_t touch = upper ? kTouchMinus : kTouchPlus;
    bool go = false;
    if (!oppWithin(person, 1024) && (upper || lower) && mtAngleDiff(a, touch) < 16384 && band2(person, touch, 16, sq(2048)))
        go = true;
    // Beyond the line out wide, the bands toward that side's own touch line.
    const uint32_t line = upper ? kTouchPlus : kTouchMinus;
    if (!go && p->actionState != ACT_14_RECEIVE && (upper || lower) && band2(person, line, 32, sq(3072)) &&
        band2(person, line, 48, sq(1792)) && !oppWithin(person, 1280))
        go = true;
    if (!go) return 0;
    aiStartWingRun(person);
    return 1;
}

void aiShotRunReset() { aiLongBallWait[0] = aiLongBallWait[1] = 0; }

// Checks nothing itself: a direct caller skips the gates of aiTryWingRun and restarts the side's
// wait.
void aiStartWingRun(int person) {
    aiSetPlanWithStep(person, PLAN_14_FORWARD_BALL, 16);
    aiLongBallWait[mtSideOf(mtPersonAt(person))] = uint8_t(taiFramesToSteps(255));
}
