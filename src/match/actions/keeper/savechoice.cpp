/*
 * Chooses the keeper's answer to a ball coming at his goal from its predicted path. gkChooseSave
 * compares where he and the ball will be about F(18) steps ahead, tries the retreats for balls
 * outside the saving zone, then splits the rest into far and near. A far ball leads to a run back,
 * a step across or standing set; a near one to a block, a dive or a run back, in that order. A
 * return of 1 means a state has been set, so the caller must not choose another. Height is
 * negative y throughout, so a smaller predY is a higher ball.
 */
#include "match/actions/keeper/savechoice.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/routines.h"
#include "match/actions/keeper/blockchoice.h"
#include "match/actions/keeper/divechoice.h"
#include "match/actions/common/meetaim.h"
#include "match/control/motion/opponents.h"
#include "match/core/random.h"
#include "match/control/motion/personops.h"
#include "runtime/motion.h"
#include "match/core/actionstates.h"

using gkkit::F;

namespace {

// fdir flips x so that his own goal lies on the negative side whichever end he defends. A ball
// exactly on the line is not yet behind it.
bool behindLine(const PersonRecord* p, float x) { return x * gkkit::fdir(p) < -gkkit::GOAL_LINE_X; }

void startRetreat(PersonRecord* p, int motion) {
    // Without a motion object the animation is skipped, but the callers still set the watch state.
    if (p->motion) {
        sysMotionStart(p->motion, motion, 0);
        sysMotionBlendFromPose(p->motion, 8);
    }
}

}  // namespace

int gkTryRetreatLob(int n, uint32_t) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    // The scan stops at the shorter of the two limits, which keeps k below BALL_PREDICT_STEPS.
    const int last = std::min(F(48), BALL_PREDICT_STEPS);
    int i = -1;
    for (int k = 0; k < last; ++k)
        if (behindLine(p, b.predX[k])) {
            i = k;
            break;
        }
    if (i < 0) return 0;
    // The ball must be at least 656 up when it first crosses the line and 608 up now, or it is not
    // a lob over him. The goal distance limit is 4608 squared.
    if (!(b.predY[i] <= -656.0f && b.predY[0] <= -608.0f && mtAngleDiffAbs(b.dir, p->refDir) > 96 &&
          BallTouchTimer > float(F(16)) && mtAngleDiffAbs(p->facing, p->gkGuardDir) <= 32 &&
          plGetOwnGoalDist2(n) <= 21233664u))
        return 0;
    int motion = -1;
    // The two motions exclude each other: once the ball flies within 48 of his guard direction,
    // failing the back-pedal test ends the try without testing motion 425.
    if (mtAngleDiffAbs(p->gkGuardDir, b.dir) <= 48) {
        // Running back the way the ball flies: the back-pedal.
        if (mtAngleDiffAbs(p->facing, b.dir) <= 16 && p->distSqToBall < 1048576u &&
            p->runSpeed > mtTiredSpeed(p, 5888) && behindLine(p, b.predX[mtPredictStep(F(30))]))
            motion = 605;
    } else if (p->runSpeed <= mtTiredSpeed(p, 5376) && b.speed >= 8192) {
        const float x18 = b.predX[mtPredictStep(F(18))];
        if (std::fabs(x18) < gkkit::GOAL_LINE_X && mtAngleDiffAbs(p->gkGuardDir, b.dir) >= 122) {
            motion = 425;
            p->runSpeed = p->runSpeed * 8 / 10;
        }
    }
    if (motion < 0) return 0;
    startRetreat(p, motion);
    // Copied after the cut to 80 percent, so a run of 5000 turned into motion 425 goes on at 4000.
    p->motionSpeed = p->runSpeed;
    p->actionState = GK_150_WATCH_BALL;
    p->actionStep = 192;
    return 1;
}

int gkTryRetreatRun(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const float d = gkkit::fdir(p);
    int motion = -1;
    if (p->gkShotOnTarget) {
        // A shot on target the keeper can still run under: the turn-and-sprint.
        int j = -1;
        for (int k = 0; k <= F(20); ++k)
            if (std::fabs(b.predX[mtPredictStep(k)]) > gkkit::GOAL_LINE_X) {
                j = k;
                break;
            }
        // For a shot on target this ends the whole try: unless the ball is behind his line by
        // F(20), the ordinary run below is not considered either.
        if (!behindLine(p, b.predX[mtPredictStep(F(20))])) return 0;
        const int ji = mtPredictStep(j < 0 ? 0 : j);
        const int i20 = mtPredictStep(F(20));
        // The crossing point must be more than 128 away from height 624 and from 939 to either
        // side. A ball crossing at y -700 is only 76 off and fails; one at y -400 and z 500 passes
        // both.
        if (std::fabs(b.predY[ji] + 624.0f) > 128.0f && std::fabs(std::fabs(b.predZ[ji]) - 939.0f) > 128.0f &&
            p->runSpeed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(p->facing, p->moveDir) <= 16 && b.speed > p->runSpeed &&
            p->ballDist < 1536 && mtDistSqWhole(p->pos[0], p->pos[2], b.predX[i20], b.predZ[i20]) >= 802816 &&
            BallTouchTimer > float(F(8)))
            motion = 426;
    }
    if (motion < 0) {
        const int i28 = mtPredictStep(F(28));
        // Shots that missed motion 426 are tried here too. He must already be running, within 4608
        // of his goal, and the nearest opponent must be more than 4096 from the ball's F(28)
        // point; both distances are compared as squares.
        if (!(mtAngleDiffAbs(p->gkGuardDir, b.dir) <= 95 && p->ballDist >= 769 && p->runSpeed >= 2048 &&
              p->runSpeed <= mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->gkGuardDir, p->refDir) <= 95 &&
              mtAngleDiffAbs(p->facing, p->refDir) <= 79 && mtAngleDiffAbs(b.dir, p->refDir) >= 97 && BallTouchTimer > float(F(16)) &&
              plGetOwnGoalDist2(n) <= 21233664u && b.speed >= 12288 && b.predX[i28] * d >= -15513.0f &&
              (mtAngleDiffAbs(p->moveDir, p->refDir) < 96 || p->pos[0] * d >= -12441.0f) &&
              plOppNearestDistSqTo(n, b.predX[i28], b.predZ[i28]) > 16777216u))
            return 0;
        const uint32_t turn = mtAngleDiff(p->facing, p->refDir);
        if (behindLine(p, b.predX[i28]) && turn <= 10240) {
            // The 16-bit difference wraps, so r is 1 when he moves on the far half of the circle
            // from refDir: 1000 minus 3000 gives 63536. It then picks which quarter turn from his
            // facing the movement must match, and the mirror.
            const int r = uint16_t(p->moveDir - p->refDir) > 32768 ? 1 : 0;
            if (p->runSpeed < mtTiredSpeed(p, 4352) ||
                mtAngleDiffAbs(p->moveDir, uint16_t(r ? p->facing - 16384 : p->facing + 16384)) > 63)
                return 0;
            motion = b.predY[0] > -640.0f ? 427 : 429;
            startRetreat(p, motion);
            if (p->motion) p->motion->mirror = uint8_t(1 - r);
            // Spreads at least 12288 of turn over 28 steps: a turn of 10000 gives 438 a step.
            p->turnRate = uint16_t(std::max<uint32_t>(turn, 12288) / 28);
        } else {
            const int i10 = mtPredictStep(F(10)), i20 = mtPredictStep(F(20));
            if (!(mtAngleDiffAbs(mtAngleToPoint(p, b.predX[i10], b.predZ[i10]), p->refDir) >= 65 &&
                  BallTouchTimer > float(F(48))))
                return 0;
            motion = 430;
            startRetreat(p, motion);
            if (p->motion) sysMotionBlendFromPose(p->motion, 10);
            if (p->motion) p->motion->mirror = uint16_t(p->gkGuardDir - p->refDir) <= 32768 ? 1 : 0;
            const uint32_t toBall = mtAngleToPoint(p, b.predX[i20], b.predZ[i20]);
            const float z0 = uint16_t(toBall) > 32768 ? 1475.0f : -1475.0f;
            const uint32_t toPost = mtAngleToPoint(p, -13305.0f * d, z0);
            // Takes whichever direction needs less turning from refDir, the ball winning a tie:
            // 9000 off to the ball against 7000 off to the goal point picks the goal point. The
            // turn rate below depends on this choice.
            p->moveDir = uint16_t(mtAngleDiff(toBall, p->refDir) <= mtAngleDiff(toPost, p->refDir) ? toBall : toPost);
            p->turnRate = uint16_t(actTurnPerStep(n, p->moveDir, 52));
        }
        p->motionSpeed = p->runSpeed;
        p->actionState = GK_150_WATCH_BALL;
        p->actionStep = 192;
        return 1;
    }
    // Motion 426 alone gets here; the other runs start their motions and return inside the block
    // above.
    startRetreat(p, motion);
    p->motionSpeed = p->runSpeed;
    p->actionState = GK_150_WATCH_BALL;
    p->actionStep = 192;
    return 1;
}

int gkChooseSave(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const float d = gkkit::fdir(p);
    const int32_t H = 148 + int32_t(mtPersonSquad(p) ? mtAbilityBits(mtPersonSquad(p)->ability, ABIL_BODY_SIZE) : 0u);
    // Squares a distance scaled to his size, for comparison with the squared distances below.
    // Q(896) is 802816 for an H of 180 and 542219 for 148, the value used without a squad record.
    auto Q = [H](int32_t k) { return (int64_t(H) * k / 180) * H * k / 180; };
    const float react = float(F(15 - actAbilityClass24(n)));
    int lead = F(8);
    // Finds how many steps he keeps his present movement before reacting. With react at 12 and
    // BallTouchTimer at 9, lead is 3 if F(8) is larger; if no step qualifies it stays at F(8).
    for (int k = 0; k < F(8); ++k)
        if (float(k) + BallTouchTimer >= react) {
            lead = k;
            break;
        }
    float vx = p->vel[0], vz = p->vel[1];
    const int32_t cap = mtTiredSpeed(p, 6400);
    // Limits the projection to his tired speed but keeps its direction: 8000 against a cap of 6000
    // scales both parts by 0.75. The test above zero protects the division.
    if (p->runSpeed > cap && p->runSpeed > 0) {
        vx = vx * float(cap) / float(p->runSpeed);
        vz = vz * float(cap) / float(p->runSpeed);
    }
    const float Px = p->pos[0] + vx * float(lead), Pz = p->pos[2] + vz * float(lead);
    const int i18 = mtPredictStep(F(18)), i19 = mtPredictStep(F(18) + 1);
    const float Bx0 = b.predX[i18], By = b.predY[i18], Bz = b.predZ[i18];
    const float B1x = b.predX[i19], B1z = b.predZ[i19];
    const uint32_t a = mtAngleTo(Px, Pz, B1x, B1z);
    // A small e means the ball travels much the same way as the line from him to its later point,
    // so it is going away past him; the lob retreat needs that.
    const uint32_t e = mtAngleDiffAbs(a, b.dir);
    // Failing both retreats does not end the choice, because the goal line cases below must be
    // checked before the second range test rejects the ball.
    if (std::fabs(Bx0) > 13657.0f || std::fabs(Bx0) < 9305.0f || std::fabs(Bz) > 5160.0f) {
        if (e < 65 && gkTryRetreatLob(n, a)) return 1;
        if (gkTryRetreatRun(n)) return 1;
    }
    if (std::fabs(Bx0) > 13593.0f) {
        if (std::fabs(b.predX[mtPredictStep(F(2))]) > gkkit::GOAL_LINE_X && std::fabs(Bx0) > 13721.0f)
            return gkTryRetreatRun(n);
        if (By < -624.0f || (std::fabs(Bz) > 939.0f && !p->gkShotOnTarget)) return 0;
    }
    // Pulls a point behind his own line back to 13497, so -13700 for an fdir of 1 passes the range
    // test below. At the other end 13700 stays as it is and is rejected.
    const float Bx = Bx0 * d < -13497.0f ? -13497.0f * d : Bx0;
    const uint8_t last = mtLastToucher();
    // Covers a ball going over the line off target after an opponent's touch. The 1 to 22 test
    // comes before mtPerson so that no other number is looked up.
    if (std::fabs(b.predX[mtPredictStep(F(18) + 2)]) > gkkit::GOAL_LINE_X && !p->gkShotOnTarget && last >= 1 &&
        last <= 22 && mtPerson(last)->team != p->team) {
        if (std::fabs(p->pos[2]) >= 960.0f) {
            mtBall->keeperPosX = int16_t(p->pos[0]);
            mtBall->keeperPosZ = int16_t(p->pos[2]);
        }
        if (e > 64) return 0;
        return gkTryRetreatLob(n, a);
    }
    if (std::fabs(Bx) > 13657.0f || std::fabs(Bx) < 9305.0f || std::fabs(Bz) > 5128.0f) return 0;
    const int64_t D1 = mtDistSqWhole(Px, Pz, Bx, Bz);
    // Both sides move on one step, so D1 greater than D2 means the gap is still closing. D3 and D4
    // start from his uncapped position one step ahead instead of the projected one.
    const int64_t D2 = mtDistSqWhole(Px + vx, Pz + vz, B1x, B1z);
    const float nx = p->pos[0] + p->vel[0], nz = p->pos[2] + p->vel[1];
    const int64_t D3 = mtDistSqWhole(nx, nz, Bx, Bz);
    const int64_t D4 = mtDistSqWhole(nx, nz, B1x, B1z);
    const int og = 1 - (p->side & 1);
    int oi = gkkit::firstActive(og);
    const uint8_t os = mtPerson(uint32_t(oi))->actionState;
    // A first opponent who is down or staggering is replaced by the second, whose own state is not
    // tested.
    if (os == ACT_16_KNOCKED_DOWN || os == ACT_20_STAGGER) oi = gkkit::secondActive(og);
    const PersonRecord* o = mtPerson(uint32_t(oi));
    const int64_t D5 = mtDistSqWhole(o->pos[0], o->pos[2], Bx, Bz);
    // Above 864 at an H of 180, the ball is left to the lob retreat or to nothing.
    if (!(By > -float(H * 864 / 180))) return e < 65 ? gkTryRetreatLob(n, a) : 0;
    // Far ball.
    if ((D1 > Q(896) || (BallTouchTimer <= float(F(4)) && D1 > Q(640))) && !behindLine(p, b.predX[mtPredictStep(F(18) - 2)]) &&
        BallTouchTimer <= float(F(48))) {
        // Each path through this far branch returns, so the block and dive tests below see near
        // balls only.
        if (gkTryRetreatRun(n)) return 1;
        if (!p->gkShotOnTarget || b.speed < 8193 || mtAngleDiffAbs(p->angleToBall, b.dir) < 64 ||
            (b.speed < 12288 && !behindLine(p, b.predX[mtPredictStep(F(20))])))
            return 0;
        const uint16_t own = plGetOwnGoalDir(n);
        // Bit 8 without 16 or 128, on a low enough ball, allows the step across whatever the other
        // bits say. Otherwise a single set bit means wait, and none lets him stand set and watch.
        unsigned flags = 0;
        if (mtAngleDiffAbs(b.dir, p->angleToBall) <= 80) flags |= 1;
        if (mtAngleDiffAbs(p->facing, p->refDir) > 48) flags |= 2;
        if (p->ballDist < 1152) flags |= 4;
        if (mtAngleDiffAbs(b.dir, p->gkGuardDir) <= 104) flags |= 8;
        if (mtAngleDiffAbs(b.dir, a) > 66) flags |= 16;
        if (p->runSpeed > mtTiredSpeed(p, 4352)) flags |= 32;
        if (mtAngleDiffAbs(p->facing, p->gkGuardDir) > 64) flags |= 64;
        if (mtAngleDiffAbs(p->gkGuardDir, own) <= 16) flags |= 128;
        if ((flags & 8) && !(flags & (16 | 128)) && By > -float(H * 496 / 180)) {
            // Step across to where the ball will pass.
            const uint16_t w = uint16_t(mtAngleApproach(p->angleToBall, own, 16384));
            // Already running faster than 2048 in a direction 41 or more off, he cannot switch to
            // the step.
            if (mtAngleDiffAbs(p->moveDir, w) >= 41 && p->runSpeed > 2048) return 0;
            p->wantDir = w;
            p->stateTimer = FrameStepTable[0];
            p->gkDiveSide = uint16_t(w - p->refDir) <= 32768 ? 1 : 0;
            // The target lies 2048 along w from where he stands; z takes the negative sine, so the
            // two axes must keep their own helpers.
            p->gkTargetX = int16_t(std::trunc(p->pos[0] + float(mtCosMul(w, 2048))));
            p->gkTargetHeight = 0;
            p->gkTargetZ = int32_t(std::trunc(p->pos[2] + float(mtNegSinMul(w, 2048))));
            p->gkSaveMotion = 431;
            p->touchMode = 0;
            p->gkQuickStart = 0;
            p->actionState = GK_147_STEP_ACROSS;
            p->actionStep = 128;
            return 1;
        }
        if (flags) return 0;
        p->actionState = GK_150_WATCH_BALL;
        p->actionStep = 0;
        return 1;
    }
    // Near ball.
    if (BallTouchTimer < float(F(7 - actAbilityClass24(n))) && std::fabs(B1x) < gkkit::GOAL_LINE_X && e >= 49 &&
        D2 < Q(832))
        return 0;
    // Waits while the ball is still closing or out of reach and he is clearly nearer than the
    // opponent. The 262144 is added to a square: with D1 at 1000 squared, the opponent must be
    // beyond about 1123, not 1512.
    if ((D1 > D2 || D1 > Q(656)) && D5 > D1 + 262144 &&
        (D1 > Q(656) || (D1 >= 4097 && mtAngleDiffAbs(p->gkGuardDir, b.dir) >= 112)) && b.predY[i19] > -float(H * 476 / 180) &&
        std::fabs(B1x) < gkkit::GOAL_LINE_X && e > 64)
        return 0;
    // Leaves a low, off-target ball alone when the opponent is nearer to it and stands roughly
    // along his guard direction.
    if (!p->gkShotOnTarget && D1 > D5 && By > -640.0f && mtAngleDiffAbs(mtAngleToPoint(p, o->pos[0], o->pos[2]), p->gkGuardDir) <= 56)
        return 0;
    const uint32_t c = mtAngleToPoint(p, Bx, Bz);
    // The order is the priority: a dive is tried after the block declines, and the run back after
    // both.
    if (gkChooseBlock(n, D3, D4, D5, D1, c, p->gkGuardDir)) return 1;
    if (gkChooseDive(n, D1, D2, c, p->gkGuardDir)) return 1;
    return gkTryRetreatRun(n);
}
