// The clearance's choices: whether the person is pressed, and where the ball
// goes (toward a touch line, across into space, or behind the own goal line).
#include "match/actions/clearance/clearance.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/clearance/owngoaldir.h"
#include "match/ai/markers.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/core/framepoint.h"
#include "match/core/keeperrelease.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/offside.h"
#include "match/core/tally.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "sound/sound.h"
#include "match/actions/shot/shotcommon.h"
#include "match/camera/aireads/lanes.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"

using shot::rescaled;
using shot::step;

namespace {

// Chooses a clearance's direction and carries out the kick. actKickClear starts from the person's
// strikeDir, adds an aim error, derives speed and lift from a quality figure, lets the current
// motion adjust or replace them, then clamps the speed, launches the ball and updates touch,
// marking and receiver state. The functions are linked through the person record:
// actChooseClearDir may set stateWordA, which actKickClear turns into a harder, much lower ball.
// Pressure is partly random, so a caller needing one consistent answer must keep the result.
// mtAngleDiffAbs counts 256ths of a turn, the other angles 65536ths.
constexpr float kGoalLineX = 13465.0f, kAreaZ = 9241.0f, kTouchZ = 8729.0f;
constexpr uint32_t kNearGoal2 = 4096u * 4096u;

// Subtracted from speed thresholds, so a tired person reaches them sooner: tiredness 50 lowers
// 4352 to 3752.
int32_t tired(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }
// +1 on the person's own half of the width (z >= 0), else -1.
float zSide(const PersonRecord* p) { return p->pos[2] >= 0.0f ? 1.0f : -1.0f; }
bool keeper(const PersonRecord* p) { return p->formationPos == 0; }
// Without a motion there is no foot to compare, so the answer is false and no penalty applies.
bool offFoot(const PersonRecord* p) { return p->motion && p->motion->mirror != shot::preferredFoot(p); }
constexpr uint8_t kKickFlagsMirror = 0x02;  // header flag: the kick side follows the mirror (as the pass kick)
// The wider the kick is from facing, the larger a can be and the weaker the curve tends to be.
// With a = 32 and a divisor of 16 the result is 160 * 10 / 16 = 100.
int32_t curveFor(const PersonRecord* p, uint32_t d) {
    const int32_t a = mtRandom(int32_t(mtAngleDiffAbs(p->facing, d)) / 4 + 64);
    return (192 - a) * 10 / (mtRandom(6) + 15);
}

// No opponent lies within 8/256 of dir and 4096 of the ball's point entry 8 ahead.
bool laneFree(const PersonRecord* p, uint32_t dir) {
    const int k = step(FrameStepTable[8]);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const int first = p->side ? 1 : 12;
    for (int i = first; i < first + 11; ++i) {
        const PersonRecord& o = mtPersons[i];
        const double dx = double(o.pos[0]) - bx, dz = double(o.pos[2]) - bz;
        if (dx * dx + dz * dz > 4096.0 * 4096.0) continue;
        if (mtAngleDiffAbs(mtAngleTo(bx, bz, o.pos[0], o.pos[2]), dir) <= 8) return false;
    }
    return true;
}

}  // namespace

int actClearUnderPressure(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = shot::oppKeeper(p);
    if (k > 0 && k < MT_PERSONS && p->distTo[k] <= 512u * 512u && mtAngleDiffAbs(p->angleTo[k], p->oppGoalDir) <= 48) return 1;
    if (p->contactFlag) return 1;
    const uint8_t o = plOppActivePerson(person);
    const PersonRecord* a = mtPerson(o == 255 ? 1u : uint32_t(o % MT_PERSONS));
    if (mtChance(int16_t(rescaled(p, 1, 0, 50) - 20 - rescaled(a, 1, 0, 50)))) return 0;
    const uint32_t angle = mtAngleDiffAbs(p->facing, p->angleTo[a->index % MT_PERSONS]);
    const uint32_t d2 = p->distTo[a->index % MT_PERSONS];
    if (d2 < 82944u || (d2 < 262144u && angle <= 48) || (d2 < 1048576u && angle <= 16)) return 1;  // 288, 512, 1024
    // Drawn only after the close rings have failed, so an opponent inside one of them cannot be
    // shrugged off by this chance.
    if (mtChance(int16_t(rescaled(p, 4, 14, 30)))) return 0;
    if (d2 >= 409600u || angle > 48) return 0;  // 640 squared
    return 1;
}

uint16_t actChooseClearDir(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float s = mtSideSign(p), x = p->pos[0], z = p->pos[2], az = std::fabs(z);
    const float z16 = std::fabs(mtBall->predZ[step(taiFramesToSteps(16))]);
    const uint16_t ref = p->refDir;

    // Mode 0 keeps the basic heading, 1 plays it wide or across, and 255 plays it upfield and
    // wide. recCanCloseDown is asked only when the tests for mode 1 fail.
    int mode = 0;
    if ((keeper(p) && az > 4136.0f) ||
        (z16 >= 1152.0f && mtBall->pos[0] * s <= -8217.0f && mtAngleDiffAbs(p->facing, ref) >= 88))
        mode = 1;
    else if (recCanCloseDown(person))
        mode = 255;

    uint32_t d;
    if (BallHolder == 0 && mtAngleDiffAbs(p->angleToBall, ref) >= 88) {
        if (p->ownGoalDist2 <= kNearGoal2)
            d = az >= 939.0f ? mtAngleToPoint(p, 0.8f * x, kAreaZ * zSide(p)) : mtAngleApproach(p->facing, ref, 8192);
        else
            d = p->oppGoalDir;
        mode = 0;
    } else {
        const bool straight = az < 7169.0f && (mtRandom(3) == 0 || az >= 6184.0f);
        if (straight) {
            d = ref;
        } else {
            d = mtAngleApproach(p->oppGoalDir, ref, uint32_t(mtRandom(int32_t(mtAngleDiff(p->oppGoalDir, ref)))));
            if (actClearUnderPressure(person) && mtAngleDiffAbs(p->facing, ref) <= 80) {
                uint32_t k = mtAngleDiff(p->facing, d) / 2;
                if (k > 10240) k = 10240;
                d = mtAngleApproach(d, p->facing, k);
            }
        }
    }

    if (mode == 1 || mode == 255) {
        if (mode == 1) {
            if (mtAngleDiffAbs(p->facing, ref) > 87) {
                const float m = float(1536 + 256 * mtRandom(4));
                d = mtAngleToPoint(p, x > 0.0f ? x - m : x + m, kTouchZ * zSide(p));
            } else {
                d = mtAngleToPoint(p, 0.0f, float(8217 - mtRandom(1024)) * zSide(p));
            }
        } else {
            // Multiplying by s puts the own goal at negative x for both sides. For s = -1 the own
            // line is +13465, and a person at x 10000 aims at 5904 or less, which is upfield for
            // him.
            const float ownLine = -kGoalLineX * s;
            float tx;
            if (mtAngleDiffAbs(p->facing, ref) <= 64 && std::fabs(x - ownLine) <= 256.0f)
                tx = 0.9f * x;
            else
                tx = x + float(4096 + mtRandom(2048)) * s;
            const float tz = float(8217 - mtRandom(1024)) * zSide(p);
            const uint32_t t = mtAngleToPoint(p, tx, tz);
            if (keeper(p)) {
                d = mtAngleApproach(t, d, 14336);
                // laneFree runs only when the draw succeeds. A set stateWordA makes actKickClear
                // drive the ball low, hence the demand for a clear lane.
                if (mtRandom(2) == 0 && laneFree(p, d)) p->stateWordA = 1;
            } else {
                d = mtAngleApproach(t, d, uint32_t(6144 + mtRandom(4096)));
            }
        }
        // A heading more than 80/256 of a turn (112.5 degrees) from facing is dropped for ref,
        // which is not itself tested against facing.
        if (mtAngleDiffAbs(d, p->facing) > 80) d = ref;
        if (p->runSpeed > 4352 - tired(p) && mtAngleDiffAbs(d, mtBall->dir) <= 32 && mtBall->speed > 8192 &&
            mtAngleDiffAbs(d, p->facing) >= 32)
            d = p->facing;
        // Hard pressed at the own goal line: out behind it, clear of the goal.
        if (p->strikeSpeed >= 5888 - tired(p) && BallHolder == 0 &&
            BallTouchTimer <= float(taiFramesToSteps(48)) && x * s < -11417.0f &&
            plDistToOppActive(person) <= 512u * 512u && z16 > 963.0f && mtAngleDiffAbs(p->facing, ref) >= 104) {
            const float tz = az < 1536.0f ? 1536.0f * zSide(p) : z;
            d = mtAngleToPoint(p, -15513.0f * s, tz);
            p->stateWordA = 1;
        }
    }

    uint32_t f = recLaneAngle(person, d);
    if ((p->actionState == ACT_10_CLEAR || p->actionState == ACT_65_CLEAR_OTHER_KIND) && p->strikeSpeed <= 2048 && az > 5160.0f && d == ref)
        f = mtAngleApproach(f, d, 1024);
    f = mtAngleApproach(actAdjustDirNearGoal(person, f), f, uint32_t(4096 + mtRandom(4096)));
    // Never toward the own penalty spot from wide: to the touch line instead.
    if (az > 2344.0f && mtAngleDiffAbs(f, mtAngleToPoint(p, -10649.0f * s, 0.0f)) <= 32) return uint16_t(mtAngleToPoint(p, 0.0f, 9753.0f * zSide(p)));
    return uint16_t(f);
}

void actKickClear(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    const float sgn = mtSideSign(p);
    const int32_t t12 = tired(p);
    // Asked once and kept, because a second call could draw a different answer; the aim error and
    // the motion speeds below must agree.
    const bool pressed = actClearUnderPressure(person) != 0;
    uint32_t d = mtAngleApproach(recLaneAngle(person, uint32_t(p->strikeDir)), uint32_t(p->strikeDir), 4096);

    // The aim error, dragged toward the run when kicking across it at pace.
    const int32_t acc = rescaled(p, 3, 14, 40);
    // Better accuracy narrows the error: acc 14 gives a bound of 2637, acc 40 gives 1987. The
    // wrong foot and pressure widen it afterwards.
    int32_t e = mtRandom(2987 - 25 * acc);
    if (offFoot(p)) e += actAttr3Bonus(person, 2048);
    if (pressed) e += 2048;
    if (p->runSpeed > 6400 - t12 && mtRandom(4) != 0 && mtAngleDiffAbs(d, p->moveDir) >= 32) {
        // The sign test moves d toward moveDir by the shorter way. With d 20000 and moveDir 4000
        // the difference is 16000, so d decreases; with the two swapped it wraps to 49536 and d
        // increases.
        d = uint16_t(d - p->moveDir) <= 32768u ? d - uint32_t(mtRandom(e)) : d + uint32_t(mtRandom(e));
    } else {
        d += uint32_t(mtRandomSpread(e));
    }
    d &= 0xFFFFu;
    if (plDistToOppActive(person) >= 320u * 320u) d = actAdjustDirNearGoal(person, d);

    // Power and lift from the strike's quality.
    const int32_t base = int32_t(p->strikePowerRange) * 86 / 100 + mtRandom(3584);
    // 256 stands for full quality. A strike 64/256 of a turn away from strikeFacing loses 16 and
    // keeps 240/256.
    int32_t q = 256 - int32_t(mtAngleDiffAbs(p->strikeFacing, d)) / 4;
    if (offFoot(p)) q -= actAttr3Bonus(person, 8);
    if (p->contactFlag) q -= 8 + mtRandom(16);
    // At pace only the angle to the run costs quality; slower, there is a fixed loss of 8 but half
    // the angle cost. Both lose 16 at a gap of 64, while at 128 pace loses 32 against 24.
    if (p->strikeSpeed >= 4352 - t12)
        q -= int32_t(mtAngleDiffAbs(d, p->moveDir)) / 4;
    else
        q -= 8 + int32_t(mtAngleDiffAbs(d, p->moveDir)) / 8;
    if (BallHolder == 0 && std::fabs(ball.vertSpeed) > 4512.0f) q = q * 208 / 256;
    // Zero at the own goal line and 26930 at the far one, so clearances lose speed further
    // upfield: from halfway, half of the 5120 or more is taken off.
    const int32_t fromOwnLine = int32_t(std::fabs(p->pos[0] + kGoalLineX * sgn));
    int32_t speed = q * base / 256 - (mtRandom(1024) + 5120) * fromOwnLine / 26930;
    const int32_t extra = mtRandom(24);
    int32_t lift = q * (mtRandom(12) + 61) / 256 + extra;
    // The same extra that raised the lift is paid for in speed: 10 more lift costs about 1880.
    speed -= (mtRandomSpread(64) + 188) * extra;

    d = plLimitKickDir(person, d);
    const MotionHeader* h = p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
    ball.curveSide = h && (h->flags & kKickFlagsMirror) ? p->motion->mirror : (uint16_t(d - p->facing) <= 32768u ? 1 : 0);
    int32_t curve = curveFor(p, d);
    ball.pos[1] = ball.predY[0];

    const uint32_t m = mtMotionIdOf(p);
    // Motions 773 to 776, 778 and 449 replace speed and lift outright, so the quality worked out
    // above no longer counts for them; the remaining cases scale it.
    switch (m) {
    case 773:
        speed = p->runSpeed * 12 / 10 + mtRandom(6144) + 11264;
        lift = mtRandom(16) + 20;
        if (pressed) speed = speed * 90 / 100;
        break;
    case 449: case 774: case 775:
        speed = p->runSpeed * 11 / 10 + mtRandom(6144) + 10240;
        lift = mtRandom(13) + 18;
        if (pressed) speed = speed * 90 / 100;
        break;
    case 776: case 778: {
        speed = p->runSpeed * 12 / 10 + mtRandom(6144) + 9216;
        // Smaller y is higher, so hh is positive when the ball is above the contact point. An hh
        // of 20 adds 10 lift and takes 1880 off the speed; a negative one lowers the lift only.
        const int32_t hh = int32_t(BodyPoint[1] - ball.pos[1]);
        lift = mtRandom(16) + 20 + hh / 2;
        if (hh > 0) speed -= 94 * hh;
        if (pressed) speed = speed * 90 / 100;
        break;
    }
    case 584: case 585: speed = speed * 92 / 100; break;
    case 236: case 12:
        if (!(plDistToOppActive(person) >= 288u * 288u && p->strikeSpeed <= 6400 - t12)) {
            d = mtAngleApproach(d, p->facing, uint32_t(10240 + mtRandom(4096)));
            speed = speed * (m == 236 ? 90 : 92) / 100;
        }
        break;
    case 232:
        lift = lift * 12 / 10;
        speed = speed * 75 / 100;
        break;
    // Kicking away from facing weakens the ball: a gap of 64 leaves 320/384 of the speed, a gap of
    // 128 leaves two thirds.
    default: speed = (384 - int32_t(mtAngleDiffAbs(d, p->facing))) * speed / 384; break;
    }

    // Running onto a ball that comes along the kick adds the run.
    if (BallHolder == 0 && mtAngleDiffAbs(d, p->facing) <= 64 && (mtAngleDiffAbs(p->moveDir, ball.dir) >= 80 || ball.speed < 4096))
        speed += mtMinInt(ball.speed / 8 + p->runSpeed, 3584);

    bool misHit = mtChance(int16_t(99 - acc)) && mtRandom(100) < 5;
    misHit = misHit && ball.pos[1] < -56.0f && plDistToOppActive(person) <= 512u * 512u &&
             mtAngleDiffAbs(p->facing, plAngleToOppActive(person)) <= 56;

    // Speed rises by a fifth while lift drops to 10, 20 or 30 percent: a lift of 60 becomes 6, 12
    // or 18.
    if (p->stateWordA) {
        speed = speed * 120 / 100;
        lift = (mtRandom(3) + 1) * lift / 10;
    }
    if (TouchChoiceGap > 1024) {
        const uint32_t b = mtAngleTo(BodyPoint[0], BodyPoint[2], ball.pos[0], ball.pos[2]);
        d = mtAngleApproach(mtAngleApproach(d, b, 16384), p->facing, 12288);
        // One draw scales both, but lift has the larger divisor and suffers more: k = 192 leaves
        // 75 percent of the speed and two thirds of the lift.
        const int32_t k = 192 + mtRandom(32);
        speed = k * speed / 256;
        lift = k * lift / 288;
    }

    ball.spin = -2560 - mtRandom(1024);
    if (misHit) {
        // Spin is taken from the speed before the cut below, so these lines must keep their order.
        ball.spin = -3584 - speed / 8 - mtRandom(1024);
        speed = speed * 7 / 10;
        lift = lift * 7 / 8;
        ball.curveSide = uint16_t(p->angleToBall - p->facing) <= 32768u ? 1 : 0;
        curve = curveFor(p, d);
        if (curve > 128) curve = 0;
        if (curve < 32) curve = 32;
        // The weaker the curve, the further the mis-hit strays: curve 128 adds nothing, while
        // curve 80 adds (-152 + 304) * 32 = 4864, about 27 degrees.
        if (curve) d += uint32_t(((32 - curve) * 304 / 96 + 304) * 32);
        d &= 0xFFFFu;
    } else {
        // Clamped to 192..256 and stored back on the person, so stateWordB can only take power
        // away, at most a quarter. A mis-hit skips this scaling.
        if (p->stateWordB < 192) p->stateWordB = 192;
        if (p->stateWordB > 256) p->stateWordB = 256;
        speed = speed * p->stateWordB / 256;
        lift = lift * p->stateWordB / 256;
    }
    ball.curveCounter = uint16_t(curve < 0 ? 0 : curve);

    // The limits come after every adjustment, so none can push the kick past them. Motions 584 and
    // 585 have lower ceilings, and the floor of 10240 lies below all three.
    const int32_t top = m == 584 ? 17408 : m == 585 ? 20480 : 40960;
    if (speed > top) speed = top;
    if (speed < 10240) speed = 10240;
    ballKick(uint32_t(person), d, speed, lift, 0);
    mtTallyPlay(person, TALLY_CLEARANCE);
    plRefCaseNoteCode2(person, 2);
    ballSetSpinFromKickMotion(uint32_t(person));
    ball.state = 4;
    ball.possessionCountdown = 1;
    ballNoteToucher(2);
    aiReleaseMarkersOf(p->passTarget);
    // Zero or negative after a kick, by up to 7 frames' worth of steps, and by 1 to 4 frames more
    // when KeeperReleaseKind is below 2.
    BallTouchTimer = -float(taiFramesToSteps(mtRandom(8)));
    if (KeeperReleaseKind < 2) BallTouchTimer -= float(taiFramesToSteps(4 - mtRandom(4)));
    p->touchMode = 3;
    if (lift > 56) mtMarkKickMoment();
    KickMomentTimer = FrameStepTable[16];
    ballFindFrameWhen(-640.0f, 2);
    // In this one mode neither a receiver nor offside marks are set. Otherwise lift picks the
    // receiver's point: under 49 the landing point, from 49 up the ball's meet point.
    if (!(mtGameModeWord == 5 && mtMode5IsSub0Kind1())) {
        if (lift < 49)
            plAssignPassReceiver(person, 1, 1, float(KickLandingPoint[0]), float(KickLandingPoint[1]));
        else
            plAssignPassReceiver(person, 1, 1, ball.meetX, ball.meetZ);
        taiMarkOffsidePlayers(person);
    }
    sndPlayMatchEvent(2);
}
