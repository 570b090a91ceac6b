/*
 * Weighs the ball's predicted path against the keeper's position, run and stature, and either
 * returns 0, hands a high ball to the retreat, or sets a state and returns 1. Control passes
 * through a chain of early returns: gates, meeting step m, reaction time, reach, side, then e, the
 * angle between his line to the meeting point and the ball's travel. Later steps may overwrite e
 * to steer the choice, so their order matters. The dive fields are written only at the end, when
 * no test is left to fail.
 */
#include "match/actions/keeper/divechoice.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savechoice.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/common/meetaim.h"
#include "match/control/motion/personops.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {
// The squared reach H x k / div, in 64 bits (far reaches pass 32).
int64_t sq(int32_t h, int32_t k, int32_t div) { return (int64_t(h) * k / div) * h * k / div; }
// A height H x k / div above the ground (y negative upward).
float height(int32_t h, int32_t k, int32_t div) { return -float(h * k / div); }
// The nearer of two directions to a third, by the fine difference.
bool nearer(uint32_t to, uint32_t a, uint32_t b) { return mtAngleDiff(to & 0xFFFFu, a & 0xFFFFu) < mtAngleDiff(to & 0xFFFFu, b & 0xFFFFu); }
// The side factor lets one test serve both ends: with a factor of -1, x = 13500 becomes -13500,
// which is below -13465, so the point counts as past his own goal line.
bool behind(const PersonRecord* p, float x) { return x * gkkit::fdir(p) < -gkkit::GOAL_LINE_X; }

}  // namespace

// Distances stay squared, and a smaller y means a higher ball. Reach limits grow with stature: for
// H = 180, sq(H, 432, 180) is 432 * 432 = 186624.
int gkChooseDive(int n, int64_t, int64_t D2, uint32_t c, uint32_t g) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int32_t H = mtStature(p);
    const int f18 = mtPredictStep(F(18)), f18n = mtPredictStep(F(18) + 1);
    const int cls = actAbilityClass24(n);
    // A higher class shortens the reaction; F() gives 0 for a negative count, so a class above 15
    // leaves no delay.
    const float R0 = float(F(15 - cls));
    const int32_t fast = mtTiredSpeed(p, 6400);
    // Gates.
    if (mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && mtAngleDiffAbs(p->angleToBall, b.dir) >= 64 &&
        (BallTouchTimer >= float(F(64)) || b.speed < 12288))
        return 0;
    if (p->motion && p->motion->motionId == 295) return 0;
    if (BallHolder == 0 && BallTouchTimer <= float(F(3))) return 0;
    if (mtDistSqWhole(p->pos[0], p->pos[2], b.predX[f18], b.predZ[f18]) >= 4194304 || p->reaimTimer >= F(15)) return 0;
    const int ai = gkkit::firstActive(1 - (p->side & 1));
    if (!p->gkShotOnTarget && p->runSpeed < mtTiredSpeed(p, 5376) && mtAngleDiffAbs(p->angleTo[ai], c) <= 32 &&
        p->distTo[ai] > 65536u && p->distTo[ai] < p->distSqToBall && b.predY[mtPredictStep(F(16))] > -608.0f)
        return 0;  // an opponent stands in the ball's line, nearer than the ball
    // The meeting frame.
    int m = F(18);
    // Soon after the touch, an earlier meeting step is sought: the ball reaching a goal line or,
    // for a shot on target, the line to its next point lying nearer to c than the line to this
    // one. Without a hit m stays F(18).
    if (BallTouchTimer < R0) {
        for (int k = F(4); k < F(18); ++k) {
            const int i = mtPredictStep(k);
            if (std::fabs(b.predX[i]) >= gkkit::GOAL_LINE_X) {
                m = k;
                break;
            }
            if (p->gkShotOnTarget && mtAngleDiffAbs(g, b.dir) > 79 && mtAngleDiffAbs(p->facing, b.dir) > 63) {
                const float px = p->pos[0] + p->vel[0] * float(k), pz = p->pos[2] + p->vel[1] * float(k);
                const uint32_t first = mtAngleTo(px, pz, b.predX[i], b.predZ[i]);
                const uint32_t next = mtAngleToPoint(p, b.predX[mtPredictStep(k + 1)], b.predZ[mtPredictStep(k + 1)]);
                if (mtAngleDiffAbs(first, b.dir) <= 63 && nearer(c, next, first)) {
                    m = k;
                    break;
                }
            }
        }
    } else if (std::fabs(b.predX[f18n]) > gkkit::GOAL_LINE_X) {
        for (int k = F(4); k <= F(18); ++k)
            if (std::fabs(b.predX[mtPredictStep(k)]) >= gkkit::GOAL_LINE_X) {
                m = k;
                break;
            }
    }
    // If steps equal frames, a meeting at step 9 is given up and one at step 10 goes on.
    if (m < F(18) - F(8)) return 0;
    const int mi = mtPredictStep(m), mn = mtPredictStep(m + 1);
    const float Xx = b.predX[mi], Xy = b.predY[mi], Xz = b.predZ[mi];
    const int64_t dm = mtDistSqWhole(p->pos[0], p->pos[2], Xx, Xz);
    const uint32_t am = mtAngleToPoint(p, Xx, Xz);
    // Reaction and reach.
    float R = R0;
    // Running towards the meeting point shortens the reaction, running elsewhere lengthens it. In
    // whole steps, R0 = 12 becomes 8 or 17.
    if (p->runSpeed >= 1536) R = mtAngleDiffAbs(p->moveDir, am) <= 32 ? float(int(R0) * 7 / 10) : float(int(R0) * 10 / 7);
    if (!(BallTouchTimer > R)) return 0;
    // This must precede the reach tests, which would turn away a high ball before the retreat is
    // tried. For H = 180 the limit is -692, so a ball at -700 goes there.
    if (Xy < height(H, 704, 183)) return gkTryRetreatLob(n, am);
    if (dm < sq(H, 432, 180) || b.speed < 6144) return 0;
    if (std::fabs(Xx) >= 13449.0f && std::fabs(p->pos[2]) < 939.0f && std::fabs(Xz) > 939.0f &&
        std::fabs(p->pos[0]) < std::fabs(Xx))
        return 0;  // wide, behind him
    if (b.speed < 16384 && (dm > sq(H, 656, 180) || Xy < height(H, 600, 183)) && p->runSpeed >= fast &&
        std::fabs(Xx) < gkkit::GOAL_LINE_X)
        return 0;
    if (dm > sq(H, 640, 183) && p->targetX * gkkit::fdir(p) < -13337.0f) return 0;
    // Read at F(18) even when m is earlier, so y18 can differ from Xy; the later height tests and
    // the kind of dive rest on y18.
    const float y18 = b.predY[f18];
    if (!p->gkShotOnTarget || b.speed < 8192) {
        // An on-target shot of at least 8192 skips these limits, but beyond the longer reach below
        // it ends in the watching state or in 0, never in a dive.
        if (dm > sq(H, 656, 180) || y18 < height(H, 592, 180) || BallTouchTimer < float(F(16))) return 0;
    } else if (dm > sq(H, 1024, 183)) {
        const uint32_t off = mtAngleDiffAbs(b.dir, am);
        if (!(BallTouchTimer >= float(F(32)) && mtAngleDiffAbs(p->facing, p->refDir) <= 48 && p->ballDist > 1024 &&
              mtAngleDiffAbs(b.dir, g) >= 80 && off >= 40 && off <= 56 && p->runSpeed <= fast))
            return 0;
        p->actionState = GK_150_WATCH_BALL;
        p->actionStep = 0;
        return 1;
    }
    // Side and direction.
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(am, p->moveDir) >= 48) return 0;
    // The side comes from which way am lies from g. When both nearly agree with his facing, that
    // difference says little, so the own goal's direction replaces g and the subtraction turns
    // round.
    const uint16_t v = mtAngleDiffAbs(g, am) <= 16 && mtAngleDiffAbs(p->facing, am) <= 16 && mtAngleDiffAbs(b.dir, am) <= 48
                           ? uint16_t(plGetOwnGoalDir(n) - am)
                           : uint16_t(am - g);
    const int side = v <= 32768 ? 1 : 0;
    // A quarter turn off the line to the meeting point, wrapped to 16 bits: am = 10000 with side 1
    // gives 59152.
    const uint16_t diveDir = uint16_t(side ? am - 16384 : am + 16384);
    if (mtAngleDiffAbs(p->facing, diveDir) >= 80) return 0;
    // The cap of 48 is relied on below: setting e to 49 always puts it past r.
    const int32_t r = std::min<int32_t>(kpDiveAim(n, side, F(18)), 48);
    uint32_t e = mtAngleDiffAbs(am, b.dir);
    const bool old = BallTouchTimer >= float(F(80)) && b.speed < 16384;
    uint32_t L = old ? uint32_t(p->runSpeed / 512 + 64)
                     : (b.predX[mn] * gkkit::fdir(p) < -13433.0f ? 72u : 64u);
    if (e > L) return 0;
    const uint32_t e1 = mtAngleDiffAbs(b.dir, mtAngleTo(p->pos[0] + p->vel[0], p->pos[2] + p->vel[1], b.predX[f18n], b.predZ[f18n]));
    if (!p->gkShotOnTarget && mtAngleDiffAbs(g, b.dir) <= 64 && (int32_t(e) < r || e < 48)) return 0;
    const uint32_t L2 = old ? uint32_t(p->runSpeed / 192 + 63) : 63u;
    // Even at a wide angle he holds back if he is slow, if the ball is nearer one step later (D2 <
    // dm), or if it is high.
    if (e >= L2 && int32_t(e1) > r + 2 && e1 > 50 && D2 < sq(H, 832, 180) && (D2 > sq(H, 432, 180) || y18 < height(H, 592, 180)) &&
        std::fabs(b.predX[f18n]) < gkkit::GOAL_LINE_X) {
        if (p->runSpeed < fast / 2 || D2 < dm || y18 < height(H, 592, 180)) return 0;
    }
    if (behind(p, b.predX[f18n]) && mtAngleDiffAbs(am, b.dir) <= 32 && y18 < -496.0f) return 0;
    // Adjustments of e.
    if (p->gkShotOnTarget && p->runSpeed > mtTiredSpeed(p, 4352) && dm < 589824 && dm > sq(H, 512, 180) &&
        mtAngleDiffAbs(g, b.dir) <= 32) {
        const int i8 = mtPredictStep(F(18) + 8);
        if (BallTouchTimer > R0 && e < 33 && behind(p, b.predX[i8]) && b.predY[i8] > -688.0f &&
            b.predX[f18n] * gkkit::fdir(p) > -13849.0f)
            e = uint32_t(std::max<int32_t>(r + 1, 49));
    }
    const uint32_t e3 = mtAngleDiffAbs(am, p->moveDir);
    const uint32_t a2 = mtAngleToPoint(p, b.predX[mn], b.predZ[mn]);
    // His run already points closer to the ball's next point than to the meeting point, so no dive
    // is chosen; the next test is the reverse case and forces one.
    if (mtAngleDiffAbs(p->facing, p->moveDir) <= 16 && p->runSpeed > mtTiredSpeed(p, 4352) && e3 > 15 && nearer(p->moveDir, a2, am))
        return 0;
    if (p->runSpeed > mtTiredSpeed(p, 3840) && e3 < 17 && e > 15 && nearer(p->moveDir, am, a2) &&
        (b.predY[0] < height(H, 592, 180) || mtAngleDiffAbs(am, g) <= 80) && mtAngleDiffAbs(p->moveDir, b.dir) > 24)
        e = 49;
    if (p->gkShotOnTarget && behind(p, b.predX[f18n]) && (b.speed < 12288 || mtAngleDiffAbs(g, b.dir) <= 48)) e = 49;
    // Choice.
    bool dive = false;
    // An angle below r leads to watching or to the fallback test below, as do angles from r to 47.
    // From 48 the upper limit grows with speed: a run of 1920 allows 1920 / 192 + 64 = 74.
    if (int32_t(e) < r) {
        const uint32_t off = mtAngleDiffAbs(b.dir, g);
        if (dm > sq(H, 1152, 180) && mtAngleDiffAbs(p->facing, p->refDir) <= 48 && p->runSpeed <= fast && p->ballDist > 1024 &&
            off >= 72 && off <= 96 && mtAngleDiffAbs(b.dir, am) <= 56) {
            p->actionState = GK_150_WATCH_BALL;
            p->actionStep = 0;
            return 1;
        }
    } else if (e >= 48 && int32_t(e) <= p->runSpeed / 192 + 64) {
        dive = true;
    }
    // Failing the angle test is not final: a fast run along the ball's path towards an on-target
    // shot still goes on to a dive.
    if (!dive) {
        if (mtAngleDiffAbs(p->moveDir, b.dir) > 48 || mtAngleDiffAbs(g, b.dir) > 112 || p->runSpeed <= mtTiredSpeed(p, 4352) ||
            !p->gkShotOnTarget || D2 <= sq(H, 640, 183))
            return 0;
    }
    {
        const uint32_t off = mtAngleDiffAbs(b.dir, g);
        if (dm > sq(H, 896, 180) && off >= 72 && off <= 96 && mtAngleDiffAbs(p->facing, p->refDir) <= 48 && p->ballDist > 1024 &&
            mtAngleDiffAbs(b.dir, am) <= 56 && p->runSpeed < fast) {
            // A ball at or above the low-dive height keeps him watching up to eight frames longer;
            // once the touch timer reaches w, the dive goes ahead.
            const float w = float(y18 <= height(H, 176, 180) ? F(28 - cls) : F(20 - cls));
            if (BallTouchTimer < w) {
                p->actionState = GK_150_WATCH_BALL;
                p->actionStep = 0;
                return 1;
            }
        }
    }
    if (y18 <= height(H, 476, 180) && BallTouchTimer < float(F(12 - cls))) return 0;
    p->stateTimer = uint8_t(aiReactionFrames(n));
    p->touchMode = 0;
    p->wantDir = diveDir;
    // am - wantDir wraps to 16384 for side 1 and 49152 for side 0, so the recomputed value agrees
    // with side.
    p->gkDiveSide = mtAngleDiffAbs(b.dir, am) <= 16 ? (uint16_t(am - p->wantDir) <= 32768 ? 1 : 0) : uint8_t(side);
    p->gkTargetX = int16_t(std::trunc(Xx));
    p->gkTargetHeight = int16_t(std::trunc(y18));
    p->gkTargetZ = int32_t(std::trunc(Xz));
    p->gkBallTouched = 0;
    p->gkQuickStart = 0;
    // By the ball's height at the meeting frame.
    p->actionState = y18 > height(H, 176, 180) ? GK_143_DIVE_LOW : y18 >= height(H, 476, 180) ? GK_141_DIVE_MID : GK_142_DIVE_HIGH;
    p->actionStep = 0;
    return 1;
}
