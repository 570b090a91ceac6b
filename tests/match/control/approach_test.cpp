// The ball approach: the holder who waits with the kick button held, and the
// meet point moved onto the preferred foot.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <string>

#include "match/control/motion/approach.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/teamai/reach.h"
#include "support/passpitch.h"

namespace {

class Approach : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    void SetUp() override {
        PassPitch::SetUp();
        place(5, 0, 0);
        refresh();
        motions[5].motionId = 0;
        // No earlier meet point: the first one found stands. The step takes
        // the earlier one from his reach record, which a restore hands back
        // even unwritten (the reset leaves it at the origin, at his feet).
        mtBall->meetX = 32767.0f;
        ReachRecord* r = taiReachRecordOf(5);
        r->ownPoint[0] = r->otherPoint[0] = 32767.0f;
    }
    // A passer running along +x to a ball ahead of him on the line.
    void runnerBehindBall(float ballX, int32_t ballSpeed) {
        SetUp();
        place(5, 0, 0, 0);
        ball(ballX, 0, 0, ballSpeed);
        refresh();
        k->actionState = ACT_8_PASS;
        k->moveDir = k->runDir = k->facing = 0;
        k->runSpeed = 5000;
        k->topSpeed = 7000;
    }
    // A clearer behind a ball 900 out, with a point the ball passed on its
    // way saved by his last search at frame 100.
    void clearerWithAPassedPoint(int32_t ballSpeed) {
        runnerBehindBall(900, ballSpeed);
        k->actionState = ACT_10_CLEAR;
        mtFrameCounter = 100;
        mtBall->meetX = 600;
        mtBall->meetZ = 400;
        mtBall->meetFrames = 20;
        taiSaveReachRecord(5);
    }
};

// The holder of a slow ball in the pass state with the kick button held,
// the gauge below 120 and no speed waits without moving.
TEST_F(Approach, HolderWaitsWhileCharging) {
    struct Case {
        uint32_t held;
        uint8_t power;
        int32_t ballSpeed;
        bool waits;
    } cases[] = {
        {0x2000, 60, 300, true},
        {0x2000, 119, 0, true},
        {0x2000, 120, 300, false},  // a full enough gauge goes for the ball
        {0, 60, 300, false},        // the button let go
        {0x2000, 60, 600, false},   // the ball still running
    };
    for (const Case& c : cases) {
        SetUp();
        ball(-200, 0, 32768, c.ballSpeed);
        refresh();
        BallHolder = 5;
        k->actionState = ACT_8_PASS;
        k->heldWord = c.held;
        k->kickPower = c.power;
        k->runSpeed = 0;
        k->topSpeed = 6000;
        k->timerA = 0;
        k->gaitCode = 0;
        EXPECT_EQ(plApproachBallStep(5, 1), 0);
        const bool still = k->runSpeed == 0 && k->timerA == 0 && k->meetDir == 0 && k->pos[0] == 0.0f;
        EXPECT_EQ(still, c.waits) << std::hex << c.held << std::dec << " " << int(c.power) << " " << c.ballSpeed;
    }
}

// Coming onto a fast ball toward the attacked goal, the meet point moves 152
// toward the preferred foot: a right- and a left-footed taker differ by 304.
TEST_F(Approach, MeetPointOnThePreferredFoot) {
    float targetZ[2] = {};
    for (uint32_t foot : {0u, 1u}) {
        SetUp();
        ability(5, 0, 0, foot, 1);
        ball(1500, 0, 32768, 6000);  // rolling back at the taker
        refresh();
        k->actionState = ACT_4_SHOT;
        k->runSpeed = 1000;
        k->topSpeed = 6000;
        ASSERT_GT(k->oppGoalDist2, 16777216u);
        plApproachBallStep(5, 0);
        targetZ[foot] = k->targetZ;
    }
    EXPECT_FLOAT_EQ(targetZ[1] - targetZ[0], 304.0f);
}

TEST_F(Approach, NoFootOffsetOutsideTheShot) {
    float targetZ[2] = {};
    for (uint32_t foot : {0u, 1u}) {
        SetUp();
        ability(5, 0, 0, foot, 1);
        ball(1500, 0, 32768, 6000);
        refresh();
        k->actionState = ACT_8_PASS;
        k->runSpeed = 1000;
        k->topSpeed = 6000;
        plApproachBallStep(5, 0);
        targetZ[foot] = k->targetZ;
    }
    EXPECT_FLOAT_EQ(targetZ[1], targetZ[0]);
}



// A runner on the ball's line with the ball behind him keeps running while the
// ball rolls after him (it will catch him up), but turns back for a ball lying
// still: its direction is the one it last rolled in, and running on along it
// he ran off the pitch and the match stood still.
TEST_F(Approach, RunnerAheadOfTheBallTurnsBackOnceItLiesStill) {
    struct Case {
        int32_t ballSpeed;
        bool runsOn;
    } cases[] = {{8000, true}, {3000, true}, {0, false}};
    for (const Case& c : cases) {
        runnerBehindBall(-600, c.ballSpeed);  // the ball 600 behind, rolling along +x
        k->runSpeed = 6000;
        k->timerA = 0;
        k->gaitCode = 2;
        plApproachBallStep(5, 1);
        const uint32_t off = mtAngleDiff(k->meetDir, 0);
        if (c.runsOn)
            EXPECT_LT(off, 4096u) << c.ballSpeed;
        else
            EXPECT_GT(off, 24576u) << c.ballSpeed;
    }
}

// A runner closing on the meet point takes the speed that covers the distance
// left in the frames the ball needs to get there. Within 512 of the point that
// speed is the rule's answer as it stands, so a runner the ball is about to
// reach there speeds up; taking the frame count itself for the speed slowed
// him to a walk short of the ball. Beyond 512 the cruise floor applies.
TEST_F(Approach, RunnerPacesToTheMeetFrames) {
    struct Case {
        int32_t ballSpeed;
        float meetX;  // where the ball is met, as the search finds it
    } cases[] = {{200, 301}, {1000, 321}, {3000, 397}, {4500, 520}, {5200, 619}};
    for (const Case& c : cases) {
        runnerBehindBall(300, c.ballSpeed);
        k->timerA = 0;
        k->gaitCode = 2;
        for (int f = 0; f < 6; f++) plApproachBallStep(5, 1);
        EXPECT_NEAR(mtBall->meetX, c.meetX, 1.0f) << c.ballSpeed;
        EXPECT_GT(k->runSpeed, 5000) << "ball speed " << c.ballSpeed << ": the runner keeps after the ball";
    }
}

// A runner's meet point is judged against his own last one, which his reach
// record puts back into the ball record, never against a point another
// person's search left there. Fed that foreign point as the old one, the
// acceptance kept it (or compared with it) and the runner went for a spot far
// from the ball, or stood at a stale one while the ball lay 1100 away.
TEST_F(Approach, MeetPointJudgedAgainstTheRunnersOwn) {
    struct Case {
        float otherX, otherZ;  // what the ball record holds from someone else's search
        const char* what;
    } cases[] = {
        {5000, 0, "ahead on the ball's line"},
        {-11508, -226, "at the far goal"},
        {32767, 0, "no point at all"},
    };
    for (const Case& c : cases) {
        runnerBehindBall(400, 1000);
        // His own point, saved this frame: fresh, and the ball is beyond 288.
        mtBall->meetX = 600;
        mtBall->meetZ = 200;
        mtBall->meetFrames = 20;
        taiSaveReachRecord(5);
        ASSERT_GE(k->ballDist, 288u);
        mtBall->meetX = c.otherX;
        mtBall->meetZ = c.otherZ;
        plApproachBallStep(5, 1);
        EXPECT_FLOAT_EQ(mtBall->meetX, 600.0f) << c.what;
        EXPECT_FLOAT_EQ(mtBall->meetZ, 200.0f) << c.what;
        EXPECT_FLOAT_EQ(taiReachRecordOf(5)->ownPoint[0], 600.0f) << c.what;
    }
}

// A cached meet point is kept while it is fresh, and keeps its age: it goes
// stale and the next search finds the ball where it is now. Stamped fresh
// every frame, the point a long-stopped ball had once rolled through held a
// keeper 900 from the ball until full time, and a kicker waiting for a ball
// that rolled on past him ran for a spot it had left a second before.
// A runner latched to go for the ball at once (latch 128) saves the point
// back once and counts the latch on; re-stamped each frame the cached point
// of a ball lying still never went stale.
TEST_F(Approach, CachedPointGoesStale) {
    struct Case {
        int32_t ballSpeed;
        uint8_t latch;
        bool restamped;
    } cases[] = {{1000, 0, false}, {0, 0, false}, {1000, 128, true}, {0, 128, false}};
    for (const Case& c : cases) {
        clearerWithAPassedPoint(c.ballSpeed);
        k->approachLatch = c.latch;
        mtFrameCounter = 101;
        plApproachBallStep(5, 1);
        const std::string what = std::to_string(c.ballSpeed) + " latch " + std::to_string(c.latch);
        EXPECT_FLOAT_EQ(mtBall->meetX, 600.0f) << what << ": fresh, the cached point stands";
        EXPECT_EQ(taiReachRecordOf(5)->stamp, c.restamped ? 101u : 100u) << what;
        if (c.latch) {
            EXPECT_EQ(k->approachLatch, 129) << what << ": the latch counts on";
        }
    }
    // Frame after frame with the ball still, the point goes to the ball; the
    // go-at-once test holds the latch at 128 frame after frame.
    for (uint8_t latch : {uint8_t(0), uint8_t(128)}) {
        clearerWithAPassedPoint(0);
        for (int f = 0; f < 30; f++) {
            mtFrameCounter++;
            if (latch) k->approachLatch = latch;
            plApproachBallStep(5, 1);
        }
        EXPECT_NEAR(mtBall->meetX, 900.0f, 64.0f) << int(latch);
        EXPECT_NEAR(mtBall->meetZ, 0.0f, 64.0f) << int(latch);
    }
    // A ball rolling on away from the kicker who waits for it: the point it
    // passed goes stale and the search puts the meeting on its line ahead.
    for (uint8_t state : {uint8_t(10), uint8_t(5)}) {
        clearerWithAPassedPoint(1000);
        k->actionState = state;
        for (int f = 0; f < 30; f++) {
            mtFrameCounter++;
            plApproachBallStep(5, 1);
        }
        EXPECT_GE(mtBall->meetX, 836.0f) << int(state) << ": the meeting is on the ball, not where it was";
        EXPECT_NEAR(mtBall->meetZ, 0.0f, 64.0f) << int(state);
        EXPECT_GT(taiReachRecordOf(5)->stamp, 100u) << int(state) << ": a new search was saved";
    }
}

}  // namespace
