// The ball's flight, prediction and ownership: whole trajectories worked out
// from the integrator's formulas, the hold, the searches and the histories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/goal.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/camera/camera.h"
#include "render/scenefx.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "support/scenesettings.h"
#include "support/match.h"

namespace {

class Ball : public ::testing::Test {
protected:
    void SetUp() override {
        sysMotionBankReset();
        mtMatchStateReset();
        mtRandomReset();
        ballReset();
    }
    void TearDown() override { sysMotionBankReset(); }
    // The touch kind after one in-play step of a ball at the centre spot in
    // the given state, owned and held as given.
    static uint16_t kindAfterUpdate(uint8_t state, uint8_t owner, uint8_t holder, uint16_t kind) {
        ballOwnerReset();
        ballPlace(0.0f, 0.0f);
        BallRecord& b = *mtBall;
        b.state = state;
        b.speed = state == BALL_STOPPED ? 0 : 3000;
        b.pos[1] = state == BALL_FLIGHT ? -400.0f : -28.0f;
        b.touchKind = kind;
        BallOwner = owner;
        BallHolder = holder;
        ballUpdateInPlay();
        return b.touchKind;
    }
};

// One live step of the integrator with step 0 (read as 1.0).
void liveStep() {
    BallRecord& b = *mtBall;
    ballIntegrate(&b.speed, 0, &b.state, &b.vertSpeed, &b.pos[0], &b.pos[1], &b.pos[2], &b.dir, &b.spin,
                  &b.curveCounter, &b.curveSide, 0.0f);
}

void setFlight(float y, float vy, int32_t speed, int32_t spin) {
    ballPlace(0.0f, 0.0f);
    BallRecord& b = *mtBall;
    b.pos[1] = y;
    b.vertSpeed = vy;
    b.speed = speed;
    b.spin = spin;
    b.dir = 0;
    b.state = BALL_FLIGHT;
}

struct Bounce {
    int step;
    float rebound;  // vertical speed after the bounce step's drag (negative: up)
};

// A ball at rest let go at y = -500 falls under gravity 188 per step and
// rebounds at 136/256 of its landing speed (restitution of a dead ball) until
// the rebound is slower than 376 per step: then it rolls, and with no ground
// speed it stops in the next step.
TEST_F(Ball, DroppedBallBouncesWithDeadRestitutionThenRollsAndStops) {
    static const Bounce kBounces[] = {{37, -3527.28f}, {76, -1918.24f}, {98, -1077.32f}, {111, -625.86f}};
    ballPlace(0.0f, 0.0f);
    mtBall->pos[1] = -500.0f;
    ballKick(0, 0, 0, 0, 0);
    ASSERT_EQ(mtBall->state, BALL_FLIGHT) << "high in the air it is no dead ball";
    size_t next = 0;
    int step = 0;
    while (mtBall->state == BALL_FLIGHT && step < 400) {
        const uint32_t before = mtPlayCase->extraByte;
        liveStep();
        step++;
        if (mtPlayCase->extraByte == before || mtBall->state != BALL_FLIGHT) continue;
        ASSERT_LT(next, std::size(kBounces)) << "an extra bounce at step " << step;
        EXPECT_EQ(step, kBounces[next].step) << "bounce " << next;
        EXPECT_NEAR(mtBall->vertSpeed, kBounces[next].rebound, 0.05f) << "bounce " << next;
        EXPECT_EQ(mtBall->pos[1], -28.0f);
        next++;
    }
    EXPECT_EQ(next, std::size(kBounces));
    EXPECT_EQ(step, 119) << "the fifth rebound (-366.6) is under 376: it rolls";
    EXPECT_EQ(mtBall->state, BALL_ROLLING);
    EXPECT_EQ(mtBall->vertSpeed, 0.0f);
    EXPECT_EQ(mtPlayCase->extraByte, 5u);
    liveStep();
    EXPECT_EQ(mtBall->state, BALL_STOPPED) << "rolling at speed 0 stops at once";
    EXPECT_EQ(mtBall->pos[0], 0.0f);
}

// A kick of speed 20000, lift 20 along +x. The ground move takes the integer
// quotient mtCosMul / 256 before the step (78 units a step at 20000, not
// 78.125): the first landing is at step 40 at x = 2863 (a float quotient would
// put it at 2881). The kick's own landing search finds the same point.
TEST_F(Ball, KickLandsFirstAtStepFortyWithIntegerGroundMove) {
    ballKick(5, 0, 20000, 20, 1);
    ASSERT_EQ(mtBall->state, BALL_FLIGHT);
    EXPECT_EQ(mtBall->vertSpeed, -3760.0f);
    EXPECT_EQ(BallLandingPoint[0], 2863);
    EXPECT_EQ(BallLandingPoint[1], 0);
    int step = 0;
    while (mtPlayCase->extraByte == 0 && step < 100) {
        liveStep();
        step++;
    }
    EXPECT_EQ(step, 40);
    EXPECT_EQ(mtBall->pos[0], 2863.0f);
    EXPECT_EQ(mtBall->speed, 13051) << "after the bounce's speed loss, spin coupling and drag";
    EXPECT_EQ(mtBall->spin, 4296);
    EXPECT_NEAR(mtBall->vertSpeed, -3085.17f, 0.05f);
    EXPECT_EQ(BallLandingPoint[0], BALL_POINT_NONE) << "a bounce clears the landing point";
    // It rolls out and stops at x = 7672 on the default grass.
    while (mtBall->state != BALL_STOPPED && step < 2000) {
        liveStep();
        step++;
    }
    EXPECT_EQ(step, 266);
    EXPECT_NEAR(mtBall->pos[0], 7672.83f, 0.5f);
}

// Heavy backspin turns the bounce coupling negative: the ball comes back
// along the reversed direction at 7/10 of that speed with -4/10 of the spin.
TEST_F(Ball, BackspinReversesTheBall) {
    setFlight(-28.5f, 2000.0f, 4000, -20000);
    mtGoal.contactPart = 7;
    liveStep();
    EXPECT_EQ(mtBall->dir, 32768);
    EXPECT_EQ(mtBall->speed, 9443) << "-13523 x -7/10 = 9466, less one step of drag";
    EXPECT_EQ(mtBall->spin, 7342);
    EXPECT_EQ(mtBall->state, BALL_FLIGHT) << "lifted by the lost ground speed";
    EXPECT_NEAR(mtBall->vertSpeed, -4930.78f, 0.05f);
    EXPECT_EQ(mtGoal.contactPart, 0) << "the goal-frame contact is cleared";
}

// Fast balls: spin x speed and speed squared pass 32 bits above 46340; a
// fall of exactly -1.0 would divide by zero in the landing angle.
TEST_F(Ball, FastBallsAndEdgeFallsStayFinite) {
    setFlight(-2000.0f, -1000.0f, 50000, 50000);
    liveStep();
    // Spin lift: 188 + 2.5e9 / 1400000 x 50000 / 24576 = 3821.0, so vy = 2821;
    // drag: v = 50079 - 9011 = 41068; 50000 - 50000 x 41068 / 4551266 = 49548.8.
    EXPECT_EQ(mtBall->speed, 49548);
    const double vy = -1000.0 + 3821.0;
    EXPECT_NEAR(mtBall->vertSpeed, vy - 41068.0 / 4551266.0 * vy, 0.1);

    setFlight(-27.0f, -1.0f, 1000, 0);
    liveStep();
    // Landing angle takes the cap 28: speed 954, coupling to 950, drag to 949.
    EXPECT_EQ(mtBall->state, BALL_ROLLING);
    EXPECT_EQ(mtBall->speed, 949);
    EXPECT_EQ(mtBall->spin, 475);
    EXPECT_EQ(mtBall->vertSpeed, 0.0f);
}

// One predicted step (no side effects) of a ball in flight or bouncing; the
// figures are worked from the flight formulas: side curve, bounce with its
// landing-angle loss, steep landing loss above 6016, the flattened rebound
// from 9024, the curve at the bounce (the slow form up to 16384), spin
// coupling and drag.
struct FlightCase {
    const char* what;
    int32_t speed;
    float vy, y;
    int32_t spin;
    uint16_t curve;
    uint8_t side, wet;
    int32_t wantSpeed;
    float wantVy;
    uint16_t wantDir;
    int32_t wantSpin;
    uint16_t wantCurve;
    uint8_t wantState;
};
const FlightCase kFlightCases[] = {
    {"curving left in the air", 20000, 0.0f, -500.0f, 0, 100, 1, 0, 19912, 187.17386f, 14, 0, 100, BALL_FLIGHT},
    {"curving right in the air", 20000, 0.0f, -500.0f, 0, 100, 0, 0, 19912, 187.17386f, 65522, 0, 100, BALL_FLIGHT},
    {"tight curve", 30000, 0.0f, -500.0f, 0, 7, 1, 0, 29861, 187.13301f, 306, 0, 7, BALL_FLIGHT},
    {"fast bounce with curve", 20000, 500.0f, -28.0f, 10000, 128, 1, 0, 18987, -514.33551f, 395, 9533, 192, BALL_FLIGHT},
    {"slow bounce with curve", 12000, 500.0f, -28.0f, 10000, 128, 0, 0, 11806, 0.0f, 64965, 5918, 192, BALL_ROLLING},
    {"steep landing", 8000, 7000.0f, -28.0f, 0, 0, 0, 0, 5691, -4514.3027f, 0, 2449, 0, BALL_FLIGHT},
    {"steep landing, wet pitch", 8000, 7000.0f, -28.0f, 0, 0, 0, 1, 5756, -4500.2837f, 0, 2465, 0, BALL_FLIGHT},
    {"landing at 6016 is not steep", 8000, 6016.0f, -28.0f, 0, 0, 0, 0, 6387, -3845.1812f, 0, 2623, 0, BALL_FLIGHT},
    {"hard landing", 8000, 10000.0f, -28.0f, 0, 0, 0, 0, 3892, -6627.2715f, 0, 1949, 0, BALL_FLIGHT},
    {"landing at 9024 is hard", 8000, 9024.0f, -28.0f, 0, 0, 0, 0, 4163, -5903.6001f, 0, 2066, 0, BALL_FLIGHT},
    // Restitution 145: the hard form's whole-unit 145 x 9024 / 256 = 5111 shows.
    {"landing at 9024, restitution 145", 8500, 9024.0f, -28.0f, 0, 0, 0, 0, 4549, -5963.1416f, 0, 2163, 0, BALL_FLIGHT},
    {"landing just under 9024", 8000, 9023.0f, -28.0f, 0, 0, 0, 0, 4164, -5903.0386f, 0, 2066, 0, BALL_FLIGHT},
};

TEST_F(Ball, FlightAndBounceStepTable) {
    for (const FlightCase& c : kFlightCases) {
        c9Reset();
        ballStateReset();
        // The wet pitch comes from the scene's falling weather at match start.
        fxTestSettings({{2, uint8_t(c.wet)}});
        recInitPitchWeather();
        ASSERT_EQ(recIsWeatherPitch(), c.wet);
        int32_t speed = c.speed, spin = c.spin;
        float vy = c.vy, x = 0.0f, y = c.y, z = 0.0f;
        uint16_t dir = 0, curve = c.curve;
        uint8_t state = BALL_FLIGHT, side = c.side;
        ballIntegrate(&speed, 1, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &side, 1.0f);
        EXPECT_EQ(speed, c.wantSpeed) << c.what;
        EXPECT_FLOAT_EQ(vy, c.wantVy) << c.what;
        EXPECT_EQ(dir, c.wantDir) << c.what;
        EXPECT_EQ(spin, c.wantSpin) << c.what;
        EXPECT_EQ(curve, c.wantCurve) << c.what;
        EXPECT_EQ(state, c.wantState) << c.what;
    }
}

// Rolling: speed pulled towards the spin, friction (plain above 16384, eased
// by speed below), the fixed 20, drag (slowed above 22528), spin capped.
TEST_F(Ball, RollingStepTable) {
    struct Case {
        int32_t speed, spin, wantSpeed;
    } cases[] = {{20000, 20000, 19768}, {16384, 16384, 16148}, {10000, 10000, 9878}, {30000, 30000, 29655}};
    for (const Case& c : cases) {
        ballStateReset();
        int32_t speed = c.speed, spin = c.spin;
        float vy = 0.0f, x = 0.0f, y = -28.0f, z = 0.0f;
        uint16_t dir = 0, curve = 0;
        uint8_t state = BALL_ROLLING, side = 0;
        ballIntegrate(&speed, 1, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &side, 1.0f);
        EXPECT_EQ(speed, c.wantSpeed) << c.speed;
        EXPECT_EQ(spin, c.wantSpeed) << c.speed;
        EXPECT_EQ(state, BALL_ROLLING);
    }
    // The match's drag and spin-lift divisors are the same at every rate.
    ballStateReset();
    EXPECT_EQ(ballDragDivisor, 4551266.0f);
    EXPECT_EQ(ballSpinLiftDivisor, 1400000.0f);
}

// A released ball changes state only: flight unless it lies still on the ground.
TEST_F(Ball, ReleasedBallFliesOrRolls) {
    struct Case {
        float vy, y;
        uint8_t want;
    } cases[] = {{0.0f, -30.0f, BALL_ROLLING}, {0.0f, -36.0f, BALL_ROLLING}, {0.0f, -40.0f, BALL_FLIGHT},
                 {5.0f, -28.0f, BALL_FLIGHT}};
    for (const Case& c : cases) {
        int32_t speed = 3000, spin = 100;
        float vy = c.vy, x = 10.0f, y = c.y, z = 20.0f;
        uint16_t dir = 0, curve = 0;
        uint8_t state = BALL_RELEASED, side = 0;
        ballIntegrate(&speed, 0, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &side, 1.0f);
        EXPECT_EQ(state, c.want) << c.vy << " " << c.y;
        EXPECT_EQ(x, 10.0f);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(z, 20.0f);
        EXPECT_EQ(speed, 3000);
    }
}

TEST_F(Ball, CurveCounterSaturatesInsteadOfWrapping) {
    setFlight(-28.5f, 2000.0f, 4000, 0);
    mtBall->curveCounter = 65500;
    mtBall->curveSide = 1;
    liveStep();
    ASSERT_EQ(mtPlayCase->extraByte, 1u);
    EXPECT_EQ(mtBall->curveCounter, 65535);
    ballPlace(0.0f, 0.0f);
    mtBall->state = BALL_ROLLING;
    mtBall->speed = 8000;
    mtBall->curveCounter = 65535;
    liveStep();
    EXPECT_EQ(mtBall->curveCounter, 65535);
}

TEST_F(Ball, DeadBallAndGroundKickStates) {
    struct Case {
        int32_t speed, lift;
        float y;
        uint8_t state;
    };
    static const Case kCases[] = {
        {0, 0, -28.0f, BALL_STOPPED}, {3000, 0, -28.0f, BALL_ROLLING}, {0, 3, -28.0f, BALL_FLIGHT},
        {3000, 0, -100.0f, BALL_FLIGHT},
    };
    for (const Case& c : kCases) {
        ballPlace(100.0f, 200.0f);
        mtBall->pos[1] = c.y;
        ballKick(3, 0, c.speed, c.lift, 1);
        EXPECT_EQ(mtBall->state, c.state) << "speed " << c.speed << " lift " << c.lift << " y " << c.y;
    }
    ballPlace(100.0f, 200.0f);
    ballKick(3, 0, 0, 0, 1);
    for (int i = 0; i < 10; i++) liveStep();
    EXPECT_EQ(mtBall->pos[0], 100.0f) << "a dead ball never moves";
    EXPECT_EQ(mtBall->pos[2], 200.0f);
}

// At 60 frames per second the hold limit is 6 steps: a ball just taken over
// moves 1/8, 1/7, ..., 1/2 of the way to the contact point, then sits on it.
TEST_F(Ball, HeldBallClosesOnTheContactPoint) {
    PersonRecord& p = mtPersons[5];
    p.motion = mtMotionCtrl(5);
    p.motion->motionId = 40;
    p.pos[0] = 1000.0f;
    p.pos[2] = -400.0f;
    p.facing = 4096;
    p.runSpeed = 700;
    mtBall->pos[0] = 0.0f;
    ballSetHolder(5);
    ASSERT_EQ(mtBall->state, BALL_HELD);
    EXPECT_EQ(BallOwner, 5);
    EXPECT_EQ(mtPlayCase->current.code, 16u);
    static const float kShare[] = {1 / 8.f, 1 / 7.f, 1 / 6.f, 1 / 5.f, 1 / 4.f, 1 / 3.f, 1 / 2.f, 1.f, 1.f};
    for (float share : kShare) {
        const float before = mtBall->pos[0];
        liveStep();
        mtMotionContactPoint(&p, 40, int(p.motion->frame), p.facing, 0);
        const float target = BodyPoint[0];
        EXPECT_NEAR(mtBall->pos[0], before + (target - before) * share, 0.01f) << "share " << share;
    }
    EXPECT_EQ(mtBall->dir, 4096) << "a held ball heads where the holder faces";
    EXPECT_EQ(mtBall->speed, 700);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(CurrentToucher, 5);
    EXPECT_EQ(SideOutOfPossession[p.team], 0);
    EXPECT_EQ(SideOutOfPossession[p.team ^ 1], 1);

    // Standing motions keep the ball where it is.
    p.motion->motionId = 111;
    mtBall->pos[0] = 50.0f;
    liveStep();
    EXPECT_EQ(mtBall->pos[0], 50.0f);
}

// Person 5 holds the ball at (1000, -400), facing 4096, on its own controller.
PersonRecord& holderAtWork() {
    PersonRecord& p = mtPersons[5];
    p.motion = mtMotionCtrl(5);
    p.pos[0] = 1000.0f;
    p.pos[2] = -400.0f;
    p.facing = 4096;
    ballSetHolder(5);
    return p;
}

// The still motions (0, 111, 568, 819) leave a held ball where it is (only
// its height goes to the ground); other motions take it to the contact point.
TEST_F(Ball, HeldBallStaysPutInTheStillMotions) {
    PersonRecord& p = holderAtWork();
    struct Still {
        uint32_t motion;
        bool stays;
    } stills[] = {{0, true}, {111, true}, {568, true}, {819, true}, {567, false}, {40, false}};
    for (const Still& c : stills) {
        p.motion->motionId = c.motion;
        p.motion->blendFrames = 0;
        mtBall->pos[0] = 50.0f;
        mtBall->pos[1] = -300.0f;
        mtBall->holdSmoothing = 32;
        liveStep();
        EXPECT_EQ(mtBall->pos[0] == 50.0f, c.stays) << c.motion;
        if (c.stays) {
            EXPECT_EQ(mtBall->pos[1], -28.0f) << c.motion;
        }
    }
}

// While a hold motion (639, 641, 999) blends in, the ball sits between the
// blend source's contact point and the hold motion's, the hold motion counting
// twice its blend weight (all of it from a weight of one half).
TEST_F(Ball, HeldBallBlendsTheContactPointsOfTheHoldMotions) {
    PersonRecord& p = holderAtWork();
    auto pointOf = [&](int motion, int frame, float out[3]) {
        mtMotionContactPoint(&p, motion, frame, p.facing, 0);
        for (int i = 0; i < 3; i++) out[i] = BodyPoint[i];
    };
    const int src = 40;
    float from[3], to[3];
    pointOf(src, 6, from);
    pointOf(639, 2, to);
    ASSERT_GT(std::fabs(from[0] - to[0]) + std::fabs(from[2] - to[2]), 8.0f)
        << "the two contact points must differ for the blend to show";
    struct Case {
        uint32_t motion;
        uint8_t blendFrames;
        float weight;
        float share;  // of the hold motion's point
    } cases[] = {{639, 4, 0.25f, 0.5f}, {641, 4, 0.1f, 0.2f}, {999, 4, 0.75f, 1.0f},
                 {639, 0, 0.25f, 1.0f}, {640, 4, 0.25f, 1.0f}};
    for (const Case& c : cases) {
        pointOf(int(c.motion), 2, to);
        p.motion->motionId = c.motion;
        p.motion->frame = 2;
        p.motion->mirror = 0;
        p.motion->blendFrames = c.blendFrames;
        p.motion->blendSrcId = MotionId(src);
        p.motion->blendSrcFrame = 6.0f;
        p.motion->blendWeight = c.weight;
        mtBall->holdSmoothing = 32;  // past the closing steps: the ball sits on the point
        liveStep();
        for (int i : {0, 2}) {
            const float want = to[i] * c.share + from[i] * (1.0f - c.share);
            EXPECT_NEAR(mtBall->pos[i], want, 0.01f) << c.motion << " weight " << c.weight << " axis " << i;
        }
    }
    p.motion->blendFrames = 0;
}

TEST_F(Ball, PathLengthFollowsTheFrameStepAndIsCapped) {
    struct Case {
        float step;
        int length;
    };
    static const Case kCases[] = {{1.0f, 224}, {1.2f, 187}, {2.0f, 112}, {0.9f, 224}};
    for (const Case& c : kCases) {
        sysMotionBankPtr->baseFrameStep = c.step;
        EXPECT_EQ(ballPathLength(), c.length) << "frame step " << c.step;
        // Indexes past either end read the path's first or last entry.
        for (int k : {-5, 0, c.length - 1, c.length, 400})
            EXPECT_EQ(ballPathIndex(k), k < 0 ? 0 : k >= c.length ? c.length - 1 : k) << "index " << k;
    }
    sysMotionBankPtr->baseFrameStep = 1.0f;
    EXPECT_EQ(ballPredictPath(5000), 0) << "a long request fills the table and no further";
    EXPECT_EQ(ballPredictPath(0), 0);
    EXPECT_EQ(ballPredictPath(-3), -3);
}

// A ground ball is lower than 160 with a vertical speed under 3760 either way,
// both bounds strict. One routine reads the path's first entry, the other the
// ball now: each case sets the other height to the opposite answer, so a
// routine reading the wrong one fails.
TEST_F(Ball, GroundBallBoundsOnThePathAndNow) {
    struct Case {
        float y, vy;
        bool ground;
    };
    static const Case kCases[] = {
        {-28.0f, 0.0f, true},       // resting
        {-159.9f, 3759.9f, true},   // just inside both bounds, falling
        {-159.9f, -3759.9f, true},  // just inside, rising
        {-160.0f, 0.0f, false},     // 160 up is not lower than 160
        {-300.0f, 0.0f, false},
        {-28.0f, 3760.0f, false},   // 3760 falling is not under 3760
        {-28.0f, -3760.0f, false},  // nor rising
        {-28.0f, 9000.0f, false},
        {0.0f, -8000.0f, false},
    };
    const float groundY[2] = {-300.0f, -28.0f};  // the opposite answer: [ground]
    for (const Case& c : kCases) {
        mtBall->vertSpeed = c.vy;
        mtBall->predY[0] = c.y;
        mtBall->pos[1] = groundY[c.ground ? 0 : 1];
        EXPECT_EQ(ballOnGround(), c.ground) << "path y " << c.y << " vy " << c.vy;
        mtBall->pos[1] = c.y;
        mtBall->predY[0] = groundY[c.ground ? 0 : 1];
        EXPECT_EQ(ballOnGroundNow(), c.ground) << "y now " << c.y << " vy " << c.vy;
    }
}

// The searches on the path of the kick above (first landing after 40 steps,
// the second after 71).
TEST_F(Ball, PredictionSearchModes) {
    ballPredictPath(224);
    EXPECT_EQ(ballFindFrameWhen(0.0f, 0), 1) << "a ball at rest is on the ground from entry 1";

    ballKick(5, 0, 20000, 20, 1);
    EXPECT_EQ(ballFindFrameWhen(0.0f, 1), 39) << "ground contact answers the 0-based step";
    EXPECT_EQ(mtBall->scratch.x, 2863.0f);
    ballPredictPath(224);
    EXPECT_EQ(ballFindFrameWhen(0.0f, 0), 39);
    EXPECT_EQ(ballFindFrameWhen(0.0f, 3), 70) << "mode 3 waits for the second bounce";

    // Coming down to -384: mode 0 finds the first descent, mode 2 skips the
    // first 48 entries and the rising ones after them.
    const int first = ballFindFrameWhen(-384.0f, 0);
    EXPECT_LT(first, 40);
    EXPECT_GE(mtBall->predY[first - 1], -384.0f);
    EXPECT_GE(mtBall->predVertSpeed[first - 1], 0);
    const int later = ballFindFrameWhen(-384.0f, 2);
    EXPECT_GT(later, 48);
    EXPECT_GE(mtBall->predY[later - 1], -384.0f);
    EXPECT_GE(mtBall->predVertSpeed[later - 1], 0);
    EXPECT_EQ(mtBall->scratch.y, mtBall->predY[later - 1]);
    EXPECT_EQ(ballFindFrameWhen(-384.0f, 3), 1) << "mode 3 takes the first entry at or below the level";

    // Mode 4 passes over a ball still climbing faster than 6016.
    ballPlace(0.0f, 0.0f);
    ballKick(5, 0, 10000, 40, 1);
    ballPredictPath(224);
    const int caught = ballFindFrameWhen(-2000.0f, 4);
    ASSERT_GT(caught, 1);
    EXPECT_GE(mtBall->predVertSpeed[caught - 1], -6016);
    EXPECT_LT(mtBall->predVertSpeed[caught - 2], -6016);
}

// Mode 2 passes over the first 48 entries: a ball at rest is at or below
// every level from entry 0, so mode 0 answers 1 and mode 2 answers 49.
TEST_F(Ball, ModeTwoSkipsTheFirst48Entries) {
    ballPredictPath(224);
    EXPECT_EQ(ballFindFrameWhen(-384.0f, 0), 1);
    EXPECT_EQ(ballFindFrameWhen(-384.0f, 2), 49);
    EXPECT_EQ(mtBall->scratch.y, -28.0f);
}

// The fresh search writes the path from entry 1 on (entry 0 stays as the
// live path left it), answers the step after a goal line is passed when a
// height is asked, and gives up after 512 steps.
TEST_F(Ball, FreshSearchEntriesGoalLineAndLimit) {
    struct Case {
        const char* what;
        float x, y, vy;
        int32_t speed;
        uint16_t dir;
        float height;
        int want;
    } cases[] = {
        {"past the +x goal line in one step", 13350.0f, -2000.0f, 0.0f, 30000, 0, -100.0f, 1},
        {"past the -x goal line in one step", -13350.0f, -2000.0f, 0.0f, 30000, 32768, -100.0f, 1},
        {"one step short of the line", 13340.0f, -2000.0f, 0.0f, 30000, 0, -100.0f, 2},
        {"the ground search ignores the line", 13350.0f, -2000.0f, 0.0f, 30000, 0, 0.0f, -1},
        {"never down to the level", 0.0f, -10000000.0f, 0.0f, 0, 0, -100.0f, 512},
        {"never on the ground", 0.0f, -10000000.0f, 0.0f, 0, 0, 0.0f, 512},
    };
    for (const Case& c : cases) {
        setFlight(c.y, c.vy, c.speed, 0);
        mtBall->pos[0] = c.x;
        mtBall->dir = c.dir;
        mtBall->predX[0] = 777.0f;
        mtBall->predY[0] = 888.0f;
        mtBall->predX[1] = 777.0f;
        const int r = ballFindFrameWhen(c.height, 1);
        if (c.want < 0) {
            EXPECT_GT(r, 2) << c.what;
        } else {
            EXPECT_EQ(r, c.want) << c.what;
        }
        EXPECT_EQ(mtBall->predX[0], 777.0f) << c.what;
        EXPECT_EQ(mtBall->predY[0], 888.0f) << c.what;
        if (r > 1) {
            EXPECT_NE(mtBall->predX[1], 777.0f) << c.what;
        }
    }
}

// One long step of the scratch ball as it stands (the live ball is not
// copied in): step length n frames, 0 counting as 1.
TEST_F(Ball, PredictStepAdvancesTheScratchBall) {
    struct Case {
        int n;
        int32_t speed;
        float x;
    } cases[] = {{0, 9878, 39.0625f}, {1, 9878, 39.0625f}, {3, 9678, 117.1875f}};
    for (const Case& c : cases) {
        ballPlace(5000.0f, 0.0f);
        BallRecord& b = *mtBall;
        b.scratch.x = b.scratch.z = 0.0f;
        b.scratch.y = -28.0f;
        b.scratch.vertSpeed = 0.0f;
        b.scratch.speed = b.scratch.spin = 10000;
        b.scratch.dir = 0;
        b.scratch.curveCounter = 0;
        b.scratch.state = BALL_ROLLING;
        ballPredictStep(c.n);
        EXPECT_EQ(b.scratch.speed, c.speed) << c.n;
        EXPECT_EQ(b.scratch.spin, c.speed) << c.n;
        EXPECT_FLOAT_EQ(b.scratch.x, c.x) << c.n;
        EXPECT_EQ(b.pos[0], 5000.0f) << "the live ball stays";
        EXPECT_EQ(b.speed, 0);
    }
}

// A ball rising now: mode 1 with a height reports nothing until the
// predicted ball falls, even when it crosses a goal line on the way up.
TEST_F(Ball, FreshSearchWaitsForTheFallPastTheGoalLine) {
    setFlight(-28.0f, -5000.0f, 30000, 0);
    mtBall->pos[0] = 13000.0f;
    const int r = ballFindFrameWhen(-600.0f, 1);
    EXPECT_GE(mtBall->scratch.vertSpeed, 0.0f) << "found while falling";
    EXPECT_GT(r, 10);
    EXPECT_GE(std::fabs(mtBall->scratch.x), 13465.0f);
}

// A path that never reaches the ground: the search gives the path's length
// and the landing point when one is known, else the last entry's place.
TEST_F(Ball, ExhaustedSearchNeverAnswersTheNonePoint) {
    struct Case {
        int32_t landX, landZ;
        float wantX, wantZ;  // NaN: the last entry
    };
    const float last = NAN;
    const Case kCases[] = {{4000, -300, 4000.0f, -300.0f}, {BALL_POINT_NONE, BALL_POINT_NONE, last, last}};
    for (const Case& c : kCases) {
        setFlight(-200000.0f, 0.0f, 1000, 0);
        ballPredictPath(224);
        BallLandingPoint[0] = c.landX;
        BallLandingPoint[1] = c.landZ;
        EXPECT_EQ(ballFindFrameWhen(0.0f, 0), 224);
        const float wx = std::isnan(c.wantX) ? mtBall->predX[223] : c.wantX;
        const float wz = std::isnan(c.wantZ) ? mtBall->predZ[223] : c.wantZ;
        EXPECT_EQ(mtBall->scratch.x, wx) << "landing x " << c.landX;
        EXPECT_EQ(mtBall->scratch.z, wz) << "landing x " << c.landX;
        EXPECT_EQ(mtBall->scratch.y, mtBall->predY[223]);
    }
}

TEST_F(Ball, HeightFlagsFromTheLaunch) {
    struct Case {
        float vy, y;
        uint8_t flags;
    };
    static const Case kCases[] = {
        {-5700.0f, -28.0f, 4}, {-6100.0f, -28.0f, 6}, {0.0f, -28.0f, 1},
        {0.0f, -300.0f, 0},    {-4700.0f, -28.0f, 0}, {3759.0f, -28.0f, 1},
    };
    for (const Case& c : kCases) {
        mtPlayCase->current.heightFlags = 0;
        mtBall->vertSpeed = c.vy;
        mtBall->pos[1] = c.y;
        ballSetHeightFlags();
        EXPECT_EQ(mtPlayCase->current.heightFlags, c.flags) << "vy " << c.vy << " y " << c.y;
    }
    mtPlayCase->current.heightFlags = 0;
    ballPlace(0.0f, 0.0f);
    ballKick(4, 0, 9000, 32, 1);  // 32 x 188 = 6016: lofted, not steep
    ballKick(4, 0, 9000, 0, 1);
    EXPECT_EQ(mtPlayCase->current.heightFlags, 5) << "the flags gather over the kicks of one case";
}

// Steps 3 to 5 of the live ball update: the reception guard (a holder in
// the keeper slot 0, and a short streak or a ball above the reach height
// h(64) = -148 x 64 / 183 = -51 for reach 0), the possession countdown and
// the current toucher.
TEST_F(Ball, UpdateGuardCountdownAndCurrentToucher) {
    struct GuardCase {
        uint8_t holder, slot, streak;
        float y;
        uint8_t want;
    } guards[] = {
        {0, 0, 0, -28.0f, 0}, {5, 1, 0, -28.0f, 0}, {5, 0, 3, -28.0f, 1}, {5, 0, 4, -28.0f, 0},
        {5, 0, 4, -52.0f, 1}, {5, 0, 4, -51.0f, 0}, {5, 0, 4, -60.0f, 1},
    };
    for (const GuardCase& c : guards) {
        SetUp();
        mtPersons[5].formationPos = c.slot;
        mtPersonSquad(&mtPersons[5])->ability[9] = 0;  // body size 0: reach height -51
        mtPersonSquad(&mtPersons[5])->ability[5] = 63u << 14;  // same bits of another word: no say
        BallOwner = c.holder;
        ToucherStreak = c.streak;
        mtBall->pos[1] = c.y;
        ballUpdateInPlay();
        EXPECT_EQ(ReceptionGuard, c.want) << int(c.holder) << " " << int(c.streak) << " " << c.y;
        mtPersons[5].formationPos = 0;
    }
    struct CountCase {
        uint16_t before, kind, after;
    } counts[] = {{5, 1, 4}, {5, 2, 4}, {5, 3, 1}, {5, 0, 1}, {2, 1, 1}, {1, 1, 1}, {0, 2, 1}};
    for (const CountCase& c : counts) {
        SetUp();
        mtBall->possessionCountdown = c.before;
        mtBall->touchKind = c.kind;
        ballUpdateInPlay();
        EXPECT_EQ(mtBall->possessionCountdown, c.after) << c.before << " kind " << c.kind;
    }
    struct ToucherCase {
        uint8_t newest, second, mark, want;
    } touchers[] = {{7, 9, 7, 7}, {7, 9, 3, 9}, {7, 255, 0, 255}};
    for (const ToucherCase& c : touchers) {
        SetUp();
        LastToucherHistory[0] = c.newest;
        LastToucherHistory[1] = c.second;
        ToucherMark = c.mark;
        ballUpdateInPlay();
        EXPECT_EQ(CurrentToucher, c.want) << int(c.newest) << " mark " << int(c.mark);
    }
}

// The touch ages: each live frame the newest grows by one; a new toucher
// shifts them, so an older entry keeps the steps its touch stood newest (the
// gap to the touch after it), and the oldest falls off the end. The foul's
// second- and third-toucher tests read those gaps.
TEST_F(Ball, TouchAgesGrowForTheNewestAndShiftWithEachToucher) {
    ballOwnerReset();
    ballPlace(0.0f, 0.0f);
    struct Step {
        uint8_t toucher;  // pushed first, 0 none
        int frames;       // live updates after it
        uint32_t age0, age1, age2;
    };
    static const Step kSteps[] = {
        {7, 3, 3, 0, 0},
        {9, 2, 2, 3, 0},
        {0, 4, 6, 3, 0},
        {4, 0, 0, 6, 3},
    };
    for (const Step& s : kSteps) {
        if (s.toucher) mtPushLastToucher(s.toucher);
        const uint32_t duration = mtBall->touchDuration;
        for (int i = 0; i < s.frames; i++) ballUpdateInPlay();
        EXPECT_EQ(mtBall->touchDuration, duration + uint32_t(s.frames)) << "toucher " << int(s.toucher);
        EXPECT_EQ(LastToucherAges[0], s.age0) << "toucher " << int(s.toucher);
        EXPECT_EQ(LastToucherAges[1], s.age1) << "toucher " << int(s.toucher);
        EXPECT_EQ(LastToucherAges[2], s.age2) << "toucher " << int(s.toucher);
    }
    // Eight touches more: 7 and his age are gone, 9 and 4 sit at the end.
    for (uint32_t i = 0; i < 8; i++) {
        LastToucherAges[0] = 100 + i;
        mtPushLastToucher(10 + i);
    }
    EXPECT_EQ(LastToucherHistory[9], 9);
    EXPECT_EQ(LastToucherAges[9], 6u);
    EXPECT_EQ(LastToucherHistory[8], 4);
    EXPECT_EQ(LastToucherAges[8], 100u);
    EXPECT_EQ(LastToucherAges[1], 107u);
}

// A throw-in (touch kind 6) stays a throw while it flies; once it runs along
// the ground or lies still with nobody on it, it has gone by its receiver and
// is a loose ball (kind 11). A throw someone holds or controls, and other
// kinds, keep their kind.
TEST_F(Ball, ThrowOnTheGroundWithNobodyOnItIsALooseBall) {
    struct Case {
        uint8_t state;
        uint8_t owner, holder;
        uint16_t kindBefore, kindAfter;
    };
    static const Case kCases[] = {
        {BALL_FLIGHT, 0, 0, 6, 6},  {BALL_ROLLING, 0, 0, 6, 11}, {BALL_STOPPED, 0, 0, 6, 11},
        {BALL_ROLLING, 0, 7, 6, 6}, {BALL_ROLLING, 7, 0, 6, 6}, {BALL_ROLLING, 0, 0, 2, 2},
        {BALL_STOPPED, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        EXPECT_EQ(kindAfterUpdate(c.state, c.owner, c.holder, c.kindBefore), c.kindAfter) << "state " << int(c.state) << " holder " << int(c.holder) << " kind "
                                            << c.kindBefore;
    }
}

// A keeper's pass out or a restart's kick (touch kind 1) counts from the
// restart point only while it travels: lying still in open play with nobody on
// it, it is a loose ball (kind 11). On its way, held, controlled, or before
// play has restarted, it keeps its kind.
TEST_F(Ball, RestartPassLyingStillInOpenPlayIsALooseBall) {
    struct Case {
        uint8_t state;
        uint8_t owner, holder, situation;
        uint16_t kindBefore, kindAfter;
    };
    static const Case kCases[] = {
        {BALL_STOPPED, 0, 0, 1, 1, 11}, {BALL_ROLLING, 0, 0, 1, 1, 1}, {BALL_FLIGHT, 0, 0, 1, 1, 1},
        {BALL_STOPPED, 0, 7, 1, 1, 1},  {BALL_STOPPED, 7, 0, 1, 1, 1}, {BALL_STOPPED, 0, 0, 4, 1, 1},
        {BALL_STOPPED, 0, 0, 1, 2, 2},
    };
    for (const Case& c : kCases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        EXPECT_EQ(kindAfterUpdate(c.state, c.owner, c.holder, c.kindBefore), c.kindAfter) << "state " << int(c.state) << " owner " << int(c.owner) << " holder "
                                            << int(c.holder) << " situation " << int(c.situation) << " kind "
                                            << c.kindBefore;
    }
}

// A new last toucher clears the two follow-up bytes of the referee's
// judgement of the touch before.
TEST_F(Ball, NewLastToucherClearsTheJudgementFollowUps) {
    refTouchFollowUp[0] = 1;
    refTouchFollowUp[1] = 2;
    mtPushLastToucher(8);
    EXPECT_EQ(refTouchFollowUp[0], 0);
    EXPECT_EQ(refTouchFollowUp[1], 0);
    EXPECT_EQ(LastToucherHistory[0], 8);
    EXPECT_EQ(LastToucherAges[0], 0u);
}

TEST_F(Ball, TouchHistories) {
    BallRecord& b = *mtBall;
    ballPlace(0.0f, 0.0f);
    ballKick(7, 0, 5000, 0, 1);
    ASSERT_EQ(LastToucherHistory[0], 7);
    ballKick(7, 0, 5000, 0, 1);  // now the kind history holds 7's kick too
    ASSERT_EQ(b.toucherHistory[0], 7);
    ToucherStreak = 4;
    const BallRecord snap = b;
    uint8_t lastSnap[10];
    std::memcpy(lastSnap, LastToucherHistory, sizeof lastSnap);

    // The referee (person 0, a scripted kick) changes no history.
    ballKick(0, 0, 5000, 0, 1);
    EXPECT_EQ(std::memcmp(lastSnap, LastToucherHistory, sizeof lastSnap), 0);
    EXPECT_EQ(std::memcmp(snap.kindHistory, b.kindHistory, sizeof b.kindHistory), 0);
    EXPECT_EQ(std::memcmp(snap.prevTouchKinds, b.prevTouchKinds, sizeof b.prevTouchKinds), 0);
    EXPECT_EQ(ToucherStreak, 4);

    // The same person with the same kind again: nothing shifts.
    ballKick(7, 0, 5000, 0, 1);
    EXPECT_EQ(std::memcmp(snap.kindHistory, b.kindHistory, sizeof b.kindHistory), 0);
    EXPECT_EQ(std::memcmp(snap.toucherHistory, b.toucherHistory, sizeof b.toucherHistory), 0);
    EXPECT_EQ(ToucherStreak, 4) << "no new toucher";

    // A new kind by the same person shifts the kind history and starts the kind.
    b.touchDuration = 9;
    ballNoteToucher(5);
    EXPECT_EQ(b.kindHistory[0], 5);
    EXPECT_EQ(b.kindHistory[1], snap.kindHistory[0]);
    EXPECT_EQ(b.toucherHistory[0], 7);
    EXPECT_EQ(b.touchKind, 5);
    EXPECT_EQ(b.touchDuration, 0u);
    EXPECT_EQ(b.prevTouchKinds[0], 0);
    EXPECT_EQ(b.prevTouchDurations[0], 9u);

    // A new person: pushed with age 0, the streak cleared.
    LastToucherAges[0] = 30;
    ballKick(15, 0, 5000, 0, 1);
    EXPECT_EQ(LastToucherHistory[0], 15);
    EXPECT_EQ(LastToucherHistory[1], 7);
    EXPECT_EQ(LastToucherAges[0], 0u);
    EXPECT_EQ(LastToucherAges[1], 30u);
    EXPECT_EQ(ToucherStreak, 0);
    EXPECT_EQ(BallOwner, 0);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(mtGoal.contactPart, 255);

    mtClearLastTouchers();
    ballClearTouchKinds();
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(LastToucherHistory[i], 255);
        EXPECT_EQ(b.prevTouchKinds[i], 255);
    }
}

TEST_F(Ball, KickMomentAndTheStoredLandingPoint) {
    ballKick(6, 0, 20000, 20, 1);
    mtMarkKickMoment();
    EXPECT_EQ(CameraFollowState, 1);
    EXPECT_EQ(KickMomentTimer, 14u);
    EXPECT_EQ(KickLandingPoint[0], 2863);
    while (mtPlayCase->extraByte == 0) liveStep();
    EXPECT_EQ(CameraFollowState, 0) << "the bounce ends the kick moment";
    EXPECT_EQ(KickLandingPoint[0], BALL_POINT_NONE);
}

// Kick codes: the motion kind, with the foot byte added or taken for the
// footed kinds, 255 from kind 19 on.
TEST_F(Ball, KickCodeFromTheKickMotion) {
    struct Case {
        uint8_t kind, foot, code;
    };
    static const Case kCases[] = {{2, 1, 3}, {3, 1, 2}, {6, 1, 6}, {17, 1, 18}, {18, 0, 18}, {19, 1, 255}, {31, 0, 255}};
    MotionHeader header{};
    PersonRecord& p = mtPersons[8];
    p.motion = mtMotionCtrl(8);
    p.motion->header = &header;
    for (const Case& c : kCases) {
        header.flags = static_cast<uint8_t>(c.kind << 1 | 1);
        p.motion->foot = c.foot;
        ballSetSpinFromKickMotion(8);
        EXPECT_EQ(mtBall->kickCode, c.code) << "kind " << int(c.kind) << " foot " << int(c.foot);
    }
}

// Every motion kind with foot byte 2: the footed kinds add or take it, the
// plain ones keep their kind, 19 and up have no kick code.
TEST_F(Ball, KickCodeOfEveryMotionKind) {
    struct Case {
        uint8_t kind, code;
    };
    static const Case kCases[] = {
        {0, 0}, {1, 1}, {2, 4}, {3, 1}, {4, 6}, {5, 3}, {6, 6}, {7, 9},
        {8, 6}, {9, 11}, {10, 8}, {11, 11}, {12, 14}, {13, 11}, {14, 16}, {15, 13},
        {16, 16}, {17, 19}, {18, 16}, {19, 255}, {20, 255}, {21, 255}, {22, 255}, {23, 255},
        {24, 255}, {25, 255}, {26, 255}, {27, 255}, {28, 255}, {29, 255}, {30, 255}, {31, 255}};
    MotionHeader header{};
    PersonRecord& p = mtPersons[8];
    p.motion = mtMotionCtrl(8);
    p.motion->header = &header;
    p.motion->foot = 2;
    for (const Case& c : kCases) {
        header.flags = static_cast<uint8_t>(c.kind << 1);
        ballSetSpinFromKickMotion(8);
        EXPECT_EQ(mtBall->kickCode, c.code) << "kind " << int(c.kind);
    }
}

// A kick with curve: a quarter of the signed speed as spin (towards zero), the
// size of the speed as the kick's speed, the curve counter cleared.
TEST_F(Ball, KickWithCurveSpinFromTheSignedSpeed) {
    struct Case {
        int32_t signedSpeed, spin, speed;
    } cases[] = {{8001, 2000, 8001}, {-8001, -2000, 8001}, {-3, 0, 3}, {3, 0, 3}, {-20000, -5000, 20000}};
    for (const Case& c : cases) {
        ballPlace(0.0f, 0.0f);
        mtBall->curveCounter = 300;
        ballKickWithCurve(6, 0, c.signedSpeed, 0);
        EXPECT_EQ(mtBall->spin, c.spin) << c.signedSpeed;
        EXPECT_EQ(mtBall->speed, c.speed) << c.signedSpeed;
        EXPECT_EQ(mtBall->curveCounter, 0) << c.signedSpeed;
        EXPECT_EQ(mtBall->state, BALL_ROLLING) << c.signedSpeed;
        EXPECT_EQ(LastToucherHistory[0], 6) << "the kick is noted as a touch";
    }
}

TEST_F(Ball, GoalwardAngleFollowsTheToucherOrHolder) {
    ballPredictPath(224);
    mtBall->goalwardAngle = 1234;
    ballUpdateInPlay();
    EXPECT_EQ(mtBall->goalwardAngle, 1234) << "no toucher and no holder: left alone";

    mtPersons[14].side = 1;
    mtPushLastToucher(14);
    ToucherMark = 14;
    ballUpdateInPlay();
    EXPECT_EQ(CurrentToucher, 14);
    EXPECT_EQ(mtBall->goalwardAngle, 32768) << "group 1 attacks the goal at -x";
}

// The drawn ball turns while it flies or rolls and stays a unit rotation;
// a ball at rest leaves its model alone.
TEST_F(Ball, ModelSpinTurnsTheDrawnBall) {
    ObjModel model{};
    model.quat[3] = 1.0f;
    mtBall->model = &model;
    ballPlace(0.0f, 0.0f);
    liveStep();
    EXPECT_EQ(model.quat[3], 1.0f) << "stopped: no turn";
    mtBall->state = BALL_ROLLING;
    mtBall->speed = 6000;
    mtBall->spin = 3000;
    for (int i = 0; i < 20; i++) liveStep();
    const float len = std::sqrt(model.quat[0] * model.quat[0] + model.quat[1] * model.quat[1] +
                                model.quat[2] * model.quat[2] + model.quat[3] * model.quat[3]);
    EXPECT_NEAR(len, 1.0f, 1e-4f);
    EXPECT_LT(model.quat[3], 0.999f) << "rolling turned the model";
    mtBall->model = nullptr;
}

TEST_F(Ball, ResetPutsTheBallOnTheCentreSpotWithARestingPath) {
    mtBall->pos[0] = 500.0f;
    mtBall->speed = 900;
    mtBall->state = BALL_ROLLING;
    mtBall->predX[100] = 77.0f;
    mtBall->predY[223] = -900.0f;
    mtBall->predSpeed[5] = 12;
    ballReset();
    EXPECT_EQ(mtBall->drawFlag, 1);
    EXPECT_EQ(mtBall->state, BALL_STOPPED);
    EXPECT_EQ(mtBall->pos[0], 0.0f);
    EXPECT_EQ(mtBall->pos[1], -28.0f);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(mtBall->predX[100], 0.0f);
    EXPECT_EQ(mtBall->predY[223], -28.0f);
    EXPECT_EQ(mtBall->predSpeed[5], 0);
}

// A kicked ball in a running match lands where its kick said and rolls on.
TEST(BallMatch, KickedBallLandsAndRollsInOpenPlay) {
    c9MatchStart(1, 2);
    MatchRun run;
    while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) && run.frames < 2000) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play reached";
    c9KeepersInGoal();
    c9OutfieldToTouchlines();
    // The ball's own flight and roll: at their top speeds the players would
    // reach it from the touchlines before it stops, so they stand still.
    for (int i = 1; i <= 22; i++) mtPersons[i].motion->active = 0;
    ballPlace(0.0f, 0.0f);
    ballKick(5, 0, 20000, 20, 1);
    ASSERT_EQ(BallLandingPoint[0], 2863);
    int frames = 0;
    while (mtPlayCase->extraByte == 0 && frames < 200) {
        c9MatchFrame(run);
        frames++;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(mtBall->pos[0], 2863.0f);
    EXPECT_EQ(mtBall->prevState, BALL_FLIGHT);
    while (mtBall->state != BALL_STOPPED && frames < 600) {
        c9MatchFrame(run);
        frames++;
    }
    EXPECT_EQ(mtBall->state, BALL_STOPPED);
    EXPECT_GT(mtBall->pos[0], 7000.0f);
    EXPECT_EQ(mtBall->predX[0], mtBall->pos[0]) << "the path is refreshed every frame";
}

}  // namespace
