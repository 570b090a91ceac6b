#include "match/actions/keeper/savestart.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savestep.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/keeper/saveprep.h"
#include "match/actions/common/shared.h"
#include "match/core/random.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int kRunSaveSlow = 983, kRunSaveFast = 982;

struct Reach {
    int64_t h;  // stature: reach + 148
    // The reach heights at factor k over 180 and 183 (negative upward).
    float R(int64_t k) const { return -float(h * k / 180); }
    float Q(int64_t k) const { return -float(h * k / 183); }
    // Their near squares, compared with squared distances.
    int64_t R2(int64_t k) const { return (h * k / 180) * h * k / 180; }
    int64_t Q2(int64_t k) const { return (h * k / 183) * h * k / 183; }
};

bool isStand(const PersonRecord* p) {
    if (!p->motion) return false;
    const int m = int(p->motion->motionId);
    return m == 419 || m == 423 || m == 1000;
}
uint8_t cw(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) < 32769u ? 1 : 0; }

}  // namespace

int gkStartSave(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const Reach rc{148 + int64_t(sq ? mtAbilityBits(sq->ability, ABIL_BODY_SIZE) : 0u)};
    const float s = gkkit::fdir(p);
    const float clock = BallTouchTimer;
    const int cls = actAbilityClass24(n);
    const int B = F(11), iB = mtPredictStep(B), iB1 = mtPredictStep(B + 1);
    const float y0 = b.predY[0], bx = b.predX[iB], by = b.predY[iB], bz = b.predZ[iB];

    // A high, fast ball late in its flight must still be within his jump.
    const bool highFast = y0 < float(actScaleByAbility36(n, -512)) && b.speed > 20480;
    const int window = highFast ? F(20 - cls) + F(14) + F(12) : F(20 - cls) + F(12) + F(10);
    if (clock >= float(window) && b.predY[mtPredictStep(F(12))] > rc.Q(576) + 56.0f) return 0;

    // Heights grow upward as y falls: -624 is the bar. A ball already up and
    // then well over the bar, a slow one over it, or a late slow one over it
    // at the look-ahead needs no save.
    if (b.speed < 8192 || mtLastToucher() == n) return 0;
    if (y0 < -240.0f && by < -880.0f) return 0;
    if (b.speed < 12288 && y0 < -496.0f && by < -624.0f) return 0;
    if (clock > float(F(12)) && b.speed < 20480 && by < -624.0f) return 0;

    const uint32_t c = p->gkGuardDir & 0xFFFFu;  // his stored direction
    if (!(mtAngleDiffAbs(c, p->refDir) < 89 && mtAngleDiffAbs(p->facing, c) < 64 && mtAngleDiffAbs(b.dir, p->refDir) >= 57)) return 0;
    if (float(F(16)) <= clock && by < rc.R(832)) return 0;

    if (std::fabs(std::trunc(bz)) > 5160.0f || std::fabs(std::trunc(bx)) < 9305.0f) return 0;

    const int f = gkSaveMeetFrame(n);
    const float kx = p->pos[0] + p->vel[0] * float(f), kz = p->pos[2] + p->vel[1] * float(f);
    const float k2x = p->pos[0] + p->vel[0] * float(B), k2z = p->pos[2] + p->vel[1] * float(B);
    const int64_t d0 = mtDistSqWhole(kx, kz, bx, bz);
    const int64_t d1 = mtDistSqWhole(kx, kz, b.predX[iB1], b.predZ[iB1]);
    if (by < rc.R(640) && s * bx >= -13401.0f && b.speed < 11264) return 0;
    if (s * b.predX[0] < -13465.0f && s * bx < -13657.0f) return 0;
    const uint32_t a = mtAngleToPoint(p, bx, bz);
    if (mtAngleDiffAbs(a, b.dir) >= 64 && s * b.predX[mtPredictStep(B - F(2))] > -13449.0f) return 0;
    if (d0 > rc.R2(512) && mtAngleDiffAbs(a, b.dir) >= 48) return 0;
    if (mtAngleDiffAbs(c, b.dir) < 41) return 0;
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && mtAngleDiffAbs(p->facing, b.dir) < 25) return 0;
    if (float(F(15 - cls) + F(2)) <= clock && d0 > rc.Q2(448)) return 0;
    if (d0 > rc.Q2(640)) return 0;

    // On the run across the ball's line: a running save or a side step.
    const uint32_t mb = mtAngleDiffAbs(p->moveDir, b.dir);
    if (mb >= 24 && mb <= 104 && d0 > rc.Q2(256) && !isStand(p) && p->ballDist > 384 && mtAngleDiffAbs(a, p->moveDir) >= 80 &&
        p->runSpeed > 1536) {
        p->motionSpeed = p->runSpeed;
        if (p->runSpeed <= mtTiredSpeed(p, 6400)) {
            const bool slow = p->runSpeed < mtTiredSpeed(p, 4352);
            if (p->motion) {
                sysMotionStartAtFrame(p->motion, slow ? kRunSaveSlow : kRunSaveFast, 0.0f);
                p->motion->mirror = cw(p->moveDir, c);
                if (!slow) sysMotionBlendFromPose(p->motion, 6);
            }
            if (!slow) p->facing = b.dir;
            p->actionState = GK_137_BODY_SAVE;
            p->actionStep = 32;
        } else {
            p->gkDiveSide = cw(p->moveDir, c);
            if (p->motion) sysMotionBlendFromPose(p->motion, 6);
            p->actionState = GK_147_STEP_ACROSS;
            p->actionStep = 0;
        }
        return 1;
    }

    if (!(b.vertSpeed <= 0.0f && float(F(24)) >= clock) && by < rc.R(704)) return 0;
    if (mtDistSqWhole(p->pos[0], p->pos[2], bx, bz) >= 262144) return 0;
    if (d0 > d1 && b.predY[iB1] >= rc.R(832)) return 0;

    // A ball rising across him while he runs (low now, over 592 up at the
    // look-ahead): the side step.
    const uint32_t cb = mtAngleDiffAbs(c, b.dir);
    if (b.predY[mtPredictStep(F(18))] < -592.0f && cb >= 32 && cb <= 80 && d0 > 262144 && y0 > -384.0f &&
        p->runSpeed >= mtTiredSpeed(p, 6400) / 2 && mtAngleDiffAbs(p->facing, p->moveDir) < 33 &&
        mtAngleDiffAbs(a, p->moveDir) >= 80 && mb < 96) {
        p->gkDiveSide = cw(p->moveDir, c);
        if (p->motion) sysMotionBlendFromPose(p->motion, 6);
        p->actionState = GK_147_STEP_ACROSS;
        p->actionStep = 0;
        return 1;
    }

    // The save: face back along the ball, the less able half turned to where he guards.
    uint16_t want = uint16_t(b.dir + 32768);
    const bool sure = sq && mtAbilityBits(sq->abilityBase, ABIL_G21) > 80 && float(F(20)) < clock;
    if (!sure && !mtChance(int16_t(gkkit::agility(p) - 40))) want = uint16_t(want + int16_t(uint16_t(c - want)) / 2);
    if (p->runSpeed > (57600 - 108 * int32_t(p->tiredness)) / 10 && mtAngleDiffAbs(p->facing, want) >= 96) return 0;
    p->wantDir = want;
    p->velY = 0.0f;
    p->gkDiveSide = cw(a, mtAngleTo(k2x, k2z, b.predX[0], b.predZ[0]));
    p->gkTargetX = int16_t(std::trunc(bx));
    p->gkTargetHeight = int16_t(std::trunc(by));
    p->gkTargetZ = int32_t(std::trunc(bz));
    p->storedAngles[1] = uint16_t(a);  // the direction to the save point
    const int32_t calm = gkkit::ability(p, ABIL_C0, 50);
    // The reaction delay is the count-down the save's reaction test reads
    // (and the action switch lowers): in the reception delay it held nothing.
    p->stateTimer = uint8_t(std::min(F(mtRandom((99 - calm) / 20)) + gkSavePrepare(n), 255));
    p->actionState = GK_137_BODY_SAVE;
    p->actionStep = 0;
    return 1;
}
