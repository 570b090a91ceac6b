// The ball record, its one-step integrator and the kicks.
#include "match/core/ball.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/goal.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

// The divisor of the air drag: a larger value slows the ball less. At speed 10000 a rolling ball
// loses about 10000 x 10000 / 4551266 = 21 units in a full step. ballStateReset puts this and the
// next two values back.
float ballDragDivisor = 4551266.0f;
float ballSpinLiftDivisor = 1400000.0f;
float ballFrictionBase = 160.0f;

namespace {
BallRecord gBall;

constexpr float kGravity = 188.0f;       // downward speed gained per step
constexpr float kRestY = -28.0f;         // the ball's radius above the ground
constexpr float kGroundBallY = -36.0f;   // lower than this counts as on the ground
constexpr float kWindHeight = -64.0f;    // the wind takes a ball higher than this
constexpr int32_t kFastDrag = 22528;     // above this speed the drag grows slower
constexpr float kSteepLanding = 6016.0f; // a landing faster than this loses more speed
constexpr float kHardLanding = 9024.0f;  // above this the rebound is flattened
constexpr int32_t kStopSpeed = 256;      // a rolling ball slower than this stops

// Truncation of a float that may lie outside the 32-bit range.
int32_t truncClamp(double v) {
    // Only a NaN differs from itself. It becomes 0 here, since casting a NaN or an out-of-range
    // value to an integer is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

// The counter stops at 65535 because a wrap would bring it back to a small value, and a small
// counter means a strong curve: 65530 + 64 would wrap to 58.
uint16_t saturatingAdd(uint16_t c, int n) { return static_cast<uint16_t>(std::min(65535, c + n)); }

void flightOrRollSpin(int rolling, int32_t spin, uint16_t c, uint8_t side, uint16_t dir) {
    int32_t tilt = 0;
    int32_t rate = 0;
    const int32_t r = c ? 240000 / c : 0;
    if (c) {
        // A curving ball spins about a raised axis. A counter of 100 gives r = 2400 and a tilt of
        // 4800 when there is spin; from a counter of 32 downwards the tilt sits at its cap of
        // 15000.
        tilt = spin == 0 ? 15000 : std::min(2 * r, 15000);
        if (rolling)
            rate = spin == 0 ? -r : -spin;
        else
            rate = spin == 0 ? r : truncClamp(std::sqrt(double(spin) * spin + double(r) * r));
    } else {
        rate = rolling ? -spin : std::abs(spin);
    }
    if (side == 0) tilt = -tilt;
    if (spin > 0) {
        tilt = -tilt;
        rate = -rate;
    }
    ballSetModelSpin(gBall.model, tilt, dir, rate);
}

bool isStillMotion(uint32_t id) { return id == 0 || id == 111 || id == 568 || id == 819; }
bool isBlendedHoldMotion(uint32_t id) { return id == 639 || id == 641 || id == 999; }

// A held ball follows the holder's contact point, closing on it over the
// first steps of the hold.
void heldStep(float* x, float* y, float* z, uint16_t* dir, int32_t* speed, float* vy, int32_t* spin) {
    // Holder and owner can differ for a step, so the holder goes first and the owner stands in
    // when the holder is 0.
    const uint32_t h = BallHolder ? BallHolder : BallOwner;
    const PersonRecord* p = mtPerson(h);
    ballGivePossession(h);
    *dir = p->facing;
    *speed = p->runSpeed;
    *vy = 0.0f;
    *spin = 0;
    ballNoteToucher(0);
    BallHolder = CurrentToucher = BallOwner;
    BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
    CameraFollowState = 0;

    const MotionCtrl* m = p->motion;
    const uint32_t motion = m ? m->motionId : 0;
    mtMotionContactPoint(p, int(motion), m ? int(m->frame) : 0, p->facing, m ? m->mirror : 0);
    // The point is copied out because the second contact call below puts its own result in
    // BodyPoint.
    float point[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    if (m && m->blendFrames && isBlendedHoldMotion(motion)) {
        mtMotionContactPoint(p, m->blendSrcId, int(m->blendSrcFrame), p->facing, m->mirror);
        // The weight counts double, so the ball leaves the old motion in the first half of the
        // blend: at 0.25 both points count equally, from 0.5 on only the new one does.
        const float w = std::min(2.0f * m->blendWeight, 1.0f);
        for (int i = 0; i < 3; i++) point[i] = point[i] * w + BodyPoint[i] * (1.0f - w);
    }
    // For these motions the ball keeps its place on the ground and only its height is set. The
    // smoothing count doesn't advance either, so the closing-in starts once another motion plays.
    if (isStillMotion(motion)) {
        *y = kRestY;
        return;
    }
    const int limit = mtSteps(6);
    float* axes[3] = {x, y, z};
    if (gBall.holdSmoothing > limit) {
        for (int i = 0; i < 3; i++) *axes[i] = point[i];
    } else {
        // With a limit of 6, the first step has n = 7 and moves the ball an eighth of the way, the
        // step at count 6 moves it half way, and from count 7 on it sits on the point. ballKick
        // sets the count back to 0 for the next hold.
        const float n = float(limit - gBall.holdSmoothing + 1);
        for (int i = 0; i < 3; i++) *axes[i] = (n * *axes[i] + point[i]) / (n + 1.0f);
    }
    if (gBall.holdSmoothing < 32) gBall.holdSmoothing++;
}

// Speed and spin pull on each other: the speed moves 1/96 of the way towards the spin, while the
// spin grows with the speed and is capped at it in the end. Friction and air drag then slow the
// ball until it counts as stopped.
void rollingStep(int32_t* speed, int predicting, uint8_t* state, float* vy, float* x, float* y, float* z,
                 uint16_t* dir, int32_t* spin, uint16_t* curveCounter, uint8_t* curveSide, float step) {
    *speed = truncClamp(*speed - (double(*speed) - *spin) * (1.0 / 96.0) * step);
    *spin = truncClamp((*speed / 16 + 512) * double(step) + *spin);
    *x += mtCosMul(*dir, *speed) * step / 256.0f;
    *z += mtNegSinMul(*dir, *speed) * step / 256.0f;
    if (!predicting) {
        if (*curveCounter) *curveCounter = saturatingAdd(*curveCounter, 1);
        flightOrRollSpin(1, *spin, *curveCounter, *curveSide, *dir);
        *vy = 0.0f;
        *y = *speed > 6144 ? kRestY - float(mtRandom(10)) : kRestY;  // a fast ball skips a little
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    } else {
        *y = kRestY;
        *curveCounter = 0;
    }
    const float F = gBall.rollFriction;
    if (*speed > 16384) {
        *speed = truncClamp(*speed - *speed / double(F) * step);
    } else {
        // The divisor shrinks as the ball gets faster. With friction 160 and speed 5760 it is 160
        // - 20 = 140, a loss of about 41 in a full step. Below 2 the other branch takes half the
        // speed instead, which keeps a low friction value from dividing by zero or turning the
        // loss into a gain.
        const float f = F - float(*speed / 288);
        *speed = f >= 2.0f ? truncClamp(*speed - double(*speed) * step / f) : truncClamp(*speed - *speed * double(step) * 0.5);
    }
    if (*speed >= 20) *speed -= 20;
    // Only a third of the speed above the limit counts: 28672 is taken as 22528 + 2048 = 24576.
    const int64_t s = *speed > kFastDrag ? kFastDrag + (*speed - kFastDrag) / 3 : *speed;
    const int64_t q = s * s;  // speed squared passes 32 bits
    *speed = truncClamp(*speed - double(q) / ballDragDivisor * step);
    *spin = std::min(*spin, *speed);
    // Speed, height and fall are settled by the default case of ballIntegrate on the next step.
    if (*speed < kStopSpeed) *state = BALL_STOPPED;
}

void flightStep(int32_t* speed, int predicting, uint8_t* state, float* vy, float* x, float* y, float* z,
                uint16_t* dir, int32_t* spin, uint16_t* curveCounter, uint8_t* curveSide, float step) {
    if (*curveCounter) {
        // A larger counter bends the path less, and 0 means no curve. Speed 14336 with counter 8
        // turns the heading by 128 in a full step. The heading wraps in 16 bits, so crossing zero
        // needs no care.
        int32_t turn = truncClamp(double(*speed) * step * 2048.0 / (double(*curveCounter) * 28672.0));
        if (*curveSide == 0) turn = -turn;
        *dir = static_cast<uint16_t>(*dir + turn);
    }
    // Whole units per step along the ground: the integer quotient, then the step.
    *x += float(mtCosMul(*dir, *speed) / 256) * step;
    *y += *vy / 256.0f * step;
    *z += float(mtNegSinMul(*dir, *speed) / 256) * step;
    // Height is negative upwards, so the smaller y is the higher ball.
    if (*y < kWindHeight) {
        const uint32_t d = taiGetWindDir();
        const int rate = mtFramesPerSecond ? mtFramesPerSecond : 60;
        const int32_t w = truncClamp(taiGetWindStrength() * 256.0 / (rate * 10.0));
        *x += mtCosMul(d, w) * step;
        *z += mtNegSinMul(d, w) * step;
    }
    if (!predicting) flightOrRollSpin(0, *spin, *curveCounter, *curveSide, *dir);

    // A falling ball bounces slightly early, once it is within a quarter of this step's fall from
    // the ground. With a fall of 2048 and a full step that is 2 units, so from y = -30. Being
    // below the rest height bounces it whatever its direction.
    const bool bounce = (*vy > 0.0f && *y >= kRestY - step * *vy / 1024.0f) || *y > kRestY;
    if (!bounce) {
        // Positive spin adds to gravity and makes the ball dip; negative spin holds it up. Spin
        // 4000 at speed 24576 adds about 70 to the 188.
        const int64_t sv = int64_t(*spin) * *speed;  // spin x speed passes 32 bits
        *vy += float((kGravity + double(sv) / ballSpinLiftDivisor * *speed / 24576.0) * step);
    } else {
        if (!predicting) {
            BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
            KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
            mtPlayCase->extraByte++;
        }
        // Landing angle: flat landings keep more speed. A fall at exactly -1.0
        // gives an endless ratio, which takes the cap.
        const float fall = std::fabs(*vy + 1.0f);
        int32_t a = 0;
        // Speed 12000 with a fall of 2999 gives a ratio of 4 and a = 8, so the next lines take
        // 32/256 of the speed, 1500. At the cap of 28 the loss is only 12/256.
        if (*speed > 0) a = (fall == 0.0f || *speed / fall >= 14.0f) ? 28 : 2 * static_cast<int32_t>(*speed / fall);
        if (recIsWeatherPitch()) a += 2;
        const int32_t speed0 = *speed;
        *speed -= static_cast<int32_t>(int64_t(40 - a) * *speed / 256);
        if (*vy > kSteepLanding) {
            // A fall of 8016 is 2000 over the limit and costs 1600 more, but never above four
            // tenths of the speed that is left.
            const int32_t lost = truncClamp(double(truncClamp(*vy - kSteepLanding)) * 0.8);
            *speed -= std::min(lost, static_cast<int32_t>(int64_t(4) * *speed / 10));
        }
        // The share of the fall given back, in 256ths: speed 6144 gives 148, and 12288 or more
        // gives 160. The two branches below meet at a fall of 9024, so the rebound has no jump
        // there.
        const int32_t k = std::min(*speed / 512 + 136, 160);
        if (*vy < kHardLanding)
            *vy = -float(k) * *vy / 256.0f;
        else
            *vy = -(*vy - kHardLanding) * 184.0f / 256.0f - float(k * 9024 / 256);
        *y = kRestY;
        if (*curveCounter) {
            // A curving ball also kicks sideways off the ground. Counter 64 gives q = 768, and at
            // speed 8192 a turn of 1536. Above 16384 the divisor is at least 1. The counter then
            // grows by 64, so the next bounce turns less.
            const int32_t q = 49152 / *curveCounter;
            int64_t t = *speed <= 16384 ? int64_t(20480 - *speed) * q / 6144 : q / ((*speed - 12288) / 4096);
            t = std::min<int64_t>(t, 49152);
            *dir = static_cast<uint16_t>(*curveSide ? *dir + t : *dir - t);
            *curveCounter = saturatingAdd(*curveCounter, 64);
        }
        // Spin against the ground: topspin speeds the ball up, backspin slows it.
        const int64_t h = *speed / 2;
        // The effect grows with the square of the gap between the spin and half the speed;
        // squaring drops the sign, so the comparison below picks gain or loss. Speed 8000 without
        // spin and with a = 8 gives d = 500, m = 30 and a loss of 523.
        const int64_t d = (h - *spin) / 8;
        const int64_t m = (68 - a) / 2;
        const int64_t g = (m * d * d / 512) / 28;
        *speed = static_cast<int32_t>(*spin >= h ? *speed + g : *speed - g);
        *vy -= float(int64_t(speed0 - *speed) * 56 / 256);  // lost ground speed lifts the ball
        *spin = static_cast<int32_t>(std::min<int64_t>(int64_t(*spin) * 8 / 10 + (*speed / 2) / 2 + 1024, *speed / 2));
        if (!predicting) CameraFollowState = 0;
        if (*speed < 0) {  // heavy backspin: the ball comes back
            if (!predicting) mtGoal.contactPart = 0;
            *dir = static_cast<uint16_t>(*dir + 32768);
            // In 64 bits: a wild kick's speed times 7 passes 32 bits.
            *speed = static_cast<int32_t>(int64_t(-7) * *speed / 10);
            *spin = static_cast<int32_t>(int64_t(-4) * *spin / 10);
        }
        // A rebound this weak, under twice the gravity per base step, ends the flight, so the ball
        // doesn't go on in ever smaller hops.
        if (*vy > -376.0f * sysMotionBaseStep()) {
            *vy = 0.0f;
            *state = BALL_ROLLING;
        }
    }
    const int64_t sq = int64_t(*speed) * *speed;  // speed squared passes 32 bits
    // Drag follows the whole speed, not just the part along the ground: 3000 along and 4000 down
    // make 5000. Both parts lose the same share, so drag alone hardly changes the angle of flight.
    int32_t v = truncClamp(std::sqrt(double(*vy) * *vy + double(sq)));
    if (v > kFastDrag) v -= 9011;
    *speed = truncClamp(*speed - double(int64_t(*speed) * v) / ballDragDivisor * step);
    *vy -= float(v / double(ballDragDivisor) * *vy * step);
    if (*speed < 0) *speed = 0;
}

}  // namespace

BallRecord* const mtBall = &gBall;

// The active flag is the first byte of the render object: whether it is drawn.
BallRecord* ballSetActive(int flag) {
    if (gBall.model) gBall.model->drawn = flag ? 1 : 0;
    return &gBall;
}

void ballStateReset() {
    // This clears the model pointer too, so the ball has no model to draw or spin until one is set
    // again.
    std::memset(&gBall, 0, sizeof gBall);
    gBall.rollFriction = ballFrictionBase;
    gBall.pos[1] = gBall.scratch.y = kRestY;
    ballDragDivisor = 4551266.0f;
    ballSpinLiftDivisor = 1400000.0f;
    ballFrictionBase = 160.0f;
    ballOwnerReset();
}

// Unlike ballStateReset this keeps the model, heading, spin and friction. The whole predicted path
// is filled with a ball at rest in the centre, so that no reader finds the old flight in it.
void ballReset() {
    gBall.drawFlag = 1;
    gBall.secondFlag = 0;
    gBall.pos[0] = gBall.pos[2] = 0.0f;
    gBall.pos[1] = kRestY;
    gBall.scratch.x = gBall.scratch.z = 0.0f;
    gBall.scratch.y = kRestY;
    gBall.speed = 0;
    gBall.vertAux0 = gBall.vertSpeed = gBall.vertAux1 = 0.0f;
    gBall.state = BALL_STOPPED;
    mtFillFrameStepTable();
    const int n = ballPathLength();
    for (int i = 0; i < n; i++) {
        gBall.predX[i] = 0.0f;
        gBall.predY[i] = kRestY;
        gBall.predZ[i] = 0.0f;
        gBall.predSpeed[i] = 0;
    }
}

// Stops the ball at a spot without touching the predicted path, the owner or the toucher history.
void ballPlace(float x, float z) {
    gBall.pos[0] = x;
    gBall.pos[1] = kRestY;
    gBall.pos[2] = z;
    gBall.vertAux0 = gBall.vertSpeed = gBall.vertAux1 = 0.0f;
    gBall.speed = 0;
    gBall.spin = 0;
    gBall.curveCounter = 0;
    gBall.state = BALL_STOPPED;
}

// Moves a ball by one step through the caller's pointers, so the same code serves the real ball
// and a prediction run on copies. With predicting set, the landing points, the model's spin, the
// camera state and the holder stay untouched. The state chosen here takes effect on the next call.
void ballIntegrate(int32_t* speed, int predicting, uint8_t* state, float* vy, float* x, float* y, float* z,
                   uint16_t* dir, int32_t* spin, uint16_t* curveCounter, uint8_t* curveSide, float step) {
    if (step == 0.0f) step = 1.0f;
    if (netIsActive() && netIsClient() && !netSyncByte) {
        // A factor of 0 or less leaves the step as it is, which also avoids the division.
        const float factor = netGetBallTimeFactor(1);
        if (factor > 0.0f) step /= factor;
        if (!predicting && *state == BALL_HELD && BallHolder == 0) BallHolder = LastToucherHistory[0];
    }
    switch (*state) {
    case BALL_FLIGHT:
        flightStep(speed, predicting, state, vy, x, y, z, dir, spin, curveCounter, curveSide, step);
        break;
    case BALL_ROLLING:
        rollingStep(speed, predicting, state, vy, x, y, z, dir, spin, curveCounter, curveSide, step);
        break;
    case BALL_HELD:
        if (!predicting) {
            heldStep(x, y, z, dir, speed, vy, spin);
        } else {
            // Ahead, a held ball runs on with its holder.
            *state = BALL_ROLLING;
            *dir = mtPerson(BallHolder ? BallHolder : BallOwner)->moveDir;
            rollingStep(speed, predicting, state, vy, x, y, z, dir, spin, curveCounter, curveSide, step);
        }
        break;
    case BALL_RELEASED:
        // A released ball doesn't travel in this step; it only becomes a rolling or a flying one.
        if (!predicting && gBall.predSpeed[0] != 0) ballSetModelSpin(gBall.model, 0, *dir, -*spin);
        *state = (*vy == 0.0f && *y >= kGroundBallY) ? BALL_ROLLING : BALL_FLIGHT;
        break;
    default:
        *speed = 0;
        *vy = 0.0f;
        *y = kRestY;
        break;
    }
}

// Starts the ball from where it is. The spin and curve are left alone, so a caller sets them
// beforehand. Person 0 means a kick by nobody: the play record still takes that entry's position,
// but the toucher history doesn't change.
void ballKick(uint32_t person, uint32_t direction, int32_t speed, int32_t lift, int keepHistory) {
    if (person != 0 && keepHistory) ballNoteToucher(0);
    const PersonRecord* p = mtPerson(person);
    mtPlayCase->current.person = static_cast<uint8_t>(person);
    mtPlayCase->current.stage = 0;
    mtPlayCase->current.x = p->pos[0];
    mtPlayCase->current.y = p->pos[1];
    mtPlayCase->current.z = p->pos[2];
    gBall.dir = static_cast<uint16_t>(direction);
    gBall.vertSpeed = float(lift * -188);  // a lift of n launches at n x 188 upward
    ballSetHeightFlags();
    // Until a restart has been touched, its kick doesn't hand over possession.
    if (!(taiIsRestartSituation() && !RestartTouched)) ballGivePossession(person);
    if (person != 0 && person != LastToucherHistory[0]) {
        mtPushLastToucher(person);
        ToucherStreak = 0;
    }
    BallOwner = BallHolder = 0;
    KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
    gBall.speed = speed;
    mtGoal.contactPart = 255;
    gBall.holdSmoothing = 0;
    gBall.contactCountdown = 0;
    CameraFollowState = 0;
    // The height decides as well as the speeds: a ball let go at y = -100 with no speed and no
    // lift fails both ground tests and goes into flight, so it drops instead of hanging there.
    if (speed == 0 && lift == 0 && gBall.pos[1] > kGroundBallY) {
        gBall.state = BALL_STOPPED;
    } else if (gBall.vertSpeed == 0.0f && gBall.pos[1] >= kGroundBallY) {
        gBall.state = BALL_ROLLING;
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    } else {
        gBall.state = BALL_FLIGHT;
        ballFindFrameWhen(0.0f, 1);
        BallLandingPoint[0] = static_cast<int16_t>(truncClamp(gBall.scratch.x));
        BallLandingPoint[1] = static_cast<int16_t>(truncClamp(gBall.scratch.z));
    }
}

// The sign carries the kind of spin: -8000 kicks at 8000 with a spin of -2000, which is backspin.
// The counter of 0 means the ball flies without a sideways curve.
void ballKickWithCurve(uint32_t person, uint32_t direction, int32_t signedSpeed, int32_t lift) {
    gBall.spin = signedSpeed / 4;
    gBall.curveCounter = 0;
    ballKick(person, direction, signedSpeed < 0 ? -signedSpeed : signedSpeed, lift, 1);
}

void ballSetSpinFromKickMotion(uint32_t person) {
    // Kick kinds by foot: +1 adds the foot byte, -1 subtracts it, 0 keeps the kind.
    static const int8_t kFootSign[19] = {0, 0, 1, -1, 1, -1, 0, 1, -1, 1, -1, 0, 1, -1, 1, -1, 0, 1, -1};
    const PersonRecord* p = mtPerson(person);
    const MotionCtrl* m = p->motion;
    const MotionHeader* h = m ? m->header : nullptr;
    // Without a motion or header the kind is 0. With foot 1 the table swaps neighbours, so 2
    // becomes 3 and 3 becomes 2, while 0, 1, 6, 11 and 16 stay. Kinds from 19 up lie past the
    // table and give 255.
    const int kind = h ? (h->flags >> 1) & 31 : 0;
    if (kind >= 19) {
        gBall.kickCode = 255;
        return;
    }
    const int foot = m ? m->foot : 0;
    gBall.kickCode = static_cast<uint8_t>(kind + kFootSign[kind] * foot);
}

void ballSetModelSpin(ObjModel* model, int32_t tilt, int32_t heading, int32_t rate) {
    if (!model || rate == 0) return;
    constexpr double kTwoPi = 6.283185307179586;
    // Each angle as a fraction of a turn in [-0.5, 0.5).
    auto turn = [](int32_t a) { return double(static_cast<int16_t>(static_cast<uint16_t>(a))) / 65536.0; };
    // A tilt of 15000 is about 82 degrees, an axis that stands almost upright.
    const double a = turn(tilt) * kTwoPi;
    const double b = turn(-heading) * kTwoPi;
    // The roll axis lies across the heading on the ground, lifted by the tilt.
    const double axis[3] = {std::cos(a) * std::sin(b), std::sin(a), std::cos(a) * std::cos(b)};
    // The rate is in 1/10240 radian per call, halved because a quaternion holds half the angle:
    // 5120 turns the ball by 0.5 radian.
    const double half = rate / 10240.0 / 2.0;
    const double s = std::sin(half);
    const double r[4] = {axis[0] * s, axis[1] * s, axis[2] * s, std::cos(half)};
    const float* q = model->quat;  // x, y, z, w
    // The new turn is multiplied on the left, so it acts about the world's axes and not the ball's
    // own. The result goes to a separate array because q points at the values being replaced.
    double out[4] = {
        r[3] * q[0] + r[0] * q[3] + r[1] * q[2] - r[2] * q[1],
        r[3] * q[1] - r[0] * q[2] + r[1] * q[3] + r[2] * q[0],
        r[3] * q[2] + r[0] * q[1] - r[1] * q[0] + r[2] * q[3],
        r[3] * q[3] - r[0] * q[0] - r[1] * q[1] - r[2] * q[2],
    };
    // Scaling back to length 1 keeps rounding errors from building up over many steps. An all-zero
    // quaternion becomes the unturned one.
    double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
    if (len == 0.0) {
        out[3] = 1.0;
        len = 1.0;
    }
    for (int i = 0; i < 4; i++) model->quat[i] = float(out[i] / len);
}
