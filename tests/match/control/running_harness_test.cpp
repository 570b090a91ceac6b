// Persons running on the generated motion bank, headless: to a point, to a
// rolling ball and onto it, a stop, a turn to a direction. Each frame runs
// the person step's order for one person: the ball geometry, the step
// asked for, the motion's advance, the countdowns, the ball. The outcomes
// are physical: where the person got to and when, standing, facing; and the
// per-frame trace repeats exactly for one seed and not for another.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "match/actions/actions.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/motiondata.h"

namespace {

constexpr int kRunner = 5;

struct Sample {
    float x, z;
    uint16_t facing, moveDir, motionId;
    int32_t runSpeed;
    float frame;
    bool operator==(const Sample& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

class RunningHarness : public MotionData {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    std::vector<Sample> trace;

    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        ASSERT_GT(sysMotionLength(17), 0) << "the bank's sprint";
        start(1);
    }
    void TearDown() override {
        p->motion = nullptr;
        mtFrameRateFactor = 256.0f;  // back to 60 frames a second
        mtRateByte = 0;
    }
    // A fresh situation: the runner standing at the centre facing +x, the ball
    // at rest far off, open play, the match generator at seed.
    void start(uint32_t seed) {
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        taiReachRecordsReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtFrameCounter = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtSetRandomSeed(seed);
        for (auto& side : taiSideActivePair) side[0] = side[1] = 255;
        BallTouchTimer = 200.0f;
        motion = MotionCtrl{};
        p = &mtPersons[kRunner];
        p->motion = &motion;
        // No action state: the action switch only lowers the countdowns.
        p->actionState = ACT_255_INACTIVE;
        p->paceRate = 129;
        p->topSpeed = 6400;
        mtMotionCtrlSetInPlay(&motion, 1);
        // The frame-rate factor the person's velocity is divided by: 256 at 60.
        mtFrameRateFactor = 256.0f;
        // Jogging along +x: from a standstill the run start is not there yet.
        sysMotionStart(&motion, 554, 0);
        p->runSpeed = 2048;
        ballPlace(9000.0f, 6000.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
        trace.clear();
    }
    float distTo(float x, float z) const { return std::hypot(x - p->pos[0], z - p->pos[2]); }
    uint32_t dirTo(float x, float z) const { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
    // One frame of the person step for the runner.
    void frame(const std::function<void()>& step) {
        p->distSqToBall = uint32_t(std::pow(distTo(mtBall->pos[0], mtBall->pos[2]), 2.0f));
        p->ballDist = uint32_t(distTo(mtBall->pos[0], mtBall->pos[2]));
        p->angleToBall = uint16_t(dirTo(mtBall->pos[0], mtBall->pos[2]));
        step();
        mtPersonApplyVelocity(p);
        taiStepPerson(kRunner);  // the motion steps in it
        BallRecord& b = *mtBall;
        ballIntegrate(&b.speed, 0, &b.state, &b.vertSpeed, &b.pos[0], &b.pos[1], &b.pos[2], &b.dir, &b.spin,
                      &b.curveCounter, &b.curveSide, sysMotionBankPtr->baseFrameStep);
        ballPredictPath(BALL_PREDICT_STEPS);
        if (BallTouchTimer < 200.0f) BallTouchTimer += 1.0f;
        mtFrameCounter++;
        trace.push_back({p->pos[0], p->pos[2], p->facing, p->moveDir, motion.motionId, p->runSpeed, motion.frame});
    }
    // Runs to (x, z) through the run front end; the frames it took, or -1.
    int runTo(float x, float z, int maxFrames) {
        for (int n = 0; n < maxFrames; n++) {
            const float d = distTo(x, z);
            if (d <= 64.0f) return n;
            const uint32_t dir = dirTo(x, z);
            frame([&] { plRunStepSelect(kRunner, dir, dir, plTopSpeed(p), int32_t(d)); });
        }
        return -1;
    }
    // Stops facing dir (the stop step's wanted direction); frames to standing, or -1.
    int stopFacing(uint32_t dir, int maxFrames) {
        p->wantDir = uint16_t(dir);
        for (int n = 0; n < maxFrames; n++) {
            int done = 0;
            frame([&] { done = plStopStep(kRunner, 1); });
            if (done) return n;
        }
        return -1;
    }
};

TEST_F(RunningHarness, RunsToPointsAndStopsThere) {
    struct Case {
        float x, z;
        int maxFrames;  // 25 units a frame at the top speed, plus the speed-up
    };
    const Case cases[] = {{3000.0f, 0.0f, 150}, {2000.0f, 2000.0f, 150}, {1500.0f, -600.0f, 100}, {0.0f, -4000.0f, 220}};
    for (const Case& c : cases) {
        start(1);
        const int n = runTo(c.x, c.z, c.maxFrames);
        EXPECT_GE(n, 0) << "to " << c.x << ", " << c.z << ": got to " << p->pos[0] << ", " << p->pos[2];
        EXPECT_GT(p->runSpeed, 4096) << "ran, not walked";
        const int s = stopFacing(p->facing, 120);
        EXPECT_GE(s, 0) << "the stop after " << c.x << ", " << c.z << " ends";
        EXPECT_TRUE(motion.motionId == 0 || motion.motionId == 447) << "standing motion, not " << motion.motionId;
    }
}

// The guarded run carries a runner to his point with his body toward
// another, whichever way it is turned from the run: forward (285), half
// turned (286/301), side-on (287), back-diagonal (284/298), backward
// (283/296), and the positioning step's shuffle (299). The run keeps the
// playing motion going from frame to frame; played once through, held at
// its last frame, the motion stood him still 80 to 270 units on for good.
// The half-turned run goes below 2048: the diagonal run's table holds the
// body 32/256 off the run, near enough to it that from 2048 up the turn out
// of a run side-cuts him (193), and that cut brings him to a stand.
TEST_F(RunningHarness, GuardedRunsCarryTheRunnerOnToHisPoint) {
    struct Case {
        const char* what;
        uint32_t off;  // the body's direction from the run, 1/65536 turn
        bool position;
        std::initializer_list<uint16_t> motions;  // the class's run motions
        int32_t speed = 3584;
    };
    const Case cases[] = {
        {"forward", 16 * 256, false, {285}},       {"half turned", 40 * 256, false, {286, 301}, 2047},
        {"side-on", 64 * 256, false, {287, 420}},  {"back-diagonal", 96 * 256, false, {284, 298}},
        {"backward", 128 * 256, false, {283, 296}}, {"positioning", 8 * 256, true, {299, 422}},
    };
    // Far enough that the run lasts well past 90 frames in the class at the
    // runs' full pace along their line.
    constexpr float kX = 3000.0f, kZ = 0.0f;
    for (const Case& c : cases) {
        start(1);
        int inClass = 0, reached = -1;
        for (int n = 0; n < 900 && reached < 0; n++) {
            const float d = distTo(kX, kZ);
            if (d <= 128.0f) reached = n;
            const uint32_t dir = dirTo(kX, kZ), face = (dir + c.off) & 0xFFFFu;
            frame([&] {
                if (c.position)
                    plPositionStep(kRunner, dir, face, c.speed, int32_t(d));
                else
                    plRunStepGuarded(kRunner, dir, face, c.speed, int32_t(d));
            });
            if (std::find(c.motions.begin(), c.motions.end(), motion.motionId) != c.motions.end()) inClass++;
        }
        EXPECT_GT(inClass, 90) << c.what << ": ran in the class's motions, last " << motion.motionId << " reached " << reached;
        EXPECT_GE(reached, 0) << c.what << ": stood at " << p->pos[0] << ", " << p->pos[2] << " in motion "
                              << motion.motionId << " frame " << motion.frame;
    }
}

// The stop step leaves runSpeed to the brake motions 707 and 36: their facing
// rule moves them, and the motion movement slows them by their movement
// tables until the person stands.
TEST_F(RunningHarness, StandsStillAfterTheStop) {
    runTo(3000.0f, 0.0f, 150);
    ASSERT_GE(stopFacing(p->facing, 120), 0);
    const float x0 = p->pos[0], z0 = p->pos[2];
    for (int i = 0; i < 20; i++) frame([&] { plStopStep(kRunner, 2); });
    EXPECT_LT(std::hypot(p->pos[0] - x0, p->pos[2] - z0), 1.0f);
    EXPECT_EQ(p->runSpeed, 0);
}

// A jogger stopped toward a direction off to the side of his run (more than
// 22/256 and up to 48/256 of a turn, at 4096 or less) goes through the side-on stop 276 from its
// play section's end: its movement past there slows him before it hands him
// to the stand, which the stop then counts as standing at whatever speed it
// carries. Where 276 ended at its section's end he stood in motion 0 at a
// jog and glided on with his feet still.
TEST_F(RunningHarness, SideOnStopSlowsTheRunnerBeforeHeStands) {
    struct Case {
        int32_t speed;
        int32_t off;  // the wanted direction's offset from the run, 1/65536 turn
    };
    const Case cases[] = {{4096, -25 * 256}, {4096, 48 * 256}, {3072, -36 * 256}, {2600, 23 * 256}};
    for (const Case& c : cases) {
        start(1);
        sysMotionStart(&motion, 696, 8);
        p->runSpeed = p->motionSpeed = c.speed;
        p->facing = p->moveDir = 0;
        p->wantDir = uint16_t(c.off);
        frame([&] { plStopStep(kRunner, 1); });
        ASSERT_EQ(motion.motionId, 276) << c.speed << " at " << c.off / 256 << "/256: the side-on stop";
        const int n = stopFacing(p->wantDir, 120);
        ASSERT_GE(n, 0) << c.speed << " at " << c.off / 256 << "/256: the stop ends";
        EXPECT_LE(p->runSpeed, 512) << c.speed << " at " << c.off / 256 << "/256: standing in " << motion.motionId;
        const float x0 = p->pos[0], z0 = p->pos[2];
        for (int i = 0; i < 30; i++) frame([&] { plStopStep(kRunner, 1); });
        EXPECT_LT(distTo(x0, z0), 64.0f) << c.speed << " at " << c.off / 256 << "/256: glided on";
    }
}

TEST_F(RunningHarness, TurnsToADirection) {
    for (uint32_t dir : {16384u, 32768u, 45000u, 5000u}) {
        start(1);
        const int n = stopFacing(dir, 240);
        EXPECT_GE(n, 0) << "dir " << dir;
        EXPECT_LE(mtAngleDiff(p->facing, dir), 22u * 256u) << "dir " << dir << " facing " << p->facing;
    }
}

// A ball rolling across the runner's front: he finds where to meet it, runs
// there and touches it; the touch brings his contact point onto the ball.
TEST_F(RunningHarness, RunsToARollingBallAndTouchesIt) {
    struct Case {
        float bx, bz;
        uint32_t dir;
        int32_t speed;
        int maxFrames;
    };
    const Case cases[] = {{2000.0f, -2500.0f, 16384, 3000, 200},
                          {3000.0f, 1500.0f, 32768, 2500, 150},
                          {2500.0f, -1000.0f, 0, 2000, 200}};
    for (const Case& c : cases) {
        start(1);
        ballPlace(c.bx, c.bz);
        ballKick(0, c.dir, c.speed, 0, 0);
        ballPredictPath(BALL_PREDICT_STEPS);
        int reached = -1;
        for (int n = 0; n < c.maxFrames; n++) {
            if (distTo(mtBall->pos[0], mtBall->pos[2]) <= float(plBallReachForMotion(kRunner))) {
                reached = n;
                break;
            }
            frame([&] {
                plBallMeetPointFor(kRunner, -plHeightLimit(kRunner, 420), true);
                plRunToBallMeet(kRunner, plTopSpeed(p), 1, 0);
            });
        }
        ASSERT_GE(reached, 0) << "ball from " << c.bx << ", " << c.bz << ": runner at " << p->pos[0] << ", "
                              << p->pos[2] << ", ball at " << mtBall->pos[0] << ", " << mtBall->pos[2];
        // The touch: the contact point of the playing motion onto the ball
        // 4 steps on; the person step then moves him at the speed it set.
        SideOutOfPossession[p->team & 1] = 1;
        const int f = 4;
        const uint32_t dir = p->facing;
        plBallTouch(kRunner, dir, 0, f, 0);
        EXPECT_EQ(SideOutOfPossession[p->team & 1], 0) << "the toucher's team has the ball";
        for (int i = 0; i <= f; i++) frame([] {});
        mtMotionContactPoint(p, motion.motionId, 0, uint16_t(dir), motion.mirror);
        EXPECT_LT(std::hypot(BodyPoint[0] - mtBall->pos[0], BodyPoint[2] - mtBall->pos[2]), 2.0f)
            << "the contact point meets the ball (ball from " << c.bx << ", " << c.bz << ")";
    }
}

// The same seed plays the same frames twice; another seed changes them:
// a runner asked to run from a standstill turns on the spot with a start-up
// turn whose playback speed is drawn.
TEST_F(RunningHarness, SameSeedSameTrace) {
    auto play = [&](uint32_t seed) {
        start(seed);
        runTo(3000.0f, 0.0f, 60);  // jogging off
        p->runSpeed = 0;
        sysMotionStart(&motion, 0, 0);
        runTo(3500.0f, 400.0f, 60);  // from a standstill
        return trace;
    };
    const std::vector<Sample> a = play(12345);
    const uint32_t drawnA = mtGetRandomSeed();
    const std::vector<Sample> b = play(12345);
    ASSERT_EQ(a.size(), 120u);
    EXPECT_EQ(mtGetRandomSeed(), drawnA);
    EXPECT_TRUE(a == b) << "one seed, one run";
    EXPECT_NE(drawnA, 12345u) << "the run draws from the match generator";
    const std::vector<Sample> c = play(777);
    EXPECT_FALSE(a == c) << "another seed, another run";
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 60, c.begin())) << "the jog draws nothing";
}

}  // namespace
