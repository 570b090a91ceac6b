/*
 * Picks the keeper's close block and stores it for the state that will play it. gkChooseBlock
 * tries the quick block, the body block, the low block and the block save in that order, and the
 * first that fits writes the meeting point, motion and state and returns 1. The ball's predicted
 * path at frame 18 drives nearly all tests. The block save writes the meeting point before its
 * last tests, so a 0 from there can leave the target fields changed.
 */
#include "match/actions/keeper/blockchoice.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/routines.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savechoice.h"
#include "match/actions/common/meetaim.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int kQuickBlock = 612, kBodyBlock = 437, kLowBlock = 610, kBlockSave = 939, kBlockSaveAlt = 942;

void meetAt(PersonRecord* p, int f) {
    const BallRecord& b = *mtBall;
    p->gkTargetX = int16_t(std::trunc(b.predX[f]));
    p->gkTargetHeight = int16_t(std::trunc(b.predY[f]));
    p->gkTargetZ = int32_t(std::trunc(b.predZ[f]));
    p->touchMode = 0;
}
// Step 0 makes the state's handler run its first step on its next call. Returning 1 lets the
// chooser hand the result straight on.
int setSave(PersonRecord* p, uint8_t state, int motion) {
    p->gkSaveMotion = uint16_t(motion);
    p->actionState = state;
    p->actionStep = 0;
    return 1;
}
// Adding 32768 is half a turn and the cast wraps it: 40000 becomes 7232.
uint16_t reversedToward(uint32_t ballDir, uint32_t c, uint32_t step) {
    return uint16_t(mtAngleApproach(c & 0xFFFFu, uint16_t(ballDir + 32768), step));
}

}  // namespace

int actInFallMotion(int n) {
    const PersonRecord* p = mtPersonAt(n);
    if (!p->motion) return 0;
    const int m = int(p->motion->motionId);
    return (m == 645 || m == MOTION_GK_SIT_UP) && !sysMotionEnded(p->motion);
}

int gkChooseBlock(int n, int64_t D3, int64_t D4, int64_t D5, int64_t D1, uint32_t c, uint32_t g) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int32_t H = mtStature(p);
    // Squared distance limits that grow with stature, in 64 bits. With H = 180, Q(384) is 384
    // squared, 147456.
    auto Q = [H](int32_t k) { return (int64_t(H) * k / 180) * H * k / 180; };
    auto Q3 = [H](int32_t k) { return (int64_t(H) * k / 183) * H * k / 183; };
    // Negative because up is negative: with H = 183, T3(592) is -592, and a y below that is a
    // higher ball.
    auto T3 = [H](int32_t k) { return -float(H * k / 183); };
    // Multiplying x by d lets one negative limit serve for either goal line.
    const float d = gkkit::fdir(p);
    const int fr = F(18), f = mtPredictStep(fr), f1 = mtPredictStep(fr + 1);
    if (BallTouchTimer < float(F(24 - actAbilityClass24(n)))) return 0;
    mtMotionStepSpeed(p, kQuickBlock, 0);
    // Kept now, because the later contact calculation for the block save overwrites BodyPoint.
    const float r612 = std::trunc(BodyPoint[1]);
    const float yf = b.predY[f];
    const int64_t toBall = mtDistSqWhole(p->pos[0], p->pos[2], b.predX[f], b.predZ[f]);
    // Quick body block while running fast along the ball's line.
    if (p->gkShotOnTarget && yf < T3(592) && yf > r612 &&
        (b.speed > 10240 || b.predX[mtPredictStep(fr + F(8))] * d < -13305.0f) && mtAngleDiffAbs(p->moveDir, b.dir) <= 32 &&
        mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && p->runSpeed > mtTiredSpeed(p, 5376) && D1 < 1638400 &&
        (toBall <= 861184 || p->stateWordE > int32_t(p->topSpeed) + 1536)) {
        p->wantDir = p->angleToBall;
        p->turnRate = uint16_t(actTurnPerStep(n, c, fr));
        meetAt(p, f);
        // A high ball about to cross the line is met in front of it: a predicted x of 13440 is
        // pulled back to 13353.
        if (std::fabs(b.predX[f]) > 13437.0f && yf < -624.0f)
            p->gkTargetX = int16_t(b.predX[f] < 0.0f ? -13353 : 13353);
        return setSave(p, GK_144_PUSH_SAVE, kQuickBlock);
    }
    // From here on the ball lies between the 592 and 720 heights, so the 704 tests below split off
    // just the top of that band.
    if (actInFallMotion(n) || yf > T3(592) || yf < T3(720)) return 0;
    if (b.predX[f] * d <= -13409.0f && b.speed > 512) return 0;
    if (mtAngleDiffAbs(g, b.dir) >= 112 && b.predY[f1] < T3(592) && b.speed > 4096 &&
        D3 > int64_t(p->runSpeed / 128 + 228) * (p->runSpeed / 128 + 228) && D3 > D4 && p->runSpeed + b.speed <= 20480 &&
        (mtAngleDiffAbs(p->moveDir, b.dir) <= 64 || p->runSpeed > 1024))
        return 0;  // the ball runs away from him on its own
    if (D1 > Q3(896)) return 0;
    // Body block across the line.
    const float y12 = b.predY[mtPredictStep(F(12))];
    // The ball must stay below the contact height one frame later. Farther from the line it may be
    // up to 56 higher, as there is still room behind him.
    const bool notOver = b.predY[f1] >= r612 || (b.predX[f] * d > -13337.0f && b.predY[f1] > r612 - 56.0f);
    if (p->gkShotOnTarget && b.predX[f] * d < -12953.0f && D1 > 147456 && p->runSpeed > 2048 && notOver &&
        (b.speed < 22528 || y12 < r612 + 28.0f || p->stateWordE > int32_t(p->topSpeed))) {
        const uint32_t at = mtAngleToPoint(p, b.predX[f], b.predZ[f]);
        if (mtAngleDiffAbs(at, c) <= 32 && mtAngleDiffAbs(p->facing, at) >= 80 && mtAngleDiffAbs(p->moveDir, b.dir) <= 32) {
            p->wantDir = p->angleToBall;
            p->turnRate = uint16_t(actTurnPerStep(n, c, fr));
            meetAt(p, f);
            return setSave(p, GK_144_PUSH_SAVE, kBodyBlock);
        }
    }
    if (toBall >= 409600) return 0;
    const int opp = mtCountPlayersInConeAhead(n, p->moveDir, 56, 589824, 1, fr);
    const int mates = mtCountPlayersInConeAhead(n, p->moveDir, 56, 589824, 2, fr);
    const int32_t s = b.predSpeed[f];
    const int32_t L = mtTiredSpeed(p, 4352);
    bool low = mtAngleDiffAbs(p->facing, g) <= 31 && toBall <= 262144;
    if (low) {
        if (s > 23552) {
            // Items 3 to 5 are skipped for a very fast ball.
        } else {
            // A slow ball needs a quick run and a quick ball a slow run; at exactly 15360 only
            // contactFlag lets it through.
            low = (s < 15360 && p->runSpeed > L) || (s > 15360 && p->runSpeed < L) || p->contactFlag;
            if (low) {
                bool chance;
                if (D5 < 262144) {
                    // Two draws in three pass. A failed draw is still made good by a very near
                    // opponent and a high ball.
                    chance = mtRandom(3) != 0;
                    if (!chance) chance = D5 < 69120 && yf < T3(704);
                } else {
                    // The crowd is tested before the draw, so without it no random number is used;
                    // swapping the terms would shift the random sequence.
                    chance = mates >= 1 && opp + mates >= 2 && mtRandom(3) != 0;
                }
                low = chance && !(mtLastToucher() == n && b.speed <= 8192) && D3 <= Q(384) && b.touchKind != 4;
            }
        }
    }
    if (low) {
        if (p->gkShotOnTarget && s > 23552 && D5 > 1048576 && D3 < Q3(640)) return 0;
        meetAt(p, f);
        return setSave(p, GK_144_PUSH_SAVE, kLowBlock);
    }
    // Block save.
    if (yf < T3(704)) return gkTryRetreatLob(n, c);
    meetAt(p, f);
    const uint32_t toMeet = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
    const uint32_t u = mtAngleDiffAbs(b.dir, toMeet);
    const int32_t fast = mtTiredSpeed(p, 6400);
    // kpFaceBallDir may change wantDir below, and the mirror needs the direction he came in with.
    const uint16_t entryWant = p->wantDir;
    uint16_t t;
    uint8_t m;
    const bool lastMine = mtLastToucher() == n && b.speed < 12288;
    // A trial direction and mirror for the reach tests. The same three cases are decided again
    // further down, with d6 and w, before anything is committed.
    if (mtAngleDiffAbs(g, b.dir) >= 64 && D3 >= 25600 && D3 < Q(384) && u >= 25 && u <= 111) {
        // The cast wraps the difference: c = 1000 and g = 65000 give 1536, so the mirror is 1.
        m = uint16_t(c - g) <= 32768 ? 1 : 0;
        t = D1 < 65536 ? uint16_t(b.dir + 32768)
                       : reversedToward(b.dir, c, p->runSpeed > fast && u < 48 ? 16384 : 8192);
    } else if (D3 <= 147456 && (D3 <= 36864 || u > 24) && (p->runSpeed <= fast || u > 32)) {
        if (lastMine) {
            t = p->facing;
        } else {
            kpFaceBallDir(n, fr);
            t = p->wantDir;
        }
        m = p->motion ? p->motion->mirror : 0;
    } else {
        t = reversedToward(b.dir, c, 8192);
        m = uint16_t(c - entryWant) <= 32768 ? 1 : 0;
    }
    mtMotionContactPoint(p, kBlockSave, 18, t, m);
    const float dx = float(p->gkTargetX) - BodyPoint[0], dz = float(p->gkTargetZ) - BodyPoint[2];
    const int32_t e = int32_t(std::sqrt(dx * dx + dz * dz));
    const int32_t need = int32_t(float(e) * mtFrameRateFactor / float(fr + 1));
    // At a run of 3000 a need of 4000 passes this second limit and 4100 fails, being more than
    // 1024 above the run.
    if (need > mtTiredSpeed(p, 6656) || (need > p->runSpeed + 1024 && need > 2048)) return 0;
    // A ball slower than 2048 has no useful direction; 0 rules out the first case below and leaves
    // the second only to a near meeting point.
    const uint32_t w = b.speed < 2048 ? 0u : mtAngleDiffAbs(c, b.dir);
    const int64_t d6 = mtDistSqWhole(p->pos[0], p->pos[2], float(p->gkTargetX), float(p->gkTargetZ));
    if (!actMotionMeetsBall(n, kBlockSave, t, p->runSpeed * 9 / 10, 0, 0, fr, 18, sysMotionBankPtr->baseFrameStep, 2))
        return 0;
    p->kickDir = uint16_t(c);
    if (mtAngleDiffAbs(g, b.dir) >= 64 && d6 >= 40000 && d6 < Q(384) && w >= 25 && w <= 111) {
        if (p->motion) p->motion->mirror = uint16_t(c - g) <= 32768 ? 1 : 0;
        p->wantDir = D1 < 65536 ? uint16_t(b.dir + 32768)
                                : reversedToward(b.dir, c, p->runSpeed > fast && w < 48 ? 16384 : 8192);
        return setSave(p, GK_154_BLOCK_ALT, kBlockSaveAlt);
    }
    if (d6 <= 147456 && (d6 <= 40000 || w > 24) && (p->runSpeed <= fast || w > 32)) {
        if (lastMine) p->wantDir = p->facing;
        else kpFaceBallDir(n, fr);
        return setSave(p, GK_140_BLOCK, kBlockSave);
    }
    p->wantDir = b.speed <= 4096 ? uint16_t(p->gkGuardDir) : reversedToward(b.dir, c, 8192);
    if (p->motion) p->motion->mirror = uint16_t(c - p->wantDir) <= 32768 ? 1 : 0;
    return setSave(p, GK_154_BLOCK_ALT, kBlockSave);
}
