/*
 * Searches for a pass for the computer's ball holder and sets the plan that plays it. The aiTry
 * functions return 1 once a try succeeds and 0 otherwise; aiFindReceiverAhead returns a person and
 * aiPassLaneState a rating of one lane. Some tries go along a direction through tryDir and leave
 * the receiver to the pass option module; others walk the eleven team-mates and test each one.
 * aiTryPassMenu chains several of them: through pass, overlap pass, then the single option tests
 * behind random draws. Persons are numbered 1 to 11 and 12 to 22, so 0 can mean nobody throughout.
 */
#include "match/ai/passsearch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/level.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/core/setup.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/runangle.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/release.h"  // aiSetKickToward
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/holderchecks.h"

using namespace plankit;

namespace {

int32_t a12(const PersonRecord* p) { return rescaled(p, ABIL_D0, 30); }
int32_t a12h(const PersonRecord* p) { return rescaled(p, ABIL_CROSSING, 40); }
// First person number of the holder's side; loops run from here over eleven numbers, 1 to 11 or 12
// to 22.
int firstOf(const PersonRecord* p) { return mtSideOf(p) ? 12 : 1; }
bool usableMate(const PersonRecord* h, int m) {
    return m != h->index && mtPersonIsActive(mtPersonAt(m));
}
// Numbers 1 and 12 are the first of each side and are left out wherever this test is used.
bool outfield(int m) { return m != 1 && m != 12; }
int oppActive(const PersonRecord* p) { return personOf(taiSideActivePair[mtSideOf(p) ^ 1][0]); }
// Squared ranges of the bands; ranges past 65535 square past 32 bits.
uint32_t sq64(int64_t r) {
    // The product is formed in 64 bits and then capped: 65535 squared still fits 32 bits, while
    // 65536 squared is one too many and becomes 0xFFFFFFFF instead of wrapping to 0.
    const uint64_t v = uint64_t(r * r);
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v);
}
// Takes a plain range and squares it for laneFree; a negative width counts as 0, since the cast to
// unsigned would otherwise make it huge.
bool bandClear(int person, uint32_t dir, int32_t w, int64_t r) {
    return laneFree(person, dir, uint32_t(w < 0 ? 0 : w), sq64(r));
}
// Distance over the ground: the height in pos[1] is left out. The result is a plain length, unlike
// distTo, which holds squares.
float dist(const PersonRecord* a, const PersonRecord* b) {
    const float dx = a->pos[0] - b->pos[0], dz = a->pos[2] - b->pos[2];
    return std::sqrt(dx * dx + dz * dz);
}
// The team's pass-tactic level 0..99.
int32_t passTactic(const PersonRecord* p) {
    const SideTacticsRecord& t = SideTactics[p->team & 1];
    return mtBiasPercent(t.runBias, t.runBiasMode);
}
bool beyondRearLine(const PersonRecord* m) { return forwardX(m) > TeamLines[mtSideOf(m) ^ 1].rearLine2 * mtSideSign(m); }
uint32_t runAngle(int person) { return taiChooseRunAngle(person, 0); }
// The third argument ends up as the minimum pass rating and the fourth as the cone angle, so 80,
// 8192 asks for a mate rated 80 in a cone of 8192. Angles count 65536 to the full turn, hence the
// mask.
int tryDir(int person, uint32_t dir, int width, uint32_t range) {
    return aiTryPassInRunDirection(person, dir & 0xFFFFu, width, range);
}
bool stateTwoLate(const PersonRecord* p) { return p->actionState == ACT_2_FIRST_TOUCH && p->actionStep >= 64; }

}  // namespace

// Works in three modes held in m: 0 while the side's take-on flag is set, 1 when it is not, and 2
// for side code 2, which overrides both. The tries run in order and the first success ends the
// search, so moving one changes which pass wins.
int aiTryForwardPass(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    int m = aiTakeOnFlag[s] == 0 ? 1 : 0;
    if (aiSideCode[s] == 2) m = 2;
    const bool f20 = flagBit(p, ABIL_F28_FLAG), f16 = flagBit(p, ABIL_E28_FLAG);
    const bool ownHalf = plFocusInOwnHalfStrict(person) != 0;
    if (p->actionState == ACT_2_FIRST_TOUCH) {
        if (f20 && ownHalf && aiPlanAge[s] < uint32_t(taiFramesToSteps(256))) return 0;
        // This try comes before the playCaseOpen test below, so in mode 2 a first touch with a
        // blocked lane can still be passed on while that case is open.
        if (m == 2 && !bandClear(person, p->refDir, 32, 1024) &&
            tryDir(person, turnToward(p->refDir, runAngle(person), 8192), 80, 8192))
            return 1;
        // With two or more players counted in the cone along ownGoalDir the holder gives up the
        // search here, unless the draw of 5 comes out 0.
        if (!plFocusInOwnHalf(person) && std::fabs(goalLineX(p) - p->pos[0]) > 2047.0f &&
            mtCountPlayersInCone(person, p->ownGoalDir, 32, 0xFFFFFFFFu, 0) >= 2 && mtRandom(5) != 0)
            return 0;
    }
    if (p->actionState == ACT_14_RECEIVE) return 0;
    uint32_t a = runAngle(person);
    if (m == 2) a = turnToward(a, p->oppGoalDir, 8192);
    if (playCaseOpen(p)) return 0;
    // The lane along the run by duty.
    const int duty = p->fieldZone;
    // Both are ranges, not widths: L is the reach of the lane test in modes 1 and 2, W is added to
    // 1024 for the one in modes 0 and 1. A holder in zone 0 at 7000 across gets L 2560 and W 512,
    // which the wide rule then turns into 1024.
    int32_t L = 0, W = 0;
    if (duty == 0) {
        W = 512;
        L = absZ(p) > 6732.5f ? 2560 : absZ(p) > 4488.3335f ? 2048 : 1280;
    } else if (duty == 1) {
        L = 1280;
    } else if (duty == 2) {
        W = absZ(p) > 5160.0f ? 512 : 256;
    }
    // Replaces W rather than adding to it, so it has to stay ahead of the two additions below.
    // With W at 1024 and an opponent in position 15 it grows to 1792, and the lane is tested out
    // to 2816.
    if (duty <= 1 && absZ(p) > 5160.0f) W = 1024;
    if (mtPersonAt(oppActive(p))->formationPos == 15) W += 768;
    if (aiPlanAge[s] > uint32_t(taiFramesToSteps(256))) W += int32_t(aiPlanAge[s]);
    const int role = p->formationPos;
    if (role == 0) L += 1024;
    // The plan count needed rises with the level: at level 3 it must exceed 9. The draw's bound
    // grows with the ability, so a better passer plays this low-rated ball less often.
    if (ownHalf && sidePlanCount[s] > 2 * aiHolderLevel + 3 && mtRandom(a12(p) + 5) == 0 &&
        tryDir(person, mtBall->dir, 20, 8192))
        return 1;
    // The shape alert closes this block to everyone but formation position 0.
    if (!(ShapeAlertFlag && role != 0) && m >= 1) {
        // The ball's own direction and refDir are tried only when the way along the ball is
        // blocked; the try toward goal after it does not depend on that.
        if (!bandClear(person, mtBall->dir, 32, 2048)) {
            if (plFocusBeyond6016(person) && !aiTurnedFlag[s] && mtAngleDiff(p->facing, mtBall->dir) < 16384 &&
                tryDir(person, mtBall->dir, 80, 14336))
                return 1;
            // The cone is 16384, or 18432 when the turned flag is 1.
            if (absZ(p) > 5160.0f && tryDir(person, p->refDir, 80, (8 + aiTurnedFlag[s]) * 2048)) return 1;
        }
        if (tryDir(person, p->oppGoalDir, 80, 12288)) return 1;
        if (role < 24 && bandClear(person, p->refDir, 32, L)) {
            if (tryDir(person, a, mtAngleDiff(p->facing, p->refDir) < 8192 ? 306 : 80, 12288)) return 1;
            if (tryDir(person, a, m == 2 ? 291 : 50, 20480)) return 1;
            if (ownHalf && absZ(p) > 5160.0f && tryDir(person, a, 80, 32768)) return 1;
        }
    }
    if (m == 2) {
        if (!f20 && aiPlanAge[s] > uint32_t(taiFramesToSteps(32)) && mtAngleDiff(p->facing, p->refDir) < 2048 &&
            tryDir(person, a, 80, 12288))
            return 1;
        if (plFocusOwnBeyond3008(person) && mtAngleDiff(a, p->refDir) < 8192 && tryDir(person, p->refDir, 80, 12288)) return 1;
    } else {
        // Holders with either ability keep the ball until the plan is 512 frames old. This return,
        // like the next one, also skips the late tries at the end of the function.
        if ((f16 || f20) && aiPlanAge[s] < uint32_t(taiFramesToSteps(512))) return 0;
        if (!bandClear(person, p->refDir, 48, W + 1024)) return 0;
        const int32_t T = passTactic(p);
        if (mtAngleDiff(a, p->refDir) < 12288) {
            if (tryDir(person, p->refDir, 80, 16384)) return 1;
            // T is at most 99, so the bound stays at 1 or more. At T 50 the draw must fall below
            // 20 out of 50; from T 80 up it cannot miss.
            if (mtRandom(100 - T) < 20 && tryDir(person, p->refDir, 50, 12288)) return 1;
            if (p->plan == PLAN_2_CARRY && tryDir(person, p->refDir, 80, 20480)) return 1;
            if (ownHalf && tryDir(person, p->refDir, 50, 12288)) return 1;
        } else if (!aiTurnedFlag[s] && aiPlanAge[s] > uint32_t(taiFramesToSteps(g7(p) / 2 - 3 * T + 316))) {
            if (tryDir(person, p->refDir, 80, 16384) || tryDir(person, p->refDir, 50, 16384)) return 1;
            if (ownHalf && tryDir(person, turnToward(p->refDir, p->facing, 4096), 80, 16384)) return 1;
        }
    }
    // One of the two quarter-turn directions, chosen by the sign of the holder's z and mirrored by
    // side; a z of exactly 0 falls to the second pair.
    const uint32_t touch = (p->pos[2] * mtSideSign(p) < 0.0f) ? (mtSideOf(p) ? 49152u : 16384u) : (mtSideOf(p) ? 16384u : 49152u);
    if (mtAngleDiff(p->facing, touch) < 20480 && aiPlanAge[s] > uint32_t(taiFramesToSteps(2 * g7(p) + 16)) &&
        mtRandom(g7(p)) < 11 && tryDir(person, touch, 80, 6144))
        return 1;
    // Last resort once the plan is older than 384 frames: a wide cone of 24576, still asking for a
    // rating of 80.
    if (aiPlanAge[s] > uint32_t(taiFramesToSteps(384))) return tryDir(person, p->refDir, 80, 24576);
    return 0;
}

// Looks for a forward mate M while the way along refDir is clear. If M's rating allows it the ball
// goes straight to him; otherwise a third man T is sought who stands at a fitting distance from
// both.
int aiTryLeadPass(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (!someoneHolds() || aiPlan1Busy(person) || SideLeadPlayer[s] != p->index) return 0;
    if (p->fieldZone == 5 && ShapeAlertFlag && !oppWithin(person, 1024)) return 0;
    const uint8_t style = aiSideCode[s];
    if (style != 2 && style != 10 && style != 11) return 0;
    // The level setting counts only when controlByte is 1; everyone else is judged as level 5 and
    // so meets the stricter rating rule below.
    const int L = p->controlByte == 1 ? int(LevelSetting) : 5;
    const bool deep = aiHolderLevel > 2 && plFocusOwnBeyond6016(person);
    const int32_t extra = deep ? 1024 : 0;
    const float sg = mtSideSign(p);
    auto ahead = [&](const PersonRecord* m) {
        // The mate must lead by at least a quarter of the gap across the pitch: one 800 to the
        // side has to be 200 further forward.
        return m->pos[0] * sg >= p->pos[0] * sg + std::fabs(p->pos[2] - m->pos[2]) / 4.0f;
    };
    int M = 0;
    for (int i = firstOf(p); i < firstOf(p) + 11; i++) {
        if (!usableMate(p, i) || !outfield(i)) continue;
        const PersonRecord* m = mtPersonAt(i);
        // 84934656 is 9216 squared, since distTo holds squared distances.
        if (!ahead(m) || oppWithin(i, deep ? 2048 : 1024) || p->distTo[i] >= 84934656u) continue;
        // Three bands, narrower as they reach further, approximate a wedge in front of the holder.
        // They do not depend on the mate, so they admit all candidates or none. M is overwritten
        // on each hit, which leaves the highest number.
        if (bandClear(person, p->refDir, 48, 1024 + extra) && bandClear(person, p->refDir, 32, 1536 + extra) &&
            bandClear(person, p->refDir, 16, 3072 + extra))
            M = i;
    }
    if (!M) return 0;
    const PersonRecord* m = mtPersonAt(M);
    // At level 5 a mate in zone 0 with lane class 0 and rating 60 fails, as zone 0 then needs 80
    // or more; at level 3 the same mate gets the ball directly.
    if ((L < 4 || m->fieldZone != 0 || m->passRating > 79) && (m->laneClass != 0 || m->passRating > 49) &&
        m->passRating > 19) {
        aiSetPlanWithStep(person, PLAN_10_TARGET_PASS, 1);
        p->aiTargetPerson = uint32_t(M);
        return 1;
    }
    int T = 0;
    for (int i = firstOf(p); i < firstOf(p) + 11; i++) {
        if (i == M || !usableMate(p, i) || !outfield(i)) continue;
        const PersonRecord* t = mtPersonAt(i);
        if (!(t->laneClass != 0 || t->passRating > 49) || t->passRating <= 33 || !ahead(t)) continue;
        // T must be 1280 to 9216 from the holder and 1280 to 5568 from M. Again the last match
        // stays.
        const float dh = dist(p, t), dm = dist(m, t);
        if (dh >= 1280.0f && dh <= 9216.0f && dm >= 1280.0f && dm <= 5568.0f) T = i;
    }
    if (!T) return 0;
    // The ball is aimed at T, while the side's wall pass record keeps M beside him.
    WallPassRecord[s][0] = {uint8_t(T), 1, uint8_t(M)};
    aiSetPlanWithStep(person, PLAN_10_TARGET_PASS, 1);
    p->aiTargetPerson = uint32_t(T);
    return 1;
}

// Rates the lanes lying between the goal direction and the mate: 2 when all are free, 0 when one
// is blocked, and 1 when one is blocked but the wider test on the narrow turn is free and no
// opponent is within 1536 of the mate.
int aiPassLaneState(int person, int mate) {
    const PersonRecord* p = mtPersonAt(person);
    const int m = personOf(uint32_t(mate));
    // Adds 512 squared to the squared distance, which lengthens a short lane far more than a long
    // one: 2048 becomes about 2111. The sum is made in 64 bits and capped so that it cannot wrap.
    const uint64_t d2w = uint64_t(p->distTo[m]) + 262144u;
    const uint32_t d2 = d2w > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(d2w);
    const uint32_t to = p->angleTo[m];
    const uint16_t wide = turnToward(p->oppGoalDir, to, 4096), narrow = turnToward(p->oppGoalDir, to, 2048);
    int state = 2;
    // A quarter of the squared distance is half the length, so the wider lane has to be free only
    // over the first half.
    if (!laneFree(person, wide, 8, d2) || !laneFree(person, wide, 12, d2 / 4)) state = 0;
    if (!laneFree(person, narrow, 8, d2)) state = 0;
    if (laneFree(person, narrow, 16, d2) && !oppWithin(m, 1536)) state = state == 0 ? 1 : state;
    return state;
}

// Walks the side from the highest number down and overwrites its choice on each hit, so the lowest
// number that passes every test gets the ball.
int aiTryThroughPass(int person, int flag) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const bool s3 = aiSideCode[s] == 12;
    const int duty = p->fieldZone;
    const bool crowded = !laneFree(person, p->oppGoalDir, 40, sq(2304)) ||
                         mtCountPlayersInCone(person, p->oppGoalDir, 40, p->oppGoalDist2, 1) > 0;
    // An open play case with a holder free to act normally stops the search; a crowded way to goal
    // lifts that if keeperOf's person is more than 3072 away and either flag is set or the zone is
    // neither 3 nor 5.
    const bool open = !playCaseOpen(p) || !plFreeToAct(person) ||
                      (crowded && p->distTo[keeperOf(p)] > sq(3072) && (flag || (duty != 3 && duty != 5)));
    if (!open || aiPlan1Busy(person) || plFocusOwnBeyond3008(person) || aiHolderLevel <= 1) return 0;
    const bool f20b = flagBit(p, ABIL_F29_FLAG), f20c = flagBit(p, ABIL_F30_FLAG);
    if (aiHolderLevel == 2 && !f20b && !mtChance(int16_t(a12(p) + 30 * s3))) return 0;
    const SideTacticsRecord& t = SideTactics[p->team & 1];
    const int32_t q = (int32_t(t.styleA) - int32_t(t.styleB) + 100) / 2;
    int kept = 0, keptLane = 0;
    for (int i = firstOf(p) + 10; i >= firstOf(p); i--) {
        if (!usableMate(p, i)) continue;
        const PersonRecord* m = mtPersonAt(i);
        if (std::fabs(m->pos[0]) > 10137.0f || m->passRating == 0) continue;
        // The draw stands first, so it is made for each mate who gets this far, beyond the rear
        // line or not. A mate beyond it is still kept if he is within 512 of the holder lengthwise
        // and the ball has reached his targetX.
        if (mtChance(int16_t(a12(p) + 20 * (1 + f20b + f20c))) && beyondRearLine(m) &&
            (std::fabs(p->pos[0] - m->pos[0]) > 512.0f || mtBall->pos[0] * mtSideSign(p) < m->targetX * mtSideSign(p)))
            continue;
        if (m->actionState == ACT_24_MOVING || p->distTo[i] > sq(7936)) continue;
        const float dz = std::fabs(p->pos[2] - m->pos[2]), dx = std::fabs(p->pos[0] - m->pos[0]);
        if (dz > 4096.0f && oppWithin(i, int32_t(dz))) continue;
        if (!plFreeToAct(i)) continue;
        const float behind = (p->pos[0] - m->pos[0]) * mtSideSign(p);
        // For a mate who is behind, behind equals dx and beats half of it, so each one is dropped:
        // 400 is more than 200. Mates level with the holder or ahead of him pass.
        if (behind > std::min(dx / 2.0f, 2560.0f)) continue;
        const bool lane = std::fabs(m->pos[2]) > absZ(p) || (absZ(p) < 5160.0f && std::fabs(m->pos[2]) < 5160.0f) ||
                          !laneFree(person, p->refDir, 32, sq(2048)) || !laneFree(person, p->refDir, 48, sq(1536));
        const int n = personOf(m->nearest[mtSideOf(m) ^ 1][0]);
        const PersonRecord* o = mtPersonAt(n);
        const float oppBehind = (m->pos[0] - o->pos[0]) * mtSideSign(m);
        const float od = dist(m, o);
        // A higher q accepts tighter marking. With styleA 70 and styleB 50, q is 60: the nearest
        // opponent must be at least 544 behind the mate or more than 708 away.
        if (!((oppBehind >= float(1024 - 8 * q) || od > float(768 - q)) && lane)) continue;
        const int ls = aiPassLaneState(person, i);
        // A mate facing the other way with an opponent near needs a free lane straight to him,
        // either wide and short or, when the lane state is 0, half as wide and longer.
        if (mtAngleDiff(m->facing, p->facing) > 16384 && od < 2048.0f) {
            const uint32_t to = p->angleTo[i];
            const bool ok = laneFree(person, to, uint32_t((6 - s3) * 8), sq(1024)) ||
                            (ls == 0 && laneFree(person, to, uint32_t((6 - s3) * 4), sq(1536)));
            if (!ok) continue;
        }
        if (!(mtAngleDiff(m->facing, m->refDir) < 16384 || m->runSpeed == 0)) continue;
        kept = i;
        keptLane = ls;
    }
    if (!kept) return 0;
    // The lane state picks the step the pass plan starts with, so keptLane must always belong to
    // the mate in kept.
    aiSetPassPlan(person, uint32_t(kept), keptLane == 0 ? 64 : keptLane == 2 ? 80 : 1, 0);
    return 1;
}

// Also runs from the highest number down, but plays to the first mate who passes, so here the
// highest number wins.
int aiTryOverlapPass(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (playCaseOpen(p) || p->fieldZone == 4) return 0;
    const bool f20b = flagBit(p, ABIL_F29_FLAG);
    const int32_t T = passTactic(p);
    for (int i = firstOf(p) + 10; i >= firstOf(p); i--) {
        if (!usableMate(p, i)) continue;
        const PersonRecord* m = mtPersonAt(i);
        const float dz = std::fabs(p->pos[2] - m->pos[2]);
        if (std::fabs(m->pos[0]) > 11033.0f || dz > 4096.0f) continue;
        // Mates beyond the rear line are considered only by holders below level 3 who lack the
        // ability flag.
        if (!((aiHolderLevel < 3 && !f20b) || !beyondRearLine(m)) || !plFreeToAct(i)) continue;
        // The mate may trail slightly if he is wide: with 2000 between them across the pitch he
        // can be up to 500 behind.
        if (!(forwardX(p) < forwardX(m) + dz / 4.0f)) continue;
        const bool cand = (m->laneClass == 0 && m->passRating > 80) ||
                          ((m->laneClass == 1 || m->laneClass == 4) && m->passRating > 20);
        if (!cand) continue;
        if (mtAngleDiff(p->angleTo[i], p->refDir) >= 14336) continue;
        // Either draw is enough. A pass tactic of 60 gives 60 in 200 for the first, and the mate's
        // instruction value is the chance in 100 for the second.
        if (!(mtRandom(200) < T || mtRandom(100) < aiInstructionValue(i, 3))) continue;
        if (p->distTo[i] >= sq(4096) || dz >= 3072.0f) continue;
        if (!laneFree(person, p->angleTo[i], 16, p->distTo[i])) continue;
        aiSetPassPlan(person, uint32_t(i), 2, 0);
        return 1;
    }
    return 0;
}

int aiTryGiveAndGo(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (playCaseOpen(p) || !someoneHolds() || aiTurnedFlag[s] || p->actionState == ACT_3_DRIBBLE || absX(p) > 8729.0f) return 0;
    // The lane is judged from a point a little off the holder; his x is put back after.
    const float x = p->pos[0];
    // laneFree takes only the person, so the record itself is moved for the test and must be
    // restored before anything can return. With g7 at 60 the shift is 0 to 239 forward, or 256
    // less with the ability flag.
    p->pos[0] = x + float((mtRandom(4 * g7(p)) - 256 * int32_t(flagBit(p, ABIL_E31_FLAG))) * int32_t(mtSideSign(p)));
    const bool clear = laneFree(person, p->refDir, 16, sq(6144));
    p->pos[0] = x;
    // A free lane ends the search: the exchange is meant for a holder whose way is blocked.
    if (clear) return 0;
    const uint32_t saved = p->aiTargetPerson;
    for (int i = firstOf(p); i < firstOf(p) + 11; i++) {
        if (!usableMate(p, i) || !outfield(i)) continue;
        const PersonRecord* m = mtPersonAt(i);
        if (forwardX(m) <= forwardX(p) || taiIsPersonBusy(i) || m->passRating <= 1 || p->distTo[i] >= sq(4096)) continue;
        // The target is written before each test and the old one put back only when all fail; on
        // success the new target stays.
        p->aiTargetPerson = uint32_t(i);
        if (aiOneTwoTest(person, i)) return 1;
    }
    p->aiTargetPerson = saved;
    return 0;
}

// A case that finds nothing breaks rather than returns, so the loose-ball try after the switch
// still gets its chance, also for kinds without a case.
int aiTryPassByKind(int person, int kind) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const bool pc = playCaseOpen(p);
    switch (kind) {
    case 0: {
        if (pc) break;
        if (!(aiPlanAge[s] < uint32_t(taiFramesToSteps(128)) && aiPlanChanged[s] && (a12(p) >= 70 || oppWithin(person, 512))))
            break;
        const uint32_t base = aiTurnedFlag[s] ? mtBall->dir : p->refDir;
        const uint16_t d = turnToward(base, p->facing, 16384);
        if (tryDir(person, d, 80, 10240) || tryDir(person, d, 80, 10240)) return 1;
        break;
    }
    case 1: {
        if (pc || !aiPlanChanged[s] || !plFocusInOwnHalf(person) || ShapeAlertFlag || mtAngleDiff(p->facing, p->refDir) <= 4096 ||
            !oppWithin(person, 1024))
            break;
        for (int32_t off : {0, -8192, 8192, -16384}) {
            // The mask wraps offsets below zero: refDir 4096 with -8192 becomes 61440.
            const uint32_t d = (p->refDir + uint32_t(off)) & 0xFFFFu;
            if (laneFree(person, d, 64, sq(1024)) && tryDir(person, d, 80, 10240)) return 1;
        }
        if (laneFree(person, (p->refDir + 16384u) & 0xFFFFu, 64, sq(1024)) &&
            tryDir(person, (p->refDir + 8192u) & 0xFFFFu, 80, 10240))
            return 1;
        break;
    }
    case 2: {
        if (pc || !plFocusBeyond3008(person) || absZ(p) <= 2344.0f || absX(p) <= 12057.0f ||
            mtAngleDiff(p->facing, mtBall->dir) >= 8192)
            break;
        const int r = aiPickPassReceiver(person, mtBall->dir, 20, 12288);
        // Covers both the -1 for no receiver and 0, which is no person's number.
        if (r <= 0) break;
        const PersonRecord* m = mtPersonAt(r);
        if (std::fabs(m->pos[2]) < 2344.0f && std::fabs(m->pos[0]) > 9241.0f && laneFree(r, m->refDir, 48, sq(1024)) &&
            laneFree(person, p->angleTo[r], 12, p->distTo[r])) {
            aiSetPassPlan(person, uint32_t(r), 1, 0);
            return 1;
        }
        break;
    }
    case 3:
    case 4: {
        if (kind == 3 && pc) break;
        // Kind 4 goes ahead at once, while kind 3 needs a closed play case, a one in ten draw and
        // a strong passer.
        const bool go = kind == 4 || (mtRandom(10) == 0 && (a12(p) > 70 || flagBit(p, ABIL_G28_FLAG) ||
                                                              flagBit(p, ABIL_F28_FLAG) || flagBit(p, ABIL_F29_FLAG)));
        if (!go || !plFocusBeyond8729(person) || absZ(p) <= 2344.0f) break;
        int last = 0;
        for (int i = firstOf(p); i < firstOf(p) + 11; i++) {
            if (!usableMate(p, i)) continue;
            const PersonRecord* m = mtPersonAt(i);
            if (!(m->laneClass == 1 || m->laneClass == 4) || m->passRating <= 19) continue;
            // The mate must be at least 1536 nearer the middle than the holder, so the ball goes
            // inward; the last match is kept.
            if (std::fabs(m->pos[2]) > absZ(p) - 1536.0f || std::fabs(m->pos[0] - p->pos[0]) > 3072.0f ||
                std::fabs(m->pos[0]) < 6732.5f || oppWithin(i, 256) || !laneFree(i, m->refDir, 32, sq(1536)))
                continue;
            last = i;
        }
        if (last) {
            aiSetPassPlan(person, uint32_t(last), 1, 1);
            return 1;
        }
        break;
    }
    default: break;
    }
    // Only for a ball nobody holds, far out to the side, whose predicted position lies nearer the
    // middle again.
    if (!pc && !someoneHolds() && std::fabs(mtBall->pos[2]) > 8473.0f &&
        std::fabs(mtBall->predZ[64]) < std::fabs(mtBall->pos[2]) && absZ(p) > 8729.0f) {
        uint32_t d = p->refDir;
        // Far up the pitch the direction is turned by half a circle, so the ball is played back.
        if (plFocusBeyond8729(person)) d = (d + 32768u) & 0xFFFFu;
        if (p->ballDist >= 256 && p->ballDist <= 1024) {
            // Each try opens the side's pick lock for its one pick.
            PassLockWord[s] = 255;
            if (tryDir(person, d, 20, 10240)) return 1;
            PassLockWord[s] = 255;
            if (tryDir(person, d, 255, 10240)) return 1;
        }
    }
    return 0;
}

int aiTryPassMenu(int person, int flag) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (PassLockTimer[s] || aiHolderLevel == 0) return 0;
    if (aiHolderLevel == 1 && mtChance(int16_t(a12(p) / 10))) return 0;
    // Stands ahead of the lead player test, so a person who is not the side's lead can still play
    // a through pass but nothing further down.
    if (aiTryThroughPass(person, flag)) return 1;
    if (SideLeadPlayer[s] != p->index) return 0;
    const uint8_t style = aiSideCode[s];
    if (style == 3 || style == 6 || style == 13) return 0;
    const bool s3 = style == 12;
    if (p->actionState == ACT_14_RECEIVE) return 0;
    const PersonRecord* o = mtPersonAt(oppActive(p));
    if (p->fieldZone != 5 && forwardX(p) < o->pos[0] * mtSideSign(p) &&
        !laneFree(person, p->refDir, uint32_t(64 - g7(p) / 10), sq(1536)) && playCaseOpen(p) && p->facing == p->refDir)
        return 0;
    if (!someoneHolds()) return 0;
    if (p->actionState == ACT_3_DRIBBLE && mtAngleDiff(p->facing, p->refDir) < 8192) return 0;
    if (aiTryOverlapPass(person)) return 1;
    if (plFocusOwnBeyond3008(person)) return 0;
    // A bound below 1 (a top passer's (99 - A)/5 + 2) is the match core's draw.
    int32_t n = (99 - a12(p)) / 5 + 2;
    // n is the bound of the draws below, so a smaller one means more passes. Ability 49 gives 12;
    // level 5 cuts it to 4, and flag to 2.
    if (s3) {
        n /= 2;
    } else {
        switch (aiHolderLevel) {
        case 0:
        case 1: n *= 2; break;
        case 3: n = n * 2 / 3; break;
        case 4: n /= 2; break;
        case 5: n /= 3; break;
        default: break;
        }
    }
    if (flag) n /= 2;
    const int first = firstOf(p);
    // Sets the pass plan for the highest-numbered mate who passes the test and returns his number,
    // or 0. Because it acts as well as tests, it must stay last in the conditions below, after the
    // draws and position checks.
    auto lastToFirst = [&](bool (*test)(int, int), int step) {
        for (int i = first + 10; i >= first; i--) {
            if (!usableMate(p, i) || !test(person, i)) continue;
            aiSetPassPlan(person, uint32_t(i), uint32_t(step), 0);
            return i;
        }
        return 0;
    };
    if (mtRandom(n) == 0 && absX(p) < 9241.0f && lastToFirst(aiPassOptionThrough, 64)) return 1;
    if (absX(p) > 9241.0f && !playCaseOpen(p)) {
        if (const int m = lastToFirst(aiPassOptionThroughShort, 64)) {
            const PersonRecord* r = mtPersonAt(m);
            const uint32_t g = r->oppGoalDist2, f = mtAngleDiffAbs(r->facing, r->oppGoalDir);
            // The nearer the receiver is to goal, the more his facing may be off: at 28 a receiver
            // 6000 out is recorded, one 7000 out is not.
            if ((g > sq(4096) && g < sq(6144) && f < 32) || (g > sq(4096) && g < sq(8192) && f < 24))
                WallPassRecord[s][0] = {uint8_t(m), 4, 255};
            return 1;
        }
    }
    if (mtRandom(n) == 0 && absX(p) < 9241.0f && lastToFirst(aiPassOptionIntoBox, 64)) return 1;
    if ((!playCaseOpen(p) || mtAngleDiff(p->facing, p->refDir) > 10239) && mtRandom(2 * n) == 0 && p->actionState != ACT_3_DRIBBLE &&
        !stateTwoLate(p) && lastToFirst(aiPassOptionCutBack, 64))
        return 1;
    if ((p->fieldZone != 4 || aiTurnedFlag[s]) && !stateTwoLate(p)) {
        // Unlike lastToFirst this runs upward, so the lowest number wins.
        for (int i = first; i < first + 11; i++) {
            if (!usableMate(p, i) || !aiPassOptionInside(person, i)) continue;
            aiSetPassPlan(person, uint32_t(i), 64, 0);
            return 1;
        }
    }
    // Measured against a draw of 120: styleC 50 and ability 80 give 66, the instruction lifts that
    // to 116, and the styles listed below cut it to a tenth, 11.
    int32_t chance = int32_t(SideTactics[p->team & 1].styleC) + a12h(p) / 5;
    if (mtRandom(60) < aiInstructionValue(person, 1)) chance += 50;
    if (style == 2 || style == 3 || style == 5 || style == 6 || style == 13) chance /= 10;
    if (someoneHolds() && p->actionState != ACT_2_FIRST_TOUCH && p->actionState != ACT_3_DRIBBLE && mtRandom(120) < chance &&
        mtAngleDiff(runAngle(person), p->refDir) < 16384) {
        for (int i = first; i < first + 11; i++) {
            if (!usableMate(p, i)) continue;
            // The kind of ball decides the setter: 1 goes through aiSetKickToward as a lofted
            // kick, 2 becomes an ordinary pass plan.
            const int k = aiPassOptionLong(person, i, flag);
            if (k == 1) aiSetKickToward(person, i, 255, 0x2000);
            if (k == 2) aiSetPassPlan(person, uint32_t(i), 80, 0);
            if (k) return 1;
        }
    }
    return 0;
}

// Returns a receiver without setting a plan. Quality comes before direction: a mate rated 80 is
// sought in ever wider cones before 50 is accepted, and the widest cone is never tried at 50.
int aiFindReceiverAhead(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (playCaseOpen(p) || WallPassRecord[s][0].person == p->index) return 0;
    if (p->behaviour == BEH_12_BALL_PLANS && p->plan == PLAN_13_SHOOTING_APPROACH) return 0;
    for (uint32_t r : {10240u, 20480u, 30720u}) {
        const int m = aiPickPassReceiver(person, p->facing, 80, r);
        if (m > 0) return m;
    }
    for (uint32_t r : {10240u, 20480u}) {
        const int m = aiPickPassReceiver(person, p->facing, 50, r);
        if (m > 0) return m;
    }
    return 0;
}
