// Saves: the ball off a body, the keeper's catch and parry, the parry's lift
// and the dive's aim at the near post.
#include "match/actions/keeper/keepercatch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/pass/passkick.h"
#include "match/camera/camera.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/keeperrelease.h"
#include "match/core/later.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"

using namespace falls;

uint8_t SaveEventFlag, SaveEventLevel;
uint8_t CatchEventFlag, CatchEventLevel;

namespace {

// An empty path gives a last index of -1, and the answer is then 0, as it is for a negative k.
int predAt(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
bool inRange(uint32_t m, uint32_t lo, uint32_t hi) { return m >= lo && m <= hi; }

}  // namespace

void actDeflectBall(int person, uint32_t direction, int32_t lift, int32_t speedAdd, int contactKind) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    // The save is noted before the kick below, because its level comes from the speed at which the
    // ball arrived.
    if (p->formationPos == 0 && p->index != 0) actNoteKeeperSave(person);
    lift = lift < -80 ? -80 : lift > 80 ? 80 : lift;
    const int32_t old = b.speed;
    // Soft contacts keep 60 to 89 percent of the speed unless the ball is dropping hard; the rest
    // keep 90.
    const bool soft = contactKind == 0 || contactKind == 6 || contactKind == 17 || contactKind == 18;
    const int32_t kept = soft && b.vertSpeed < 6016.0f ? int32_t(int64_t(old) * (60 + mtRandom(30)) / 100)
                                                        : int32_t(int64_t(old) * 9 / 10);
    // The more the ball turns, the more it loses.
    const int32_t t = int32_t(mtAngleDiffAbs(direction, b.dir));
    // The loss is between half the turn and the whole of it, and is halved again unless the ball
    // is fast and some time past its last touch. A loss of 32 turns a kept speed of 9000 into
    // 7200.
    int32_t loss = (mtRandom(6) + 5) * t / 10;
    if (!(old > 8192 && BallTouchTimer > float(T(8)))) loss /= 2;
    int32_t v = int32_t(int64_t(kept) * 128 / (loss + 128));
    const float up = float(lift * -188);
    const float e = up - b.vertSpeed;
    // Upward speed is negative here. A change of vertical speed in either direction costs pace: 40
    // percent of it when the ball leaves less steeply upward, 70 when more. Lift 10 on a level
    // ball gives -1880 and costs 1316.
    v += up >= b.vertSpeed ? int32_t(e * -4.0f / 10.0f) : int32_t(e * 7.0f / 10.0f);
    v += speedAdd;
    if (v > 18432) v = 18432;
    // The ball keeps at least half its old speed or 192, whichever is less, so heavy losses cannot
    // stop or reverse it.
    const int32_t floor = old / 2 < 192 ? old / 2 : 192;
    if (v < floor) v = floor;
    b.curveSide = ((b.dir - direction) & 0xFFFFu) <= 32768u ? 1 : 0;
    b.curveCounter = uint16_t(34 + mtRandom(34));
    b.spin = -1024 - mtRandom(1024);
    b.spin += mtRandomSpread(b.spin / 4);
    ballKick(uint32_t(person), direction & 0xFFFFu, v, lift, 0);
    plRefCaseNoteContact(person, old);
    if (lift < 16) BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
}

void actNoteKeeperSave(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t v = mtBall->speed;
    // Only the keeper's own states count, and a speed of exactly 16384 is still too slow.
    if (p->actionState < GK_128_FAMILY_BASE || p->actionState == ACT_255_INACTIVE || v <= 16384) return;
    SaveEventFlag = 1;
    // A speed of 20992 gives 27 + 3 = 30, or 40 when LastKickKind is 8. The listed dive motions
    // replace the level with 70 whatever the speed.
    int32_t level = (LastKickKind == 8 ? 37 : 27) + (v - 16384) / 1536;
    if (level > 40) level = 40;
    const uint32_t m = mtMotionIdOf(p);
    if (m == 604 || inRange(m, 618, 627) || inRange(m, 963, 977) || inRange(m, 984, 997)) level = 70;
    SaveEventLevel = uint8_t(level);
}

void kpCatchBall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    // This part runs only when the ball is new to him; repeated calls while he owns it leave the
    // event and the timers alone. The level has to be read before BallTouchTimer is reset.
    if (BallOwner != p->index) {
        const int32_t late = taiFramesToSteps(80);
        const bool fast = b.speed >= 22529, inTime = BallTouchTimer <= float(late);
        if (b.touchKind == 4 && (fast || inTime)) {
            CatchEventFlag = 1;
            int32_t level = 2;
            // A speed of 25600 adds 2 to the base of 2, and an early catch adds one more for each
            // 16 steps left of the 80 frames.
            if (fast) level += (b.speed - 22528) / 1536;
            if (inTime) level += int32_t(float(late) - BallTouchTimer) / 16;
            CatchEventLevel = uint8_t(level < 0 ? 0 : level > 255 ? 255 : level);
        } else {
            CatchEventFlag = 0;
        }
        BallFreeTime = 60.0f;
        KickMomentTimer = T(16);
        BallTouchTimer = float(T(0));
    }
    mtPushLastToucher(p->index);
    BallHolder = BallOwner = p->index;
    SideOutOfPossession[p->team & 1] = 0;
    SideOutOfPossession[(p->team & 1) ^ 1] = 1;
    camClearCueByte();
    // With the listed motions the ball goes to the hands without smoothing.
    b.holdSmoothing = mtMotionIn(mtMotionIdOf(p), {601, 633, 635, 637, 948, 950, 956, 969}) ? T(0) : T(7);
    const int k = predAt(T(0));
    b.pos[0] = b.predX[k];
    b.pos[1] = b.predY[k];
    b.pos[2] = b.predZ[k];
    // The note is taken before ballSetHolder and only for a ball not yet held, so a repeated catch
    // call is not noted again.
    if (b.state != BALL_HELD) plRefCaseNoteKeeper(person, 1, b.speed);
    ballSetHolder(p->index);
    ballSetSpinFromKickMotion(p->index);
    p->stateWordE = T(0);  // the holding states count the frames he has held it from here
    KeeperReleaseKind = 0;
}

void kpParryBall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    // The contact-point call below overwrites BodyPoint, so the caller's point is copied first.
    // Without a motion controller both points are the same.
    const float first[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    const MotionCtrl* c = p->motion;
    if (c) mtMotionContactPoint(p, c->motionId, int(c->frame), p->facing, c->mirror);
    const float second[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    // A ball still climbing hard stays between the hands; a slower one drops
    // to between the second hand and where it was.
    b.pos[1] = b.vertSpeed < -3008.0f ? (first[1] + second[1]) * 0.5f : (second[1] + b.pos[1]) * 0.5f;
    // A ball hardly turned by the parry is centred between the two points; one turned more leaves
    // from the second.
    if (mtAngleDiffAbs(b.dir, b.prevDir) < 64) {
        b.pos[0] = (first[0] + second[0]) * 0.5f;
        b.pos[2] = (first[2] + second[2]) * 0.5f;
    } else {
        b.pos[0] = second[0];
        b.pos[2] = second[2];
    }
    b.spin = -1024 - mtRandom(1024);
    b.state = BALL_RELEASED;
    ballSetSpinFromKickMotion(p->index);
    b.curveSide = ((b.prevDir - b.dir) & 0xFFFFu) <= 32768u ? 1 : 0;
    b.curveCounter = uint16_t(40 + mtRandom(24));
    // The search leaves its result in the meet point, which is then copied as the landing point.
    ballFindFrameWhen(0.0f, 1);
    BallLandingPoint[0] = int16_t(int32_t(b.meetX));
    BallLandingPoint[1] = int16_t(int32_t(b.meetZ));
    KickMomentTimer = T(14);
    BallFreeTime = 60.0f;
    ballNoteToucher(11);
    // A parry counts as losing the ball, so the two flags are the reverse of those set by a catch.
    SideOutOfPossession[(p->team & 1) ^ 1] = 0;
    SideOutOfPossession[p->team & 1] = 1;
}

int32_t kpParryLift() {
    const BallRecord& b = *mtBall;
    // This undoes the factor of 188 in actDeflectBall, so k is negative for a rising ball.
    const int32_t k = int32_t(b.vertSpeed / 188.0f);
    int32_t r;
    if (b.vertSpeed < -3008.0f && b.pos[1] < -368.0f) {
        // A high, climbing ball is sent on upward. At -3760 k is -20: a slower ball gets about 20,
        // a faster one 16 to 39.
        r = b.speed <= 20480 ? mtRandomSpread(k / 4) - k : -((mtRandom(120) + 80) * k / 100);
    } else if (std::abs(k) < 24 && b.vertSpeed >= -3008.0f && b.pos[1] > -368.0f) {
        r = k + mtRandomSpread(b.speed / 192);
    } else {
        const int32_t a = mtRandom(16);
        // The random part pushes k away from zero, so a strong rise or drop becomes stronger.
        r = k < 0 ? k - a : k + a;
    }
    return r < -64 ? -64 : r > 64 ? 64 : r;
}

int32_t kpDiveAim(int person, int flag, int step) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int k = predAt(step);
    const float g = p->pos[0] >= 0.0f ? 1.0f : -1.0f;
    const float s = flag ? 1.0f : -1.0f;
    const uint32_t q = mtAngleTo(p->pos[0], p->pos[2], 0.8f * p->pos[0], -s * g * 8729.0f);
    uint32_t aim = mtAngleTo(b.predX[k], b.predZ[k], 13465.0f * g, -s * 971.0f);
    // The aim at the post is held within 18432 of the keeper's own line q, on the side where it
    // already lies.
    if (mtAngleDiff(aim, q) > 18432) aim = (q + (mtAngleAhead(aim, q) ? 18432u : 65536u - 18432u)) & 0xFFFFu;
    p->auxDir = uint16_t(aim);
    // Heights are negative: a size value of 32 gives 64 - 592 = -528, and a ball lower than 528
    // passes the next test.
    const int32_t reachY = 64 - (mtBodySizeAbility(mtPersonSquad(p)) + 148) * 592 / 180;
    const uint32_t kept = (p->flickPower + 32768u) & 0xFFFFu;
    int32_t result;
    if (b.predY[k] > float(reachY) && mtAngleDiffAbs(p->refDir, b.dir) < 112 &&
        mtAngleDiffAbs(p->refDir, b.dir) < mtAngleDiffAbs(p->refDir, kept))
        result = 48;
    else
        result = int32_t(mtAngleDiffAbs(b.dir, p->auxDir)) + 2;
    const bool react = mtChance(int16_t(int32_t(p->stealChance) - 10));
    // A fast shot from a while ago keeps the plain aim unless his chance comes up. The returned
    // difference was taken before this turn and does not include it.
    if (react || !(b.speed > 24576 && BallTouchTimer > float(T(32))))
        p->auxDir = uint16_t(mtAngleApproach(q, p->auxDir, uint32_t(4096 + mtRandom(4096))));
    return result;
}
