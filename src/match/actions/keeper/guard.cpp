/*
 * Chooses where the keeper should stand and writes it to the ball's shared meetX and meetZ. A
 * steered keeper follows the pad and a fixed request uses the stored point. Otherwise the code
 * picks a threatening opponent, chooses a target to face, draws a ray toward it from behind the
 * guard line and places the point at a radius along that ray. Stored reach predictions are
 * restored into the same ball fields, so values must be copied out before another person's
 * prediction is loaded.
 */
#include "match/actions/keeper/guard.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/ready.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/padcommand.h"
#include "match/core/framepoint.h"
#include "match/core/keeperbytes.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"

using namespace gkkit;

namespace {

constexpr float PITCH_Z = 8729.0f;
constexpr float TARGET_LINE = 13385.0f;  // 80 in front of the goal line
constexpr float RAY_ORIGIN = 13401.0f;   // where the guard ray starts
constexpr float GUARD_LINE = 13337.0f;   // 128 in front of the goal line

// The frames of a person's stored meeting, 255 (never) when it is not fresh.
uint32_t freshFrames(int who, int keeper) {
    return taiRestoreReachPrediction(who, keeper) ? mtBall->meetFrames : 255u;
}

int32_t isqrt(uint64_t v) { return int32_t(std::sqrt(double(v))); }

}  // namespace

int32_t gkMeetRunSpeed(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    taiRestoreReachPrediction(firstActive(0), keeper);
    taiRestoreReachPrediction(firstActive(1), keeper);
    const int32_t u = int32_t(mtAngleDiffAbs(k->gkGuardDir, k->refDir));
    const int32_t v = int32_t(std::min<uint32_t>(k->ballDist * 3u / 10u, 4608u));
    // With ballDist 10000, v is 3000, and an angle difference of 16 leaves 48 * 3000 / 64 = 2250.
    // At 64 the product reaches 0 and beyond it turns negative, which the final floor of 1024
    // catches.
    const int32_t s = (64 - u) * v / 64;
    if (agility(k) < 60 && s > 1536) return 1536;
    return std::max(s, int32_t(1024));
}

int gkPickThreatOpponent(int o, int keeper) {
    o = o == 255 ? 1 : o % MT_PERSONS;
    if (!taiRestoreReachPrediction(o, keeper)) return o;
    // Copied now because freshFrames below overwrites mtBall->meetFrames with another opponent's
    // figure.
    const uint32_t b = mtBall->meetFrames;
    const int group = 1 - (mtPersonAt(keeper)->side & 1);
    const uint8_t second = SideNearestPair[group][1];
    const int o2 = second == 255 ? 1 : second % MT_PERSONS;
    const uint32_t b2 = freshFrames(o2, keeper);
    // The second opponent replaces the first only when strictly quicker, so ties keep the first.
    // If he is ruled out, the group's first active person gets the same test.
    if (o2 == o || mtPersonAt(o2)->actionState == ACT_7_MOVE_TO_POSITION || b <= b2) {
        const int o3 = firstActive(group);
        if (mtPersonAt(o3)->actionState == ACT_7_MOVE_TO_POSITION || o3 == o) return o;
        return b <= freshFrames(o3, keeper) ? o : o3;
    }
    return o2;
}

void gkGuardPoint(int keeper, int32_t r, int fixed) {
    PersonRecord* k = mtPersonAt(keeper);
    BallRecord& ball = *mtBall;
    const float d = fdir(k);

    if (k->index != BallHolder && k->controlByte == 0 && gkPadSteers(keeper)) {
        taiApplyPadCommand(keeper);
        float x, z;
        // With no direction pressed the point lies two frames ahead along his own velocity;
        // otherwise it is 1024 away in the pressed direction.
        if (ForcedDirCode == 0) {
            x = k->pos[0] + float(F(2)) * k->vel[0];
            z = k->pos[2] + float(F(2)) * k->vel[1];
        } else {
            const uint32_t a = plGetDir8(keeper);
            x = k->pos[0] + float(mtCosMul(a, 1024));
            z = k->pos[2] + float(mtNegSinMul(a, 1024));
        }
        ball.meetX = std::clamp(x, -GOAL_LINE_X, GOAL_LINE_X);
        ball.meetZ = std::clamp(z, -PITCH_Z, PITCH_Z);
        return;
    }
    if (fixed) {
        ball.meetX = float(k->stateWordA);
        ball.meetZ = float(k->stateWordB);
        return;
    }

    const int opp = 1 - (k->side & 1);
    // This refreshes the opposing nearest pair, so it has to run before the pair is read below.
    spPickNearestPairForSide(opp, 0);
    const uint8_t first = SideNearestPair[opp][0];
    const int oi = gkPickThreatOpponent(first == 255 ? 1 : first, keeper);
    const PersonRecord* o = mtPersonAt(oi);
    const bool lacks = taiTeamLacksBall(keeper) != 0;
    const uint8_t awaits = SideOutOfPossession[k->team & 1];

    float tx, tz;
    uint32_t limit;
    // 262144 is 512 squared: the pass target must be less than 512 from the keeper.
    if (ball.touchKind == 1 && ball.meetSteps > 1 &&
        mtDistSqWhole(k->pos[0], k->pos[2], float(PassTarget[0]), float(PassTarget[1])) < 262144) {
        // A pass still on its way to a receiver beside him: his own meeting.
        if (!taiRestoreReachPrediction(keeper, keeper)) {
            plFindBallMeetPoint(keeper, keeper, k->topSpeed, 0, 256, int32_t(BodyPoint[1]));
            taiSaveReachRecord(keeper);
        }
        tx = ball.meetX;
        tz = ball.meetZ;
        limit = 12288;
    } else {
        // The bits are not told apart later: a single one set is enough to choose the second way
        // of picking the target. The squared limits stand for 1024 (1048576) and 4096 (16777216).
        int flags = 0;
        if (!lacks && o->distSqToBall > 1048576u) flags |= 1;
        if (BallHolder) flags |= 2;
        if (ball.keeperSaveFlag == 3) flags |= 4;
        if (BallLandingPoint[0] == NO_LANDING) flags |= 8;
        if (k->ballDist > 6144) flags |= 16;
        if (k->distTo[oi] >= 16777216u) flags |= 32;
        if (!flags) {
            if (ball.touchKind == 4) {
                ballFindFrameWhen(-640.0f, 0);
                tx = ball.scratch.x;
                tz = ball.scratch.z;
            } else {
                tx = o->pos[0];
                // An opponent less than 939 from the middle counts as straight in front, so his
                // small sideways moves do not swing the ray.
                tz = std::fabs(o->pos[2]) >= 939.0f ? o->pos[2] : 0.0f;
            }
            limit = 13312;
        } else {
            if ((BallHolder == 0 || awaits) && k->gkShotOnTarget == 0 && o->distSqToBall > 1048576u) {
                tx = o->pos[0];
                tz = o->pos[2];
            } else {
                const int i = mtPredictStep(F(4));
                tx = ball.predX[i];
                tz = ball.predZ[i];
            }
            limit = 15360;
        }
    }
    // The target is held 16 in front of the ray's origin. With d = 1 a target at x = -13500
    // becomes -13385 against an origin of -13401, so the ray still points up the pitch.
    if (tx * d < -TARGET_LINE) tx = -TARGET_LINE * d;

    uint32_t a = mtAngleTo(-RAY_ORIGIN * d, 0.0f, tx, tz);
    a = mtAngleApproach(a, k->refDir, limit) & 0xFFFFu;

    const float g = -GUARD_LINE * d;
    const int32_t D = isqrt(k->distTo[oi]);
    const int32_t R = isqrt(o->oppGoalDist2);
    const uint32_t A = mtAngleDiffAbs(o->angleTo[keeper], k->ownGoalDir);
    const bool nearGoal = std::fabs(k->pos[2]) <= 939.0f && k->pos[0] * d < -(GOAL_LINE_X - 640.0f);

    // If his team lacks the ball, this needs the opponent within 3072 or the keeper at his goal
    // with a small radius. If it does not, it needs the small radius at his goal and the opponent
    // within 4096.
    if (((lacks && D < 3072) || (r < 2048 && nearGoal)) && (lacks || D < 4096)) {
        if (k->ballDist <= 4096 || (BallHolder == 0 && lacks && KeeperLastMan[k->side & 1] == 0)) {
            // The depth uses an eighth of the old radius, and the halved r then sets the sideways
            // offset below: 1600 gives at most 200 forward and 800 across. Halving first would
            // pull him closer to the line.
            ball.meetX = g + float(mtCosMul(a, r / 8));
            r /= 2;
        } else {
            ball.meetX = g + float(mtCosMul(a, r / 3));
        }
    } else {
        if ((D < 5120 || A >= 48) && (awaits == 1 || ball.touchKind == 11) && k->ownGoalDist2 <= 9437184u && A >= 4) {
            // How far in front of the opponent the keeper stands along the
            // opponent's line to goal: the radius keeps him short of it.
            const int32_t e = D;
            // This is the part of the keeper's distance that lies along the opponent's line to
            // goal. With R = 4000 and f = 2000 the radius is 2000 * 95 / 100 = 1900; above f =
            // 3488 it is 512.
            const int32_t f = mtCosMul(uint32_t(o->angleTo[keeper] - o->oppGoalDir) & 0xFFFFu, e);
            r = f > R - 512 ? 512 : std::max((R - f) * 95 / 100, int32_t(512));
        } else if (BallHolder) {
            r /= 2;
        } else {
            r = r * 8 / 10;
        }
        ball.meetX = g + float(mtCosMul(a, r));
    }
    ball.meetZ = float(mtNegSinMul(a, r));

    if (BallHolder) {
        if (awaits == 1 && A <= 12) {
            // Against a holder nearly in line he gives up at most 30 percent of his distance from
            // the guard line at once: standing 2000 out, the point is not set closer than 1400.
            const int32_t kd = int32_t(std::sqrt(double(mtDistSqWhole(k->pos[0], k->pos[2], g, 0.0f))) * 70 / 100);
            if (mtDistSqWhole(ball.meetX, ball.meetZ, g, 0.0f) < int64_t(kd) * kd) {
                ball.meetX = g + float(mtCosMul(a, kd));
                ball.meetZ = float(mtNegSinMul(a, kd));
            }
        }
        if (!lacks) {
            // His own side keeps the ball: small moves of the threat do not
            // move him until they cross a 64 x 256 cell.
            const float mx = ball.meetX + 32.0f, mz = ball.meetZ + 128.0f;
            // Adding half a cell first rounds to the nearest one for positive values: a meetX of
            // 100 becomes 132, loses 132 % 64 = 4 and lands on 128, and 120 lands there too.
            ball.meetX = mx - float(int32_t(mx) % 64);
            ball.meetZ = mz - float(int32_t(mz) % 256);
        }
    }
}
