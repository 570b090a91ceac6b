/*
 * Decides whether the keeper can take a ball that comes low or into his body and, when every test
 * passes, puts him into the gather or the standing catch. The trap and the standing catch look
 * F(12) steps along the ball's predicted path, have a motion's contact point written to the shared
 * BodyPoint, and turn the remaining gap into a speed his run must be able to give. The two traps
 * of a ball he already owns test its height and his surroundings instead. His record is written
 * only after the last test, so a refused start leaves him free for another.
 */
#include "match/actions/keeper/takestarts.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/gkcalls.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/actionstates.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_TRAP = 601;        // taking it in front of him
constexpr uint32_t MOTION_FOOT_TRAP = 658;   // with his feet, outside his area
constexpr uint32_t MOTION_PRESSED = 441;     // with an opponent on him
constexpr uint32_t MOTION_CATCH = 352;       // a standing catch straight on
constexpr uint32_t MOTION_CATCH_SIDE = 351;  // a standing catch to one side

float dist(float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    return std::sqrt(dx * dx + dz * dz);
}

// The speed the contact point needs to reach the ball's point in frames(12).
int32_t neededSpeed(float x, float z) {
    // BodyPoint must already hold the contact point of the motion being tried, and a bone lookup
    // in between would overwrite it. The distance is cut to whole units, and the added 1 keeps the
    // divisor above zero.
    return int32_t(float(int32_t(dist(BodyPoint[0], BodyPoint[2], x, z))) * mtFrameRateFactor / float(F(12) + 1));
}

// Heights grow more negative upwards, so the smaller value is the higher ball.
bool ballAbove(float y) { return mtBall->pos[1] < y; }

}  // namespace

int gkTryTrapBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (!mtInOpenPlay() || BallOwner == k->index) return 0;
    const int at = F(12);
    const float px = predX(at), py = predY(at), pz = predZ(at);
    const uint32_t a = dirTo(k, px, pz);
    // 82944 is 288 squared: a ball point 288 units away or farther is out of reach.
    if (mtAngleDiffAbs(k->facing, a) >= 80 || py < -96.0f || mtDistSqWhole(k->pos[0], k->pos[2], px, pz) >= 82944) return 0;
    const int m = mirrorSign(k);
    // The facing he would take is kept in a local until all tests pass; motion 328 stands a
    // quarter turn (16384) off it, to the side given by the mirror.
    uint32_t e = k->facing;
    if (mtMotionIdOf(k) == 328) e = uint16_t(k->facing + m * 16384);
    mtMotionContactPoint(k, int(MOTION_TRAP), 0, uint16_t(e), falls::mirrorOf(k));
    const uint32_t a2 = mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz);
    const int32_t v = neededSpeed(px, pz);
    // A correction of up to 1024 may go in any direction; a faster one must lie near his facing
    // turned by an eighth of a turn.
    if (v > 1024 && mtAngleDiffAbs(uint32_t(k->facing - m * 8192), a2) >= 64) return 0;
    if (v > mtTiredSpeed(k, 4864)) return 0;
    // This loop overwrites BodyPoint, so it has to come after the speed and direction were taken
    // from the contact point. One of these joints higher than 240 units refuses the trap.
    for (int joint : {16, 18, 17}) {
        actBoneWorldPos(k->index, joint);
        if (BodyPoint[1] < -240.0f) return 0;
    }
    BallHolder = k->index;  // his at once, before the contact frame
    k->facing = uint16_t(e);
    start(k, MOTION_TRAP);
    blend(k, 4);
    plBallTouch(k->index, k->facing, 0, eventFrame(MOTION_TRAP), 32);
    setState(k, GK_131_GATHER_BALL, 96);
    return 1;
}

int gkTryFootTrapOutsideArea(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (BallOwner != k->index || ballAbove(-56.0f)) return 0;
    // The ball's present point is carried on by his own velocity for F(32) steps, so the area is
    // tested where his run will take the ball. With dirOf at -1, an x of 10000 gives a depth of
    // -10000, which is within the area's length.
    const float qx = predX(0) + float(F(32)) * k->vel[0], qz = predZ(0) + float(F(32)) * k->vel[1];
    const float depth = qx * float(dirOf(k));
    if (depth >= -13433.0f && depth <= -9209.0f && std::fabs(qz) <= 5160.0f) return 0;  // his hands may take it
    const uint32_t m = mtMotionIdOf(k);
    if (m == 637 || m == 969 || m == 975) k->facing = uint16_t(k->facing + mirrorSign(k) * 8192);
    if (ballAbove(-80.0f)) {
        const int frames = int(7.0f - (-80.0f - mtBall->pos[1]) / 8.0f);
        mtBall->holdSmoothing = uint8_t(F(frames));
    }
    start(k, MOTION_FOOT_TRAP);
    k->pos[1] = 0.0f;
    blend(k, 8);
    setState(k, GK_131_GATHER_BALL, 112);
    return 1;
}

int gkTryTrapUnderPressure(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (BallOwner != k->index || ballAbove(-56.0f)) return 0;
    const int other = 1 - (k->side & 1);
    spPickNearestPairToPerson(other, k->index, 0);
    const PersonRecord* n = mtPersonAt(SideNearestPair[other][0]);
    // An opponent in the hurdle motion counts as pressure wherever he is; another must face much
    // the same way and be within 448 units (200704 is 448 squared).
    if (mtMotionIdOf(n) != MOTION_GK_HURDLE &&
        (mtAngleDiffAbs(k->facing, n->facing) >= 32 || distSqP(k, n) > 200704))
        return 0;
    const int m = mirrorSign(k);
    if (mtMotionIdOf(k) == 637) k->facing = uint16_t(k->facing + m * 8192);
    start(k, MOTION_PRESSED);
    k->pos[1] = 0.0f;
    blend(k, 8);
    // The gather turns facing by -m x turnRate a step: the half-turn rate of
    // the motion scaled to the turn that ends facing the opponent.
    const int32_t half = plTurnPerFrameForMotion(k->index, 180);
    // The 16-bit cast takes the shorter way round, and the facing must have had its correction for
    // motion 637 by now. With a need of 8190, m at 1 and a half-turn rate of 800, the rate becomes
    // 8190 x 800 / 32760 = 200.
    const int32_t need = int16_t(uint16_t(k->facing - dirToPerson(k, n)));
    k->turnRate = uint16_t(int32_t(int64_t(need) * m * half / 32760));
    setState(k, GK_131_GATHER_BALL, 113);
    return 1;
}

int gkTryStandingCatch(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    const int at = F(12);
    const float px = float(int32_t(predX(at))), pz = float(int32_t(predZ(at)));
    const int dir = dirOf(k);
    const bool last = mtLastToucher() == k->index;

    if (b->speed > 4096 && BallHolder == 0 && BallTouchTimer < float(F(8))) return 0;
    if (b->touchKind != 11 && plDistToOppActive(k->index) > 2359296u) return 0;
    if (BallTouchTimer > float(F(16)) && b->pos[0] * float(dir) < -13497.0f) return 0;
    // A team mate who is free and nearer to the ball's point is left to take it.
    const PersonRecord* mate = mtPersonAt(taiSideActivePair[k->side & 1][0]);
    if (mate != k && !taiIsPersonBusy(mate->index) &&
        mtDistSqWhole(mate->pos[0], mate->pos[2], px, pz) < mtDistSqWhole(k->pos[0], k->pos[2], px, pz))
        return 0;
    if (BallHolder != 0 && BallHolder != k->index) return 0;

    const uint32_t u = mtAngleDiffAbs(k->facing, b->dir);
    if (b->speed >= 768 && !last && u > 79) return 0;
    if (!last && b->speed > 4096 && u > 31 && k->gkShotOnTarget) return 0;

    if (predY(at) < -80.0f || BallContactFlag) return 0;
    if (std::fabs(pz) >= 5160.0f || px * float(dir) > -9369.0f) return 0;
    if (!last && predX(at) * float(dir) < -13465.0f) return 0;

    const PersonRecord* o = mtPersonAt(taiSideActivePair[1 - (k->side & 1)][0]);
    const int64_t oDist = mtDistSqWhole(o->pos[0], o->pos[2], px, pz);
    // An opponent within 256 units of the point may win it. Unless the keeper touched the ball
    // last, 16384 is added to the opponent's squared distance: at 200 units against 230, 56384 is
    // not below 52900 and the keeper still goes. An opponent past frame 16 of a strike no longer
    // stops him.
    if (oDist < 65536 && oDist + (last ? 0 : 16384) < mtDistSqWhole(k->pos[0], k->pos[2], px, pz)) {
        const uint8_t s = o->actionState;
        if (!((s == ACT_13_STRIKE || s == ACT_55_STRIKE_CONTEST || s == ACT_68_STRIKE_DEFLECT) && frameOf(o) > 16.0f)) return 0;
    }

    const uint32_t a = dirTo(k, px, pz);
    if (std::fabs(k->pos[0]) > 13465.0f) {
        // From behind the goal line he must not reach through the post on his own side of the
        // goal, so a ball lying close to its direction is refused.
        const float postZ = k->pos[2] < 0.0f ? -939.0f : 939.0f;
        if (mtAngleDiffAbs(a, dirTo(k, -13465.0f * float(dir), postZ)) <= 32) return 0;
    }
    uint32_t f = k->facing;
    if (mtMotionIdOf(k) == 341) {
        actBoneWorldPos(k->index, 16);
        f = dirTo(k, BodyPoint[0], BodyPoint[2]);
    }
    const uint32_t off = mtAngleDiffAbs(f, a);
    if (off > 95) return 0;
    uint32_t catchMotion = MOTION_CATCH;
    uint8_t mirror = falls::mirrorOf(k);
    if (off > 31) {
        catchMotion = MOTION_CATCH_SIDE;
        mirror = mtAngleAhead(k->facing, a) ? 1 : 0;
    }
    mtMotionContactPoint(k, int(catchMotion), 6, uint16_t(a), mirror);
    const int32_t v = neededSpeed(px, pz);
    if (v > k->topSpeed - 256 || std::abs(v - k->runSpeed) > 2560) return 0;
    const int32_t reach = 2 * int32_t(plRescalePercent(uint32_t(shot::bits(k, 0, 23, 7)), 20));
    if (mtMotionIdOf(k) == 630) {
        // In motion 630 he may gain less than 1024 plus the ability share once the speed passes
        // his tired limit: from 5000 with a reach of 40, 6064 is already too much.
        if (v > mtTiredSpeed(k, 6400) && v >= k->runSpeed + 1024 + reach) return 0;
    } else if (v > 7168 && v >= k->runSpeed + 3072 + reach) {
        return 0;
    }
    const uint32_t bDir = mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz);
    const bool slow = k->runSpeed <= 1024;
    if (!(slow || catchMotion == MOTION_CATCH || mtAngleDiffAbs(k->moveDir, bDir) < 96)) return 0;
    if (!(actLastPossessorIsMate(k->index) || slow || mtAngleDiffAbs(k->facing, bDir) < 17)) return 0;
    k->facing = uint16_t(f);
    k->targetPerson = 0;
    k->touchMode = 0;
    k->pos[1] = 0.0f;
    setMirror(k, mirror);
    k->wantDir = uint16_t(a);
    k->moveDir = uint16_t(bDir);
    k->runSpeed = v;
    plTurnFacingForTurnMotion(k->index, a);
    // No motion is started here; the chosen number is handed over in gkSaveMotion with the state.
    k->gkSaveMotion = uint16_t(catchMotion);
    setState(k, GK_136_STANDING_CATCH, 0);
    return 1;
}

uint32_t gkFirstReachFrame(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    // He is assumed to keep his present velocity, and the earliest step that fits wins.
    for (int i = F(2); i <= F(16); ++i) {
        const float x = k->pos[0] + float(i) * k->vel[0], z = k->pos[2] + float(i) * k->vel[1];
        if (dist(x, z, predX(i), predZ(i)) <= 288.0f) return uint32_t(i);
    }
    return 6;
}

int gkMayGoForBall(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (!mtInOpenPlay()) return 0;
    const BallRecord* b = mtBall;
    const PersonRecord* o = mtPersonAt(taiSideActivePair[1 - (k->side & 1)][0]);
    // The opponent must be strictly sooner at the ball; equal meet times leave it to the keeper.
    if (k->gkShotOnTarget == 0 && b->touchKind != 11 && mtAngleDiffAbs(b->dir, k->refDir) >= 80 && mtLastToucher() == o->index &&
        actBallMeetFrames(o->index) < actBallMeetFrames(k->index))
        return 0;
    if (b->speed > 20480 && mtAngleDiffAbs(b->dir, plGetOwnGoalDir(k->index)) <= 48) return 0;
    return 1;
}

void gkPlaceBallDown(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    start(k, MOTION_GK_STANCE);
    blend(k, 4);
    mtBall->pos[1] += 64.0f;  // it drops 64 units
    ballKickWithCurve(uint32_t(k->index), k->facing, 512, -4);
    BallHolder = k->index;
    plCaseSet16();
    // The spin is taken from the speed the ball has after the kick call, so this line must stay
    // below it.
    mtBall->spin = -((mtBall->speed / 6) * 11 / 10);
    refClearPending();
    ballNoteToucher(16);  // a ball the keeper has put down
    k->stateTimer = uint8_t(F(8));
    setState(k, GK_129_HOLD_BALL, 128);
}
