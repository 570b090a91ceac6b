// When a computer chaser commits to a loose ball, and the point he heads for:
// his own position carried on by his velocity, kept inside the lines.
#include <gtest/gtest.h>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/chasepoint.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "support/reset.h"

namespace {

constexpr int kChaser = 5;
constexpr int kOpp = 14;

struct ChasePoint : ::testing::Test {
    PersonRecord* p = nullptr;
    PersonRecord* o = nullptr;
    void SetUp() override {
        c9FreshPitch();
        taiReachRecordsReset();
        LevelSetting = 3;
        p = &mtPersons[kChaser];
        o = &mtPersons[kOpp];
        taiSideActivePair[1][0] = kOpp;
        // Chaser at (1000, 0) running along +x at 10 a step; the ball ahead of
        // him, high, moving on away from him and far from everybody.
        p->pos[0] = 1000.0f;
        p->vel[0] = 10.0f;
        p->vel[1] = -5.0f;
        p->runSpeed = 5000;
        p->controlByte = 0;
        p->chaseWait = 0;
        p->facing = p->moveDir = p->angleToBall = 0;
        p->distSqToBall = 0x400000;
        p->distTo[kOpp] = 0x1000000;
        p->targetX = -5000.0f;  // an old chase point, far away
        o->pos[0] = -4000.0f;
        if (SquadParamRecord* sq = mtPersonSquad(p)) sq->ability[2] = 50;  // reaction: r10 = 0
        BallRecord& b = *mtBall;
        b.speed = 8000;
        b.dir = 0;
        b.predY[0] = -300.0f;
        b.touchKind = 0;
    }
    void TearDown() override { LevelSetting = 0; }
    bool stored() const { return p->targetX == 1000.0f + 10.0f * float(FrameStepTable[32]); }
};

// A rolling ball crossing the chaser's way (its run at 80 or more from his
// line to it) while he is not sprinting: he commits early and the choice
// stands for 10 frames.
TEST_F(ChasePoint, RollingBallAcrossHisWayIsTakenEarly) {
    struct Case {
        const char* what;
        float timer;
        uint16_t ballDir;
        int32_t ballSpeed;
        int result;
        bool point;
        uint8_t wait;
    };
    const Case cases[] = {
        {"crossing slow ball after 8 steps", 8.0f, 0x6000, 3000, 1, true, 10},
        {"crossing at 80 (1/256 turns) still counts", 8.0f, 80 * 256, 3000, 1, true, 10},
        {"at 79 it does not: too soon for the plain wait", 8.0f, 79 * 256, 3000, 0, false, 0},
        {"crossing but fast (16384) waits", 8.0f, 0x6000, 16384, 0, false, 0},
        {"a 4096 ball only after more than 8", 8.0f, 0x6000, 4096, 0, false, 0},
        {"a 4096 ball at 9", 9.0f, 0x6000, 4096, 1, true, 10},
        {"before 8 steps nobody commits", 7.0f, 0x6000, 3000, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->predY[0] = 0.0f;  // rolling
        mtBall->dir = c.ballDir;
        mtBall->speed = c.ballSpeed;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiChooseChasePoint(kChaser), c.result) << c.what;
        EXPECT_EQ(stored(), c.point) << c.what;
        EXPECT_EQ(p->chaseWait, c.wait) << c.what;
    }
}

// A bouncing ball the other side played, falling again: the chaser waits at
// least 24 frames more than after any other ball before he commits.
TEST_F(ChasePoint, FallingBounceOfTheirBallIsAwaited) {
    struct Case {
        const char* what;
        uint16_t kind;
        float vertSpeed;
        float timer;
        int result;
    };
    const Case cases[] = {
        {"falling bounce at 32 steps", 6, 50.0f, 32.0f, 0},
        {"falling bounce at 33 steps", 6, 50.0f, 33.0f, 1},
        {"rising bounce at 9 steps", 6, -50.0f, 9.0f, 1},
        {"rising bounce at 8 steps", 6, -50.0f, 8.0f, 0},
        {"falling ball of another kind at 9", 1, 50.0f, 9.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->touchKind = c.kind;
        mtBall->vertSpeed = c.vertSpeed;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiChooseChasePoint(kChaser), c.result) << c.what;
        EXPECT_EQ(stored(), c.result == 1) << c.what;
    }
    // His own side's bounce is no reason to wait.
    SetUp();
    LastToucherHistory[0] = 7;
    mtBall->touchKind = 6;
    mtBall->vertSpeed = 50.0f;
    BallTouchTimer = 9.0f;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1);
}

// Past the lines the point stays 16 inside them.
TEST_F(ChasePoint, PointIsClampedInsideTheLines) {
    BallHolder = 7;
    BallTouchTimer = 10.0f;
    const struct {
        float x, z, vx, vz, wantX, wantZ;
    } cases[] = {
        {13400.0f, 8700.0f, 10.0f, 10.0f, 13449.0f, 8713.0f},
        {-13400.0f, -8700.0f, -10.0f, -10.0f, -13449.0f, -8713.0f},
        {100.0f, 200.0f, 1.0f, -1.0f, 132.0f, 168.0f},
    };
    for (const auto& c : cases) {
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        p->vel[0] = c.vx;
        p->vel[1] = c.vz;
        p->chaseWait = 0;
        EXPECT_EQ(taiChooseChasePoint(kChaser), 1);
        EXPECT_EQ(p->targetX, c.wantX);
        EXPECT_EQ(p->targetZ, c.wantZ);
    }
}

// Right after a kick only the holder himself gets a point; a choice that
// still stands is dropped.
TEST_F(ChasePoint, RightAfterAKickOnlyTheHolderChases) {
    BallHolder = 7;
    BallTouchTimer = 2.0f;
    p->chaseWait = 30;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 0);
    EXPECT_EQ(p->chaseWait, 0);
    EXPECT_FALSE(stored());
    BallHolder = kChaser;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1);
    EXPECT_TRUE(stored());
    BallHolder = 7;
    BallTouchTimer = 3.0f;
    p->targetX = 0.0f;
    p->chaseWait = 30;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1);  // the choice stands
    EXPECT_EQ(p->chaseWait, 30);
    EXPECT_FALSE(stored());
    // A hard-struck ball (above 22528) in its first 20 frames: nobody.
    BallHolder = 0;
    mtBall->speed = 22529;
    BallTouchTimer = 20.0f;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 0);
    EXPECT_EQ(p->chaseWait, 0);
}

// The opposing active person within 512 and running at his meet point goes
// for the ball: the chaser holds back 8 frames; the meet point the look-up
// loaded is put back.
TEST_F(ChasePoint, HoldsBackForAnOpponentRunningAtHisMeetPoint) {
    BallTouchTimer = 6.0f;
    mtBall->meetX = -4000.0f;
    mtBall->meetZ = -2000.0f;  // straight along -z from him: angle 16384
    taiSaveReachRecord(kOpp);
    mtBall->meetX = 111.0f;
    mtBall->meetZ = 222.0f;
    struct Case {
        const char* what;
        uint32_t dist2;
        uint16_t oppMove;
        int result;
        uint8_t wait;
    };
    const Case cases[] = {
        {"within 512, on his line", 0x40000, 0x4000, 1, 8},
        {"within 512, 32 off his line", 0x40000, 0x4000 + 32 * 256, 1, 8},
        {"33 off his line", 0x40000, 0x4000 + 33 * 256, 0, 0},
        {"farther than 512", 0x40001, 0x4000, 0, 0},
    };
    for (const Case& c : cases) {
        p->chaseWait = 0;
        p->distTo[kOpp] = c.dist2;
        o->moveDir = c.oppMove;
        EXPECT_EQ(taiChooseChasePoint(kChaser), c.result) << c.what;
        EXPECT_EQ(p->chaseWait, c.wait) << c.what;
        EXPECT_EQ(mtBall->meetX, 111.0f) << c.what;
        EXPECT_EQ(mtBall->meetZ, 222.0f) << c.what;
    }
    // Another viewer's look at a record stays fresh for 10 frames' steps;
    // a record older than that is no sign that he goes for it.
    p->chaseWait = 0;
    p->distTo[kOpp] = 0x40000;
    o->moveDir = 0x4000;
    mtFrameCounter += FrameStepTable[10];
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1) << "at the freshness limit";
    p->chaseWait = 0;
    ++mtFrameCounter;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 0) << "past it";
}

// Under pad control the wait grows at the low levels: 16 frames at level 0,
// 8 from level 3 up (and past the table).
TEST_F(ChasePoint, PadControlledChaserWaitsLongerAtLowLevels) {
    struct Case {
        uint8_t level, control;
        float timer;
        int result;
    };
    const Case cases[] = {
        {0, 1, 16.0f, 0}, {0, 1, 17.0f, 1}, {1, 1, 12.0f, 0}, {1, 1, 13.0f, 1}, {2, 1, 10.0f, 0},
        {3, 1, 8.0f, 0},  {3, 1, 9.0f, 1},  {9, 1, 9.0f, 1},  {0, 0, 9.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        LevelSetting = c.level;
        p->controlByte = c.control;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiChooseChasePoint(kChaser), c.result) << int(c.level) << " " << c.timer;
    }
}

// Settled choices: at his old point (within 64) he waits 64 steps; facing a
// ball that an opponent is near he waits 64 too.
TEST_F(ChasePoint, SettledChoicesWaitLong) {
    BallTouchTimer = 20.0f;
    p->targetX = 1064.0f;
    p->targetZ = 0.0f;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1);
    EXPECT_EQ(p->chaseWait, 64);
    EXPECT_EQ(p->targetX, 1064.0f);

    SetUp();
    BallTouchTimer = 20.0f;
    p->targetX = 1065.0f;
    p->targetZ = 0.0f;
    EXPECT_EQ(taiChooseChasePoint(kChaser), 1);
    EXPECT_EQ(p->chaseWait, 0);  // stored a new point instead
    EXPECT_TRUE(stored());
}

}  // namespace
